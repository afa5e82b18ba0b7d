// What the browser tests share: the folders, the simulator, the headless Chromium with its
// own throw-away profile, the page served on 127.0.0.1, and picture comparisons made by the
// browser itself (it decodes the simulator's PNG pictures and reads the game's canvas).
import { execFileSync } from "node:child_process";
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join, resolve } from "node:path";
import puppeteer, { KnownDevices } from "puppeteer-core";
import { servir } from "../../scripts/serveur.mjs";

export const NATIF = resolve(process.env.KESTRAVEL_BUILD || "build");
export const WEB = resolve(process.env.KESTRAVEL_WEB || "build-web");
// The published page inside the web build: what a host serves.
export const PAGE = join(WEB, "page");

export function dossierTemporaire(nom) {
  return mkdtempSync(join(tmpdir(), `kestravel-${nom}-`));
}

// kestravel-sim --game with these arguments; its JSON summary.
export function simuler(args) {
  const sortie = execFileSync(join(NATIF, "kestravel-sim"), ["--game", ...args], {
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
    encoding: "utf8",
    maxBuffer: 1 << 24,
  });
  return JSON.parse(sortie.trim().split("\n").pop());
}

export function image(dossier, numero, nom = "frame") {
  return "data:image/png;base64," +
    readFileSync(join(dossier, `${String(numero).padStart(8, "0")}_${nom}.png`)).toString("base64");
}

function trouverChromium() {
  for (const nom of ["chromium", "chromium-browser"]) {
    for (const d of (process.env.PATH || "").split(delimiter)) {
      try {
        accessSync(join(d, nom), constants.X_OK);
        return join(d, nom);
      } catch { /* not here */ }
    }
  }
  throw new Error("no chromium on PATH (the set-up installs Debian's chromium)");
}

// The page in a fresh headless Chromium; fermer() ends both and removes the profile.
// appareil: one of puppeteer's emulated devices ("iPhone 13 landscape"), touch screen and
// all, instead of a desktop window of largeur x hauteur.
export async function ouvrirPage({ montages = {}, chemin = "", largeur = 1100, hauteur = 620, dossier = PAGE,
                                   appareil = null } = {}) {
  const serveur = await servir(dossier, 0, montages);
  const profil = dossierTemporaire("chromium");
  // Chromium makes a socket in a folder of its TMPDIR, and a socket's path holds at most 107
  // bytes: when the temporary folder is too deep for it, a short one in /tmp, removed with
  // the profile.
  const court = tmpdir().length > 50 ? mkdtempSync("/tmp/kestravel-chromium-") : null;
  const retirer = () => {
    rmSync(profil, { recursive: true, force: true });
    if (court) rmSync(court, { recursive: true, force: true });
  };
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  let navigateur;
  try {
    // Its home too is the throw-away profile: Chromium keeps a crash-report folder there. So
    // is its runtime folder: without one, its sound library leaves a pulse-* folder in TMPDIR.
    const execution = join(profil, "run");
    mkdirSync(execution, { mode: 0o700 });
    const env = { ...process.env, HOME: profil, XDG_CONFIG_HOME: join(profil, "config"),
                  XDG_CACHE_HOME: join(profil, "cache"), XDG_RUNTIME_DIR: execution,
                  TMPDIR: court ?? tmpdir() };
    navigateur = await puppeteer.launch({ executablePath: trouverChromium(), userDataDir: profil, args, env,
                                          headless: true, protocolTimeout: 600000 });
  } catch (e) {
    serveur.close();
    retirer();
    throw e;
  }
  const page = await navigateur.newPage();
  if (appareil) await page.emulate(KnownDevices[appareil]);
  else await page.setViewport({ width: largeur, height: hauteur });
  const erreurs = [];
  page.on("console", (m) => { if (m.type() === "error") erreurs.push(m.text()); });
  page.on("pageerror", (e) => erreurs.push(e.message));
  page.on("requestfailed", (r) => erreurs.push(`${r.url()}: ${r.failure()?.errorText}`));
  const adresse = `http://127.0.0.1:${serveur.address().port}/${chemin}`;
  return {
    page, erreurs, adresse, navigateur, serveur,
    async fermer() {
      try {
        await navigateur.close();
      } finally {
        serveur.close();
        retirer();
      }
    },
  };
}

