// The README's picture of the page: level 1 in headless Chromium, a few seconds into play.
//   node tests/web/photo_page.mjs OUT.png   (after `make web`; KESTRAVEL_WEB names another build)
import { ouvrirPage } from "./commun.mjs";

const sortie = process.argv[2];
if (!sortie) {
  console.error("usage: node tests/web/photo_page.mjs OUT.png");
  process.exit(2);
}
const attendre = (ms) => new Promise((ok) => setTimeout(ok, ms));
const session = await ouvrirPage({ largeur: 1000, hauteur: 560 });
try {
  const { page } = session;
  await page.goto(session.adresse);
  await page.waitForFunction(() => (window.Module?.kestravel?.images ?? 0) > 0, { timeout: 60000 });
  for (let i = 0; i < 4; ++i) {
    await attendre(600);
    await page.keyboard.press("Enter");
  }
  await attendre(5500);
  await page.keyboard.down("KeyG");
  await attendre(2500);
  await page.keyboard.press("KeyF");
  await attendre(400);
  await page.screenshot({ path: sortie });
} finally {
  await session.fermer();
}
