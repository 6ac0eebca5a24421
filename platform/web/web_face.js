// The page's side of the browser face (linked with --js-library): the canvas
// and the cursor, the pointer and the keys into a queue that the game takes at
// its polls, the game's waits on timers, the speaker through Web Audio, and
// TARN.HIS in the page's storage. The page (index.html) lays out the rest.

var TarnFace = {
  $tarn__deps: ['$FS', '$MEMFS'],
  $tarn__postset: 'addOnPreRun(function() { tarn.start(); });',
  $tarn: {
    events: [],
    wake: null,
    timer: 0,
    canvas: null,
    context: null,
    image: null,
    cursor: null,
    held: 0,           // the mouse buttons held, bit 0 left, 1 right, 2 middle
    touchTimer: 0,
    touchRight: false,
    audio: null,
    oscillator: null,
    gain: null,
    sounding: false,
    lastSoundMs: 0,
    keeping: true,     // false once the page hands over to another TARN.HIS

    // --- TARN.HIS (and the TARN.BAK of a damaged one) in the page's storage ---
    // One entry per folder of the site, as the desktop game keeps one file
    // per folder; the bytes as a string of characters 0..255.
    storageKey: function(name) {
      var path = location.pathname;
      return 'Tarnzahl ' + path.substring(0, path.lastIndexOf('/') + 1) + ' ' + name;
    },
    readStored: function(name) {
      try { return localStorage.getItem(tarn.storageKey(name)); } catch (e) { return null; }
    },
    writeStored: function(name, text) {
      try {
        localStorage.setItem(tarn.storageKey(name), text);
        if (Module['tarnStorageKept']) Module['tarnStorageKept']();
        return true;
      } catch (e) {
        if (Module['tarnStorageFailed']) Module['tarnStorageFailed']();
        return false;
      }
    },
    bytesOf: function(text) {
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) {
        // A character beyond a byte: the value is not what the page wrote.
        // Its UTF-8 goes in whole, and the game judges the file as it is.
        if (text.charCodeAt(i) > 255) return new TextEncoder().encode(text);
        bytes[i] = text.charCodeAt(i);
      }
      return bytes;
    },
    textOf: function(bytes) {
      // The file system may hand out its bytes as signed ones.
      var text = '';
      for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i] & 255);
      return text;
    },
    // TARN.HIS and the backups of damaged ones: TARN.BAK, TARN.B01 to TARN.B99.
    isKept: function(name) { return /^TARN\.(HIS|BAK|B[0-9][0-9])$/.test(name); },
    backupNames: function() {
      var names = ['TARN.BAK'];
      for (var n = 1; n < 100; ++n) names.push('TARN.B' + (n < 10 ? '0' : '') + n);
      return names;
    },
    keepFile: function(path) {
      var name = path.substring(path.lastIndexOf('/') + 1);
      if (!tarn.isKept(name) || !tarn.keeping) return;
      try {
        var node = FS.lookupPath(path).node;
        tarn.writeStored(name, tarn.textOf(MEMFS.getFileDataAsTypedArray(node)));
      } catch (e) { /* gone meanwhile */ }
    },
    // Before main: the stored files and the site's TARN.IMG into the game's folder.
    start: function() {
      ['TARN.HIS'].concat(tarn.backupNames()).forEach(function(name) {
        var stored = tarn.readStored(name);
        if (stored !== null) FS.writeFile(name, tarn.bytesOf(stored));
      });
      // TARN.IMG comes from the site beside the page; without it the game
      // finds none and says so.
      var image = Module['tarnImagePromise'];
      if (image) {
        addRunDependency('TARN.IMG');
        image.then(function(buffer) {
          if (buffer) FS.writeFile('TARN.IMG', new Uint8Array(buffer));
          removeRunDependency('TARN.IMG');
        });
      }
      // The game replaces its files whole (written beside, renamed over):
      // each finished file goes to the storage at once.
      // The game replaces TARN.HIS whole (written beside, renamed over it)
      // and writes the backup of a damaged one as a file of its own: each
      // finished file goes to the storage at once.
      var rename = FS.rename;
      FS.rename = function(from, to) {
        rename(from, to);
        tarn.keepFile(to);
      };
      var close = FS.close;
      FS.close = function(stream) {
        var path = stream.path, written = (stream.flags & 3) !== 0;
        close(stream);
        if (written) tarn.keepFile(path);
      };
      Module['tarnKeep'] = tarn.keep;
      // How many of the face's waits a worker's timer ended (the browser tests ask).
      Module['tarnWorkerWakes'] = function() { return tarn.workerWakes; };
      Module['tarnHighScoreFile'] = function() {
        tarn.keep();
        try { return FS.readFile('TARN.HIS'); } catch (e) { return null; }
      };
      tarn.startFiles();
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') tarn.keep();
        else tarn.forgetTask();
      });
      addEventListener('pagehide', tarn.keep);
      addEventListener('pageshow', tarn.forgetTask);
    },
    // --- The kept task, the game's check of a file, the backups ------------------
    // The running task is kept (by the game, web_keep_task) whenever the tab
    // is hidden or closed, and dropped from the storage once the tab is in
    // view again and the game has taken it back: it is there only while the
    // tab may be gone.
    taskName: 'Aufgabe',
    keptTask: null,
    removeStored: function(name) {
      try { localStorage.removeItem(tarn.storageKey(name)); } catch (e) { /* nothing kept anyway */ }
    },
    forgetTask: function() {
      if (document.visibilityState === 'visible' && !tarn.keptTask) tarn.removeStored(tarn.taskName);
    },
    // What the game has in its folder under a name, else what the storage holds.
    fileBytes: function(name) {
      try {
        if (FS.analyzePath(name).exists) return FS.readFile(name);
      } catch (e) { /* not in the folder */ }
      var stored = tarn.readStored(name);
      return stored === null ? null : tarn.bytesOf(stored);
    },
    // Whether the bytes are a whole TARN.HIS by the game's own check; null
    // when the game cannot be asked.
    // A file that grew on its way is judged by its first 1054 bytes.
    wholeFile: function(bytes) {
      if (bytes.length < 1054 || bytes.length > 65536) return false;
      try {
        HEAPU8.set(bytes.subarray(0, 1054), Module['_web_file_buffer']());
        return Module['_web_high_score_file_whole'](1054) === 1;
      } catch (e) {
        return null;
      }
    },
    startFiles: function() {
      var task = tarn.readStored(tarn.taskName);
      // A value longer than any record is no record: the game refuses what it is given.
      if (task !== null) tarn.keptTask = tarn.bytesOf(task.substring(0, 4096));
      Module['tarnWholeFile'] = tarn.wholeFile;
      // The backups there are, with their bytes.
      Module['tarnBackups'] = function() {
        return tarn.backupNames().map(function(name) {
          return {name: name, bytes: tarn.fileBytes(name)};
        }).filter(function(backup) { return backup.bytes !== null; });
      };
      // Another TARN.HIS, loaded or a backup restored: the file in use (as
      // the game holds it now) is kept as the first free backup, the restored
      // backup gives up its name, and the page starts anew with the other.
      Module['tarnReplaceFile'] = function(bytes, backup) {
        if (tarn.wholeFile(bytes) !== true) return false;
        tarn.keep();
        var old = tarn.fileBytes('TARN.HIS');
        var free = tarn.backupNames().filter(function(name) { return tarn.fileBytes(name) === null; })[0];
        if (old !== null && (!free || !tarn.writeStored(free, tarn.textOf(old)))) return false;
        if (!tarn.writeStored('TARN.HIS', tarn.textOf(bytes))) return false;
        if (backup) tarn.removeStored(backup);
        tarn.removeStored(tarn.taskName);
        tarn.keeping = false;
        return true;
      };
    },

    // The tab may be gone at any moment: the game writes what it would write
    // at an end it did not see coming.
    keep: function() {
      if (!tarn.keeping || ABORT || runtimeExited || !runtimeInitialized) return;
      Module['_web_page_may_end']();
    },

    // --- Timers -----------------------------------------------------------------
    // The face's waits end by a timer of a worker of its own: a hidden tab's
    // timers fire once a minute at most, a worker's as asked, so the game's
    // clock goes on by the time of day. setTimeout where there are no workers.
    timerId: 0,
    timerDone: null,
    setTimer: function(done, ms) {
      tarn.clearTimer();
      if (tarn.worker === undefined) {
        try {
          tarn.worker = new Worker(URL.createObjectURL(new Blob([
            'var t;onmessage=function(e){clearTimeout(t);var d=e.data;' +
            'if(d[1]>=0)t=setTimeout(function(){postMessage(d[0])},d[1])}'])));
          tarn.worker.onmessage = function(e) {
            if (e.data !== tarn.timerId || !tarn.timerDone) return;
            var f = tarn.timerDone;
            tarn.timerDone = null;
            ++tarn.workerWakes;
            f();
          };
        } catch (e) {
          tarn.worker = null;
        }
      }
      tarn.timerDone = done;
      if (tarn.worker) tarn.worker.postMessage([++tarn.timerId, Math.max(0, ms)]);
      else tarn.timer = setTimeout(done, Math.max(0, ms));
    },
    clearTimer: function() {
      if (tarn.timerDone && tarn.worker) tarn.worker.postMessage([++tarn.timerId, -1]);
      tarn.timerDone = null;
      clearTimeout(tarn.timer);
    },
    workerWakes: 0,

    // --- Events -----------------------------------------------------------------
    push: function(kind, a, b, c) {
      tarn.events.push([kind, a | 0, b | 0, c | 0]);
      if (tarn.wake) {
        var wake = tarn.wake;
        tarn.wake = null;
        tarn.clearTimer();
        wake(1);
      }
    },
    // A position on the page to a pixel of the 640 x 480 screen.
    place: function(e) {
      var r = tarn.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * 640 / r.width);
      var y = Math.floor((e.clientY - r.top) * 480 / r.height);
      return [Math.min(Math.max(x, 0), 639), Math.min(Math.max(y, 0), 479)];
    },
    buttons: function(e, bits) {
      var p = tarn.place(e);
      tarn.held = bits & 7;
      tarn.push(2, p[0], p[1], tarn.held);
    },
    // The finger's size as its press and moves told it (a release may tell
    // none); a fingertip of 16 CSS pixels where the browser does not tell it.
    fingerWidth: 16,
    measureFinger: function(e, first) {
      if (e.width > 1 || e.height > 1) tarn.fingerWidth = Math.max(e.width, e.height);
      else if (first) tarn.fingerWidth = 16;
    },
    // A finger's buttons, with the radius it covers in screen pixels: the
    // game moves a tap beside its places onto the one it was meant for.
    touch: function(e, bits, p) {
      var r = tarn.canvas.getBoundingClientRect();
      var radius = Math.min(255, Math.round(tarn.fingerWidth / 2 * 640 / r.width));
      p = p || tarn.place(e);
      tarn.held = bits & 7;
      tarn.push(7, p[0], p[1], tarn.held | radius << 3);
    },
    onPointerDown: function(e) {
      e.preventDefault();
      tarn.unlockSound();
      // While the game reads text its field keeps the focus (a phone's keys show).
      var focus = tarn.readingText ? tarn.field : tarn.canvas;
      if (focus.focus) focus.focus({preventScroll: true});
      try { tarn.canvas.setPointerCapture(e.pointerId); } catch (err) {}
      if (e.pointerType === 'touch') {
        if (!e.isPrimary) return;
        tarn.measureFinger(e, true);
        // A tap is a left click; held for half a second, the right button.
        var p = tarn.place(e);
        tarn.push(1, p[0], p[1]);
        tarn.touchRight = false;
        clearTimeout(tarn.touchTimer);
        tarn.touchTimer = setTimeout(function() {
          tarn.touchRight = true;
          tarn.touch(e, 2, p);
        }, 500);
        return;
      }
      tarn.buttons(e, e.buttons);
    },
    onPointerMove: function(e) {
      if (e.pointerType === 'touch') {
        if (!e.isPrimary) return;
        tarn.measureFinger(e, false);
        var p = tarn.place(e);
        tarn.push(1, p[0], p[1]);
        return;
      }
      // A second button pressed or let go while another is held comes as a move.
      if ((e.buttons & 7) !== tarn.held) return tarn.buttons(e, e.buttons);
      var q = tarn.place(e);
      tarn.push(1, q[0], q[1]);
    },
    onPointerUp: function(e) {
      if (e.pointerType === 'touch') {
        if (!e.isPrimary) return;
        clearTimeout(tarn.touchTimer);
        if (tarn.touchRight) {
          tarn.touch(e, 0);
        } else {
          tarn.touch(e, 1);
          tarn.touch(e, 0);
        }
        tarn.touchRight = false;
        return;
      }
      tarn.buttons(e, e.buttons);
    },
    releaseAll: function() {
      clearTimeout(tarn.touchTimer);
      tarn.touchRight = false;
      if (tarn.held) {
        tarn.held = 0;
        tarn.push(2, 0, 0, 0);
      }
    },

    // The PC keyboard's extended codes (the byte after the 0): plain, with
    // Shift, with Ctrl, with Alt.
    extended: {
      'F1': [59, 84, 94, 104], 'F2': [60, 85, 95, 105], 'F3': [61, 86, 96, 106],
      'F4': [62, 87, 97, 107], 'F5': [63, 88, 98, 108], 'F6': [64, 89, 99, 109],
      'F7': [65, 90, 100, 110], 'F8': [66, 91, 101, 111], 'F9': [67, 92, 102, 112],
      'F10': [68, 93, 103, 113],
      'Home': [71, 71, 119, 151], 'ArrowUp': [72, 72, 141, 152], 'PageUp': [73, 73, 132, 153],
      'ArrowLeft': [75, 75, 115, 155], 'ArrowRight': [77, 77, 116, 157], 'End': [79, 79, 117, 159],
      'ArrowDown': [80, 80, 145, 160], 'PageDown': [81, 81, 118, 161], 'Insert': [82, 82, 146, 162],
      'Delete': [83, 83, 147, 163]
    },
    control: {'Enter': 13, 'Escape': 27, 'Backspace': 8, 'Tab': 9},
    onKeyDown: function(e) {
      var tag = e.target && e.target.tagName;
      var field = e.target === tarn.field;
      if ((tag === 'BUTTON' || tag === 'INPUT' || tag === 'A') && !field) return;
      if (e.isComposing || e.keyCode === 229) return;
      // What the field takes back comes from it (onFieldInput).
      if (field && e.key === 'Backspace' && tarn.field.value !== '') return;
      tarn.unlockSound();
      if (e.key === 'Enter' && e.altKey) {
        e.preventDefault();
        if (!e.repeat && Module['tarnToggleFullScreen']) Module['tarnToggleFullScreen']();
        return;
      }
      if (e.metaKey) return;
      // A key held down repeats (the game keeps only the repeats it wants).
      var repeat = e.repeat ? 1 : 0;
      var codes = tarn.extended[e.key];
      if (codes) {
        e.preventDefault();
        tarn.push(5, codes[e.altKey ? 3 : e.ctrlKey ? 2 : e.shiftKey ? 1 : 0], 0, repeat);
        return;
      }
      if (e.key in tarn.control) {
        if (e.ctrlKey || e.altKey) return;
        e.preventDefault();
        tarn.push(4, tarn.control[e.key], 0, repeat);
        return;
      }
      // A character; AltGr comes as Ctrl and Alt together. Other Ctrl keys are the browser's.
      var point = e.key.codePointAt(0);
      if (e.key.length !== String.fromCodePoint(point).length) return;
      if (e.ctrlKey && !e.altKey) return;
      if (field) {
        // Comes as the field's text; held down, a character does not repeat.
        if (repeat) e.preventDefault();
        return;
      }
      e.preventDefault();
      tarn.push(3, point, 0, repeat);
    },

    // --- Text through the page's field ----------------------------------------------
    // While the game reads a line of text, the page's hidden field has the
    // focus, so that a phone shows its keys. What the field takes in as text
    // (typed, composed by an input method, dictated, pasted) goes to the game
    // as keys, one a character, and what it takes back as Backspaces; Enter,
    // Esc, the cursor keys and a Backspace on the empty field come as keys
    // (onKeyDown). Between words, when nothing is being composed, the field
    // starts empty again.
    field: null,
    fieldText: '',
    composing: false,
    readingText: false,
    readText: function(reading) {
      tarn.readingText = reading;
      tarn.clearField();
      if (reading) tarn.field.focus({preventScroll: true});
      else if (document.activeElement === tarn.field) tarn.canvas.focus({preventScroll: true});
    },
    clearField: function() {
      tarn.field.value = '';
      tarn.fieldText = '';
    },
    takeField: function() {
      var now = Array.from(tarn.field.value), was = Array.from(tarn.fieldText);
      var same = 0;
      while (same < now.length && same < was.length && now[same] === was[same]) ++same;
      for (var i = same; i < was.length; ++i) tarn.push(4, 8, 0, 0);
      for (var j = same; j < now.length; ++j) tarn.push(3, now[j].codePointAt(0), 0, 0);
      tarn.fieldText = tarn.field.value;
    },
    onFieldInput: function(e) {
      if (!tarn.readingText) return tarn.clearField();
      tarn.takeField();
      if (!e.isComposing && !tarn.composing) tarn.clearField();
    },
    onFieldBeforeInput: function(e) {
      // A line break is Enter (a phone's key for it may send no key event).
      if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
        e.preventDefault();
        if (tarn.readingText) tarn.push(4, 13, 0, 0);
      }
    },
    onCompositionEnd: function() {
      tarn.composing = false;
      if (!tarn.readingText) return tarn.clearField();
      tarn.takeField();
      tarn.clearField();
    },

    // --- The speaker ---------------------------------------------------------------
    // The browser lets a page sound only after the player's first click or key.
    unlockSound: function() {
      if (tarn.audio) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        tarn.audio = new Context();
        tarn.oscillator = tarn.audio.createOscillator();
        tarn.oscillator.type = 'square';
        tarn.gain = tarn.audio.createGain();
        tarn.gain.gain.value = 0;
        tarn.oscillator.connect(tarn.gain);
        tarn.gain.connect(tarn.audio.destination);
        tarn.oscillator.start();
        // Silent until the first tone: the audio thread rests meanwhile.
        tarn.audio.suspend();
      } catch (e) {
        tarn.audio = null;
      }
    },
    // A moment on the page's clock (performance.now) on the audio clock.
    audioTime: function(atMs) {
      var now = tarn.audio.currentTime;
      return Math.max(now, now + (atMs - performance.now()) / 1000);
    }
  },

  web_open_picture__deps: ['$tarn'],
  web_open_picture: function(rgba) {
    var canvas = document.getElementById('bild');
    var context = canvas && canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    tarn.canvas = canvas;
    tarn.context = context;
    tarn.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    tarn.cursor = document.getElementById('zeiger');
    if (!tarn.opened) {
      tarn.opened = true;
      canvas.addEventListener('pointerdown', tarn.onPointerDown);
      canvas.addEventListener('pointermove', tarn.onPointerMove);
      canvas.addEventListener('pointerup', tarn.onPointerUp);
      canvas.addEventListener('pointercancel', tarn.releaseAll);
      canvas.addEventListener('lostpointercapture', function(e) { if (e.pointerType !== 'mouse') tarn.releaseAll(); });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      addEventListener('blur', tarn.releaseAll);
      addEventListener('keydown', tarn.onKeyDown);
      var field = tarn.field = document.getElementById('tippen');
      if (field) {
        field.addEventListener('beforeinput', tarn.onFieldBeforeInput);
        field.addEventListener('input', tarn.onFieldInput);
        field.addEventListener('compositionstart', function() { tarn.composing = true; });
        field.addEventListener('compositionend', tarn.onCompositionEnd);
      }
    }
    if (Module['tarnPictureOpened']) Module['tarnPictureOpened']();
    return 1;
  },

  web_close_picture__deps: ['$tarn'],
  web_close_picture: function() {
    if (tarn.cursor) tarn.cursor.style.display = 'none';
    if (tarn.audio) tarn.audio.close();
    tarn.audio = null;
    // The game closes its picture at its end. A fatal error's exit follows at
    // once; an ordinary end returns from main after a wait, which the runtime
    // does not see as the program's end: the page ends it then.
    setTimeout(function() {
      if (ABORT || runtimeExited) return;
      try { exit(0); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
    }, 0);
  },

  web_show__deps: ['$tarn'],
  web_show: function(x, y, w, h) {
    tarn.context.putImageData(tarn.image, 0, 0, x, y, w, h);
  },

  web_cursor__deps: ['$tarn'],
  web_cursor: function(x, y, visible) {
    var style = tarn.cursor.style;
    style.display = visible ? 'block' : 'none';
    style.left = (x * 100 / 640) + '%';
    style.top = (y * 100 / 480) + '%';
  },

  web_next_event__deps: ['$tarn'],
  web_next_event: function(event) {
    var e = tarn.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(event >> 2) + i] = e[i];
    return 1;
  },

  web_wait__deps: ['$tarn'],
  web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      tarn.wake = wakeUp;
      if (ms >= 0) tarn.setTimer(function() {
        if (tarn.wake !== wakeUp) return;
        tarn.wake = null;
        wakeUp(0);
      }, ms);
    });
  },

  web_kept_task_size__deps: ['$tarn'],
  web_kept_task_size: function() { return tarn.keptTask ? tarn.keptTask.length : 0; },

  web_kept_task__deps: ['$tarn'],
  web_kept_task: function(bytes, size) {
    HEAPU8.set(tarn.keptTask.subarray(0, size), bytes);
    tarn.keptTask = null;
    tarn.forgetTask();
  },

  web_keep_task__deps: ['$tarn'],
  web_keep_task: function(bytes, size) {
    if (!tarn.keeping) return;
    if (size > 0) tarn.writeStored(tarn.taskName, tarn.textOf(HEAPU8.subarray(bytes, bytes + size)));
    else tarn.removeStored(tarn.taskName);
  },

  web_reads_text__deps: ['$tarn'],
  web_reads_text: function(reading) {
    if (tarn.field) tarn.readText(!!reading);
  },

  web_message: function(text, length) {
    Module['tarnMessage'] = UTF8ToString(text, length);
  },

  // The code of the task that stands ('' for none), for the page beside the canvas.
  web_task_code: function(text, length) {
    if (Module['tarnTaskCode']) Module['tarnTaskCode'](UTF8ToString(text, length));
  },

  web_now: function() { return performance.now(); },
  web_date_now: function() { return Date.now(); },

  web_local_time: function(values) {
    var d = new Date();
    HEAP32[values >> 2] = d.getHours() * 3600 + d.getMinutes() * 60 + Math.min(d.getSeconds(), 59);
    HEAP32[(values >> 2) + 1] = d.getFullYear();
    HEAP32[(values >> 2) + 2] = d.getMonth() + 1;
    HEAP32[(values >> 2) + 3] = d.getDate();
    HEAP32[(values >> 2) + 4] = d.getMilliseconds();
  },

  web_sound__deps: ['$tarn'],
  web_sound: function(frequency, atMs) {
    if (!tarn.audio) return;
    if (tarn.audio.state === 'suspended') tarn.audio.resume();
    var t = tarn.audioTime(atMs);
    tarn.oscillator.frequency.setValueAtTime(frequency, t);
    // A start and a stop fade over a quarter of a millisecond instead of clicking.
    tarn.gain.gain.setTargetAtTime(0.12, t, 0.00008);
    tarn.sounding = true;
    tarn.lastSoundMs = Math.max(atMs, performance.now());
  },

  web_silence__deps: ['$tarn'],
  web_silence: function(atMs) {
    if (!tarn.audio) return;
    tarn.gain.gain.setTargetAtTime(0, tarn.audioTime(atMs), 0.00008);
    tarn.sounding = false;
    tarn.lastSoundMs = Math.max(atMs, performance.now());
  },

  // After half a second of silence the audio thread is let rest.
  web_speaker_rest__deps: ['$tarn'],
  web_speaker_rest: function(nowMs) {
    if (!tarn.audio) return 1;  // no tone has sounded yet
    if (tarn.sounding || nowMs - tarn.lastSoundMs < 500) return 0;
    if (tarn.audio.state === 'running') tarn.audio.suspend();
    return 1;
  }
};

mergeInto(LibraryManager.library, TarnFace);
