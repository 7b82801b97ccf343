// The page's half of the web host: Canvas 2D drawing, pictures (sprites and texts in offscreen
// canvases), sound through Web Audio, and the save folder kept in IndexedDB. Linked into the
// game's script with --js-library; the C++ side is src/host/web/ (PageCanvas.h, WebAudio.h,
// SaveFolder.h).
mergeInto(LibraryManager.library, {
  $KG: {
    ctx: null,
    pictures: null,
    nextId: 1,
    lastFill: null,
    colours: null,  // packed colour -> its CSS string
    // Colour strings are made once per colour: a string a fill was most of the garbage whose
    // collection showed as the slowest frames. `rgba` is 0xRRGGBBAA as a signed 32-bit int (opaque
    // white is -1, so "no fill yet" is null).
    fill: function(rgba) {
      if (rgba === KG.lastFill) return;
      let s = KG.colours.get(rgba);
      if (s === undefined) {
        s = 'rgba(' + ((rgba >>> 24) & 255) + ',' + ((rgba >>> 16) & 255) + ',' +
            ((rgba >>> 8) & 255) + ',' + (rgba & 255) / 255 + ')';
        if (KG.colours.size > 4096) KG.colours.clear();
        KG.colours.set(rgba, s);
      }
      KG.ctx.fillStyle = s;
      KG.lastFill = rgba;
    },
    page: null,     // the page's canvas's context
    layer: null,       // the bottom layer's offscreen context, once one is drawn
    layerImage: null,  // and its picture as last drawn
    cleared: null,  // the colour this frame's canvas is cleared in, or null
    // A frame's (or the layer's) first state: no transform, full alpha, bilinear pictures, the
    // whole canvas in `clear` if given, and the clip layer that unclip restores to.
    pending: null,  // the page's clear, until something is drawn on it
    flush: function() {
      if (!KG.pending || KG.ctx !== KG.page) return;
      const ctx = KG.ctx;
      ctx.fillStyle = KG.pending;
      ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
      KG.lastFill = null;
      KG.pending = null;
    },
    start: function(ctx, clear) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.imageSmoothingEnabled = true;
      // Pictures are made near the size they are drawn at, so plain bilinear filtering
      // suffices; 'high' resampled every sprite every frame.
      ctx.imageSmoothingQuality = 'low';
      KG.lastFill = null;
      KG.cleared = clear;
      if (clear) {
        ctx.fillStyle = clear;
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
      }
      ctx.save();
    },
    // A finished picture is kept as an ImageBitmap where the browser can make one: drawing from
    // an offscreen canvas took a snapshot of it on every draw, garbage for the collector.
    still: function(canvas) {
      return canvas.transferToImageBitmap ? canvas.transferToImageBitmap() : canvas;
    },
    keep: function(canvas) {
      const id = KG.nextId++;
      KG.pictures.set(id, KG.still(canvas));
      return id;
    },
    // Pictures live off the page: an OffscreenCanvas is cheaper to make than a canvas element,
    // and a money counter makes a text picture every frame.
    offscreen: function(w, h) {
      w = Math.max(1, w);
      h = Math.max(1, h);
      if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    },
    colour: function(r, g, b) {
      return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
             Math.round(b * 255) + ')';
    },
    path: function(xy, count) {
      const ctx = KG.ctx;
      const base = xy >> 2;
      ctx.beginPath();
      ctx.moveTo(HEAPF32[base], HEAPF32[base + 1]);
      for (let i = 1; i < count; ++i) ctx.lineTo(HEAPF32[base + 2 * i], HEAPF32[base + 2 * i + 1]);
      ctx.closePath();
    },
    // Line metrics per face, from the font's own ascent and descent as the native text library
    // reads them: a line is ascent + descent high, its baseline `ascent` below its top.
    metrics: null,  // bold -> {ascent, lineHeight} per pixel of size
    metricsOf: function(ctx, bold) {
      if (!KG.metrics) KG.metrics = {};
      if (!KG.metrics[bold]) {
        ctx.font = KG.font(100, bold);
        const m = ctx.measureText('Hg');
        const ascent = m.fontBoundingBoxAscent / 100, descent = m.fontBoundingBoxDescent / 100;
        KG.metrics[bold] = ascent > 0 ? {ascent: ascent, lineHeight: ascent + descent}
                                      : {ascent: 0.928, lineHeight: 1.164};  // DejaVu Sans
      }
      return KG.metrics[bold];
    },
    font: function(px, bold) {
      return (bold ? 'bold ' : '') + px + 'px KGSans';
    },
    probe: null,  // a context for measuring only
    widthOf: function(s, px, bold) {
      const probe = KG.probe || (KG.probe = KG.offscreen(1, 1).getContext('2d'));
      probe.font = KG.font(px, bold);
      return Math.ceil(probe.measureText(s).width);
    },
    lineHeightOf: function(px, bold) {
      const probe = KG.probe || (KG.probe = KG.offscreen(1, 1).getContext('2d'));
      return Math.round(px * KG.metricsOf(probe, bold).lineHeight);
    },
  },

  // Objects of the library are written into the script as text, so Maps are made at start.
  // The pictures kept (their count and pixels), for the memory figures.
  $KG__postset: 'KG.pictures = new Map(); KG.colours = new Map(); Module.pictureStats = function() {' +
                ' let pixels = 0; KG.pictures.forEach(function(p) { pixels += p.width * p.height; });' +
                ' return {count: KG.pictures.size, pixels: pixels}; };',
  kg_canvas_width__deps: ['$KG'],
  kg_canvas_width: function() { return Module.canvas.width; },
  kg_canvas_height: function() { return Module.canvas.height; },
  // The safe area's insets at the top and bottom, in device pixels (the page measures them).
  kg_safe_top: function() { return +Module.canvas.dataset.safeTop || 0; },
  kg_safe_bottom: function() { return +Module.canvas.dataset.safeBottom || 0; },

  kg_canvas_begin__deps: ['$KG'],
  kg_canvas_begin: function(r, g, b, clear) {
    if (!KG.page) KG.page = Module.canvas.getContext('2d', {alpha: false});
    KG.ctx = KG.page;
    KG.start(KG.ctx, null);
    // The whole canvas is cleared before the first thing drawn on it, unless that is the kept
    // layer, which covers it.
    KG.cleared = KG.pending = clear ? 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) +
                                          ',' + Math.round(b * 255) + ')' : null;
  },
  kg_canvas_end__deps: ['$KG'],
  kg_canvas_end: function() {
    KG.flush();
    KG.ctx.restore();
    KG.ctx = KG.page;
  },
  kg_canvas_layer_record__deps: ['$KG'],
  kg_canvas_layer_record: function() {
    const w = Module.canvas.width, h = Module.canvas.height;
    if (!KG.layer || KG.layer.canvas.width !== w || KG.layer.canvas.height !== h) {
      const c = KG.offscreen(w, h);
      KG.layer = c.getContext('2d', {alpha: false});
    }
    KG.ctx.restore();  // the page's clip layer, taken up again at the end
    KG.ctx = KG.layer;
    KG.pending = null;  // the layer covers the page
    KG.start(KG.ctx, KG.cleared);
  },
  kg_canvas_layer_end__deps: ['$KG'],
  kg_canvas_layer_end: function() {
    KG.ctx.restore();
    KG.ctx = KG.page;
    KG.ctx.save();
    KG.lastFill = null;
    if (KG.layerImage && KG.layerImage.close) KG.layerImage.close();
    KG.layerImage = KG.still(KG.layer.canvas);
    KG.ctx.drawImage(KG.layerImage, 0, 0);
  },
  kg_canvas_layer_put__deps: ['$KG'],
  kg_canvas_layer_put: function() {
    if (!KG.layerImage) return;
    if (KG.ctx === KG.page) KG.pending = null;
    KG.ctx.drawImage(KG.layerImage, 0, 0);
  },
  kg_canvas_clip__deps: ['$KG'],
  kg_canvas_clip: function(x, y, w, h) {
    KG.flush();
    const ctx = KG.ctx;
    ctx.restore();
    ctx.save();
    KG.lastFill = null;
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },
  kg_canvas_unclip__deps: ['$KG'],
  kg_canvas_unclip: function() {
    KG.ctx.restore();
    KG.ctx.save();
    KG.lastFill = null;
  },
  kg_canvas_rect__deps: ['$KG'],
  kg_canvas_rect: function(x, y, w, h, rgba) {
    KG.flush();
    KG.fill(rgba);
    KG.ctx.fillRect(x, y, w, h);
  },
  kg_canvas_round_rect__deps: ['$KG'],
  kg_canvas_round_rect: function(x, y, w, h, radius, rgba) {
    KG.flush();
    const ctx = KG.ctx;
    KG.fill(rgba);
    ctx.beginPath();
    ctx.roundRect(x, y, w, h, radius);
    ctx.fill();
  },
  kg_canvas_ellipse__deps: ['$KG'],
  kg_canvas_ellipse: function(cx, cy, rx, ry, rgba) {
    KG.flush();
    const ctx = KG.ctx;
    KG.fill(rgba);
    ctx.beginPath();
    ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
    ctx.fill();
  },
  kg_canvas_polygon__deps: ['$KG'],
  kg_canvas_polygon: function(xy, count, rgba) {
    KG.flush();
    KG.fill(rgba);
    KG.path(xy, count);
    KG.ctx.fill();
  },
  kg_canvas_capsule__deps: ['$KG'],
  kg_canvas_capsule: function(ax, ay, bx, by, radius, rgba) {
    KG.flush();
    const ctx = KG.ctx;
    KG.fill(rgba);
    // The outline of both half circles as one path: a stroke with round caps would double the
    // alpha where a translucent cap meets the body.
    const base = Math.atan2(by - ay, bx - ax);
    ctx.beginPath();
    ctx.arc(bx, by, radius, base - Math.PI / 2, base + Math.PI / 2);
    ctx.arc(ax, ay, radius, base + Math.PI / 2, base + 3 * Math.PI / 2);
    ctx.closePath();
    ctx.fill();
  },
  kg_canvas_image__deps: ['$KG'],
  kg_canvas_image: function(id, sx, sy, sw, sh, x, y, w, h, alpha) {
    KG.flush();
    const p = KG.pictures.get(id);
    if (!p) return;
    const ctx = KG.ctx;
    ctx.globalAlpha = alpha;
    ctx.drawImage(p, sx, sy, Math.min(sw, p.width - sx), Math.min(sh, p.height - sy), x, y, w, h);
    ctx.globalAlpha = 1;
  },
  kg_canvas_image_affine__deps: ['$KG'],
  kg_canvas_image_affine: function(id, x0, y0, x1, y1, x3, y3, alpha, smooth) {
    KG.flush();
    const p = KG.pictures.get(id);
    if (!p) return;
    const ctx = KG.ctx;
    ctx.save();
    ctx.globalAlpha = alpha;
    if (!smooth) ctx.imageSmoothingEnabled = false;  // restored with the transform
    ctx.transform((x1 - x0) / p.width, (y1 - y0) / p.width, (x3 - x0) / p.height,
                  (y3 - y0) / p.height, x0, y0);
    ctx.drawImage(p, 0, 0);
    ctx.restore();
  },
  kg_canvas_image_polygon__deps: ['$KG'],
  kg_canvas_image_polygon: function(id, x, y, w, h, xy, count, alpha) {
    KG.flush();
    const p = KG.pictures.get(id);
    if (!p) return;
    const ctx = KG.ctx;
    ctx.save();
    KG.path(xy, count);
    ctx.clip();
    ctx.globalAlpha = alpha;
    ctx.drawImage(p, x, y, w, h);
    ctx.restore();
  },

  kg_sprite_known__deps: ['$KG'],
  kg_sprite_known: function(name) {
    return Module.sprites && Module.sprites.has(UTF8ToString(name)) ? 1 : 0;
  },
  kg_sprite_make__deps: ['$KG'],
  kg_sprite_make: function(name, w, h, r, g, b) {
    const img = Module.sprites && Module.sprites.get(UTF8ToString(name));
    if (!img) return 0;
    const c = KG.offscreen(w, h);
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0, w, h);
    if (r < 1 || g < 1 || b < 1) {
      // Multiply the colours, then keep the sprite's own alpha.
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = KG.colour(r, g, b);
      ctx.fillRect(0, 0, w, h);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(img, 0, 0, w, h);
    }
    return KG.keep(c);
  },

  kg_sprite_make_layered__deps: ['$KG'],
  kg_sprite_make_layered: function(name, overlay, w, h, r, g, b) {
    const overName = UTF8ToString(overlay);
    const img = Module.sprites && Module.sprites.get(UTF8ToString(name));
    const over = overName && Module.sprites && Module.sprites.get(overName);
    if (!img || (overName && !over)) return 0;
    const c = KG.offscreen(w, h);
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0, w, h);
    ctx.globalCompositeOperation = 'multiply';
    ctx.fillStyle = KG.colour(r, g, b);
    ctx.fillRect(0, 0, w, h);
    ctx.globalCompositeOperation = 'destination-in';
    ctx.drawImage(img, 0, 0, w, h);
    ctx.globalCompositeOperation = 'source-over';
    if (over) ctx.drawImage(over, 0, 0, w, h);
    return KG.keep(c);
  },

  // Texts are laid out by the game's text-fitting rule (src/host/draw/TextFit.h); the page only
  // measures lines and sets the lines the rule chose.
  kg_text_width__deps: ['$KG'],
  kg_text_width: function(textPtr, px, bold) {
    return KG.widthOf(UTF8ToString(textPtr), px, bold);
  },
  kg_text_line_height__deps: ['$KG'],
  kg_text_line_height: function(px, bold) {
    return KG.lineHeightOf(px, bold);
  },
  kg_text_draw__deps: ['$KG'],
  kg_text_draw: function(textPtr, px, bold, alignLeft, r, g, b, outW, outH) {
    const lines = UTF8ToString(textPtr).split('\n');
    const widths = lines.map((l) => KG.widthOf(l, px, bold));
    const lineH = KG.lineHeightOf(px, bold);
    const ascent = Math.round(px * KG.metricsOf(KG.probe, bold).ascent);
    const w = Math.max(1, ...widths);
    const c = KG.offscreen(w, lineH * lines.length);
    const ctx = c.getContext('2d');
    ctx.font = KG.font(px, bold);
    ctx.fillStyle = KG.colour(r, g, b);
    ctx.textBaseline = 'alphabetic';
    lines.forEach((l, i) => {
      const x = alignLeft ? 0 : Math.floor((w - widths[i]) / 2);
      ctx.fillText(l, x, i * lineH + ascent);
    });
    setValue(outW, c.width, 'i32');
    setValue(outH, c.height, 'i32');
    return KG.keep(c);
  },

  kg_picture_free__deps: ['$KG'],
  kg_picture_free: function(id) {
    const p = KG.pictures.get(id);
    if (p && p.close) p.close();  // an ImageBitmap's pixels go now, not at the next collection
    KG.pictures.delete(id);
  },
});

