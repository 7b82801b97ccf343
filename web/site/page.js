// The page around the game: sizes the canvas to the viewport at the device's pixel ratio, loads
// the font, sprites and sounds, mounts the save folder from IndexedDB, starts the game and
// forwards the player's pointer, back key and focus to it. window.knockoutGym is what tests
// (and a curious player's console) read: the state dump and the elements' rectangles.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('game');
  const message = document.getElementById('message');
  const saveDir = '/kg';
  const android = params.get('platform') === 'android';

  function show(text) {
    message.textContent = text;
    message.style.display = text ? 'block' : 'none';
  }

  // The canvas's backing store in device pixels, so the picture is sharp, but at most two per
  // CSS pixel: a phone at three redrew 2.25 times the pixels every frame for a picture the eye
  // cannot tell from two at arm's length, and drew each frame 2 ms slower in a software canvas.
  // The game lays itself out for the page's shape (bars only beside a page wider than 3:4 or
  // taller than 9:21).
  const kMaxPixelRatio = 2;
  // The notch's and the home bar's share of the screen (its safe-area insets), in device pixels,
  // read by the game from the canvas (web/library.js): the HUD and the panels keep clear of it.
  const safeArea = document.createElement('div');
  safeArea.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
      'padding-top:env(safe-area-inset-top);padding-bottom:env(safe-area-inset-bottom)';
  document.body.appendChild(safeArea);
  function fit() {
    const dpr = Math.min(window.devicePixelRatio || 1, kMaxPixelRatio);
    const w = Math.max(1, Math.round(window.innerWidth * dpr));
    const h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const inset = getComputedStyle(safeArea);
    canvas.dataset.safeTop = Math.round((parseFloat(inset.paddingTop) || 0) * dpr);
    canvas.dataset.safeBottom = Math.round((parseFloat(inset.paddingBottom) || 0) * dpr);
  }
  window.addEventListener('resize', fit);
  fit();

  // Body text in DejaVu Sans; bold texts (titles, numbers) in the game's display face, or in
  // DejaVu Sans Bold where the build has none, as the window host sets them.
  async function loadFonts() {
    document.fonts.add(await new FontFace('KGSans', 'url(fonts/DejaVuSans.ttf)').load());
    let bold;
    try {
      bold = await new FontFace('KGSans', 'url(fonts/LeagueSpartan-ExtraBold.otf)',
                                {weight: 'bold'}).load();
    } catch (e) {
      bold = await new FontFace('KGSans', 'url(fonts/DejaVuSans-Bold.ttf)', {weight: 'bold'})
                 .load();
    }
    document.fonts.add(bold);
  }

  async function loadSprites() {
    const names = await (await fetch('sprites/index.json')).json();
    const sprites = new Map();
    await Promise.all(names.map(async (name) => {
      const img = new Image();
      img.src = 'sprites/' + name + '.svg';
      try {
        await img.decode();
        sprites.set(name, img);
      } catch (e) {
        console.error('knockout-gym: sprites/' + name + '.svg cannot be drawn');
      }
    }));
    return sprites;
  }

  async function loadSounds() {
    const files = new Map();
    try {
      const names = await (await fetch('sounds/index.json')).json();
      await Promise.all(names.map(async (name) => {
        const r = await fetch('sounds/' + name + '.ogg');
        if (r.ok) files.set(name, await r.arrayBuffer());
      }));
    } catch (e) {
      // No sound files: the game's own synthesised clips stand in.
    }
    return files;
  }

  // One tab plays and owns the save: it holds the lock below for its life, and a tab that opens
  // beside it waits for the lock behind a notice before it reads or writes anything of the save.
  // Two copies flushing one save would each overwrite the other's progress. Closing the owning
  // tab lets the waiting one start; "Play here" asks the owner (over the channel) to close its
  // game, copy the save a last time and let go.
  const kSaveLock = 'knockout-gym-save';
  const kTakeOnStart = 'knockout-gym-take';  // sessionStorage: "Play here" pressed before a reload
  const tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(kSaveLock) : null;
  const elsewhere = document.getElementById('elsewhere');
  const playHere = document.getElementById('play-here');
  let release = null;      // lets go of the lock, while this tab owns the save
  let handOver = null;     // what a request of another tab runs, once this tab's game runs
  let takeAsked = false;   // another tab asked before this one's game was running
  let waiting = null;      // the AbortController of this tab's queued request for the lock

  function showElsewhere(shown) {
    elsewhere.style.display = shown ? 'flex' : 'none';
    if (shown) show('');
  }

  function askToPlayHere() {
    if (channel) channel.postMessage({take: tabId});
  }

  // Resolves once this tab owns the save (at once where the browser has no locks).
  function ownSave() {
    if (!navigator.locks) {
      console.warn('knockout-gym: this browser cannot tell tabs apart; the game in a second tab ' +
                   'would overwrite this one\'s save');
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      const queue = () => {
        waiting = new AbortController();
        navigator.locks.request(kSaveLock, {signal: waiting.signal}, () => {
          waiting = null;
          showElsewhere(false);
          resolve();
          return new Promise((r) => { release = r; });
        }).catch((e) => {
          if (e.name !== 'AbortError') console.error('knockout-gym: the save lock:', e);
        });
      };
      queue();
      // Held elsewhere (not merely on its way from a page just closed): the notice.
      setTimeout(() => { if (waiting) showElsewhere(true); }, 250);
      if (channel) {
        channel.addEventListener('message', (e) => {
          // Another waiting tab's player asked: this one stands behind it, so the save goes to
          // the tab where "Play here" was pressed.
          if (e.data && e.data.take && e.data.take !== tabId && waiting) {
            waiting.abort();
            queue();
          }
        });
      }
      if (sessionStorage.getItem(kTakeOnStart)) {
        sessionStorage.removeItem(kTakeOnStart);
        askToPlayHere();
      }
    });
  }

  if (channel) {
    channel.addEventListener('message', (e) => {
      if (!e.data || !e.data.take || e.data.take === tabId || !release) return;
      if (handOver) handOver();
      else takeAsked = true;
    });
  } else {
    playHere.hidden = true;
  }
  playHere.addEventListener('click', () => {
    // A tab whose game has been handed over cannot start it again in place: it reloads and asks.
    if (window.knockoutGym) {
      sessionStorage.setItem(kTakeOnStart, '1');
      location.reload();
    } else {
      askToPlayHere();
    }
  });

  // The game closes and its save reaches IndexedDB before the lock goes to the other tab.
  function letGo(Module) {
    const r = release;
    release = null;
    handOver = null;
    if (!r) return;
    Module.gameEnded = true;
    const done = () => {
      r();
      showElsewhere(true);
    };
    Module._kg_let_go();
    if (Module.stopSaving) Module.stopSaving(done);
    else done();
  }

  // A stored record the folder cannot be read back from (no timestamp, no contents: a write cut
  // short, another page's data) is kept under a name of its own before anything else is read or
  // written, as the native game keeps a damaged file beside the save; the game says where.
  function keepDamagedAside(Module) {
    return new Promise((resolve) => {
      const IDBFS = Module.IDBFS;
      IDBFS.getDB(saveDir, (err, db) => {
        if (err) return resolve();  // the mount reports it
        const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        const notices = [];
        const stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
        const isDir = (mode) => (mode & 0o170000) === 0o040000;
        const sound = (v) => v && v.timestamp instanceof Date && !isNaN(v.timestamp) &&
            typeof v.mode === 'number' && (isDir(v.mode) || ArrayBuffer.isView(v.contents));
        const bytesOf = (v) => {
          if (v && ArrayBuffer.isView(v.contents))
            return new Uint8Array(v.contents.buffer, v.contents.byteOffset, v.contents.byteLength);
          let text;
          try { text = JSON.stringify(v); } catch (e) { text = String(v); }
          return new TextEncoder().encode(text === undefined ? String(v) : text);
        };
        const cursor = store.openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          const key = String(c.key);
          if (key.startsWith(saveDir + '/') && !sound(c.value)) {
            const aside = key + '.damaged-' + stamp;
            store.put({timestamp: new Date(), mode: 0o100600, contents: bytesOf(c.value)}, aside);
            c.delete();
            notices.push('A damaged part of your save was set aside as ' + aside + '.');
            console.error('knockout-gym: the stored record ' + key + ' is damaged; kept it as ' +
                          aside);
          }
          c.continue();
        };
        tx.oncomplete = () => {
          Module.saveNotices = notices;
          resolve();
        };
        tx.onabort = () => resolve();
      });
    });
  }

  function mountSaves(Module) {
    return new Promise((resolve, reject) => {
      const FS = Module.FS;
      try { FS.mkdir(saveDir); } catch (e) { /* already there */ }
      FS.mount(Module.IDBFS, {}, saveDir);
      keepDamagedAside(Module).then(() => {
        FS.syncfs(true, (err) => err ? reject(err) : resolve());
      });
    });
  }

  function wireInput(Module) {
    const point = (e) => {
      const r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / r.width,
              (e.clientY - r.top) * canvas.height / r.height];
    };
    // Only the first finger is the game's pointer, as on a phone.
    let active = null;
    const resumeAudio = () => {
      if (Module.audioContext && Module.audioContext.state !== 'running')
        Module.audioContext.resume();
    };
    canvas.addEventListener('pointerdown', (e) => {
      resumeAudio();
      if (active !== null) return;
      active = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      const [x, y] = point(e);
      Module._kg_pointer(x, y, 1);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (active !== null && e.pointerId !== active) return;
      const [x, y] = point(e);
      Module._kg_pointer(x, y, 0);
    });
    const up = (e) => {
      if (e.pointerId !== active) return;
      active = null;
      const [x, y] = point(e);
      Module._kg_pointer(x, y, 2);
      e.preventDefault();
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
      document.addEventListener(type, (e) => e.preventDefault());
    document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});
    document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); },
                              {passive: false});

    window.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
        Module._kg_back();
        e.preventDefault();
      }
    });
    if (android) {
      // The phone's back gesture leaves the page unless the page keeps an entry to go back
      // from: each back is the game's back key, and the entry is put back.
      history.pushState({kgBack: true}, '');
      window.addEventListener('popstate', () => {
        if (Module.gameEnded) return;
        Module._kg_back();
        history.pushState({kgBack: true}, '');
      });
    }

    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') {
        Module._kg_page_hidden();
      } else {
        Module._kg_page_shown();
        Module._kg_focus(1);
      }
    });
    window.addEventListener('blur', () => Module._kg_focus(0));
    window.addEventListener('focus', () => Module._kg_focus(1));
    window.addEventListener('pagehide', () => Module._kg_page_hidden());
  }

  async function start() {
    const t0 = performance.now();
    const [, sprites, sounds, Module] = await Promise.all([
      loadFonts(), loadSprites(), loadSounds(),
      KnockoutGym({canvas, onGameMessage: (text) => {
        Module.gameEnded = true;
        show(text);
      }}),
      ownSave(),
    ]);
    Module.soundFiles = sounds;
    Module.sprites = sprites;
    await mountSaves(Module);
    wireInput(Module);

    const args = ['--data-dir', saveDir, '--platform', android ? 'android' : 'desktop'];
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    if (params.has('ads')) args.push('--ads', params.get('ads'));
    show('');
    Module.callMain(args);
    if (params.has('fixed')) {
      // Tests: a frame is 1/fps seconds of game time, and the game stops at frame `stop`.
      Module._kg_fixed_step(Number(params.get('fixed')) || 60, Number(params.get('stop') || -1));
    }
    const text = (ptr) => Module.UTF8ToString(ptr);
    window.knockoutGym = {
      dump: () => text(Module._kg_dump()),
      rectOf: (path) => {
        const ptr = alloc(path);
        const s = text(Module._kg_rect_of(ptr));
        Module._free(ptr);
        if (!s) return null;
        // Canvas pixels to the page's CSS pixels, for real pointer events.
        const [x, y, w, h] = s.split(' ').map(Number);
        const r = canvas.getBoundingClientRect();
        const k = r.width / canvas.width;
        return {x: r.left + x * k, y: r.top + y * k, width: w * k, height: h * k};
      },
      worldPoint: (path) => {
        const ptr = alloc(path);
        const s = text(Module._kg_world_point(ptr));
        Module._free(ptr);
        if (!s) return null;
        const [x, y] = s.split(' ').map(Number);
        const r = canvas.getBoundingClientRect();
        const k = r.width / canvas.width;
        return {x: r.left + x * k, y: r.top + y * k};
      },
      stats: (reset) => JSON.parse(text(Module._kg_stats(reset ? 1 : 0))),
      savesWritten: () => Module.savesWritten || 0,
      audio: () => ({
        state: Module.audioContext ? Module.audioContext.state : 'none',
        voices: Module.audioVoices ? Module.audioVoices() : [],
      }),
      startMs: performance.now() - t0,
      module: Module,
    };
    function alloc(s) {
      const n = Module.lengthBytesUTF8(s) + 1;
      const p = Module._malloc(n);
      Module.stringToUTF8(s, p, n);
      return p;
    }
    Object.defineProperty(window.knockoutGym, 'firstFrameMs', {get: () => Module.firstFrameMs});
    handOver = () => letGo(Module);
    if (takeAsked) handOver();
  }

  if ('serviceWorker' in navigator && !params.has('nosw'))
    navigator.serviceWorker.register('sw.js').catch(() => {});
  start().catch((e) => {
    console.error(e);
    show('The game cannot start: ' + e);
    // Another tab may manage where this one could not.
    if (release) release();
    release = null;
  });
})();
