// The browser side of the web platform (platform/web/web.cpp): the keyboard and gamepad,
// the sleep that gives the page its turn, the canvas, Web Audio, and what the page is told
// (pictures shown, the end of the program). Put in front of the compiled program, it finds
// the page's own settings in Module.kestravel:
//   rejeu    an input script to replay on the simulator's clock instead of the keyboard
//   photos   frame numbers whose pictures the replay keeps as PNG data URLs (in .photos)
//   surFin   called when the program is over
var KV = Module["kestravel"] = Module["kestravel"] || {};
KV.file = [];         // key events not yet read: (pressed << 16) | SDL key code
KV.images = 0;        // pictures shown
KV.trameJeu = 0;      // the game's frame number at the last picture
KV.photosPrises = {};
KV.fps = 0;

// SDL 1.2's key codes of the keys a player may press, by the key's place on the keyboard.
var CODES_TOUCHES = {
  ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Enter: 13, NumpadEnter: 271,
  Escape: 27, Tab: 9, Space: 32, Backspace: 8, ShiftLeft: 304, ShiftRight: 303,
  ControlLeft: 306, ControlRight: 305, AltLeft: 308, AltRight: 307
};
function codeTouche(e) {
  if (CODES_TOUCHES[e.code]) return CODES_TOUCHES[e.code];
  var m = /^Key([A-Z])$/.exec(e.code || "");
  if (m) return m[1].toLowerCase().charCodeAt(0);
  m = /^(?:Digit|Numpad)([0-9])$/.exec(e.code || "");
  if (m) return 48 + Number(m[1]);
  return 0;
}
var tenues = {};
function relacherTout() {
  for (var k in tenues) if (tenues[k]) KV.file.push(Number(k));
  tenues = {};
}
if (typeof window != "undefined") {
  window.addEventListener("keydown", function (e) {
    KV.reveillerAudio();
    var k = codeTouche(e);
    if (!k || e.ctrlKey || e.metaKey) return;  // the browser's own shortcuts stay its own
    e.preventDefault();
    if (e.repeat || tenues[k]) return;
    tenues[k] = true;
    KV.file.push(1 << 16 | k);
  });
  window.addEventListener("keyup", function (e) {
    var k = codeTouche(e);
    if (!k || !tenues[k]) return;
    e.preventDefault();
    tenues[k] = false;
    KV.file.push(k);
  });
  window.addEventListener("blur", relacherTout);
  window.addEventListener("pointerdown", function () { KV.reveillerAudio(); });
}

// The first gamepad: buttons by the standard layout's numbers, its directional pad (or its
// first stick) as the hat's SDL_HAT_* bits.
KV.manette = function (boutons, nombre) {
  var pads = typeof navigator != "undefined" && navigator.getGamepads ? navigator.getGamepads() : [];
  var pad = null;
  for (var i = 0; pads && i < pads.length; ++i) if (pads[i] && pads[i].connected) { pad = pads[i]; break; }
  if (!pad) return 0;
  for (var b = 0; b < nombre && b < pad.buttons.length; ++b) HEAPU8[boutons + b] = pad.buttons[b].pressed ? 1 : 0;
  var presse = function (n) { return pad.buttons.length > n && pad.buttons[n].pressed; };
  var x = pad.axes.length > 0 ? pad.axes[0] : 0, y = pad.axes.length > 1 ? pad.axes[1] : 0;
  var chapeau = 0;
  if (presse(12) || y < -0.5) chapeau |= 1;  // up
  if (presse(15) || x > 0.5) chapeau |= 2;   // right
  if (presse(13) || y > 0.5) chapeau |= 4;   // down
  if (presse(14) || x < -0.5) chapeau |= 8;  // left
  return chapeau;
};

// The turn given back to the page: a message to oneself runs after whatever the page has
// waiting, without the clamping of nested timers.
// KV.occupe adds up the time the game runs between two turns, in milliseconds.
var canalCession = new MessageChannel(), suitesCession = [], repriseJeu = performance.now();
KV.occupe = 0;
canalCession.port1.onmessage = function () { var f = suitesCession.shift(); if (f) f(); };
function rendre(suite) {
  KV.occupe += performance.now() - repriseJeu;
  return function () {
    repriseJeu = performance.now();
    suite();
  };
}
function cederInterne(suite) { suitesCession.push(suite); canalCession.port2.postMessage(0); }
KV.ceder = function (suite) { cederInterne(rendre(suite)); };
// Asleep until the page's clock reads fin: a timer for the most of it (timers are late by a
// few milliseconds when the machine is busy), turns given back for the rest. The game's
// frame starts its next period when it wakes, so a late wake is a slower game.
var AVANCE_MINUTEUR = 4;
KV.retards = 0;  // sleeps that woke a millisecond or more late
KV.dormir = function (fin, reveil) {
  reveil = rendre(reveil);
  function etape() {
    var reste = fin - performance.now();
    // The last moment is waited out on the spot: a turn given back could come too late.
    if (reste > 0 && reste <= 1.5) while (performance.now() < fin) { /* wait */ }
    if (reste <= 1.5) {
      if (reste <= -1) ++KV.retards;
      reveil();
    } else if (reste > AVANCE_MINUTEUR + 1) setTimeout(etape, reste - AVANCE_MINUTEUR);
    else cederInterne(etape);
  }
  var reste = fin - performance.now();
  if (reste > AVANCE_MINUTEUR + 1) setTimeout(etape, reste - AVANCE_MINUTEUR);
  else cederInterne(etape);
};

