// What the page says when it cannot play, in headless Chromium: each way the load can fail
// (the program or the pack missing or cut short on the server, the page opened as a file)
// leaves, 10 s later, one message saying what failed and what to do, still there and never
// replaced by the loader's progress; a replay script that cannot be read says so on the
// page, plays nothing, and costs the page's main thread under 5 % of a core once settled; a
// replay with nothing in it plays its one frame and idles as cheaply.
import { test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, linkSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { attendre, dossierTemporaire, ouvrirPage, PAGE } from "./commun.mjs";

// A copy of the published page (files linked where the system allows, else copied) with one
// file changed: removed, or cut to half its size.
function copieAbimee(nom, abimer) {
  const dossier = dossierTemporaire("page-abimee");
  for (const f of readdirSync(PAGE)) {
    if (f === nom) continue;
    try {
      linkSync(join(PAGE, f), join(dossier, f));
    } catch {
      copyFileSync(join(PAGE, f), join(dossier, f));
    }
  }
  if (abimer === "coupé") {
    const octets = readFileSync(join(PAGE, nom));
    writeFileSync(join(dossier, nom), octets.subarray(0, Math.floor(octets.length / 2)));
  }
  return dossier;
}

const CAS = [
  { nom: "kestravel.wasm", abimer: "absent", attendu: /kestravel\.wasm is not on the server \(404/ },
  { nom: "kestravel.wasm", abimer: "coupé", attendu: /kestravel\.wasm is damaged/ },
  { nom: "kestravel.data", abimer: "absent", attendu: /kestravel\.data is not on the server \(404/ },
  { nom: "kestravel.data", abimer: "coupé", attendu: /\(kestravel\.data\) are incomplete: \d+ of \d+ bytes/ },
  { nom: "kestravel.js", abimer: "absent", attendu: /\(kestravel\.js\) could not be downloaded/ },
];

async function messageApres(page, ms) {
  const premier = await page.waitForFunction(() => window.kestravelEchec?.(), { timeout: 600000, polling: 100 });
  const texte = await premier.jsonValue();
  await attendre(ms);
  return { texte, ensuite: await page.evaluate(() => ({
    echec: window.kestravelEchec(),
    statut: document.getElementById("statut").textContent,
    visible: getComputedStyle(document.getElementById("chargement")).display !== "none",
    images: window.Module?.kestravel?.images ?? 0,
  })) };
}

for (const cas of CAS) {
  test(`${cas.nom} ${cas.abimer}: a lasting message`, { timeout: 1200000 }, async () => {
    const dossier = copieAbimee(cas.nom, cas.abimer);
    let session = null;
    try {
      session = await ouvrirPage({ dossier });
      await session.page.goto(session.adresse);
      const { texte, ensuite } = await messageApres(session.page, 10000);
      assert.match(texte, cas.attendu);
      assert.match(texte, /reload/i, "it says what to do");
      assert.equal(ensuite.statut, texte, "10 s later the same message stands");
      assert.ok(ensuite.visible, "and is shown over the picture");
      assert.equal(ensuite.images, 0, "nothing was played");
    } finally {
      if (session) await session.fermer();
      rmSync(dossier, { recursive: true, force: true });
    }
  });
}

test("the page opened as a file says it must be served", { timeout: 1200000 }, async () => {
  const session = await ouvrirPage();
  try {
    await session.page.goto(`file://${join(PAGE, "index.html")}`);
    const { texte, ensuite } = await messageApres(session.page, 10000);
    assert.match(texte, /cannot start from a file.*make serve/);
    assert.equal(ensuite.statut, texte);
    assert.ok(ensuite.visible);
  } finally {
    await session.fermer();
  }
});

// The main thread's busy share over 5 s, once the page has had 5 s to settle.
async function occupation(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  const tache = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await attendre(5000);
  const a = await tache(), t0 = Date.now();
  await attendre(5000);
  return (await tache() - a) / ((Date.now() - t0) / 1000);
}

test("a replay script that cannot be read: said on the page, nothing played, the page idle", { timeout: 1200000 }, async () => {
  const dossier = dossierTemporaire("rejeu");
  try {
    writeFileSync(join(dossier, "mauvais.input"), "12 press return\n30 hold g zero\n");
    writeFileSync(join(dossier, "vide.input"), "# nothing\n");
    const session = await ouvrirPage({ montages: { "/essai/": dossier }, chemin: "?rejeu=essai/mauvais.input" });
    try {
      const { page, adresse } = session;
      await page.goto(adresse);
      const texte = await (await page.waitForFunction(() => window.kestravelEchec?.(), { timeout: 600000 })).jsonValue();
      assert.match(texte, /essai\/mauvais\.input cannot be played: line 2.*Nothing is replayed/);
      const part = await occupation(page);
      console.log(`malformed replay: main thread ${(100 * part).toFixed(2)} % busy`);
      assert.ok(part < 0.05, `under 5 % of a core (${(100 * part).toFixed(2)} %)`);
      assert.equal(await page.evaluate(() => window.kestravelEchec()), texte, "the message stands");
      assert.equal(await page.evaluate(() => Module.kestravel.trameJeu), 0, "no frame was played");
      const sonManque = await page.evaluate(() => document.getElementById("messages").textContent);
      assert.doesNotMatch(sonManque, /no sound/, "a replay does not claim the sound is missing");

      await page.goto(adresse.replace("mauvais", "vide"));
      await page.waitForFunction(() => window.Module?.kestravel?.rejeuTermine !== undefined, { timeout: 600000 });
      assert.equal(await page.evaluate(() => Module.kestravel.rejeuTermine), 1, "an empty script plays its one frame");
      const vide = await occupation(page);
      console.log(`finished replay: main thread ${(100 * vide).toFixed(2)} % busy`);
      assert.ok(vide < 0.05, `a finished replay idles (${(100 * vide).toFixed(2)} %)`);
      assert.equal(await page.evaluate(() => document.getElementById("messages").textContent), "",
                   "a replay does not claim the sound is missing");
    } finally {
      await session.fermer();
    }
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
});