mergeInto(LibraryManager.library, {
  $KGSave__deps: ['$IDBFS'],
  $KGSave: {
    dir: '',
    changed: false,
    running: false,
    again: false,
    stopped: false,  // another tab owns the save now: this one never writes it again
    settled: null,   // called once the copies asked for before the stop are written
    result: 0,       // since the game last asked: 0 nothing finished, 1 a copy stored, 2 one failed
    error: '',       // the last failure, for the player's notice
    inside: function(path) {
      return typeof path === 'string' && (path === KGSave.dir || path.startsWith(KGSave.dir + '/'));
    },
    // Every file and folder of the save folder, as IDBFS stores them (so that the page's
    // IDBFS mount reads them back on the next load).
    localEntries: function() {
      const entries = new Map();
      const walk = (path) => {
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          if (path !== KGSave.dir) entries.set(path, {timestamp: stat.mtime, mode: stat.mode});
          for (const name of FS.readdir(path))
            if (name !== '.' && name !== '..') walk(path + '/' + name);
        } else if (FS.isFile(stat.mode)) {
          entries.set(path, {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)});
        }
      };
      walk(KGSave.dir);
      return entries;
    },
    // The whole folder in one IndexedDB transaction: it is stored entirely or not at all, so a
    // full quota (or any refused write) leaves the copy of the last good save as it was. (IDBFS's
    // own sync lets the other writes of a failed one go through: a save file of one moment with
    // a journal of another.)
    persist: function(done) {
      let entries;
      try {
        entries = KGSave.localEntries();
      } catch (e) {
        return done(e);
      }
      IDBFS.getDB(KGSave.dir, (err, db) => {
        if (err) return done(err);
        let finished = false;
        const finish = (e) => {
          if (finished) return;
          finished = true;
          done(e);
        };
        let tx;
        try {
          tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
          return finish(e);
        }
        tx.oncomplete = () => finish(null);
        tx.onabort = () => finish(tx.error || new Error('the save transaction was aborted'));
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        try {
          // (No destructuring here: the toolchain's minifier mangles it.)
          entries.forEach((entry, path) => store.put(entry, path));
          // Whatever the folder no longer holds goes too (a journal checkpointed away).
          const keys = store.getAllKeys();
          keys.onsuccess = () => {
            for (const key of keys.result)
              if (KGSave.inside(key) && !entries.has(key)) store.delete(key);
          };
        } catch (e) {
          tx.abort();
          finish(e);
        }
      });
    },
    run: function() {
      if (KGSave.running) {
        KGSave.again = true;
        return;
      }
      KGSave.running = true;
      KGSave.persist((err) => {
        KGSave.running = false;
        if (err) {
          console.error('knockout-gym: cannot keep the save in IndexedDB:', err);
          KGSave.result = 2;
          KGSave.error = (err && (err.name || err.message)) || String(err);
        }
        KGSave.result = err ? 2 : 1;  // the latest copy tells
        Module.savesWritten = (Module.savesWritten || 0) + (err ? 0 : 1);
        Module.saveFailing = !!err;
        if (KGSave.again) {
          KGSave.again = false;
          KGSave.run();
        } else if (KGSave.settled) {
          const settled = KGSave.settled;
          KGSave.settled = null;
          settled();
        }
      });
    },
  },

  kg_save_take_result__deps: ['$KGSave'],
  kg_save_take_result: function() {
    const r = KGSave.result;
    KGSave.result = 0;
    return r;
  },
  kg_save_error__deps: ['$KGSave'],
  kg_save_error: function(out, size) {
    stringToUTF8(KGSave.error, out, size);
  },
  kg_save_take_notice: function(out, size) {
    const notices = Module.saveNotices || [];
    if (!notices.length) return 0;
    stringToUTF8(notices.shift(), out, size);
    return 1;
  },

  kg_save_watch__deps: ['$KGSave'],
  kg_save_watch: function(dirPtr) {
    KGSave.dir = UTF8ToString(dirPtr).replace(/\/+$/, '');
    const mark = (path) => {
      if (KGSave.inside(path)) KGSave.changed = true;
    };
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function() {
        mark(pathOf.apply(null, arguments));
        return original.apply(this, arguments);
      };
    };
    wrap('write', (stream) => stream && stream.path);
    wrap('truncate', (path) => path);
    wrap('ftruncate', (fd) => {
      const s = FS.getStream(fd);
      return s && s.path;
    });
    wrap('unlink', (path) => path);
    wrap('rmdir', (path) => path);
    wrap('mkdir', (path) => path);
    const rename = FS.rename;
    FS.rename = function(from, to) {
      mark(from);
      mark(to);
      return rename.apply(this, arguments);
    };
    // The page hands the save to another tab: once the copy under way (and one asked for while
    // it ran) has reached IndexedDB, `done` runs, and no copy of this tab's folder follows it.
    Module.stopSaving = function(done) {
      KGSave.stopped = true;
      if (KGSave.running) KGSave.settled = done;
      else done();
    };
  },
  kg_save_take_changed__deps: ['$KGSave'],
  kg_save_take_changed: function() {
    const c = KGSave.changed;
    KGSave.changed = false;
    return c ? 1 : 0;
  },
  kg_save_sync__deps: ['$KGSave'],
  kg_save_sync: function() {
    if (!KGSave.stopped) KGSave.run();
  },
});

