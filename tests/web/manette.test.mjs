// A gamepad alone, in headless Chromium with the page's navigator.getGamepads stubbed by a
// standard gamepad the test holds: A passes the intro's pictures and starts the game from the
// title (no key is pressed), then in level 1 the joystick rules as they are: the directional
// pad moves the ship left and right (its place read off the canvas against the simulator's
// picture), A fires while held, B switches colour (and back).
import { test } from "node:test";
import assert from "node:assert/strict";
import { attendreQue, attendreTrames, BANDE_VAISSEAU, couleurs, jusquAuNiveau1, ouvrirPage, PLAFOND, referencesNiveau1,
         relevesRouges, tenirJusqua } from "./commun.mjs";

// The standard layout's 17 buttons and 4 axes, all at rest; window.__manette is the test's hold.
function brancherManette() {
  const boutons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.__manette = { id: "test gamepad", index: 0, connected: true, mapping: "standard", timestamp: 0,
                       buttons: boutons, axes: [0, 0, 0, 0] };
  navigator.getGamepads = () => [window.__manette, null, null, null];
}
const tenir = (page, bouton, oui) => page.evaluate((b, o) => {
  window.__manette.buttons[b].pressed = o;
  window.__manette.buttons[b].value = o ? 1 : 0;
}, bouton, oui);
// A press: held across two of the game's pictures, so that the page reads it down, then let
// go across two more, so that it reads it up (a press read before the last one's release
// would be no press at all).
async function appuyer(page, bouton) {
  await tenir(page, bouton, true);
  await attendreTrames(page, 2);
  await tenir(page, bouton, false);
  await attendreTrames(page, 2);
}

test("a gamepad alone gets from the intro into level 1 and plays it", { timeout: 1200000 }, async () => {
  const ref = referencesNiveau1();
  let session = null;
  try {
    session = await ouvrirPage();
    const { page, erreurs, adresse } = session;
    await page.evaluateOnNewDocument(brancherManette);
    await page.goto(adresse);
    const repos = await jusquAuNiveau1(page, ref, () => appuyer(page, 0));
    const place = async () => (await couleurs(page, BANDE_VAISSEAU)).x;
    // B, first, while nothing threatens the ship yet: it turns blue, and red again.
    await appuyer(page, 1);
    await attendreQue(async () => {
      const bande = await couleurs(page, BANDE_VAISSEAU);
      return bande.bleus > 40 && bande.bleus > bande.rouges;
    }, PLAFOND, "the ship blue");
    await appuyer(page, 1);
    await attendreQue(async () => {
      const bande = await couleurs(page, BANDE_VAISSEAU);
      return bande.rouges > 40 && bande.rouges > bande.bleus;
    }, PLAFOND, "the ship red again");
    // The directional pad: left (button 14), then right (15).
    const gauche = await tenirJusqua(page, () => tenir(page, 14, true), () => tenir(page, 14, false), BANDE_VAISSEAU,
                                     (x) => Math.abs(x - repos) > 20, "the pad's left moving the ship left");
    assert.ok(gauche < repos - 20, `the pad's left moves the ship left (${repos} -> ${gauche})`);
    const droite = await tenirJusqua(page, () => tenir(page, 15, true), () => tenir(page, 15, false), BANDE_VAISSEAU,
                                     (x) => Math.abs(x - gauche) > 40, "the pad's right moving the ship right");
    assert.ok(droite > gauche + 40, `the pad's right moves the ship right (${gauche} -> ${droite})`);
    // A held: shots leave the ship, just above it; let go, none.
    const ici = Math.round(droite);
    const depart = [ici - 6, 330, ici + 6, 405];
    await tenir(page, 0, true);
    await attendreTrames(page, 16);
    const tenu = await relevesRouges(page, depart);
    await tenir(page, 0, false);
    assert.ok(tenu.filter((n) => n >= 20).length >= 5, `red shots leave the ship while A is held (${tenu})`);
    await attendreTrames(page, 24);   // the last shots have flown off
    const lache = await relevesRouges(page, depart);
    // Three looks in a row with nothing there: no shot left the ship for 16 frames (while fire
    // was held, one always did); what comes later may be the enemies'.
    assert.ok(lache.slice(0, 3).every((n) => n < 10), `no shot once A is let go (${lache})`);
    assert.deepEqual(erreurs, [], "nothing on the console");
  } finally {
    if (session) await session.fermer();
    ref.fermer();
  }
});
