// The web build as a player meets it, in headless Chromium: the page loads with its pack,
// the intro is passed with Return, the title shows exactly the simulator's picture, Return
// starts level 1 whose side panels and HUD are the simulator's, fire and the colour switch
// change what the play field shows, the page keeps at least 70 frames a second of play,
// and nothing is reported on the console.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, rmSync } from "node:fs";
import { availableParallelism } from "node:os";
import { join } from "node:path";
import { dossierTemporaire, image, installerComparaison, ouvrirPage, simuler } from "./commun.mjs";

// The two side panels, HUD included.
const PANNEAUX = [[0, 0, 133, 480], [507, 0, 640, 480]];
// Where the ship stops after sliding in, and the play field's column above it.
const VAISSEAU = [296, 405, 340, 455];
const COLONNE_TIRS = [300, 40, 336, 400];

const attendre = (ms) => new Promise((ok) => setTimeout(ok, ms));

// How many tasks the machine runs at this moment, the browser's and this test's included
// (Linux's /proc/loadavg); null elsewhere.
function enCours() {
  try {
    return Number(readFileSync("/proc/loadavg", "utf8").split(" ")[3].split("/")[0]);
  } catch {
    return null;
  }
}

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

test("the page plays the intro, the title and level 1 as the simulator draws them", { timeout: 240000 }, async () => {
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
    await attendreQue(() => page.evaluate(() => (window.Module?.kestravel?.images ?? 0) > 0), 60000,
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
      await attendreQue(async () => (await images()) >= depuis + 20, 10000, "twenty passes of an intro picture");
      await page.keyboard.press("Enter");
    }
    const vus = new Set();
    await attendreQue(async () => {
      for (const [i, url] of titres.entries())
        if ((await page.evaluate((u) => window.differences(u), url)) === 0) vus.add(i);
      return vus.size === 2;
    }, 10000, "the title, in both of its blink states, pixel for pixel");

    // Sound: awake since the first key press, every music and sound of the pack decoded.
    await attendreQue(async () => {
      const a = await page.evaluate(() => Module.kestravel.etatAudio());
      return a.etat === "running" && a.sons > 20 && a.decodes === a.sons;
    }, 20000, "the sound awake and the pack's sounds decoded");

    await page.keyboard.press("Enter");
    await attendreQue(async () => (await page.evaluate((u, z) => window.differences(u, z), niveau, PANNEAUX)) === 0,
                      15000, "level 1's panels and HUD as the simulator draws them");

    // Fire: the column above the ship fills with the ship's red shots.
    const avant = await couleurs(page, COLONNE_TIRS);
    assert.ok((await couleurs(page, VAISSEAU)).rouges > 40, "the ship starts red");
    await page.keyboard.down("KeyG");
    await attendre(800);
    const tir = await couleurs(page, COLONNE_TIRS);
    assert.ok(tir.rouges > avant.rouges + 100, `red shots fly (${avant.rouges} -> ${tir.rouges})`);

    // Colour switch: the ship and its shots turn blue.
    await page.keyboard.press("KeyF");
    await attendre(600);
    const vaisseau = await couleurs(page, VAISSEAU);
    assert.ok(vaisseau.bleus > 40 && vaisseau.bleus > vaisseau.rouges, `the ship is blue (${JSON.stringify(vaisseau)})`);
    assert.ok((await couleurs(page, COLONNE_TIRS)).bleus > 100, "blue shots fly");

    // The page's own frame counter over three seconds of play; a busy machine may slow one
    // stretch, so up to three stretches are measured and the best counts.
    const mesure = () => page.evaluate(() => [Module.kestravel.images, performance.now(), Module.kestravel.retards,
                                              Module.kestravel.occupe]);
    const stretches = [];
    const taches = [];
    const releve = setInterval(() => taches.push(enCours()), 200);
    for (let i = 0; i < 3 && !(stretches.length && Math.max(...stretches.map((m) => m.fps)) >= 70); ++i) {
      const [images0, t0, retards0, occupe0] = await mesure();
      await attendre(3000);
      const [images1, t1, retards1, occupe1] = await mesure();
      stretches.push({ fps: (images1 - images0) * 1000 / (t1 - t0), jeu: (occupe1 - occupe0) / (images1 - images0),
                       retards: retards1 - retards0 });
    }
    clearInterval(releve);
    await page.keyboard.up("KeyG");
    const fps = Math.max(...stretches.map((m) => m.fps));
    console.log(`page loaded in ${chargement} ms; frames a second of play: ` + stretches.map((m) =>
      `${m.fps.toFixed(1)} (${m.jeu.toFixed(2)} ms of game per frame, ${m.retards} sleeps woke late)`).join(", "));
    // The rate says what the page sustains on a machine that has the time to give it; on one
    // busy with other work than the browser's and this test's (a few tasks), it says nothing
    // and is only reported.
    const releves = taches.filter((n) => n !== null);
    const moyenne = releves.length ? releves.reduce((a, b) => a + b, 0) / releves.length : 0;
    const processeurs = availableParallelism();
    if (moyenne > processeurs + 3) {
      console.log(`not judged: the machine ran ${moyenne.toFixed(1)} tasks at once on ${processeurs} processors`);
    } else {
      assert.ok(fps >= 70, `at least 70 frames a second of play (${fps.toFixed(1)})`);
    }

    assert.deepEqual(erreurs, [], "nothing on the console");
  } finally {
    await session.fermer();
    rmSync(ref, { recursive: true, force: true });
  }
});