// Installs, in the page, the comparison of a picture with another or with the canvas: the
// number of pixels that differ inside the zones given (x0, y0, x1, y1 each; the whole
// picture when none).
export async function installerComparaison(page) {
  await page.evaluate(() => {
    const charger = async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      return img;
    };
    window.differences = async (url, zones, autre) => {
      const img = await charger(url);
      const lire = (source) => {
        const c = document.createElement("canvas");
        c.width = 640;
        c.height = 480;
        const x = c.getContext("2d", { willReadFrequently: true });
        x.drawImage(source, 0, 0);
        return x.getImageData(0, 0, 640, 480).data;
      };
      const a = lire(img), b = lire(autre ? await charger(autre) : document.getElementById("canvas"));
      let n = 0;
      for (const [x0, y0, x1, y1] of zones || [[0, 0, 640, 480]]) {
        for (let y = y0; y < y1; ++y) {
          for (let x = x0; x < x1; ++x) {
            const i = (y * 640 + x) * 4;
            if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
          }
        }
      }
      return n;
    };
  });
}

// Fingers on the emulated touch screen (several at once): poser, bouger, lever by finger
// number, each event naming only the finger it is about, as Chromium's touch emulation reads them.
export async function doigts(page) {
  const cdp = await page.createCDPSession();
  const envoyer = (type, id, x, y) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: [{ x: Math.round(x), y: Math.round(y), id, radiusX: 8, radiusY: 8, force: 1 }],
  });
  const poses = new Map();
  return {
    async poser(id, x, y) { poses.set(id, [x, y]); await envoyer("touchStart", id, x, y); },
    async bouger(id, x, y) { poses.set(id, [x, y]); await envoyer("touchMove", id, x, y); },
    async lever(id) { const [x, y] = poses.get(id); poses.delete(id); await envoyer("touchEnd", id, x, y); },
    async toucher(x, y, ms = 80) {
      await this.poser(90, x, y);
      await new Promise((ok) => setTimeout(ok, ms));
      await this.lever(90);
    },
  };
}

// The centre of an element of the page, in CSS pixels of the viewport.
export async function centre(page, selecteur) {
  return page.$eval(selecteur, (e) => {
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
}

export const attendre = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function attendreQue(condition, ms, quoi) {
  const fin = Date.now() + ms;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > fin) throw new Error(`still waiting after ${ms} ms: ${quoi}`);
    await attendre(50);
  }
}

// The ceiling of a wait for something the page must show or do: only a page that hangs gets
// there. A test waits for what it looks for, or for the game's own frames, never for a number
// of milliseconds after which it judges: a slow or busy machine makes it slower, not failed.
export const PLAFOND = 600000;

// Until the game has shown n more pictures (its frame counter) than when called.
export async function attendreTrames(page, n) {
  const images = () => page.evaluate(() => Module.kestravel.images);
  const depuis = await images();
  await attendreQue(async () => (await images()) >= depuis + n, PLAFOND, `${n} more frames`);
}

// n readings of the red pixels inside a zone, each `trames` frames of the game after the one
// before (a shot of the ship's crosses the zone just above it in some 13 frames, and held
// fire sends one every 8).
export async function relevesRouges(page, zone, n = 6, trames = 8) {
  const v = [];
  for (let i = 0; i < n; ++i) {
    if (i) await attendreTrames(page, trames);
    v.push((await couleurs(page, zone)).rouges);
  }
  return v;
}

// Holds an input (tenir) until the ship's place, read in zone, passes the test (it has gone so
// far, either way: the caller then says which way it should have gone), then lets it go
// (lacher); the place then.
export async function tenirJusqua(page, tenir, lacher, zone, test, quoi) {
  await tenir();
  try {
    await attendreQue(async () => test((await couleurs(page, zone)).x), PLAFOND, quoi);
  } finally {
    await lacher();
  }
  return (await couleurs(page, zone)).x;
}

