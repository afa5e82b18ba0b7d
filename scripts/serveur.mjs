// Serves a folder (the web build's page) on 127.0.0.1 only, for `make serve` and the browser
// tests.
//   node scripts/serveur.mjs DIR [PORT]
// PORT 0 (the default) takes a free port. The first line printed is the page's address.
// What it serves: regular files inside DIR (a link is followed only when it ends inside DIR),
// of the kinds a page is made of, and none of the build system's own files (CMakeCache.txt,
// the Makefile, CMakeFiles/, ...) nor hidden ones; only to requests that name this server
// (Host 127.0.0.1 or localhost with its port), so that another site's page cannot reach it
// through a name of its own that points here. A file it cannot read is answered with an error
// and the server goes on. Every file carries validators (ETag, Last-Modified): a reload asks
// again and gets "not modified" for whatever did not change, without the bytes.
import { createServer } from "node:http";
import { constants } from "node:fs";
import { open, realpath } from "node:fs/promises";
import { resolve, sep, extname } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".input": "text/plain; charset=utf-8", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".ico": "image/x-icon",
};
// What a CMake build leaves beside the page: never served, wherever it is in the folder.
const CONSTRUCTION = new Set(["CMakeCache.txt", "Makefile", "CMakeFiles", "cmake_install.cmake",
  "CTestTestfile.cmake", "build.ninja", "compile_commands.json", "install_manifest.txt"]);

function servable(chemin) {
  const noms = chemin.split("/").filter((n) => n !== "");
  if (noms.some((n) => n.startsWith(".") || CONSTRUCTION.has(n) || n.endsWith(".cmake"))) return false;
  return Object.hasOwn(TYPES, extname(chemin));
}

function dedans(fichier, racine) {
  return fichier === racine || fichier.startsWith(racine + sep);
}

function repondre(res, statut, texte) {
  res.writeHead(statut, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(texte) });
  res.end(texte);
}

// The validators of a file: its size and modification time, as the ETag and Last-Modified.
function validateurs(s) {
  return { etag: `"${s.size.toString(16)}-${Math.floor(s.mtimeMs).toString(16)}"`,
           date: new Date(Math.floor(s.mtimeMs / 1000) * 1000) };
}

function pasModifie(req, etag, date) {
  const si = req.headers["if-none-match"];
  if (si !== undefined) return si.split(",").some((e) => e.trim() === etag || e.trim() === "*");
  const depuis = Date.parse(req.headers["if-modified-since"] ?? "");
  return !Number.isNaN(depuis) && date.getTime() <= depuis;
}

// The file named by a request: its real path inside one of the roots, or null.
async function trouver(racines, chemin) {
  const [prefixe, racine] = racines.find(([p]) => chemin.startsWith(p));
  if (!servable(chemin.slice(prefixe.length - 1))) return null;
  const demande = resolve(racine, "." + chemin.slice(prefixe.length - 1));
  if (!dedans(demande, racine)) return null;
  let reel;
  try {
    reel = await realpath(demande);
  } catch {
    return null;
  }
  // Through links, the file itself must still be inside, and of a kind the page is made of.
  return dedans(reel, racine) && servable(reel.slice(racine.length)) ? reel : null;
}

async function servirFichier(req, res, fichier) {
  let f;
  try {
    // No link followed at the last step (the real path has none), no wait on a FIFO.
    f = await open(fichier, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
  } catch (e) {
    if (e.code === "ENOENT" || e.code === "ELOOP") repondre(res, 404, "not found");
    else repondre(res, e.code === "EACCES" || e.code === "EPERM" ? 403 : 500, `cannot read: ${e.code}`);
    return;
  }
  let s;
  try {
    s = await f.stat();
  } catch (e) {
    await f.close();
    repondre(res, 500, `cannot read: ${e.code}`);
    return;
  }
  if (!s.isFile()) {
    await f.close();
    repondre(res, 404, "not found");
    return;
  }
  const { etag, date } = validateurs(s);
  const entetes = { ETag: etag, "Last-Modified": date.toUTCString(), "Cache-Control": "no-cache" };
  if (pasModifie(req, etag, date)) {
    await f.close();
    res.writeHead(304, entetes).end();
    return;
  }
  res.writeHead(200, { ...entetes, "Content-Type": TYPES[extname(fichier)], "Content-Length": s.size });
  if (req.method === "HEAD") {
    await f.close();
    res.end();
    return;
  }
  // A read that fails half-way (EIO) can only cut the answer short: the client sees it end
  // before its length.
  const flux = f.createReadStream({ end: Math.max(0, s.size - 1), autoClose: true });
  if (s.size === 0) {
    flux.destroy();
    res.end();
    return;
  }
  flux.on("error", () => res.destroy());
  res.on("close", () => flux.destroy());
  flux.pipe(res);
}

// montages: more folders, each under its own address prefix ("/essai/": "/tmp/x").
export async function servir(dossier, port = 0, montages = {}) {
  const racines = [];
  for (const [prefixe, d] of [...Object.entries(montages), ["/", dossier]]) racines.push([prefixe, await realpath(resolve(d))]);
  const serveur = createServer((req, res) => {
    const ici = serveur.address().port;
    const hote = (req.headers.host ?? "").toLowerCase();
    if (![`127.0.0.1:${ici}`, `localhost:${ici}`].includes(hote) && !(ici === 80 && ["127.0.0.1", "localhost"].includes(hote))) {
      repondre(res, 403, "this server answers only to 127.0.0.1 and localhost");
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      repondre(res, 400, "bad address");
      return;
    }
    if (chemin.includes("\0")) {
      repondre(res, 400, "bad address");
      return;
    }
    if (chemin.endsWith("/")) chemin += "index.html";
    trouver(racines, chemin)
      .then((fichier) => (fichier ? servirFichier(req, res, fichier) : repondre(res, 404, "not found")))
      .catch((e) => {
        if (!res.headersSent) repondre(res, 500, `cannot read: ${e.code ?? e.message}`);
        else res.destroy();
      });
  });
  return new Promise((ok, echec) => {
    serveur.once("error", echec);
    serveur.listen(port, "127.0.0.1", () => ok(serveur));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dossier, port] = process.argv.slice(2);
  if (!dossier) {
    console.error("usage: node scripts/serveur.mjs DIR [PORT]");
    process.exit(2);
  }
  const serveur = await servir(dossier, Number(port || 0));
  console.log(`http://127.0.0.1:${serveur.address().port}/`);
}
