// Serves a folder (the web build) on 127.0.0.1 only, for `make serve` and the browser test.
//   node scripts/serveur.mjs DIR [PORT]
// PORT 0 (the default) takes a free port. The first line printed is the page's address.
// Only files inside DIR are served, read-only; nothing else on the machine is reachable.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { resolve, sep, extname } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".input": "text/plain; charset=utf-8", ".json": "application/json",
};

// montages: more folders, each under its own address prefix ("/essai/": "/tmp/x").
export function servir(dossier, port = 0, montages = {}) {
  const racines = Object.entries(montages).map(([prefixe, d]) => [prefixe, resolve(d)]);
  racines.push(["/", resolve(dossier)]);
  const serveur = createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (chemin.endsWith("/")) chemin += "index.html";
    const [prefixe, racine] = racines.find(([p]) => chemin.startsWith(p));
    const fichier = resolve(racine, "." + chemin.slice(prefixe.length - 1));
    if (fichier !== racine && !fichier.startsWith(racine + sep)) {
      res.writeHead(403).end();
      return;
    }
    let taille;
    try {
      const s = statSync(fichier);
      if (!s.isFile()) throw new Error("not a file");
      taille = s.size;
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    res.writeHead(200, {
      "Content-Type": TYPES[extname(fichier)] || "application/octet-stream",
      "Content-Length": taille,
      "Cache-Control": "no-cache",
    });
    if (req.method === "HEAD") res.end();
    else createReadStream(fichier).pipe(res);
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
