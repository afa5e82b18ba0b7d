// The web build as a player meets it, in headless Chromium: the page loads with its pack,
// the intro is passed with Return, the title shows exactly the simulator's picture, Return
// starts level 1 whose side panels and HUD are the simulator's, fire and the colour switch
// change what the play field shows, play is paced on the game's period (never faster), the
// game's clock never runs ahead of the page's, and nothing is reported on the console. Every
// wait is for something the page shows, with a ceiling against a hang only: a slow or busy
// machine makes the test slower, never failed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { dossierTemporaire, image, installerComparaison, ouvrirPage, simuler } from "./commun.mjs";

// The two side panels, HUD included.
const PANNEAUX = [[0, 0, 133, 480], [507, 0, 640, 480]];
// Where the ship stops after sliding in, and the play field's column above it.
const VAISSEAU = [296, 405, 340, 455];
const COLONNE_TIRS = [300, 40, 336, 400];

const attendre = (ms) => new Promise((ok) => setTimeout(ok, ms));
// The ceiling of every wait: only a page that hangs gets there.
const PLAFOND = 600000;
// The game's frame period (platform/plateforme.h): play never goes faster than one frame in it.
const PERIODE_MS = 13;

async function attendreQue(condition, ms, quoi) {
  const fin = Date.now() + ms;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > fin) assert.fail(`still waiting after ${ms} ms: ${quoi}`);
    await attendre(50);
  }
}

// Red and blue pixels of the canvas inside a rectangle.
function couleurs(page, [x0, y0, x1, y1]) {
  return page.evaluate((x0, y0, x1, y1) => {
    const c = document.getElementById("canvas").getContext("2d");
    const d = c.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let rouges = 0, bleus = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] > 160 && d[i] > d[i + 2] + 60 && d[i + 1] < 140) ++rouges;
      if (d[i + 2] > 160 && d[i + 2] > d[i] + 60) ++bleus;
    }
    return { rouges, bleus };
  }, x0, y0, x1, y1);
}

