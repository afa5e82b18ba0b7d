// The page's server (scripts/serveur.mjs, `make serve`) as a visitor and an attacker meet it:
// the page's files with their validators and "not modified" on a reload; nothing outside its
// folder (a link out, a path that climbs), none of the build system's files, no hidden file,
// nothing that is no regular file (a FIFO answered at once), no request that names another
// host; and a file it cannot read is an error for that request only, the next one served.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { chmodSync, mkdirSync, mkdtempSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { servir } from "../../scripts/serveur.mjs";

const SERVEUR = resolve(dirname(fileURLToPath(import.meta.url)), "../../scripts/serveur.mjs");

// One request; its status, headers and body. `hote` is the Host header (the server's own by
// default); `entetes` more headers.
function demander(port, chemin, { hote = `127.0.0.1:${port}`, entetes = {}, methode = "GET" } = {}) {
  return new Promise((ok, echec) => {
    const r = request({ host: "127.0.0.1", port, path: chemin, method: methode, setHost: false,
                        headers: { ...(hote === null ? {} : { Host: hote }), ...entetes } }, (res) => {
      const morceaux = [];
      res.on("data", (m) => morceaux.push(m));
      res.on("end", () => ok({ statut: res.statusCode, entetes: res.headers, corps: Buffer.concat(morceaux).toString() }));
      res.on("error", echec);
    });
    r.on("error", echec);
    r.end();
  });
}

// A folder laid out like the web build beside another folder (outside it), removed at the end.
function dossiers() {
  const haut = mkdtempSync(join(tmpdir(), "kestravel-serveur-"));
  const page = join(haut, "page"), dehors = join(haut, "dehors");
  mkdirSync(join(page, "CMakeFiles", "3.25"), { recursive: true });
  mkdirSync(join(page, "sous"));
  mkdirSync(dehors);
  const fichiers = {
    "index.html": "<!doctype html><title>Kestravel</title>", "kestravel.js": "var Module;", "sous/photo.png": "PNG",
    "CMakeCache.txt": "CMAKE_HOME_DIRECTORY:INTERNAL=/secret", "Makefile": "all:", "cmake_install.cmake": "#",
    "CMakeFiles/3.25/CMakeSystem.cmake": "#", "CMakeFiles/TargetDirectories.json": "{}", "compile_commands.json": "[]",
    ".cache.js": "hidden", "notes.txt": "not of the page", "vide.js": "",
  };
  for (const [nom, texte] of Object.entries(fichiers)) writeFileSync(join(page, nom), texte);
  writeFileSync(join(dehors, "secret.js"), "outside");
  symlinkSync("/etc/passwd", join(page, "passwd.js"));
  symlinkSync(join(dehors, "secret.js"), join(page, "secret.js"));
  symlinkSync(dehors, join(page, "lien_dehors"));
  symlinkSync("../kestravel.js", join(page, "sous", "lien_dedans.js"));
  execFileSync("mkfifo", [join(page, "tube.js")]);
  mkdirSync(join(page, "dossier.js"));
  return { haut, page, dehors };
}

test("the server gives the page's files with validators, and a reload nothing it already has", async () => {
  const { haut, page } = dossiers();
  const serveur = await servir(page, 0);
  const port = serveur.address().port;
  try {
    const index = await demander(port, "/");
    assert.equal(index.statut, 200);
    assert.equal(index.corps, "<!doctype html><title>Kestravel</title>");
    assert.equal(index.entetes["content-type"], "text/html; charset=utf-8");
    assert.ok(index.entetes.etag && index.entetes["last-modified"], "ETag and Last-Modified");
    for (const [chemin, corps] of [["/kestravel.js", "var Module;"], ["/sous/photo.png", "PNG"],
                                   ["/sous/lien_dedans.js", "var Module;"], ["/vide.js", ""]]) {
      const r = await demander(port, chemin);
      assert.deepEqual([r.statut, r.corps], [200, corps], chemin);
    }
    assert.equal((await demander(port, "/", { hote: `localhost:${port}` })).statut, 200, "localhost with the port");
    const tete = await demander(port, "/kestravel.js", { methode: "HEAD" });
    assert.deepEqual([tete.statut, tete.entetes["content-length"], tete.corps], [200, "11", ""]);

    // A reload: the browser sends back what it was given.
    const encore = await demander(port, "/", { entetes: { "If-None-Match": index.entetes.etag } });
    assert.deepEqual([encore.statut, encore.corps], [304, ""], "not modified by its ETag");
    const date = await demander(port, "/", { entetes: { "If-Modified-Since": index.entetes["last-modified"] } });
    assert.deepEqual([date.statut, date.corps], [304, ""], "not modified since its date");
    // The file changes: its new bytes, under a new ETag.
    writeFileSync(join(page, "index.html"), "<!doctype html><title>Kestravel 2</title>");
    utimesSync(join(page, "index.html"), new Date(), new Date(Date.now() + 5000));
    const neuf = await demander(port, "/", { entetes: { "If-None-Match": index.entetes.etag,
                                                         "If-Modified-Since": index.entetes["last-modified"] } });
    assert.deepEqual([neuf.statut, neuf.corps], [200, "<!doctype html><title>Kestravel 2</title>"]);
    assert.notEqual(neuf.entetes.etag, index.entetes.etag);
  } finally {
    serveur.close();
    rmSync(haut, { recursive: true, force: true });
  }
});

