// The page on a desktop, in headless Chromium: the arrow keys move the ship left and right
// (its place read off the canvas against the simulator's picture); another tab put in front
// for 5 s suspends the game: the page calls none of its steps, no frame runs and its clock
// stands still meanwhile, the lives
// are the same when it comes back, play resumes at the frame where it stopped, and the fire
// key held when the page was hidden is no longer held. A page opened behind another tab
// starts suspended and runs once shown.
import { test } from "node:test";
import assert from "node:assert/strict";
import { attendre, attendreQue, attendreTrames, BANDE_VAISSEAU, couleurs, jusquAuNiveau1, ouvrirPage, PLAFOND,
         referencesNiveau1, relevesRouges, tenirJusqua, VIES } from "./commun.mjs";

test("the arrows move the ship both ways, and a hidden page suspends the game", { timeout: 1200000 }, async () => {
  const ref = referencesNiveau1();
  let session = null;
  try {
    session = await ouvrirPage();
    const { page, erreurs, adresse, navigateur } = session;
    await page.goto(adresse);
    const repos = await jusquAuNiveau1(page, ref, () => page.keyboard.press("Enter"));
    const place = async () => (await couleurs(page, BANDE_VAISSEAU)).x;
    // Each arrow held until the ship has gone its way (a swapped arrow would send it the other
    // way, to the field's edge, and never get there).
    const gauche = await tenirJusqua(page, () => page.keyboard.down("ArrowLeft"), () => page.keyboard.up("ArrowLeft"),
                                     BANDE_VAISSEAU, (x) => Math.abs(x - repos) > 20, "the left arrow moving the ship left");
    assert.ok(gauche < repos - 20, `the left arrow moves the ship left (${repos} -> ${gauche})`);
    const droite = await tenirJusqua(page, () => page.keyboard.down("ArrowRight"), () => page.keyboard.up("ArrowRight"),
                                     BANDE_VAISSEAU, (x) => Math.abs(x - gauche) > 40, "the right arrow moving the ship right");
    assert.ok(droite > gauche + 40, `the right arrow moves the ship right (${gauche} -> ${droite})`);

    // What the game is at when the page is hidden, and when it is shown again: read before
    // the page itself hears of it (on the window, while the event goes down to the document).
    await page.evaluate(() => {
      window.__vues = [];
      window.addEventListener("visibilitychange", () => window.__vues.push(
        { etat: document.visibilityState, trame: Module.kestravel.trameJeu, horloge: Module.kestravel.horloge(),
          appels: Module.kestravel.appels, t: performance.now() }), true);
    });
    await page.keyboard.down("KeyG");
    await attendreTrames(page, 24);
    const vies = await page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
    const autre = await navigateur.newPage();
    await autre.goto("about:blank");
    await autre.bringToFront();
    // Hidden for 5 s from the moment the page itself heard of it, and shown again until it did.
    await attendreQue(() => page.evaluate(() => window.__vues.length >= 1), PLAFOND, "the page told it is hidden");
    await attendre(5000);
    await page.bringToFront();
    await attendreQue(() => page.evaluate(() => window.__vues.length >= 2), PLAFOND, "the page told it is shown");
    await autre.close();
    const [cachee, vue] = await page.evaluate(() => window.__vues);
    assert.equal(cachee?.etat, "hidden");
    assert.equal(vue?.etat, "visible");
    assert.ok(vue.t - cachee.t >= 4900, `hidden for 5 s (${vue.t - cachee.t} ms)`);
    assert.equal(vue.appels, cachee.appels, "the page called the game not once while it was hidden");
    assert.equal(vue.trame, cachee.trame, "no frame ran while the page was hidden");
    assert.ok(vue.horloge - cachee.horloge < 50, `the game's clock stood still (${vue.horloge - cachee.horloge} ms)`);
    const trames = await page.evaluate(() => Module.kestravel.trameJeu);
    assert.ok(trames > vue.trame, "play goes on once shown");
    assert.equal(await page.evaluate((u, z) => window.differences(u, [z]), vies, VIES), 0, "no life lost");
    // G was held when the page was hidden: it is let go, so no shot leaves the ship now.
    const ici = Math.round(await place());
    await attendreTrames(page, 24);   // the shots fired before it was hidden have flown off
    const v = await relevesRouges(page, [ici - 6, 330, ici + 6, 405]);
    assert.ok(v.filter((n) => n < 10).length >= 5, `no key is held after the page comes back (${v})`);
    await page.keyboard.up("KeyG");
    assert.deepEqual(erreurs, [], "nothing on the console");
  } finally {
    if (session) await session.fermer();
    ref.fermer();
  }
});

test("a page opened behind another tab waits, suspended, until it is shown", { timeout: 1200000 }, async () => {
  const session = await ouvrirPage();
  try {
    const { page, adresse, navigateur } = session;
    const devant = await navigateur.newPage();
    await devant.goto("about:blank");
    await devant.bringToFront();
    await page.goto(adresse);
    // Once the program is there and has said it is suspended (however long a busy machine
    // takes to load it), 3 s in which a page that ran would run hundreds of frames.
    await attendreQue(() => page.evaluate(() => window.Module?.kestravel?.suspendu !== undefined), PLAFOND,
                      "the program loaded behind the other tab");
    await attendre(3000);
    const cachee = await page.evaluate(() => [document.visibilityState, window.Module?.kestravel?.images ?? 0,
                                               window.Module?.kestravel?.suspendu]);
    assert.equal(cachee[0], "hidden");
    assert.ok(cachee[1] <= 1 && cachee[2] === true, `no frame runs behind the other tab (${cachee})`);
    await page.bringToFront();
    await devant.close();
    await page.waitForFunction(() => (window.Module?.kestravel?.images ?? 0) > 20, { timeout: 600000, polling: 100 });
  } finally {
    await session.fermer();
  }
});
