// The web build in headless Chromium: how busy the page's main thread is over SECONDS of the
// intro's first picture and SECONDS of level 1's play with fire held, and at what frame rate.
// A benchmark, not a test: it prints Markdown rows (one per run, then the medians) and judges
// nothing; but a figure it could not measure (the page never reached level 1's play, fire
// held did not fire, a counter that did not count) ends it with status 1 and the reason, and
// it prints nothing. The busy share is Chromium's own count of the main thread's task time
// (Performance.getMetrics' TaskDuration) over the wall-clock time; "messages" counts the
// page's MessagePort posts (a turn handed back to itself), "timers" its setTimeout calls.
// Then the page's load: each published file's size, and the time from the address to the
// first picture on a first visit and on a second one (from the offline copy) over a 20 Mbit/s
// line with 20 ms of latency (Chromium's network emulation, on the page and on its worker).
//   node bench/navigateur.mjs [RUNS] [SECONDS]   (after `make web` and the browser tests' npm ci;
//                                                 KESTRAVEL_WEB names another web build)
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { COLONNE_TIRS, couleurs, jusquAuNiveau1, ouvrirPage, PAGE, PLAFOND, referencesNiveau1 }
  from "../tests/web/commun.mjs";

const RUNS = Number(process.argv[2] || 3);
const SECONDES = Number(process.argv[3] || 10);
const attendre = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Counters the page cannot tell apart from its own calls, installed before any of its scripts.
function compteurs() {
  window.__banc = { messages: 0, minuteurs: 0 };
  const poster = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (...a) { ++window.__banc.messages; return poster.apply(this, a); };
  const minuteur = window.setTimeout;
  window.setTimeout = function (...a) { ++window.__banc.minuteurs; return minuteur.apply(this, a); };
}

async function releve(page, cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  const p = await page.evaluate(() => ({ images: window.Module?.kestravel?.images ?? 0, t: performance.now(),
                                         ...window.__banc }));
  return { tache: m.TaskDuration, script: m.ScriptDuration, ...p };
}

async function mesurer(page, cdp) {
  const a = await releve(page, cdp);
  await attendre(SECONDES * 1000);
  const b = await releve(page, cdp);
  const s = (b.t - a.t) / 1000;
  return { occupe: 100 * (b.tache - a.tache) / s, script: 100 * (b.script - a.script) / s,
           fps: (b.images - a.images) / s, messages: (b.messages - a.messages) / s,
           minuteurs: (b.minuteurs - a.minuteurs) / s };
}

async function attendreQue(page, f, ms) {
  await page.waitForFunction(f, { timeout: ms, polling: 50 });
}

// Each figure of a stretch, measured: a finite number, and frames seen.
function exiger(nom, m) {
  for (const [k, v] of Object.entries(m))
    if (!Number.isFinite(v)) throw new Error(`${nom}: ${k} could not be measured (${v})`);
  if (!(m.fps > 0)) throw new Error(`${nom}: no frame was shown while it was measured`);
  return m;
}

async function uneFois(ref) {
  const session = await ouvrirPage({ largeur: 1100, hauteur: 620 });
  try {
    const { page } = session;
    await page.evaluateOnNewDocument(compteurs);
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
    await page.goto(session.adresse);
    await attendreQue(page, () => (window.Module?.kestravel?.images ?? 0) > 0, PLAFOND);
    await attendre(2000);
    const intro = exiger("intro", await mesurer(page, cdp));
    // Through the intro's three pictures and the title into level 1's play, each screen
    // judged by what the page shows (tests/web/commun.mjs), then fire held until shots fly.
    await jusquAuNiveau1(page, ref, () => page.keyboard.press("Enter"));
    const avant = (await couleurs(page, COLONNE_TIRS)).rouges;
    await page.keyboard.down("KeyG");
    await page.waitForFunction((zone, n) => {
      const c = document.getElementById("canvas").getContext("2d");
      const d = c.getImageData(zone[0], zone[1], zone[2] - zone[0], zone[3] - zone[1]).data;
      let rouges = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] > 160 && d[i] > d[i + 2] + 60 && d[i + 1] < 140) ++rouges;
      return rouges > n;
    }, { timeout: PLAFOND, polling: 100 }, COLONNE_TIRS, avant + 100);
    await attendre(1000);
    const niveau = exiger("level 1 with fire held", await mesurer(page, cdp));
    await page.keyboard.up("KeyG");
    return { intro, niveau };
  } finally {
    await session.fermer();
  }
}