// The two side panels, HUD included; the lives in the left one.
export const PANNEAUX = [[0, 0, 133, 480], [507, 0, 640, 480]];
export const VIES = [0, 45, 133, 85];
// Where the ship stops after sliding in, the play field's column above it, and the band the
// ship flies in.
export const VAISSEAU = [296, 405, 340, 455];
export const COLONNE_TIRS = [300, 40, 336, 400];
export const BANDE_VAISSEAU = [133, 400, 507, 470];

// The simulator's pictures that a page reaching level 1 must show: the title's two blink
// states and an early frame of level 1's play, before anything is fired or hit. fermer()
// removes them.
export function referencesNiveau1() {
  const dossier = dossierTemporaire("ref");
  try {
    const script = join(dossier, "titre.input");
    writeFileSync(script, "12 press return\n24 press return\n36 press return\n");
    const titre = simuler(["--input", script, "--max-frames", "60"]).entered_at[1];
    writeFileSync(script, `12 press return\n24 press return\n36 press return\n${titre + 14} press return\n`);
    const resume = simuler(["--input", script, "--max-frames", String(titre + 200), "--out", dossier,
                            "--shot", String(titre + 1), String(titre + 2), String(titre + 80)]);
    if (resume.sequence.join() !== "intro,title,level 1") throw new Error(`the simulator played ${resume.sequence}`);
    return { titres: [image(dossier, titre + 1), image(dossier, titre + 2)], niveau: image(dossier, titre + 80),
             fermer: () => rmSync(dossier, { recursive: true, force: true }) };
  } catch (e) {
    rmSync(dossier, { recursive: true, force: true });
    throw e;
  }
}

// Red and blue pixels of the canvas inside a rectangle, and the mean column of the red ones
// (the red ship's place across the play field).
export function couleurs(page, [x0, y0, x1, y1], url = null) {
  return page.evaluate(async (x0, y0, x1, y1, url) => {
    let source = document.getElementById("canvas");
    if (url) {
      source = new Image();
      source.src = url;
      await source.decode();
    }
    const c = document.createElement("canvas");
    c.width = 640;
    c.height = 480;
    const x = c.getContext("2d", { willReadFrequently: true });
    x.drawImage(source, 0, 0);
    const d = x.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let rouges = 0, bleus = 0, somme = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] > 160 && d[i] > d[i + 2] + 60 && d[i + 1] < 140) {
        ++rouges;
        somme += x0 + (i / 4) % (x1 - x0);
      }
      if (d[i + 2] > 160 && d[i + 2] > d[i] + 60) ++bleus;
    }
    return { rouges, bleus, x: rouges ? somme / rouges : null };
  }, x0, y0, x1, y1, url);
}

// From the intro through the title into level 1's play, each RETURN given by appuyer(): the
// intro's pictures once their deaf passes are over, the title once both its blink states
// showed the simulator's pixels; then level 1's panels as the simulator draws them.
export async function jusquAuNiveau1(page, ref, appuyer) {
  await attendreQue(() => page.evaluate(() => (window.Module?.kestravel?.images ?? 0) > 0), 600000, "the first picture");
  await installerComparaison(page);
  const images = () => page.evaluate(() => Module.kestravel.images);
  for (let i = 0; i < 3; ++i) {
    const depuis = await images();
    await attendreQue(async () => (await images()) >= depuis + 20, 600000, "twenty passes of an intro picture");
    await appuyer();
  }
  const vus = new Set();
  await attendreQue(async () => {
    for (const [i, url] of ref.titres.entries())
      if ((await page.evaluate((u) => window.differences(u), url)) === 0) vus.add(i);
    return vus.size === 2;
  }, 600000, "the title, in both of its blink states, pixel for pixel");
  await appuyer();
  await attendreQue(async () => (await page.evaluate((u, z) => window.differences(u, z), ref.niveau, PANNEAUX)) === 0,
                    600000, "level 1's panels and HUD as the simulator draws them");
  // Play has begun once the ship sits where it stops sliding in.
  const repos = (await couleurs(page, BANDE_VAISSEAU, ref.niveau)).x;
  await attendreQue(async () => Math.abs((await couleurs(page, BANDE_VAISSEAU)).x - repos) < 1, 600000,
                    "the ship at rest where the simulator shows it");
  return repos;
}
