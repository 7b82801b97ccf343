// The web build's figures for docs/performance.md, measured in the system's headless Chromium:
// download size, navigation to the first drawn frame, frame work time in the gym and mid-fight,
// and memory after a long session in the gym. Not part of `make test` (it runs for minutes):
//   make web-figures [WEB_MINUTES=10]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {findChromium, launch, serve, tempDir} from './browser.mjs';

const site = process.env.KG_SITE;
const minutes = Number(process.env.KG_MINUTES || 10);
const chromium = findChromium();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

function sizes() {
  const files =
      JSON.parse(fs.readFileSync(path.join(site, 'files.json'), 'utf8')).filter((f) => f !== './');
  let raw = 0, gz = 0;
  const rows = {};
  for (const f of files) {
    const data = fs.readFileSync(path.join(site, f));
    const z = zlib.gzipSync(data, {level: 9}).length;
    raw += data.length;
    gz += z;
    const kind = f.endsWith('.wasm') ? 'wasm' :
        f.endsWith('.js')            ? 'script' :
        f.startsWith('fonts/')       ? 'fonts' :
        f.startsWith('sprites/')     ? 'sprites' :
        f.startsWith('sounds/')      ? 'sounds' :
                                       'page';
    rows[kind] = rows[kind] || {raw: 0, gz: 0};
    rows[kind].raw += data.length;
    rows[kind].gz += z;
  }
  return {raw, gz, rows};
}

// A returning player's save (the intro and the tutorial seen), put where the page keeps it.
async function seedTrained(page, url) {
  const dir = tempDir('kg-web-fig-');
  const db = path.join(dir, 'prefs.sqlite3');
  execFileSync('sqlite3', [
    db,
    'CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL ' +
        'CHECK(type IN (\'int\',\'float\',\'string\')), value NOT NULL); INSERT INTO prefs VALUES' +
        '(\'justNew\',\'int\',1),(\'tutorialStep\',\'int\',99);'
  ]);
  const bytes = [...fs.readFileSync(db)];
  await page.goto(url + 'icon.svg');
  await page.evaluate(
      (b) => new Promise((resolve, reject) => {
        const req = indexedDB.open('/kg', 21);
        req.onupgradeneeded = () =>
            req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
        req.onerror = () => reject(req.error);
        req.onsuccess = () => {
          const tx = req.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA')
              .put(
                  {timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(b)},
                  '/kg/prefs.sqlite3');
          tx.oncomplete = resolve;
          tx.onerror = () => reject(tx.error);
        };
      }),
      bytes);
}

async function open(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(
      () => window.knockoutGym && window.knockoutGym.firstFrameMs > 0, {timeout: 30000});
}

async function tapAt(page, p) {
  const r = await page.evaluate((x) => window.knockoutGym.rectOf(x), p);
  if (!r) throw new Error(`${p} is not shown`);
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
}

const stats = (page, reset) => page.evaluate((r) => window.knockoutGym.stats(r), reset);

const server = await serve(site);
// The pictures are the run's output: kept outside the folder removed at exit.
const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'kg-web-figures-'));
const out = {
  size: sizes(),
  firstFrameMs: [],
  gym: null,
  fight: null,
  memory: null,
  shots
};
const browser = await launch(chromium, tempDir('kg-web-fig-profile-'));
try {
  // A phone-sized page: 390 x 844 CSS pixels at 3 device pixels each.
  const viewport = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await open(page, server.url + '?nosw');
    out.firstFrameMs.push(await page.evaluate(() => window.knockoutGym.firstFrameMs));
    await context.close();
  }

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await seedTrained(page, server.url);
  await open(page, server.url + '?nosw');
  await sleep(5000);  // the loading scene, then the gym settles
  await stats(page, true);
  await sleep(20000);
  out.gym = await stats(page, false);
  await page.screenshot({path: path.join(shots, 'gym.png')});

  await tapAt(page, 'MainCanvas/MatchButton');
  await sleep(1000);
  await tapAt(page, 'FightSceneController.fightBtn');
  await sleep(8800);
  await stats(page, true);
  for (let i = 0; i < 15; ++i) {
    await page.mouse.click(195, 600);
    await sleep(900);
  }
  out.fight = await stats(page, false);
  await page.screenshot({path: path.join(shots, 'fight.png')});

  // Back in the gym (the fight ends on its own), then a long session left running.
  await page.goto(server.url + '?nosw');
  await page.waitForFunction(() => window.knockoutGym && window.knockoutGym.firstFrameMs > 0);
  const t0 = Date.now();
  await sleep(minutes * 60000);
  const cdp = await page.createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  const m = await page.metrics();
  await page.screenshot({path: path.join(shots, 'long-run.png')});
  out.memory = {
    minutes: (Date.now() - t0) / 60000,
    jsHeapMB: m.JSHeapUsedSize / 1048576,
    wasmMB: await page.evaluate(() => window.knockoutGym.module.HEAP8.length / 1048576),
    pictures: await page.evaluate(() => window.knockoutGym.module.pictureStats()),
    longRun: await stats(page, false),
  };
} finally {
  await browser.close();
  await server.close();
}
console.log(JSON.stringify(out, null, 2));
