// A whole game in the hidden mode, from the intro to the ending, in headless Chromium: the
// simulator's autopilot flies it once and its input is recorded; the page replays that input
// on the simulator's clock and must draw, at frames spread over the whole game, exactly the
// pictures the simulator draws at the same frames (the ending's score picture among them).
// Both count the same frames for the whole game: the page's last frame of the ending is the
// simulator's last, and its next frame is the title's first picture again; told to play
// that many frames, the page then idles.
import { test } from "node:test";
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { dossierTemporaire, image, installerComparaison, ouvrirPage, simuler } from "./commun.mjs";

test("the page replays a whole game in the hidden mode as the simulator plays it", { timeout: 1500000 }, async () => {
  const ref = dossierTemporaire("partie-ref");
  let session = null;
  try {
    const script = join(ref, "partie.input");
    const vol = simuler(["--autopilot", "--mode", "2", "--record", script]);
    const debutDe = (stade) => vol.entered_at[vol.sequence.indexOf(stade)];
    assert.equal(vol.endings.length, 1, "the autopilot reaches the ending");
    // Frames the simulator does not picture by itself (it does at 3 after a screen begins
    // and 600 after a level begins).
    // The simulator stops as the title comes back after the ending: its frame count is the
    // number of the title's first frame then.
    const fin = vol.frames;
    assert.equal(vol.stopped, "title");
    const photos = [debutDe("title") + 1, debutDe("level 1") + 200, debutDe("level 3") + 2000,
                    debutDe("level 5") + 9000, debutDe("final level") + 1000, debutDe("ending") + 1, fin - 1];
    const rejoue = simuler(["--input", script, "--out", ref, "--shot", ...photos.map(String), String(debutDe("title"))]);
    assert.deepEqual(rejoue, vol, "the recorded input plays the same game in the simulator");
    // The page's frame `fin` is the title's first picture, as at the game's start.
    const references = new Map(photos.map((f) => [f, f]));
    references.set(fin, debutDe("title"));

    session = await ouvrirPage({ montages: { "/essai/": ref },
                                 chemin: `?rejeu=essai/partie.input&photos=${[...photos, fin]}&trames=${fin + 1}` });
    const { page, erreurs, adresse } = session;
    const debut = Date.now();
    await page.goto(adresse);
    await page.waitForFunction(() => window.Module?.kestravel?.rejeuTermine !== undefined,
                               { timeout: 1200000, polling: 1000 });
    const duree = (Date.now() - debut) / 1000;
    const trames = await page.evaluate(() => Module.kestravel.rejeuTermine);
    console.log(`${trames} frames replayed in ${duree.toFixed(0)} s (${(trames / duree).toFixed(0)} frames a second)`);
    assert.equal(trames, fin + 1, "the replay idles after the frames it was told to play");
    // Idle: no frame more, and no picture more, a while later.
    const images = await page.evaluate(() => Module.kestravel.images);
    await new Promise((ok) => setTimeout(ok, 1000));
    assert.equal(await page.evaluate(() => Module.kestravel.images), images, "a finished replay draws nothing more");
    await installerComparaison(page);
    for (const [f, r] of references) {
      const prise = await page.evaluate((f) => Module.kestravel.photosPrises[f], f);
      assert.ok(prise, `the page pictured frame ${f}`);
      assert.equal(await page.evaluate((a, b) => window.differences(a, null, b), image(ref, r), prise), 0,
                   `frame ${f} is the simulator's picture of frame ${r}`);
    }
    assert.deepEqual(erreurs, [], "nothing on the console");
  } finally {
    if (session) await session.fermer();
    rmSync(ref, { recursive: true, force: true });
  }
});