test("the server gives nothing outside its folder, of the build system, hidden, or that is no regular file", async () => {
  const { haut, page } = dossiers();
  const serveur = await servir(page, 0);
  const port = serveur.address().port;
  try {
    const refuses = [
      ["a link to a system file", "/passwd.js"],
      ["a link to a file outside", "/secret.js"],
      ["a file through a link to a folder outside", "/lien_dehors/secret.js"],
      ["a path that climbs", "/../dehors/secret.js"],
      ["a path that climbs, encoded", "/%2e%2e/dehors/secret.js"],
      ["a path that climbs, slashes encoded", "/..%2fdehors%2fsecret.js"],
      ["the CMake cache", "/CMakeCache.txt"],
      ["the Makefile", "/Makefile"],
      ["CMake's install script", "/cmake_install.cmake"],
      ["a file of CMakeFiles", "/CMakeFiles/TargetDirectories.json"],
      ["a CMake script deeper in CMakeFiles", "/CMakeFiles/3.25/CMakeSystem.cmake"],
      ["the compile commands", "/compile_commands.json"],
      ["a hidden file", "/.cache.js"],
      ["a file of no kind a page is made of", "/notes.txt"],
      ["a FIFO", "/tube.js"],
      ["a folder", "/dossier.js"],
      ["a file that is not there", "/absent.js"],
      ["a NUL byte", "/index.html%00.js"],
    ];
    for (const [quoi, chemin] of refuses) {
      const r = await demander(port, chemin);
      assert.ok(r.statut >= 400 && r.statut < 500, `${quoi} (${chemin}): status ${r.statut}`);
      assert.ok(!/outside|secret|root:|all:|#|\[\]|\{\}|hidden|not of the page/.test(r.corps), `${quoi}: ${r.corps}`);
    }
    const hotes = [["another site's name", `kestravel.example:${port}`], ["another port", `127.0.0.1:${port + 1}`],
                   ["the address without the port", "127.0.0.1"], ["no Host at all", null]];
    for (const [quoi, hote] of hotes) {
      const r = await demander(port, "/", { hote });
      assert.ok(r.statut === 403 || (hote === null && r.statut === 400), `${quoi}: status ${r.statut}`);
      assert.ok(!r.corps.includes("Kestravel"), quoi);
    }
    assert.equal((await demander(port, "/")).statut, 200, "the page itself is still served");
  } finally {
    serveur.close();
    rmSync(haut, { recursive: true, force: true });
  }
});

// Whether a user with no rights of their own can reach the folder (every folder above it
// searchable by others): the server run as such a user can then be refused only the file.
function atteignable(dossier) {
  for (let d = dossier; d !== dirname(d); d = dirname(d)) if (!(statSync(d).mode & 0o001)) return false;
  return true;
}

test("a file the server cannot read is an error for that request, and the server goes on", async (t) => {
  const { haut, page } = dossiers();
  chmodSync(haut, 0o755);
  chmodSync(page, 0o755);
  writeFileSync(join(page, "illisible.js"), "cannot be read");
  chmodSync(join(page, "illisible.js"), 0o000);
  let enfant = null;
  try {
    let port;
    if (process.getuid?.() === 0) {
      // Root reads every file: the server is started as root and then becomes nobody, as a
      // player's own account would be.
      if (!atteignable(page)) {
        t.skip(`${page} cannot be reached by a user without rights: not tried`);
        return;
      }
      enfant = spawn(process.execPath, ["--input-type=module", "-e", `
        const { servir } = await import(${JSON.stringify(pathToFileURL(SERVEUR).href)});
        const s = await servir(${JSON.stringify(page)}, 0);
        process.setgid(65534);
        process.setuid(65534);
        console.log(s.address().port);`], { stdio: ["ignore", "pipe", "inherit"] });
      port = await new Promise((ok, echec) => {
        let sortie = "";
        enfant.stdout.on("data", (m) => {
          sortie += m;
          if (sortie.includes("\n")) ok(Number(sortie.trim()));
        });
        enfant.on("exit", (code) => echec(new Error(`the server ended (${code}) before it listened`)));
      });
    } else {
      enfant = await servir(page, 0);
      port = enfant.address().port;
    }
    for (let i = 0; i < 3; ++i) {
      const r = await demander(port, "/illisible.js");
      assert.equal(r.statut, 403, `an unreadable file is refused (status ${r.statut})`);
      assert.ok(!r.corps.includes("cannot be read"));
      const apres = await demander(port, "/kestravel.js");
      assert.deepEqual([apres.statut, apres.corps], [200, "var Module;"], "the next request is served");
    }
  } finally {
    if (enfant?.kill) enfant.kill();
    else enfant?.close();
    rmSync(haut, { recursive: true, force: true });
  }
});
