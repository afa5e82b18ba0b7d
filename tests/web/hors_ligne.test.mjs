// The page as an installed, offline game, in headless Chromium: a first visit keeps the whole
// build in the page's offline copy (its service worker and cache); with the server gone and
// the network cut, a second visit starts and plays; when the program ends (Escape on the
// title) the page says so over the picture with a button, and the button starts a new game,
// still without any network.
import { test } from "node:test";
import assert from "node:assert/strict";
import { attendreQue, ouvrirPage } from "./commun.mjs";

const images = (page) => page.evaluate(() => window.Module?.kestravel?.images ?? 0);

test("a second visit and a new game start with the network cut", { timeout: 1200000 }, async () => {
  const session = await ouvrirPage();
  try {
    const { page, adresse, serveur } = session;
    await page.goto(adresse);
    await attendreQue(async () => (await images(page)) > 0, 600000, "the first picture");
    // The offline copy holds the page, the program and the pack.
    await attendreQue(() => page.evaluate(async () => {
      if (!navigator.serviceWorker.controller) return false;
      for (const nom of await caches.keys()) {
        const c = await caches.open(nom);
        const tous = await Promise.all(["./", "page.js", "page.css", "kestravel.js", "kestravel.wasm", "kestravel.data"]
          .map((f) => c.match(f)));
        if (tous.every(Boolean)) return true;
      }
      return false;
    }), 600000, "the build in the offline copy");
    const manifeste = await page.evaluate(async () => (await fetch("kestravel.webmanifest")).json());
    assert.ok(manifeste.icons.some((i) => i.sizes === "512x512"), "an installable page: its manifest has a large icon");

    // The network goes: the server stops and every connection to it is closed.
    await new Promise((ok) => { serveur.close(ok); serveur.closeAllConnections(); });
    await page.setOfflineMode(true);
    await page.reload();
    await attendreQue(async () => (await images(page)) > 10, 600000, "the game, offline");
    assert.equal(await page.evaluate(() => window.kestravelEchec()), null, "no failure said");

    // The program ends: Return past the intro's pictures, Escape on the title.
    for (let i = 0; i < 3; ++i) {
      const depuis = await images(page);
      await attendreQue(async () => (await images(page)) >= depuis + 20, 600000, "twenty passes of an intro picture");
      await page.keyboard.press("Enter");
    }
    // Escape until the end is said: an intro picture does not hear it, and a busy machine may
    // still be showing the last one when the first Escape comes.
    await attendreQue(async () => {
      if (await page.evaluate(() => !document.getElementById("fin").hidden)) return true;
      await page.keyboard.press("Escape");
      return false;
    }, 600000, "the end said");
    assert.match(await page.$eval("#fin-texte", (e) => e.textContent), /game is over/);
    await page.click("#rejouer");
    await attendreQue(async () => (await page.evaluate(() => document.getElementById("fin").hidden)) &&
                                  (await images(page)) > 10, 600000, "a new game, offline");
    assert.equal(await page.evaluate(() => window.kestravelEchec()), null, "no failure said");
  } finally {
    await session.fermer();
  }
});
