// The page around the game: loading the program and its pack with a progress bar, every
// failure said on the page for good, the picture placed whole in the window, the touch
// controls, the full-screen button, the end of the program with a new game, the offline
// copy (sw.js) and the frame rate. With ?rejeu=FILE the page replays that input script on the
// simulator's clock instead of the player's input (&photos=F1,F2,... keeps the pictures of
// those frames, &trames=N plays N frames; without it the replay ends after the script's
// last frame), then idles.
(function () {
  "use strict";
  var racine = document.documentElement;
  var statut = document.getElementById("statut");
  var progression = document.getElementById("progression");
  var chargement = document.getElementById("chargement");
  var fin = document.getElementById("fin");
  var finTexte = document.getElementById("fin-texte");
  var messages = document.getElementById("messages");
  var cadence = document.getElementById("cadence");
  var canvas = document.getElementById("canvas");
  var jeu = document.getElementById("jeu");
  var ecran = document.getElementById("ecran");
  var parametres = new URLSearchParams(location.search);
  var rejeu = parametres.get("rejeu");

  function dire(texte, erreur) {
    var p = document.createElement("span");
    p.textContent = texte + " ";
    if (erreur) p.className = "erreur";
    messages.appendChild(p);
  }

  // A failure while loading: one message that stays (nothing the loader says later replaces it).
  var echoue = false;
  function echouer(texte) {
    if (echoue) return;
    echoue = true;
    chargement.className = "voile";
    statut.textContent = texte;
    statut.className = "erreur";
    progression.hidden = true;
    window.Module && (window.Module.setStatus = function () {});
  }
  window.kestravelEchec = function () { return echoue ? statut.textContent : null; };

  // ---- the picture, whole in the window --------------------------------------------------
  // Scaled by a whole number of the screen's own pixels when that fills at least this share
  // of the room (every game pixel then the same size); otherwise as large as the room allows.
  var PART_ENTIERE = 0.8;
  var COTE_MIN = 150;    // touch, landscape: the room kept for the thumbs each side, in CSS pixels
  var BAS_MIN = 250;     // touch, portrait: the room kept below the picture
  function echelle(largeur, hauteur) {
    var dpr = window.devicePixelRatio || 1;
    var f = Math.min(largeur * dpr / 640, hauteur * dpr / 480);
    var k = Math.floor(f);
    var e = k >= 1 && k >= PART_ENTIERE * f ? k : f;
    return { l: 640 * e / dpr, h: 480 * e / dpr, dpr: dpr };
  }
  function placer(el, x, y, l, h) {
    el.style.left = x + "px";
    el.style.top = y + "px";
    el.style.width = l + "px";
    if (h !== undefined) el.style.height = h + "px";
  }
  var croix = document.getElementById("croix"), actions = document.getElementById("actions"),
      petites = document.getElementById("petites");
  function disposer() {
    var W = jeu.clientWidth, H = jeu.clientHeight;
    var tactile = racine.classList.contains("tactile");
    var paysage = W >= H;
    var room = { x: 0, y: 0, l: W, h: H };
    if (tactile && paysage) room = { x: COTE_MIN, y: 0, l: Math.max(W - 2 * COTE_MIN, 1), h: H };
    if (tactile && !paysage) room = { x: 0, y: 0, l: W, h: Math.max(H - BAS_MIN, 1) };
    var e = echelle(room.l, room.h);
    // On the screen's own pixel grid, so that every game pixel covers the same pixels.
    var grille = function (v) { return Math.round(v * e.dpr) / e.dpr; };
    var x = grille(room.x + (room.l - e.l) / 2), y = grille(tactile && !paysage ? 0 : room.y + (room.h - e.h) / 2);
    placer(ecran, x, y, e.l, e.h);
    if (!tactile) return;
    var boutons = actions.querySelectorAll(".commande");
    var petits = petites.querySelectorAll(".commande");
    if (paysage) {
      // The pad in the left margin, the buttons in the right one, the small keys above the pad.
      var cote = x, droite = W - (x + e.l);
      var d = Math.min(cote - 20, 190, H * 0.55);
      placer(croix, (cote - d) / 2, H - d - Math.max(16, H * 0.08), d, d);
      disposerActions(boutons, x + e.l, 0, droite, H);
      var p = Math.min(44, (cote - 40) / 3);
      petits.forEach(function (b, i) { placer(b, 10 + i * (p + 8), 10, p, p); });
    } else {
      // Below the picture: the small keys in a row, then the pad on the left and the buttons
      // on the right.
      var haut = y + e.h;
      var p2 = 44;
      petits.forEach(function (b, i) { placer(b, 12 + i * (p2 + 10), haut + 12, p2, p2); });
      var zone = haut + p2 + 24, h2 = H - zone;
      var d2 = Math.min(W / 2 - 24, h2 - 20, 200);
      placer(croix, (W / 2 - d2) / 2, zone + (h2 - d2) / 2, d2, d2);
      disposerActions(boutons, W / 2, zone, W / 2, h2);
    }
  }
  // A square of four in the zone given: fire (the largest) bottom right under the thumb, the
  // colour switch beside it, the special attack above that, Return above fire.
  function disposerActions(boutons, x, y, l, h) {
    var t = Math.min(l / 2.4, h / 2.4, 100), g = t * 0.12;
    var cx = x + l / 2, cy = y + h * 0.55;
    var cases = [[cx + g / 2, cy + g / 2, 1], [cx - g / 2 - t, cy + g / 2, 0.8], [cx - g / 2 - t, cy - g / 2 - t, 0.8],
                 [cx + g / 2, cy - g / 2 - t, 0.8]];  // fire, colour, special, Return: each cell's corner and size
    boutons.forEach(function (b, i) {
      var s = t * cases[i][2];
      placer(b, cases[i][0] + (t - s) / 2, cases[i][1] + (t - s) / 2, s, s);
    });
  }
  window.addEventListener("resize", disposer);
  document.addEventListener("fullscreenchange", disposer);

  // ---- touch ---------------------------------------------------------------------------
  // Shown on a touch screen, hidden once a key or a gamepad is used, shown again at a touch.
  function montrerTactile(oui) {
    if (racine.classList.contains("tactile") === oui) return;
    racine.classList.toggle("tactile", oui);
    disposer();
  }
  var ecranTactile = (navigator.maxTouchPoints || 0) > 0 ||
    (window.matchMedia && window.matchMedia("(any-pointer: coarse)").matches);
  if (ecranTactile && !rejeu) racine.classList.add("tactile");
  document.addEventListener("pointerdown", function (e) { if (e.pointerType === "touch" && !rejeu) montrerTactile(true); },
                            true);
  // No gesture on the game scrolls, zooms, selects or goes back a page.
  ["touchstart", "touchmove", "gesturestart", "dblclick", "contextmenu"].forEach(function (type) {
    jeu.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });

  var kv = {};
  var FLECHES = { h: 273, b: 274, d: 275, g: 276 };
  function tenir(code, oui, source) { if (kv.touche) kv.touche(code, oui, source); }
  // The buttons: pressed while a finger is on them, as a key is.
  document.querySelectorAll("#tactile [data-touche]").forEach(function (b) {
    var code = Number(b.dataset.touche), doigts = {};
    b.addEventListener("pointerdown", function (e) {
      e.preventDefault();
      if (kv.reveillerAudio) kv.reveillerAudio();
      b.setPointerCapture(e.pointerId);
      doigts[e.pointerId] = true;
      b.classList.add("appuyee");
      tenir(code, true, "bouton" + code + ":" + e.pointerId);
    });
    var lacher = function (e) {
      if (!doigts[e.pointerId]) return;
      delete doigts[e.pointerId];
      if (!Object.keys(doigts).length) b.classList.remove("appuyee");
      tenir(code, false, "bouton" + code + ":" + e.pointerId);
    };
    b.addEventListener("pointerup", lacher);
    b.addEventListener("pointercancel", lacher);
  });
  // The pad: the finger's direction from its centre, in eight sectors, holds one or two arrows.
  var directions = {};  // pointer -> arrows held
  function fleches(e) {
    var r = croix.getBoundingClientRect();
    var dx = e.clientX - (r.left + r.width / 2), dy = e.clientY - (r.top + r.height / 2);
    var tenues = {};
    if (Math.hypot(dx, dy) < r.width * 0.12) return tenues;
    var secteur = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));  // 0 right, 2 down, +-4 left, -2 up
    if (secteur === 0 || secteur === 1 || secteur === -1) tenues.d = true;
    if (secteur === 4 || secteur === -4 || secteur === 3 || secteur === -3) tenues.g = true;
    if (secteur === 1 || secteur === 2 || secteur === 3) tenues.b = true;
    if (secteur === -1 || secteur === -2 || secteur === -3) tenues.h = true;
    return tenues;
  }
  function diriger(e, tenues) {
    var avant = directions[e.pointerId] || {};
    for (var f in FLECHES) {
      if (!!avant[f] !== !!tenues[f]) tenir(FLECHES[f], !!tenues[f], "croix:" + e.pointerId);
    }
    directions[e.pointerId] = tenues;
    croix.classList.toggle("appuyee", Object.keys(directions).some(function (p) { return Object.keys(directions[p]).length; }));
  }
  croix.addEventListener("pointerdown", function (e) {
    e.preventDefault();
    if (kv.reveillerAudio) kv.reveillerAudio();
    croix.setPointerCapture(e.pointerId);
    diriger(e, fleches(e));
  });
  croix.addEventListener("pointermove", function (e) { if (directions[e.pointerId]) diriger(e, fleches(e)); });
  var quitterCroix = function (e) {
    if (!directions[e.pointerId]) return;
    diriger(e, {});
    delete directions[e.pointerId];
  };
  croix.addEventListener("pointerup", quitterCroix);
  croix.addEventListener("pointercancel", quitterCroix);
  // A tap on the picture is RETURN (the screens' key; a level ignores it).
  canvas.addEventListener("pointerdown", function (e) {
    if (e.pointerType !== "touch") return;
    tenir(13, true, "image:" + e.pointerId);
  });
  ["pointerup", "pointercancel"].forEach(function (t) {
    canvas.addEventListener(t, function (e) { if (e.pointerType === "touch") tenir(13, false, "image:" + e.pointerId); });
  });

  document.querySelectorAll(".plein-ecran").forEach(function (b) {
    b.addEventListener("click", function () {
      b.blur();
      var cible = ecranTactile ? document.documentElement : jeu;
      if (cible.requestFullscreen) cible.requestFullscreen().catch(function () {});
    });
  });

  disposer();

  // ---- failures before anything loads ----------------------------------------------------
  if (location.protocol === "file:") {
    echouer("Kestravel cannot start from a file opened on this computer: the browser keeps such a page " +
            "from loading its program. Serve the folder with any web server (make serve does) and open its address.");
    return;
  }
  if (typeof WebAssembly != "object" || typeof WebAssembly.instantiate != "function") {
    echouer("This browser cannot run WebAssembly, which Kestravel needs. Any recent Chrome, Firefox, Safari or Edge can.");
    return;
  }

  // ---- the program ---------------------------------------------------------------------
  kv.surFin = function () {
    if (rejeu) return;
    fin.hidden = false;
    finTexte.textContent = "The game is over.";
    document.getElementById("rejouer").focus();
  };
  kv.surAvertissement = function (texte) { dire(texte, true); };
  kv.surFps = function (fps) { cadence.textContent = Math.round(fps) + " frames a second"; };
  kv.surClavier = function () { montrerTactile(false); };
  kv.surManette = function () { montrerTactile(false); };
  kv.rejeuIllisible = function (erreur) {
    echouer("The replay script " + rejeu + " cannot be played: " + erreur + ". Nothing is replayed.");
  };
  kv.rejeuFini = function (trames) {
    kv.rejeuTermine = trames;
    cadence.textContent = "The replay is over after " + trames + " frames.";
  };
  document.getElementById("rejouer").addEventListener("click", function () {
    // A new game from the start: the page again, from the offline copy or the browser's cache.
    location.reload();
  });

  window.Module = {
    canvas: canvas,
    kestravel: kv,
    noAudioDecoding: true,  // sounds are decoded by the game's own mixer
    print: function (t) { console.log(t); },
    printErr: function (t) {
      console.error(t);
      if (/^Preloading file .* failed/.test(t)) {
        echouer("The game's pictures and sounds (kestravel.data) are damaged: " + t +
                ". Reload the page; if it goes on, the copy on this server is incomplete.");
      }
    },
    setStatus: function () {},
    onRuntimeInitialized: function () {
      if (echoue) return;
      chargement.className = "voile fini";
      if (!rejeu && !kv.audio()) dire("This browser gives the page no sound: the game plays silent.", true);
      canvas.focus();
    },
    onAbort: function (raison) {
      echouer("The game stopped: " + raison + ". Reload the page to start again.");
    }
  };

  // Downloads one file of the game, the progress bar counting its bytes.
  var recus = {}, attendus = {};
  function avancer() {
    var r = 0, a = 0;
    for (var k in attendus) { r += recus[k]; a += attendus[k]; }
    if (!a || echoue) return;
    progression.max = a;
    progression.value = r;
    statut.textContent = "Loading the game: " + Math.floor(100 * r / a) + " %";
  }
  function telecharger(nom, taille) {
    recus[nom] = 0;
    attendus[nom] = taille;
    return fetch(nom).catch(function (e) {
      throw new Error("the download of " + nom + " failed (" + e.message + ")");
    }).then(function (r) {
      if (!r.ok) throw new Error(nom + " is not on the server (" + r.status + " " + r.statusText + ")");
      var n = Number(r.headers.get("Content-Length")) || taille;
      attendus[nom] = n;
      if (!r.body || !r.body.getReader) return r.arrayBuffer();
      var lecteur = r.body.getReader(), morceaux = [];
      return (function lire() {
        return lecteur.read().then(function (m) {
          if (m.done) {
            var tout = new Uint8Array(recus[nom]), o = 0;
            morceaux.forEach(function (c) { tout.set(c, o); o += c.length; });
            return tout.buffer;
          }
          morceaux.push(m.value);
          recus[nom] += m.value.length;
          avancer();
          return lire();
        });
      })();
    });
  }

  function lancer() {
    statut.textContent = "Loading the game…";
    // The program and the pack at once; the program starts once both are whole.
    var wasm = telecharger("kestravel.wasm", 500000).then(function (octets) {
      if (!WebAssembly.validate(octets)) {
        throw new Error("kestravel.wasm is damaged (" + octets.byteLength + " bytes that are no WebAssembly program)");
      }
      return octets;
    });
    var donnees = telecharger("kestravel.data", 20000000);
    Promise.all([wasm, donnees]).then(function (t) {
      if (echoue) return;
      window.Module.wasmBinary = t[0];
      window.Module.getPreloadedPackage = function (nom, taille) {
        if (t[1].byteLength !== taille) {
          echouer("The game's pictures and sounds (kestravel.data) are incomplete: " + t[1].byteLength + " of " +
                  taille + " bytes. Reload the page; if it goes on, the copy on this server is incomplete.");
          throw new Error("kestravel.data is incomplete");
        }
        return t[1];
      };
      statut.textContent = "Starting…";
      var s = document.createElement("script");
      s.src = "kestravel.js";
      s.onerror = function () {
        echouer("The game's program (kestravel.js) could not be downloaded. Check the connection and reload the page.");
      };
      document.body.appendChild(s);
    }).catch(function (e) {
      echouer("The game could not be loaded: " + e.message + ". Check the connection and reload the page.");
    });
  }

  // The offline copy: once its worker holds the page, every later visit starts from it.
  function horsLigne() {
    if (!("serviceWorker" in navigator) || rejeu) return Promise.resolve();
    return navigator.serviceWorker.register("sw.js").then(function () {
      if (navigator.serviceWorker.controller) return;
      // A first visit: the worker takes the page (within a moment) so that it keeps what
      // the page downloads now.
      return new Promise(function (ok) {
        navigator.serviceWorker.addEventListener("controllerchange", ok);
        setTimeout(ok, 3000);
      });
    }).catch(function (e) { console.log("Kestravel: no offline copy (" + e.message + ")"); });
  }

  if (rejeu) {
    kv.photos = (parametres.get("photos") || "").split(",").filter(Boolean).map(Number);
    kv.trames = Number(parametres.get("trames")) || 0;
    fetch(rejeu).then(function (r) {
      if (!r.ok) throw new Error(r.status + " " + r.statusText);
      return r.text();
    }).then(function (texte) {
      kv.rejeu = texte;
      lancer();
    }).catch(function (e) {
      echouer("The replay script " + rejeu + " could not be loaded: " + e.message + ". Nothing is replayed.");
    });
  } else {
    horsLigne().then(lancer);
  }
})();
