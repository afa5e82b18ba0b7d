// The browser side of the web platform (platform/web/web.cpp): the keyboard and gamepad,
// the timers that call the game's frame loop, the canvas, Web Audio, and what the page is told
// (pictures shown, the end of the program). Put in front of the compiled program, it finds
// the page's own settings in Module.kestravel:
//   rejeu    an input script to replay on the simulator's clock instead of the keyboard
//   photos   frame numbers whose pictures the replay keeps as PNG data URLs (in .photos)
//   surFin   called when the program is over
var KV = Module["kestravel"] = Module["kestravel"] || {};
KV.file = [];         // key events not yet read: (pressed << 16) | SDL key code
KV.images = 0;        // pictures shown
KV.trameJeu = 0;      // the game's frame number at the last picture
KV.horlogeJeu = 0;    // the game's clock then (its tick time, in milliseconds)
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
// Held keys, by SDL code: which sources hold each (the keyboard, the touch pad's fingers).
// The game hears one press when the first source takes a key and one release when the
// last lets it go, whichever they are: the touch pad sends the keyboard's very events.
var tenues = {};
KV.touche = function (k, enfoncee, source) {
  if (KV.suspendu && enfoncee) return;  // a hidden page holds nothing
  var t = tenues[k] || (tenues[k] = {});
  var avant = Object.keys(t).length > 0;
  if (enfoncee) t[source] = true;
  else delete t[source];
  var apres = Object.keys(t).length > 0;
  if (apres != avant) KV.file.push((apres ? 1 << 16 : 0) | k);
};
// Every key every source holds, let go.
function relacherTout() {
  for (var k in tenues) {
    if (Object.keys(tenues[k]).length) KV.file.push(Number(k));
  }
  tenues = {};
  if (KV.surRelache) KV.surRelache();
}
if (typeof window != "undefined") {
  window.addEventListener("keydown", function (e) {
    KV.reveillerAudio();
    var k = codeTouche(e);
    if (!k || e.ctrlKey || e.metaKey) return;  // the browser's own shortcuts stay its own
    e.preventDefault();
    if (KV.surClavier) KV.surClavier();
    if (e.repeat) return;
    KV.touche(k, true, "clavier");
  });
  window.addEventListener("keyup", function (e) {
    var k = codeTouche(e);
    if (!k || !tenues[k] || !tenues[k].clavier) return;
    e.preventDefault();
    KV.touche(k, false, "clavier");
  });
  window.addEventListener("pointerdown", function () { KV.reveillerAudio(); });
}

// The first gamepad: buttons by the standard layout's numbers, its directional pad (or its
// first stick) as the hat's SDL_HAT_* bits. Browsers only let a page look at a gamepad, so
// while one is there it is looked at every LECTURE_MANETTE ms: a press shorter than the
// game's wait between two reads (a screen reads its events every 250 ms) still counts, as a
// button held at the read that follows.
var LECTURE_MANETTE = 16, lectureManette = 0, vusBoutons = [], vuChapeau = 0;
function premiereManette() {
  var pads = typeof navigator != "undefined" && navigator.getGamepads ? navigator.getGamepads() : [];
  for (var i = 0; pads && i < pads.length; ++i) if (pads[i] && pads[i].connected) return pads[i];
  return null;
}
function lireManette(pad) {
  var bouton = function (n) { return pad.buttons.length > n && pad.buttons[n].pressed; };
  var x = pad.axes.length > 0 ? pad.axes[0] : 0, y = pad.axes.length > 1 ? pad.axes[1] : 0;
  var chapeau = 0;
  if (bouton(12) || y < -0.5) chapeau |= 1;  // up
  if (bouton(15) || x > 0.5) chapeau |= 2;   // right
  if (bouton(13) || y > 0.5) chapeau |= 4;   // down
  if (bouton(14) || x < -0.5) chapeau |= 8;  // left
  return { boutons: pad.buttons.map(function (b) { return b.pressed; }), chapeau: chapeau };
}
function guetterManette() {
  if (KV.suspendu) return;
  var pad = premiereManette();
  if (!pad) {
    clearInterval(lectureManette);
    lectureManette = 0;
    return;
  }
  var l = lireManette(pad);
  l.boutons.forEach(function (b, i) { if (b) vusBoutons[i] = true; });
  vuChapeau |= l.chapeau;
}
KV.manette = function (boutons, nombre) {
  var pad = premiereManette();
  if (!pad || KV.suspendu) {
    vusBoutons = [];
    vuChapeau = 0;
    return 0;
  }
  if (!lectureManette) lectureManette = setInterval(guetterManette, LECTURE_MANETTE);
  var l = lireManette(pad), utilise = false;
  for (var b = 0; b < nombre; ++b) {
    var presse = !!(l.boutons[b] || vusBoutons[b]);
    HEAPU8[boutons + b] = presse ? 1 : 0;
    if (presse) utilise = true;
  }
  var chapeau = l.chapeau | vuChapeau;
  vusBoutons = [];
  vuChapeau = 0;
  if ((utilise || chapeau) && KV.surManette) KV.surManette();
  return chapeau;
};