const mediane = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ligne = (nom, m) => `| ${nom} | ${m.occupe.toFixed(1)} % | ${m.script.toFixed(1)} % | ${m.fps.toFixed(1)} | ` +
  `${Math.round(m.messages)} | ${Math.round(m.minuteurs)} |`;

const mesures = [];
const ref = referencesNiveau1();
try {
  for (let i = 0; i < RUNS; ++i) {
    console.error(`run ${i + 1} of ${RUNS}...`);
    mesures.push(await uneFois(ref));
  }
} finally {
  ref.fermer();
}
console.log("| stretch | main thread busy | of it, script | frames a second | messages a second | timers a second |");
console.log("|---|---|---|---|---|---|");
for (const [i, m] of mesures.entries()) {
  console.log(ligne(`intro, run ${i + 1}`, m.intro));
  console.log(ligne(`level 1 with fire held, run ${i + 1}`, m.niveau));
}
for (const quoi of ["intro", "niveau"]) {
  const med = {}, bornes = {};
  for (const k of ["occupe", "script", "fps", "messages", "minuteurs"]) {
    const v = mesures.map((m) => m[quoi][k]);
    med[k] = mediane(v);
    bornes[k] = [Math.min(...v), Math.max(...v)];
  }
  console.log(ligne(`**${quoi === "intro" ? "intro" : "level 1 with fire held"}, median**`, med));
  const b = (k, f) => `${f(bornes[k][0])} to ${f(bornes[k][1])}`;
  const pc = (v) => v.toFixed(1), n = (v) => String(Math.round(v));
  console.log(`| ${quoi === "intro" ? "intro" : "level 1 with fire held"}, range of the runs | ${b("occupe", pc)} % | ` +
              `${b("script", pc)} % | ${b("fps", pc)} | ${b("messages", n)} | ${b("minuteurs", n)} |`);
}

// The first picture's time after the address is opened, in milliseconds of the page's clock.
async function premiereImage(page, adresse) {
  await page.goto(adresse);
  const t = await page.waitForFunction(() => (window.Module?.kestravel?.images ?? 0) > 0 && performance.now(),
                                       { timeout: 600000, polling: 20 });
  return t.jsonValue();
}

const LIGNE = { offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
async function chargement() {
  const session = await ouvrirPage({ largeur: 1100, hauteur: 620 });
  try {
    const { page, navigateur } = session;
    const brider = async (cible) => {
      const cdp = await cible.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", LIGNE);
    };
    navigateur.on("targetcreated", (t) => { if (t.type() === "service_worker") brider(t).catch(() => {}); });
    await brider(page.target());
    const premiere = await premiereImage(page, session.adresse);
    // Once the offline copy holds the pack, the second visit.
    await page.waitForFunction(async () => {
      for (const n of await caches.keys()) if (await (await caches.open(n)).match("kestravel.data")) return true;
      return false;
    }, { timeout: 600000, polling: 200 });
    const seconde = await premiereImage(page, session.adresse);
    return { premiere, seconde };
  } finally {
    await session.fermer();
  }
}

console.log("");
console.log("| file | bytes |");
console.log("|---|---|");
let total = 0;
for (const f of readdirSync(PAGE).sort()) {
  const n = statSync(join(PAGE, f)).size;
  total += n;
  console.log(`| ${f} | ${n.toLocaleString("en")} |`);
}
console.log(`| **all** | **${total.toLocaleString("en")}** |`);
const temps = [];
for (let i = 0; i < RUNS; ++i) {
  console.error(`load ${i + 1} of ${RUNS}...`);
  temps.push(await chargement());
}
console.log("");
console.log("| visit at 20 Mbit/s | first picture after (median of " + RUNS + ") | runs |");
console.log("|---|---|---|");
for (const [k, nom] of [["premiere", "first"], ["seconde", "second (offline copy)"]]) {
  console.log(`| ${nom} | ${(mediane(temps.map((t) => t[k])) / 1000).toFixed(2)} s | ` +
              temps.map((t) => (t[k] / 1000).toFixed(2)).join(", ") + " |");
}
