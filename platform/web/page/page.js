// The page around the game: loading the program and its pack with a progress bar, the
// full-screen button, the messages (no WebAssembly, no sound, the end of the program) and
// the frame rate. With ?rejeu=FILE the page replays that input script on the simulator's
// clock instead of the keyboard (&photos=F1,F2,... keeps the pictures of those frames).
(function () {
  "use strict";
  var statut = document.getElementById("statut");
  var progression = document.getElementById("progression");
  var chargement = document.getElementById("chargement");
  var messages = document.getElementById("messages");
  var cadence = document.getElementById("cadence");
  var canvas = document.getElementById("canvas");

  function dire(texte, erreur) {
    var p = document.createElement("span");
    p.textContent = texte + " ";
    if (erreur) p.className = "erreur";
    messages.appendChild(p);
  }

  if (typeof WebAssembly != "object" || typeof WebAssembly.instantiate != "function") {
    statut.textContent = "This browser cannot run WebAssembly, which Kestravel needs. " +
      "Any recent Chrome, Firefox, Safari or Edge can.";
    statut.className = "erreur";
    progression.hidden = true;
    return;
  }

  var parametres = new URLSearchParams(location.search);
  var kv = {
    surFin: function () { dire("The game is over: reload the page to play again."); },
    surAvertissement: function (texte) { dire(texte, true); },
    surFps: function (fps) { cadence.textContent = Math.round(fps) + " frames a second"; }
  };
  window.Module = {
    canvas: canvas,
    kestravel: kv,
    noAudioDecoding: true,  // sounds are decoded by the game's own mixer
    print: function (t) { console.log(t); },
    printErr: function (t) { console.error(t); },
    setStatus: function (t) {
      var m = /\(([\d.]+)\/([\d.]+)\)/.exec(t || "");
      if (m) {
        progression.max = Number(m[2]);
        progression.value = Number(m[1]);
        statut.textContent = "Loading the pictures and sounds: " + Math.round(100 * m[1] / m[2]) + " %";
      } else if (t) {
        statut.textContent = t;
      }
    },
    onRuntimeInitialized: function () {
      chargement.className = "fini";
      if (!kv.audio()) dire("This browser gives the page no sound: the game plays silent.", true);
      canvas.focus();
    },
    onAbort: function (raison) {
      chargement.className = "";
      statut.textContent = "The game stopped: " + raison;
      statut.className = "erreur";
    }
  };

  document.getElementById("plein-ecran").addEventListener("click", function (e) {
    e.currentTarget.blur();
    var ecran = document.getElementById("ecran");
    if (ecran.requestFullscreen) ecran.requestFullscreen().catch(function () {});
  });

  function lancer() {
    var s = document.createElement("script");
    s.src = "kestravel.js";
    s.onerror = function () {
      statut.textContent = "The game could not be loaded (kestravel.js).";
      statut.className = "erreur";
    };
    document.body.appendChild(s);
  }

  var rejeu = parametres.get("rejeu");
  if (rejeu) {
    kv.photos = (parametres.get("photos") || "").split(",").filter(Boolean).map(Number);
    fetch(rejeu).then(function (r) {
      if (!r.ok) throw new Error(r.status + " " + r.statusText);
      return r.text();
    }).then(function (texte) {
      kv.rejeu = texte;
      lancer();
    }).catch(function (e) {
      statut.textContent = "The replay script could not be loaded: " + e.message;
      statut.className = "erreur";
    });
  } else {
    lancer();
  }
})();
