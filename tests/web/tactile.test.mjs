// The page on touch screens, as a new player meets it, in headless Chromium's device
// emulation (touch events only, no keyboard): on a phone in landscape and one in portrait,
// the whole picture is in view beside or above controls that cover none of it; touch alone
// gets from the intro through the title into level 1 (Return, then a tap on the picture), the
// colour button switches colour (and back), the pad moves the ship left and right (its place
// read off the canvas against the simulator's picture), fire fires while held, with a finger
// on the pad at the same time; a swipe on the game neither scrolls nor leaves the page. On a tablet,
// the same layout checks. With KESTRAVEL_PHOTOS naming a folder, each layout's screenshot in
// play (fire held) is written there, at the page's own CSS size: the README's pictures
//   KESTRAVEL_PHOTOS=docs sh tests/web/lancer.sh tests/web/tactile.test.mjs build build-web
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { attendre, attendreQue, attendreTrames, BANDE_VAISSEAU, centre, couleurs, doigts, jusquAuNiveau1, ouvrirPage,
         PLAFOND, referencesNiveau1, relevesRouges, tenirJusqua } from "./commun.mjs";

const PHOTOS = process.env.KESTRAVEL_PHOTOS || null;
const NOMS_PHOTOS = { "iPhone 13 landscape": "page_telephone_paysage.png", "Pixel 5": "page_telephone_portrait.png",
                      "iPad Mini landscape": "page_tablette.png" };
// A screenshot of the whole viewport in CSS pixels.
async function photo(page, appareil) {
  const [l, h, dpr] = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]);
  await page.screenshot({ path: join(PHOTOS, NOMS_PHOTOS[appareil]), clip: { x: 0, y: 0, width: l, height: h, scale: 1 / dpr } });
}

// Everything the player must see and reach: the picture whole in the viewport, every control
// in it too, large enough for a thumb, and none over the picture or over another.
async function verifierDisposition(page) {
  const d = await page.evaluate(() => {
    const boite = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return {
      ecran: boite(document.getElementById("ecran")),
      commandes: [...document.querySelectorAll("#tactile .commande")].map((e) => [e.textContent.trim() || e.id, boite(e)]),
      vue: [window.innerWidth, window.innerHeight],
      defile: document.scrollingElement.scrollHeight > window.innerHeight + 1,
      tactile: document.documentElement.classList.contains("tactile"),
    };
  });
  assert.ok(d.tactile, "the touch controls are shown");
  assert.ok(!d.defile, "nothing to scroll");
  const dedans = ([x0, y0, x1, y1]) => x0 >= -0.5 && y0 >= -0.5 && x1 <= d.vue[0] + 0.5 && y1 <= d.vue[1] + 0.5;
  const croise = (a, b) => a[0] < b[2] - 0.5 && b[0] < a[2] - 0.5 && a[1] < b[3] - 0.5 && b[1] < a[3] - 0.5;
  assert.ok(dedans(d.ecran), `the picture is whole in view (${d.ecran} in ${d.vue})`);
  const [l, h] = [d.ecran[2] - d.ecran[0], d.ecran[3] - d.ecran[1]];
  assert.ok(Math.abs(l / h - 4 / 3) < 0.01, `the picture keeps its shape (${l} x ${h})`);
  for (const [i, [nom, b]] of d.commandes.entries()) {
    assert.ok(dedans(b), `${nom} is in view (${b})`);
    assert.ok(b[2] - b[0] >= 40 && b[3] - b[1] >= 40, `${nom} is large enough for a thumb (${b})`);
    assert.ok(!croise(b, d.ecran), `${nom} covers none of the picture`);
    for (const [autre, c] of d.commandes.slice(i + 1)) assert.ok(!croise(b, c), `${nom} and ${autre} do not overlap`);
  }
  return d;
}

