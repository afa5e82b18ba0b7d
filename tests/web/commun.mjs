// What the browser tests share: the folders, the simulator, the headless Chromium with its
// own throw-away profile, the page served on 127.0.0.1, and picture comparisons made by the
// browser itself (it decodes the simulator's PNG pictures and reads the game's canvas).
import { execFileSync } from "node:child_process";
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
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

// Fingers on the emulated touch screen (several at once): poser, bouger, lever by finger number.
export async function doigts(page) {
  const cdp = await page.createCDPSession();
  const poses = new Map();
  const envoyer = (type) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: [...poses].map(([id, [x, y]]) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })),
  });
  return {
    async poser(id, x, y) { poses.set(id, [x, y]); await envoyer("touchStart"); },
    async bouger(id, x, y) { poses.set(id, [x, y]); await envoyer("touchMove"); },
    async lever(id) { poses.delete(id); await envoyer("touchEnd"); },
    async toucher(x, y, ms = 80) {
      const id = 90 + poses.size;
      await this.poser(id, x, y);
      await new Promise((ok) => setTimeout(ok, ms));
      await this.lever(id);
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
