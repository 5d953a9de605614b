// Runs before the game: lists the page's pictures for decoding and decodes its theme, reads the
// store back from IndexedDB, and listens for device motion and the first touch.
var Module = typeof Module !== "undefined" ? Module : {};

// When each step of the start ended (ms since the page was asked for), for the start benchmark:
// the last picture and the last sound decoded, the runtime up (data loaded, store read back),
// the game built (main), the first frame on the canvas.
Module.keyholeTimes = { script: performance.now() };
Module.keyholeMark = function (step) { Module.keyholeTimes[step] = performance.now(); };
// The page's data is all in its file system when the runtime is up: the pictures are listed for
// decoding and the theme starts decoding while the game is built.
Module.onRuntimeInitialized = function () {
  Module.keyholeMark("runtime");
  Module.keyholeSvg.list("/assets");
  Module.keyholeDecodeSounds("/sounds");
};

Module.keyholePictures = {};
Module.keyholeSounds = {};

// Every SVG becomes a decoded <img>, which the game draws onto a canvas at the size it needs.
// The page does not wait for them: the game names the pictures of its scene (the menu, its
// dialogs) as soon as it is built and they are decoded first; any other is decoded when the game
// first asks for it, and the rest a few at a time in the background once the first frame is up,
// so they are ready before a room opens.
Module.keyholeSvg = (function () {
  var state = {}, named = {}, queue = [], urgent = [], running = 0;
  var namedLeft = 0, background = false;
  var PARALLEL = 4;  // decodes in flight: enough to keep the browser's decoder busy
  function next() {
    while (running < PARALLEL && (urgent.length || (background && queue.length))) {
      var name = urgent.length ? urgent.shift() : queue.shift();
      if (state[name] === "queued") start(name);
    }
  }
  function start(name) {
    state[name] = "decoding";
    running++;
    var bytes;
    try {
      bytes = FS.readFile(name);
    } catch (e) {
      bytes = null;
    }
    var img = new Image();
    var done = function (ok) {
      running--;
      state[name] = ok ? "ready" : "failed";
      if (ok) Module.keyholePictures[name] = img;
      if (named[name]) namedLeft--;
      if (!queue.some(function (n) { return state[n] === "queued"; }) && running === 0)
        Module.keyholeMark("pictures");
      next();
    };
    img.onload = function () { done(true); };
    // A broken picture: the game draws its placeholder and says why.
    img.onerror = function () { done(false); };
    // A data: address, which the page decodes itself: a blob: one goes through the browser's
    // loader and back, about a third slower.
    if (!bytes) {
      setTimeout(function () { done(false); }, 0);
      return;
    }
    var text = "";
    for (var i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    img.src = "data:image/svg+xml;base64," + btoa(text);
  }
  return {
    // Every picture under `dir` of the page's file system, none decoded yet.
    list: function (dir) {
      var walk = function (path) {
        FS.readdir(path).forEach(function (entry) {
          if (entry === "." || entry === "..") return;
          var full = path + "/" + entry;
          if (FS.isDir(FS.stat(full).mode)) walk(full);
          else if (/\.svg$/i.test(entry) && state[full] === undefined) state[full] = "queued";
        });
      };
      walk(dir);
    },
    // "ready", "failed", "decoding" (now asked for first) or "none" (no such picture).
    want: function (name) {
      var s = state[name];
      if (s === undefined) return "none";
      if (s === "queued") {
        start(name);
        return "decoding";
      }
      return s;
    },
    // The game's scene will show these soon: decoded ahead of everything but what it wants now.
    name: function (name) {
      if (state[name] === "queued" && !named[name]) {
        named[name] = true;
        namedLeft++;
        urgent.push(name);
        next();
      }
    },
    // How many of the named pictures are still being decoded.
    namedLeft: function () { return namedLeft; },
    startBackground: function () {
      if (background) return;
      background = true;
      for (var name in state) if (state[name] === "queued") queue.push(name);
      next();
    }
  };
})();
// The Ogg Vorbis clips under `dir` (the theme) are decoded once, in the background, into
// samples at their own rate; the game reads their length from the file meanwhile and opens sound
// once none is left (keyholeSoundsLeft). The WAVE clips are read by the game straight from the
// data.
Module.keyholeSoundsLeft = 0;
Module.keyholeDecodeSounds = function (dir) {
  var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  var decoder = Offline ? new Offline(2, 1, 44100) : null;
  var walk = function (path) {
    FS.readdir(path).forEach(function (entry) {
      if (entry === "." || entry === "..") return;
      var full = path + "/" + entry;
      if (FS.isDir(FS.stat(full).mode)) walk(full);
      else if (/\.ogg$/i.test(entry) && decoder) decode(full);
    });
  };
  var decode = function (name) {
    Module.keyholeSoundsLeft++;
    var finished = function () {
      if (--Module.keyholeSoundsLeft === 0) Module.keyholeMark("sounds");
    };
    decoder.decodeAudioData(FS.readFile(name).slice().buffer).then(function (buffer) {
      var channels = [];
      for (var c = 0; c < buffer.numberOfChannels; ++c) channels.push(buffer.getChannelData(c));
      Module.keyholeSounds[name] = { channels: channels, sampleRate: buffer.sampleRate,
                                     frames: buffer.length };
      finished();
    }, function (error) {
      console.warn("keyhole: the browser cannot decode " + name + ": " + error);
      finished();
    });
  };
  walk(dir);
};

// The store: IndexedDB at /data, read back before main runs. Write-backs are serialised; one
// asked for while another runs follows it, so the last state always reaches the storage.
Module.keyholeStorePersistent = false;
(function () {
  var running = false, again = false;
  Module.keyholeStoreBusy = function () { return running || again; };
  Module.keyholeStoreWriteBack = function () {
    if (!Module.keyholeStorePersistent) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn("keyhole: cannot write the store back: " + error);
      Module.keyholeStoreWrites = (Module.keyholeStoreWrites || 0) + 1;
      if (again) { again = false; Module.keyholeStoreWriteBack(); }
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    if (typeof indexedDB === "undefined") return;
    try {
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      console.warn("keyhole: no IndexedDB storage: " + e);
      return;
    }
    addRunDependency("keyhole-store");
    FS.syncfs(true, function (error) {
      if (error) console.warn("keyhole: cannot read the store back: " + error);
      else Module.keyholeStorePersistent = true;
      removeRunDependency("keyhole-store");
    });
  });
  var leave = function () { if (Module.keyholeStoreWriteBack) Module.keyholeStoreWriteBack(); };
  window.addEventListener("pagehide", leave);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") leave();
  });
})();