for (const appareil of ["iPhone 13 landscape", "Pixel 5"]) {
  test(`touch alone plays on a phone (${appareil})`, { timeout: 1200000 }, async () => {
    const ref = referencesNiveau1();
    let session = null;
    try {
      session = await ouvrirPage({ appareil });
      const { page, erreurs, adresse } = session;
      await page.goto(adresse);
      const d = await doigts(page);
      await attendreQue(() => page.evaluate(() => (window.Module?.kestravel?.images ?? 0) > 0), 600000, "the first picture");
      await verifierDisposition(page);
      // The intro with Return, the title with a tap on the picture.
      let retours = 0;
      const repos = await jusquAuNiveau1(page, ref, async () => {
        const [x, y] = await centre(page, ++retours <= 3 ? "#actions .ok" : "#canvas");
        await d.toucher(x, y);
      });

      // The colour button, first, while nothing threatens the ship yet: it turns blue, and red
      // again at the next tap.
      const [kx, ky] = await centre(page, "#actions [data-touche='102']");
      await d.toucher(kx, ky);
      await attendreQue(async () => {
        const bande = await couleurs(page, BANDE_VAISSEAU);
        return bande.bleus > 40 && bande.bleus > bande.rouges;
      }, PLAFOND, "the ship blue");
      await d.toucher(kx, ky);
      await attendreQue(async () => {
        const bande = await couleurs(page, BANDE_VAISSEAU);
        return bande.rouges > 40 && bande.rouges > bande.bleus;
      }, PLAFOND, "the ship red again");

      // The pad: a finger left of its centre moves the ship left, right of it right.
      const [cx, cy] = await centre(page, "#croix");
      const rayon = await page.$eval("#croix", (e) => e.getBoundingClientRect().width / 2);
      const place = async () => (await couleurs(page, BANDE_VAISSEAU)).x;
      const gauche = await tenirJusqua(page, () => d.poser(1, cx - rayon * 0.7, cy), () => d.lever(1), BANDE_VAISSEAU,
                                       (x) => Math.abs(x - repos) > 20, "the pad's left moving the ship left");
      assert.ok(gauche < repos - 20, `the pad's left moves the ship left (${repos} -> ${gauche})`);
      const droite = await tenirJusqua(page, () => d.poser(1, cx + rayon * 0.7, cy), () => d.lever(1), BANDE_VAISSEAU,
                                       (x) => Math.abs(x - gauche) > 40, "the pad's right moving the ship right");
      assert.ok(droite > gauche + 40, `the pad's right moves the ship right (${gauche} -> ${droite})`);

      // Fire while held, with a finger on the pad at the same time: the ship moves left while
      // its red shots leave it; let go, no shot leaves it any more. The shots are looked for
      // just above the ship, where each one starts.
      const [fx, fy] = await centre(page, "#actions .feu");
      await d.poser(2, fx, fy);
      const encore = await tenirJusqua(page, () => d.poser(1, cx - rayon * 0.7, cy), () => d.lever(1), BANDE_VAISSEAU,
                                       (x) => Math.abs(x - droite) > 20, "the ship moving left while fire is held");
      assert.ok(encore < droite - 20, "the ship moved left while fire was held");
      const ici = Math.round(await place());
      const depart = [ici - 6, 330, ici + 6, 405];
      await attendreTrames(page, 16);
      const tenu = await relevesRouges(page, depart);
      assert.ok(tenu.filter((n) => n >= 20).length >= 5, `red shots leave the ship while fire is held (${tenu})`);
      await d.lever(2);
      await attendreTrames(page, 24);   // the last shots have flown off
      const lache = await relevesRouges(page, depart);
      // Three looks in a row with nothing there: no shot left the ship for 16 frames (while
      // fire was held, one always did); what comes later may be the enemies'.
      assert.ok(lache.slice(0, 3).every((n) => n < 10), `no shot leaves the ship once fire is let go (${lache})`);

      // A swipe up and one sideways on the game: the page neither scrolls nor goes anywhere.
      const url = page.url();
      await d.poser(3, cx, cy);
      await d.bouger(3, cx + 5, cy - 200);
      await d.bouger(3, cx + 300, cy - 200);
      await d.lever(3);
      await attendre(500);
      assert.equal(page.url(), url, "the page stays");
      assert.equal(await page.evaluate(() => window.scrollY + window.scrollX), 0, "the page does not scroll");
      if (PHOTOS) {
        await d.poser(2, fx, fy);
        await attendre(900);
        await photo(page, appareil);
        await d.lever(2);
      }
      assert.deepEqual(erreurs, [], "nothing on the console");
    } finally {
      if (session) await session.fermer();
      ref.fermer();
    }
  });
}

