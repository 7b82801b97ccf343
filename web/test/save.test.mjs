// [web] The save in the browser when the browser's storage fails it: a refused copy (the quota
// full) keeps the game's state, tells the player, is tried again, and leaves the copy stored
// before it whole; a stored record that cannot be read back is kept aside before anything new is
// written. Run by `make test-web` beside play.test.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {before, test} from 'node:test';

import {dump, findChromium, launch, object, open, serve, stored, tempDir, until} from './browser.mjs';

const site = process.env.KG_SITE;
const chromium = findChromium();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

before(() => {
  assert.ok(
      site && fs.existsSync(path.join(site, 'knockout-gym.wasm')),
      `KG_SITE (${site}) holds no built page: run make web`);
});

// What the strip of a failing save (or, with `root` and `box`, the notice dialog) says; null
// while it is not shown.
function notice(d, root = 'SaveNoticeCanvas/SaveNotice', box = root) {
  const shown = object(d, root);
  if (!shown || !shown.activeInHierarchy) return null;
  return object(d, box + '/Title').text + ' | ' + object(d, box + '/Message').text;
}
const dialog = (d) => notice(d, 'NoticeCanvas/NoticeDialog', 'NoticeCanvas/NoticeDialog/Dialog');

// Every record of the page's save store, key -> value, read from a page of the same origin.
async function records(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/kg');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const out = {};
      const tx = req.result.transaction('FILE_DATA', 'readonly');
      const c = tx.objectStore('FILE_DATA').openCursor();
      c.onsuccess = () => {
        if (!c.result) return;
        const v = c.result.value;
        out[c.result.key] = {
          timestamp: v && v.timestamp instanceof Date,
          bytes: v && v.contents ? v.contents.length : -1,
          // A digest of the bytes: a record rewritten with other contents shows.
          sum: v && v.contents ? v.contents.reduce((a, x, i) => (a + x * (i % 251 + 1)) % 1e9, 0)
                               : -1,
        };
        c.result.continue();
      };
      tx.oncomplete = () => {
        req.result.close();
        resolve(out);
      };
    };
  }));
}

// While `full` holds, the page's IndexedDB refuses the write of the save's journal (its largest
// file) as a full quota refuses it, and takes the others.
async function fillQuota(page, full) {
  await page.evaluate((f) => {
    if (!window.kgRealPut) window.kgRealPut = IDBObjectStore.prototype.put;
    const real = window.kgRealPut;
    IDBObjectStore.prototype.put = f ? function(value, key) {
      if (String(key).endsWith('-wal'))
        throw new DOMException('the quota is full', 'QuotaExceededError');
      return real.call(this, value, key);
    } : real;
  }, full);
}

test(
    'a full storage quota keeps the game playing, says so, and stores everything once it has room',
    {skip: !chromium && 'no chromium on PATH'}, async () => {
      const server = await serve(site);
      const browser = await launch(chromium, tempDir('kg-web-quota-'));
      try {
        const page = await browser.newPage();
        await open(page, server.url + '?nosw');
        await page.waitForFunction(() => window.knockoutGym.module.savesWritten > 0,
                                   {timeout: 15000});
        await sleep(1000);
        const before = await records(page);
        assert.ok(before['/kg/prefs.sqlite3'], `the save is stored: ${JSON.stringify(before)}`);

        await fillQuota(page, true);
        await page.evaluate(() => window.knockoutGym.module.FS.writeFile('/kg/probe.txt', 'x'));
        const d = await until(page, 'the player is told', (x) => notice(x) !== null);
        assert.match(notice(d), /Progress can't be saved: the browser's storage is full/);
        assert.equal(await page.evaluate(() => window.knockoutGym.module.saveFailing), true);
        const atFirstRefusal = await records(page);
        await sleep(1500);  // tried again meanwhile, and refused again
        assert.ok(notice(await dump(page)));
        const during = await records(page);
        // Nothing of a refused copy goes in (a new file of it would), and what was stored stays.
        assert.equal(during['/kg/probe.txt'], undefined, 'a refused copy is stored in part');
        assert.deepEqual(during, atFirstRefusal, 'the copy stored before is left whole');

        await fillQuota(page, false);
        await until(page, 'the notice goes once a copy is stored', (x) => notice(x) === null);
        const after = await records(page);
        assert.ok(after['/kg/probe.txt'], `the folder is stored whole: ${JSON.stringify(after)}`);
        assert.equal(await page.evaluate(() => window.knockoutGym.module.saveFailing), false);
      } finally {
        await browser.close();
        await server.close();
      }
    });

test(
    'a stored record that cannot be read back is kept aside, and the player told where',
    {skip: !chromium && 'no chromium on PATH'}, async () => {
      const server = await serve(site);
      const browser = await launch(chromium, tempDir('kg-web-record-'));
      try {
        const page = await browser.newPage();
        await open(page, server.url + '?nosw');
        await page.waitForFunction(() => window.knockoutGym.module.savesWritten > 0,
                                   {timeout: 15000});
        await sleep(1000);
        // The save's record without its timestamp, as a write cut short could leave it.
        await page.goto(server.url + 'icon.svg');
        await page.evaluate(() => new Promise((resolve, reject) => {
          const req = indexedDB.open('/kg');
          req.onsuccess = () => {
            const tx = req.result.transaction('FILE_DATA', 'readwrite');
            const store = tx.objectStore('FILE_DATA');
            const get = store.get('/kg/prefs.sqlite3');
            get.onsuccess = () => {
              const v = get.result;
              delete v.timestamp;
              store.put(v, '/kg/prefs.sqlite3');
            };
            tx.oncomplete = () => {
              req.result.close();
              resolve();
            };
            tx.onerror = () => reject(tx.error);
          };
        }));
        const damagedBytes = (await records(page))['/kg/prefs.sqlite3'].bytes;

        await open(page, server.url + '?nosw');
        const d = await until(page, 'the player is told', (x) => dialog(x) !== null);
        assert.match(dialog(d), /Your save was set aside/);
        assert.match(dialog(d), /\/kg\/prefs\.sqlite3\.damaged-/);
        await sleep(1500);
        const kept = Object.entries(await records(page))
                         .filter(([k]) => k.startsWith('/kg/prefs.sqlite3.damaged-'));
        // (The journal beside it, now without its save, is set aside by the game as well.)
        assert.ok(kept.some(([, v]) => v.bytes === damagedBytes && v.timestamp),
                  `the damaged record is kept with every byte it held: ${JSON.stringify(kept)}`);
        assert.equal(stored(d, 'justNew'), undefined);
      } finally {
        await browser.close();
        await server.close();
      }
    });