// Device motion: the pull of gravity (the event gives the push against it) in units of g.
window.addEventListener("devicemotion", function (event) {
  var a = event.accelerationIncludingGravity;
  if (!a || a.x === null || a.y === null || a.z === null) return;
  var g = 9.80665;
  Module.keyholeMotion = { x: -a.x / g, y: -a.y / g, z: -a.z / g, time: performance.now() };
});

// The first touch, click or key: browsers start sound only then, and some ask for the motion
// sensors' permission only then. Sound opens after the first frame, maybe after that touch, so
// every touch wakes a sound device that is still held.
(function () {
  var started = false;
  var start = function () {
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === "suspended") ctx.audioCtx.resume();
      }
    }
    if (started) return;
    started = true;
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === "function") {
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock("portrait").catch(function () {});
    }
  };
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, start, { capture: true });
  });
})();

// The page's test and benchmark ask the running game through PageProbe (app/web/PageProbe.h).
Module.keyholeProbe = {
  // {x, y} in CSS pixels of the canvas, or {error}.
  locate: function (target) {
    var text = allocateUTF8(target), xy = _malloc(8);
    var error = _keyhole_probe_locate(text, xy);
    var answer = error ? { error: UTF8ToString(error) }
                       : { x: HEAPF32[xy >> 2], y: HEAPF32[(xy >> 2) + 1] };
    if (error) _free(error);
    _free(text);
    _free(xy);
    return answer;
  },
  // {ok, found}
  check: function (condition) {
    var text = allocateUTF8(condition), found = _malloc(4);
    var ok = _keyhole_probe_check(text, found) === 1;
    var shown = UTF8ToString(HEAP32[found >> 2]);
    _free(HEAP32[found >> 2]);
    _free(text);
    _free(found);
    return { ok: ok, found: shown };
  }
};