test("the tablet's layout keeps the picture whole beside its controls", { timeout: 1200000 }, async () => {
  const session = await ouvrirPage({ appareil: "iPad Mini landscape" });
  try {
    const { page, erreurs, adresse } = session;
    await page.goto(adresse);
    await attendreQue(() => page.evaluate(() => (window.Module?.kestravel?.images ?? 0) > 0), 600000, "the first picture");
    const d = await verifierDisposition(page);
    // Here the room gives the picture a whole number of screen pixels per game pixel.
    const dpr = await page.evaluate(() => window.devicePixelRatio);
    const k = (d.ecran[2] - d.ecran[0]) * dpr / 640;
    assert.ok(Math.abs(k - Math.round(k)) < 1e-6 && k >= 2, `whole-number scaling (${k})`);
    if (PHOTOS) {
      const d2 = await doigts(page);
      let retours = 0;
      const ref = referencesNiveau1();
      try {
        await jusquAuNiveau1(page, ref, async () => {
          const [x, y] = await centre(page, ++retours <= 3 ? "#actions .ok" : "#canvas");
          await d2.toucher(x, y);
        });
      } finally {
        ref.fermer();
      }
      const [fx, fy] = await centre(page, "#actions .feu");
      await d2.poser(2, fx, fy);
      await attendre(900);
      await photo(page, "iPad Mini landscape");
      await d2.lever(2);
    }
    assert.deepEqual(erreurs, [], "nothing on the console");
  } finally {
    await session.fermer();
  }
});

// Desktop windows of every shape: the whole picture in view (the help beside or below it),
// scaled by a whole number of pixels when that fills at least 80 % of the room, else as large
// as the room allows; pixels never scaled by factors like 1.44 when a whole one would do.
test("in any window the whole picture is in view, scaled by whole pixels where that fits", { timeout: 1200000 }, async () => {
  for (const [largeur, hauteur, entier] of [[700, 500, false], [1100, 620, true], [1920, 1080, true], [500, 900, false],
                                            [1400, 700, false]]) {
    const session = await ouvrirPage({ largeur, hauteur });
    try {
      const { page, adresse } = session;
      await page.goto(adresse);
      await attendreQue(() => page.evaluate(() => (window.Module?.kestravel?.images ?? 0) > 0), 600000, "the first picture");
      const [x0, y0, x1, y1] = await page.$eval("#ecran", (e) => {
        const r = e.getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom];
      });
      const quoi = `${largeur} x ${hauteur}: the picture at ${[x0, y0, x1, y1].map((v) => v.toFixed(1))}`;
      assert.ok(x0 >= 0 && y0 >= 0 && x1 <= largeur && y1 <= hauteur, `${quoi} is whole in view`);
      const k = (x1 - x0) / 640;
      assert.ok(Math.abs((y1 - y0) / 480 - k) < 0.002, `${quoi} keeps its shape`);
      if (entier) assert.ok(Math.abs(k - Math.round(k)) < 0.002, `${quoi} is scaled by a whole number (${k})`);
      assert.ok(k >= 0.5, `${quoi} is not tiny`);
    } finally {
      await session.fermer();
    }
  }
});