test("the page plays the intro, the title and level 1 as the simulator draws them", { timeout: 1800000 }, async () => {
  // The simulator's pictures of the same screens: the title's two blink states, and an
  // early frame of level 1's play, before anything is fired or hit.
  const ref = dossierTemporaire("page-ref");
  const essai = { fermer: async () => {} };
  let session = essai;
  try {
    const script = join(ref, "titre.input");
    writeFileSync(script, "12 press return\n24 press return\n36 press return\n");
    const titre = simuler(["--input", script, "--max-frames", "60"]).entered_at[1];
    writeFileSync(script, `12 press return\n24 press return\n36 press return\n${titre + 14} press return\n`);
    const resume = simuler(["--input", script, "--max-frames", String(titre + 200), "--out", ref,
                            "--shot", String(titre + 1), String(titre + 2), String(titre + 80)]);
    assert.deepEqual(resume.sequence, ["intro", "title", "level 1"]);
    const titres = [image(ref, titre + 1), image(ref, titre + 2)];
    const niveau = image(ref, titre + 80);

    session = await ouvrirPage();
    const { page, erreurs, adresse } = session;
    const debut = Date.now();
    await page.goto(adresse);
    await attendreQue(() => page.evaluate(() => (window.Module?.kestravel?.images ?? 0) > 0), PLAFOND,
                      "the first picture");
    const chargement = Date.now() - debut;
    await installerComparaison(page);
    const progression = await page.evaluate(() => {
      const p = document.getElementById("progression");
      return [p.value, p.max];
    });
    assert.ok(progression[1] > 1e6 && progression[0] === progression[1], `the pack's loading went to its end (${progression})`);

    // The intro's three pictures, each left with Return once its first passes (which do
    // not listen) are over.
    const images = () => page.evaluate(() => Module.kestravel.images);
    for (let i = 0; i < 3; ++i) {
      const depuis = await images();
      await attendreQue(async () => (await images()) >= depuis + 20, PLAFOND, "twenty passes of an intro picture");
      await page.keyboard.press("Enter");
    }
    const vus = new Set();
    await attendreQue(async () => {
      for (const [i, url] of titres.entries())
        if ((await page.evaluate((u) => window.differences(u), url)) === 0) vus.add(i);
      return vus.size === 2;
    }, PLAFOND, "the title, in both of its blink states, pixel for pixel");

    // Sound: awake since the first key press, every music and sound of the pack decoded.
    await attendreQue(async () => {
      const a = await page.evaluate(() => Module.kestravel.etatAudio());
      return a.etat === "running" && a.sons > 20 && a.decodes === a.sons;
    }, PLAFOND, "the sound awake and the pack's sounds decoded");

    await page.keyboard.press("Enter");
    await attendreQue(async () => (await page.evaluate((u, z) => window.differences(u, z), niveau, PANNEAUX)) === 0,
                      PLAFOND, "level 1's panels and HUD as the simulator draws them");

    // Fire: the column above the ship fills with the ship's red shots.
    const avant = await couleurs(page, COLONNE_TIRS);
    assert.ok((await couleurs(page, VAISSEAU)).rouges > 40, "the ship starts red");
    await page.keyboard.down("KeyG");
    await attendreQue(async () => (await couleurs(page, COLONNE_TIRS)).rouges > avant.rouges + 100, PLAFOND,
                      `red shots flying above the ship (${avant.rouges} red pixels before fire)`);

    // Colour switch: the ship and its shots turn blue.
    await page.keyboard.press("KeyF");
    await attendreQue(async () => {
      const vaisseau = await couleurs(page, VAISSEAU);
      return vaisseau.bleus > 40 && vaisseau.bleus > vaisseau.rouges &&
        (await couleurs(page, COLONNE_TIRS)).bleus > 100;
    }, PLAFOND, "the ship blue and blue shots flying");

    // The page's own frame counter over three seconds of play: paced on the game's period, a
    // frame in 13 ms at most, however the page's turns fall (a page that caught up after a
    // late turn, or did not wait, would go faster). How many frames a second the machine
    // gives it is reported, not judged: speed is the benchmarks' to say. The game's own clock
    // at each frame's end, as the page is told it, is never ahead of the page's clock by more
    // than the millisecond a timer may fire before the tick it was set for (a loop that called
    // its steps sooner and set the clock to their deadlines would run ahead).
    await page.evaluate(() => {
      const kv = Module.kestravel, avant = kv.trameJouee;
      window.__horloges = [];
      kv.trameJouee = function (trame, horloge) {
        window.__horloges.push([horloge, Math.floor(kv.horloge())]);
        return avant.apply(this, arguments);
      };
    });
    const mesure = () => page.evaluate(() => [Module.kestravel.images, performance.now(), Module.kestravel.retards,
                                              Module.kestravel.occupe]);
    const [images0, t0, retards0, occupe0] = await mesure();
    await attendre(3000);
    const [images1, t1, retards1, occupe1] = await mesure();
    await page.keyboard.up("KeyG");
    const horloges = await page.evaluate(() => window.__horloges);
    assert.ok(horloges.length > 1, "frames were seen ending");
    const avance = Math.max(...horloges.map(([jeu, page]) => jeu - page));
    assert.ok(avance <= 1, `the game's clock at most 1 ms ahead of the page's (${avance} ms)`);
    const trames = images1 - images0;
    const fps = trames * 1000 / (t1 - t0);
    console.log(`page loaded in ${chargement} ms; frames a second of play: ${fps.toFixed(1)} ` +
      `(${((occupe1 - occupe0) / trames).toFixed(2)} ms of game per frame, ${retards1 - retards0} sleeps woke late)`);
    assert.ok(trames > 0, "play goes on");
    assert.ok(trames <= Math.floor((t1 - t0) / PERIODE_MS) + 2,
              `at most a frame in ${PERIODE_MS} ms of play (${trames} frames in ${(t1 - t0).toFixed(0)} ms)`);

    assert.deepEqual(erreurs, [], "nothing on the console");
  } finally {
    await session.fermer();
    rmSync(ref, { recursive: true, force: true });
  }
});