// The canvas and the pictures shown on it; the frame rate is counted each second.
KV.canvas = function (largeur, hauteur) {
  var c = Module["canvas"];
  c.width = largeur;
  c.height = hauteur;
  KV.contexte = c.getContext("2d", { alpha: false });
};
KV.montrer = function (rgba, largeur, hauteur) {
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, largeur * hauteur * 4);
  KV.contexte.putImageData(new ImageData(pixels, largeur, hauteur), 0, 0);
  ++KV.images;
};
var debutSeconde = performance.now(), tramesSeconde = 0;
KV.trameJouee = function (trame) {
  KV.trameJeu = trame;
  ++tramesSeconde;
  var t = performance.now();
  if (t - debutSeconde >= 1000) {
    KV.fps = tramesSeconde * 1000 / (t - debutSeconde);
    tramesSeconde = 0;
    debutSeconde = t;
    if (KV.surFps) KV.surFps(KV.fps);
  }
};
KV.photoVoulue = function (trame) { return KV.photos && KV.photos.indexOf(trame) >= 0 ? 1 : 0; };
KV.photo = function (trame) { KV.photosPrises[trame] = Module["canvas"].toDataURL("image/png"); };
KV.fin = function () {
  KV.termine = true;
  if (KV.surFin) KV.surFin();
};

// Sound: one Web Audio context, eight channels as SDL_mixer's, one music. Browsers keep the
// context asleep until the player presses something; what plays before then is lost.
var audio = { contexte: null, sons: [], canaux: [null, null, null, null, null, null, null, null], musique: null,
              attente: null };
try {
  var Contexte = typeof window != "undefined" && (window.AudioContext || window.webkitAudioContext);
  if (Contexte && typeof KV.rejeu != "string") audio.contexte = new Contexte();
} catch (e) {
  audio.contexte = null;
}
KV.audio = function () { return audio.contexte; };
// For the page and its test: the context's state, and how many of the loaded sounds are decoded.
KV.etatAudio = function () {
  return { etat: audio.contexte ? audio.contexte.state : "none", sons: audio.sons.length,
           decodes: audio.sons.filter(function (s) { return s.tampon; }).length };
};
KV.reveillerAudio = function () {
  if (audio.contexte && audio.contexte.state == "suspended") audio.contexte.resume().catch(function () {});
};
KV.charger = function (chemin) {
  var id = audio.sons.length, son = { tampon: null };
  audio.sons.push(son);
  if (!audio.contexte) return id;
  var octets = FS.readFile(chemin);
  audio.contexte.decodeAudioData(octets.buffer).then(function (tampon) {
    son.tampon = tampon;
    if (audio.attente && audio.attente.id == id) {
      var a = audio.attente;
      audio.attente = null;
      KV.jouerMusique(a.id, a.boucles);
    }
  }, function () {
    if (KV.surAvertissement) KV.surAvertissement("The browser cannot decode " + chemin + ": it stays silent.");
  });
  return id;
};
// loops: 0 once, n > 0 n more times, -1 for ever.
function lancer(id, boucles) {
  var son = audio.sons[id];
  if (!audio.contexte || !son || !son.tampon) return null;
  var c = audio.contexte, source = c.createBufferSource(), gain = c.createGain();
  source.buffer = son.tampon;
  source.connect(gain);
  gain.connect(c.destination);
  if (boucles != 0) source.loop = true;
  source.start();
  if (boucles > 0) source.stop(c.currentTime + son.tampon.duration * (boucles + 1));
  return { source: source, gain: gain };
}
function arreter(voix, ms) {
  if (!voix) return;
  var c = audio.contexte, t = c.currentTime, fin = t + Math.max(ms, 0) / 1000;
  try {
    voix.gain.gain.setValueAtTime(voix.gain.gain.value, t);
    voix.gain.gain.linearRampToValueAtTime(0, fin);
    voix.source.stop(fin);
  } catch (e) { /* already stopped */ }
}
KV.jouerSon = function (canal, id, boucles) {
  if (!audio.contexte) return;
  if (canal < 0) {
    canal = audio.canaux.indexOf(null);
    if (canal < 0) return;  // every channel busy: SDL_mixer plays nothing either
  }
  if (canal >= audio.canaux.length) return;
  arreter(audio.canaux[canal], 0);
  var voix = lancer(id, boucles);
  audio.canaux[canal] = voix;
  if (voix) voix.source.onended = function () { if (audio.canaux[canal] === voix) audio.canaux[canal] = null; };
};
KV.fonduCanal = function (canal, ms) {
  if (!audio.contexte) return;
  for (var i = 0; i < audio.canaux.length; ++i) {
    if (canal >= 0 && i != canal) continue;
    arreter(audio.canaux[i], ms);
  }
};
KV.jouerMusique = function (id, boucles) {
  if (!audio.contexte) return;
  arreter(audio.musique, 0);
  audio.musique = lancer(id, boucles);
  audio.attente = audio.musique || id < 0 ? null : { id: id, boucles: boucles };
};
KV.fonduMusique = function (ms) {
  if (!audio.contexte) return;
  audio.attente = null;
  arreter(audio.musique, ms);
  audio.musique = null;
};