mergeInto(LibraryManager.library, {
  // Web Audio: one context, made at once (browsers keep it suspended until the first touch,
  // when the page resumes it), clips as AudioBuffers by name.
  $KGAudio: {
    ctx: null,
    clips: null,   // name -> AudioBuffer
    waiting: null, // name -> voices of a loop asked for before its file was decoded
    master: null,  // the limiter every voice ends in
    music: null,   // the loops' bus, which ducks under the referee
    voices: null,  // id -> {name, node, gain, loop, started, offset, paused, ended}
    nextId: 1,
    context: function() {
      if (!KGAudio.ctx) {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return null;
        KGAudio.ctx = new AC();
        Module.audioContext = KGAudio.ctx;
        // The mix, as the window host's: every voice into a limiter that holds the sum under
        // -1 dBFS, the loops (the music) through a bus of their own that ducks 6 dB while the
        // referee speaks (a clip named voice_*).
        const ctx = KGAudio.ctx;
        const limiter = ctx.createDynamicsCompressor();
        limiter.threshold.value = -4;
        limiter.knee.value = 0;
        limiter.ratio.value = 20;
        limiter.attack.value = 0.002;
        limiter.release.value = 0.15;
        limiter.connect(ctx.destination);
        KGAudio.master = limiter;
        KGAudio.music = ctx.createGain();
        KGAudio.music.connect(limiter);
        Module.audioMusicGain = () => KGAudio.music.gain.value;
        // What sounds now, for tests and a curious player's console.
        Module.audioVoices = function() {
          const out = [];
          KGAudio.voices.forEach((v) => {
            if (!v.ended && !v.paused) out.push({clip: v.name, loop: v.loop, gain: v.gain.gain.value});
          });
          return out;
        };
        // Sound files beside the page, fetched before the game started.
        // (No for-of with destructuring here: the toolchain's optimiser mangles it.)
        // A loop asked for while its file still decodes (the music, at once) waits in
        // `waiting` and starts when the decode ends; a one-shot asked for meanwhile is dropped.
        (Module.soundFiles || new Map()).forEach((bytes, name) => {
          KGAudio.ctx.decodeAudioData(bytes.slice(0)).then(
              (buffer) => {
                KGAudio.clips.set(name, buffer);
                const waiting = KGAudio.waiting.get(name) || [];
                KGAudio.waiting.delete(name);
                waiting.forEach((v) => {
                  if (!v.stopped && !v.paused) KGAudio.start(v, 0);
                });
              },
              () => console.warn('knockout-gym: sounds/' + name + '.ogg cannot be decoded'));
        });
      }
      return KGAudio.ctx;
    },
    start: function(v, offset) {
      const ctx = KGAudio.ctx;
      const node = ctx.createBufferSource();
      node.buffer = KGAudio.clips.get(v.name);
      node.loop = v.loop;
      node.connect(v.gain);
      node.onended = () => {
        if (v.node === node && !v.paused) v.ended = true;
      };
      node.start(0, offset);
      v.node = node;
      v.started = ctx.currentTime - offset;
    },
  },

  $KGAudio__postset:
      'KGAudio.clips = new Map(); KGAudio.voices = new Map(); KGAudio.waiting = new Map();',
  kg_audio_has__deps: ['$KGAudio'],
  kg_audio_has: function(name) {
    const n = UTF8ToString(name);
    return KGAudio.clips.has(n) || (Module.soundFiles && Module.soundFiles.has(n)) ? 1 : 0;
  },
  kg_audio_define__deps: ['$KGAudio'],
  kg_audio_define: function(name, samples, count, rate) {
    const ctx = KGAudio.context();
    if (!ctx) return;
    const buffer = ctx.createBuffer(1, Math.max(count, 1), rate);
    const data = buffer.getChannelData(0);
    const base = samples >> 1;
    for (let i = 0; i < count; ++i) data[i] = HEAP16[base + i] / 32768;
    KGAudio.clips.set(UTF8ToString(name), buffer);
  },
  kg_audio_play__deps: ['$KGAudio'],
  kg_audio_play: function(namePtr, loop, volume) {
    const ctx = KGAudio.context();
    const name = UTF8ToString(namePtr);
    if (!ctx) return 0;
    const decoding = !KGAudio.clips.has(name);
    if (decoding && !(loop && Module.soundFiles && Module.soundFiles.has(name))) return 0;
    // Before the first touch only loops are kept (they start sounding when it comes).
    if (ctx.state !== 'running' && !loop) return 0;
    const gain = ctx.createGain();
    gain.gain.value = volume;
    gain.connect(loop ? KGAudio.music : KGAudio.master);
    if (name.startsWith('voice_') && !decoding) {
      const now = ctx.currentTime;
      const music = KGAudio.music.gain;
      music.cancelScheduledValues(now);
      music.setTargetAtTime(0.5, now, 0.02);
      music.setTargetAtTime(1, now + KGAudio.clips.get(name).duration, 0.05);
    }
    const v = {name, node: null, gain, loop: !!loop, started: 0, paused: false, ended: false};
    if (decoding) {
      if (!KGAudio.waiting.has(name)) KGAudio.waiting.set(name, []);
      KGAudio.waiting.get(name).push(v);
    } else {
      KGAudio.start(v, 0);
    }
    const id = KGAudio.nextId++;
    KGAudio.voices.set(id, v);
    return id;
  },
  kg_audio_playing__deps: ['$KGAudio'],
  kg_audio_playing: function(id) {
    const v = KGAudio.voices.get(id);
    if (v && v.ended) KGAudio.voices.delete(id);
    return v && !v.ended ? 1 : 0;
  },
  kg_audio_stop__deps: ['$KGAudio'],
  kg_audio_stop: function(id) {
    const v = KGAudio.voices.get(id);
    if (!v) return;
    KGAudio.voices.delete(id);
    v.paused = true;
    v.stopped = true;
    try { v.node.stop(); } catch (e) {}
    v.gain.disconnect();
  },
  kg_audio_pause__deps: ['$KGAudio'],
  kg_audio_pause: function(id, paused) {
    const v = KGAudio.voices.get(id);
    if (!v || v.ended || !!paused === v.paused) return;
    const ctx = KGAudio.ctx;
    if (!v.node) {
      v.paused = !!paused;  // still decoding: it starts when the decode ends, unless paused
      if (!paused && KGAudio.clips.has(v.name)) KGAudio.start(v, 0);
      return;
    }
    if (paused) {
      const length = v.node.buffer.duration;
      v.offset = length > 0 ? (ctx.currentTime - v.started) % length : 0;
      v.paused = true;
      try { v.node.stop(); } catch (e) {}
    } else {
      v.paused = false;
      KGAudio.start(v, v.offset || 0);
    }
  },
  kg_audio_volume__deps: ['$KGAudio'],
  kg_audio_volume: function(id, volume) {
    const v = KGAudio.voices.get(id);
    if (v) v.gain.gain.value = volume;
  },
});

mergeInto(LibraryManager.library, {
  kg_first_frame: function() {
    // Milliseconds from the navigation's start, the page's clock origin.
    Module.firstFrameMs = performance.now();
  },
  kg_page_message: function(text) {
    if (Module.onGameMessage) Module.onGameMessage(UTF8ToString(text));
  },
});