// ---- the game's clock, and the page hidden ---------------------------------------------
// The game's clock is the page's, less every moment the page was hidden (or, as the active
// tab, lost the focus): it stands still meanwhile, nothing the game waits for comes due, no
// key stays held and the sound is paused. Shown again, the game goes on from the frame it
// was at, with no frame caught up.
var origine = performance.now(), tempsSuspendu = 0, debutSuspension = 0, sansFocus = false;
KV.suspendu = false;
KV.suspensions = 0;
KV.horloge = function () { return (KV.suspendu ? debutSuspension : performance.now()) - origine - tempsSuspendu; };
var enAttente = [];  // the calls of the game to make once the page is shown
function suspendre() {
  if (KV.suspendu) return;
  KV.suspendu = true;
  ++KV.suspensions;
  debutSuspension = performance.now();
  relacherTout();
  KV.pauseAudio(true);
  if (KV.surSuspension) KV.surSuspension(true);
}
function reprendre() {
  if (!KV.suspendu) return;
  tempsSuspendu += performance.now() - debutSuspension;
  KV.suspendu = false;
  aRemettre = true;
  KV.pauseAudio(false);
  if (KV.surSuspension) KV.surSuspension(false);
  var a = enAttente;
  enAttente = [];
  a.forEach(function (f) { f(); });
}
function regarderPage() {
  if (document.visibilityState == "hidden" || sansFocus) suspendre();
  else reprendre();
}
if (typeof document != "undefined") {
  document.addEventListener("visibilitychange", regarderPage);
  window.addEventListener("blur", function () { sansFocus = true; regarderPage(); });
  window.addEventListener("focus", function () { sansFocus = false; regarderPage(); });
}

// The calls of the game's frame loop (web.cpp): one timer for each wait, or one turn of the
// page's own (a message to itself) when nothing is to be waited for; neither calls the game
// while the page is hidden: the call waits for the page to be shown. KV.appels counts the
// calls, KV.occupe adds up the time the game runs in them, in milliseconds; KV.retards counts
// the timers that called it a millisecond or more after its deadline (web.cpp counts them).
var canal = new MessageChannel(), suitesCanal = [];
KV.appels = 0;
KV.occupe = 0;
KV.retards = 0;
canal.port1.onmessage = function () { var f = suitesCanal.shift(); if (f) f(); };
function quandVisible(suite) {
  return function essai() {
    if (KV.suspendu) { enAttente.push(essai); return; }
    ++KV.appels;
    var t = performance.now();
    suite();
    KV.occupe += performance.now() - t;
  };
}
KV.minuteur = function (ms, suite) { setTimeout(quandVisible(suite), ms); };
KV.tour = function (suite) {
  suitesCanal.push(quandVisible(suite));
  canal.port2.postMessage(0);
};

// The canvas and the pictures shown on it; the frame rate is counted each second.
KV.canvas = function (largeur, hauteur) {
  var c = Module["canvas"];
  c.width = largeur;
  c.height = hauteur;
  KV.contexte = c.getContext("2d", { alpha: false });
  c.addEventListener("contextrestored", function () { aRemettre = true; });
  aRemettre = true;
};
// meme: the picture is the one the canvas shows already; it is put again only when the canvas
// may have lost it (the page hidden and shown again, its context lost and restored).
var aRemettre = true;
KV.montrer = function (rgba, largeur, hauteur, meme) {
  if (!meme || aRemettre) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, largeur * hauteur * 4);
    KV.contexte.putImageData(new ImageData(pixels, largeur, hauteur), 0, 0);
    aRemettre = false;
  }
  ++KV.images;
};
var debutSeconde = performance.now(), tramesSeconde = 0;
KV.trameJouee = function (trame, horloge) {
  KV.trameJeu = trame;
  KV.horlogeJeu = horloge;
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
  if (audio.contexte && audio.contexte.state == "suspended" && !KV.suspendu) audio.contexte.resume().catch(function () {});
};
// The sound stands still with the game's clock while the page is hidden.
KV.pauseAudio = function (pause) {
  if (!audio.contexte) return;
  if (pause) {
    audio.areprendre = audio.contexte.state == "running";
    audio.contexte.suspend().catch(function () {});
  } else if (audio.areprendre) {
    audio.contexte.resume().catch(function () {});
  }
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
      KV.jouerMusique(a.id, a.foisEnPlus);
    }
  }, function () {
    if (KV.surAvertissement) KV.surAvertissement("The browser cannot decode " + chemin + ": it stays silent.");
  });
  return id;
};
// foisEnPlus: 0 once, n > 0 n more times, -1 for ever.
function lancer(id, foisEnPlus) {
  var son = audio.sons[id];
  if (!audio.contexte || !son || !son.tampon) return null;
  var c = audio.contexte, source = c.createBufferSource(), gain = c.createGain();
  source.buffer = son.tampon;
  source.connect(gain);
  gain.connect(c.destination);
  if (foisEnPlus != 0) source.loop = true;
  source.start();
  if (foisEnPlus > 0) source.stop(c.currentTime + son.tampon.duration * (foisEnPlus + 1));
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
KV.jouerSon = function (canal, id, foisEnPlus) {
  if (!audio.contexte) return;
  if (canal < 0) {
    canal = audio.canaux.indexOf(null);
    if (canal < 0) return;  // every channel busy: SDL_mixer plays nothing either
  }
  if (canal >= audio.canaux.length) return;
  arreter(audio.canaux[canal], 0);
  var voix = lancer(id, foisEnPlus);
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
KV.jouerMusique = function (id, foisEnPlus) {
  if (!audio.contexte) return;
  arreter(audio.musique, 0);
  audio.musique = lancer(id, foisEnPlus);
  audio.attente = audio.musique || id < 0 ? null : { id: id, foisEnPlus: foisEnPlus };
};
KV.fonduMusique = function (ms) {
  if (!audio.contexte) return;
  audio.attente = null;
  arreter(audio.musique, ms);
  audio.musique = null;
};

// A page opened behind another tab starts suspended.
if (typeof document != "undefined") regarderPage();
