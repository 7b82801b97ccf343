// Shared pieces of the browser checks: a static server for the built page on a loopback port,
// and the system's Chromium driven over the DevTools protocol (never a downloaded browser).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.wav': 'audio/wav',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 at a free port; `offline()` makes every later request fail, as a
// phone without a network would.
export async function serve(root) {
  let offline = false;
  const server = http.createServer((req, res) => {
    if (offline) {
      req.socket.destroy();
      return;
    }
    const url = new URL(req.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory())
      file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache'
      });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    offline: () => {
      offline = true;
    },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */
    }
  }
  return null;
}

// A fresh profile each launch: no save, no service worker, no cache from an earlier run.
export async function launch(executablePath, userDataDir) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${userDataDir}`, '--remote-debugging-pipe',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio'
  ];
  // Chromium refuses to start its sandbox as root; as a user the sandbox stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  profiles.push(userDataDir);
  const chromiumTemp = path.join(root(), 'chromium');
  fs.mkdirSync(chromiumTemp, {recursive: true});
  return puppeteer.launch({
    executablePath,
    pipe: true,
    ignoreDefaultArgs: true,
    args,
    env: {...process.env, TMPDIR: chromiumTemp},
    defaultViewport: null,
    protocolTimeout: 120000
  });
}

// Every file of a run (profiles, saves, pictures, and Chromium's own temporary files) sits in
// one folder, removed when the process exits. After a failure the pictures and saves are kept
// for a look, and only the browser profiles go.
let runRoot = null;
const profiles = [];

function root() {
  if (!runRoot) {
    runRoot = fs.mkdtempSync(path.join(os.tmpdir(), 'kg-web-test-'));
    process.on('exit', (code) => {
      const failed = code !== 0 || (process.exitCode && process.exitCode !== 0);
      if (!failed) {
        fs.rmSync(runRoot, {recursive: true, force: true});
        return;
      }
      for (const dir of profiles) fs.rmSync(dir, {recursive: true, force: true});
      fs.rmSync(path.join(runRoot, 'chromium'), {recursive: true, force: true});
      console.error(`browser test: the pictures and saves of this failed run are in ${runRoot}`);
    });
  }
  return runRoot;
}

export function tempDir(prefix) { return fs.mkdtempSync(path.join(root(), prefix)); }

// A save of a returning player (the intro and the tutorial seen), as a SQLite file the native
// game reads from its data directory.
export function trainedSave(dir) {
  fs.mkdirSync(dir, {recursive: true});
  const db = path.join(dir, 'prefs.sqlite3');
  execFileSync('sqlite3', [
    db,
    'CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL ' +
        "CHECK(type IN ('int','float','string')), value NOT NULL); INSERT INTO prefs VALUES" +
        "('justNew','int',1),('tutorialStep','int',99);",
  ]);
  return db;
}

// Puts `file` where the page keeps its save (the save folder's IndexedDB, as the toolchain's
// file system lays it out), from a page of the same origin that is not the game.
export async function putSave(page, url, name, bytes) {
  await page.goto(url + 'icon.svg');
  await page.evaluate((n, b) => new Promise((resolve, reject) => {
    const req = indexedDB.open('/kg', 21);
    req.onupgradeneeded = () =>
        req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const tx = req.result.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put(
          {timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(b)}, '/kg/' + n);
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    };
  }), name, [...bytes]);
}

// The page's state dump, parsed, and reads of it.
export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.knockoutGym.dump()));
}
export function object(d, p) { return d.objects.find((o) => o.path === p); }
export function stored(d, key) { return d.store[key] ? d.store[key].value : undefined; }

// Polls the dump until `ok` holds; fails naming `what` after `ms`.
export async function until(page, what, ok, ms = 15000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (ok(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`${what}: not so after ${ms} ms (frame ${last && last.time.frame})`);
}

// Opens the page and waits for its first drawn frame.
export async function open(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(
      () => window.knockoutGym && window.knockoutGym.firstFrameMs > 0, {timeout: 30000});
}
