// [web] The web build in the system's headless Chromium: a new player's first minute played
// with real pointer events and kept across reloads (online, then offline from the service
// worker's cache), two tabs on one save (one plays, the other waits and never writes), and the
// browser's picture of a moment held to the native host's picture of the same moment. Run by `make test-web` with KG_SITE (the built page) and KG_NATIVE (the
// native game, for its screenshot).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {before, test} from 'node:test';

import {
  dump, findChromium, launch, object, open, putSave, serve, stored, tempDir, trainedSave, until,
} from './browser.mjs';

const site = process.env.KG_SITE;
const native = process.env.KG_NATIVE;
const chromium = findChromium();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

before(() => {
  assert.ok(
      site && fs.existsSync(path.join(site, 'knockout-gym.wasm')),
      `KG_SITE (${site}) holds no built page: run make web`);
});

// A finger on the element's centre, as a player's tap (pointer events from the browser).
async function tap(page, elementPath) {
  const r = await page.evaluate((p) => window.knockoutGym.rectOf(p), elementPath);
  assert.ok(r, `${elementPath} is not shown`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

// The mouse on a world object, pressed and released.
async function click(page, worldPath) {
  const p = await page.evaluate((w) => window.knockoutGym.worldPoint(w), worldPath);
  assert.ok(p, `${worldPath} is not on the screen`);
  await page.mouse.click(p.x, p.y);
}

test(
    'a new player taps through the intro, buys an upgrade, and finds it after reloads',
    {skip: !chromium && 'no chromium on PATH'}, async () => {
      const server = await serve(site);
      const browser = await launch(chromium, tempDir('kg-web-play-'));
      try {
        const page = await browser.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.setViewport(
            {width: 390, height: 780, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
        await open(page, server.url);

        let d = await until(
            page, 'the intro shows',
            (x) => object(x, 'IntroDialogue') && object(x, 'IntroDialogue').active);
        assert.equal(stored(d, 'justNew'), undefined, 'a new player: nothing stored yet');
        // Each line: a tap while it types completes it, the next moves on; the 11th closes.
        for (let line = 1; line <= 11; ++line) {
          await sleep(300);
          await tap(page, 'IntroDialogue/TapArea');
          await sleep(300);
          await tap(page, 'IntroDialogue/TapArea');
        }
        d = await until(page, 'the intro closes', (x) => !object(x, 'IntroDialogue').active);
        await sleep(1000);
        // The tutorial's first step: the character.
        await click(page, 'Gym/Player');
        await sleep(3000);
        const before = await page.evaluate(() => window.knockoutGym.savesWritten());
        await tap(page, 'MainCanvas/Bottom/ArmPage/WeightButton');
        d = await until(
            page, 'the weight upgrade is bought', (x) => stored(x, 'levelArmWeight') === 2);
        assert.equal(stored(d, 'justNew'), 1, 'the intro is recorded as seen');
        // The purchase's commit reaches IndexedDB without a pause or a quit.
        await page.waitForFunction(
            (n) => window.knockoutGym.savesWritten() > n, {timeout: 10000}, before);

        // Sound started with the first touch, the gym's music among it; the music switch of the
        // settings silences the music.
        const music = () => page.evaluate(() => window.knockoutGym.audio());
        let a = await music();
        assert.equal(a.state, 'running', 'Web Audio runs after the first touch');
        assert.ok(a.voices.some((v) => v.loop && v.gain > 0), `music plays: ${JSON.stringify(a)}`);
        await tap(page, 'MainCanvas/SettingsButton');
        await sleep(500);
        await tap(page, 'MainCanvas/SettingsPopup/Dialog/MusicSwitch');
        await sleep(500);
        await tap(page, 'MainCanvas/SettingsPopup/Dialog/CloseButton');
        await sleep(1500);
        a = await music();
        assert.ok(!a.voices.some((v) => v.loop && v.gain > 0.001), `music off: ${JSON.stringify(a)}`);

        await open(page, server.url);
        d = await until(
            page, 'the game scene is back', (x) => object(x, 'MainCanvas/Bottom/ArmPage'));
        assert.equal(stored(d, 'levelArmWeight'), 2, 'the upgrade survives the reload');
        assert.equal(stored(d, 'justNew'), 1);
        assert.ok(
            !object(d, 'IntroDialogue') || !object(d, 'IntroDialogue').active,
            'the intro is not shown again');

        // Installable (manifest, icon, a service worker controlling the page), as the browser
        // itself judges it; then, offline, the service worker serves the page and the game.
        await page.waitForFunction(
            () => navigator.serviceWorker.controller !== null, {timeout: 15000});
        const cdp = await page.createCDPSession();
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], 'the browser would install the page');
        server.offline();
        await open(page, server.url);
        d = await until(page, 'the game starts offline', (x) => stored(x, 'levelArmWeight') === 2);
        assert.deepEqual(errors, [], 'no script errors on the page');
      } finally {
        await browser.close();
        await server.close();
      }
    });

// Compares two PNG pictures of the same size inside the page (the browser decodes them): the
// mean absolute difference of the colour channels (0 ... 255) over every pixel, and the share of
// 16 x 16 blocks whose mean colour differs by more than 24 in some channel (a block of wrong
// layout or colour; text set by another rasteriser stays within that).
async function compare(page, a, b) {
  return page.evaluate(async (pa, pb) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await load(pa), await load(pb)];
    if (x.width !== y.width || x.height !== y.height)
      return {size: [x.width, x.height, y.width, y.height]};
    let sum = 0;
    for (let i = 0; i < x.data.length; i += 4)
      for (let c = 0; c < 3; ++c) sum += Math.abs(x.data[i + c] - y.data[i + c]);
    const mean = sum / (x.width * x.height * 3);
    const B = 16;
    let blocks = 0, bad = 0;
    for (let by = 0; by + B <= x.height; by += B)
      for (let bx = 0; bx + B <= x.width; bx += B) {
        const m = [0, 0, 0, 0, 0, 0];
        for (let yy = by; yy < by + B; ++yy)
          for (let xx = bx; xx < bx + B; ++xx) {
            const i = (yy * x.width + xx) * 4;
            for (let c = 0; c < 3; ++c) {
              m[c] += x.data[i + c];
              m[3 + c] += y.data[i + c];
            }
          }
        ++blocks;
        const n = B * B;
        if ([0, 1, 2].some((c) => Math.abs(m[c] - m[3 + c]) / n > 24)) ++bad;
      }
    return {mean, badShare: bad / blocks};
  }, a.toString('base64'), b.toString('base64'));
}

const kMoments = [
  {name: 'a new player\'s intro typing its first line', trained: false, frame: 240},
  {name: 'a returning player\'s gym with its HUD', trained: true, frame: 300},
];

test('the browser draws a moment as the native host draws it',
     {skip: (!chromium && 'no chromium on PATH') || (!native && 'KG_NATIVE not set')}, async () => {
  const server = await serve(site);
  try {
    for (const moment of kMoments) {
      // The same frame of the same session in both hosts, 621 x 1104 pixels.
      const dir = tempDir('kg-web-shot-');
      const data = path.join(dir, 'data');
      if (moment.trained) trainedSave(data);
      const nativePng = path.join(dir, 'native.png');
      const at = String(moment.frame / 60);
      execFileSync(native, ['--headless', '--seconds', at, '--data-dir', data, '--screenshot',
                            nativePng, '--at', at], {stdio: 'pipe'});
      const browser = await launch(chromium, tempDir('kg-web-shot-profile-'));
      try {
        const page = await browser.newPage();
        await page.setViewport({width: 621, height: 1104, deviceScaleFactor: 1});
        if (moment.trained)
          await putSave(page, server.url, 'prefs.sqlite3',
                        fs.readFileSync(trainedSave(path.join(dir, 'web'))));
        await open(page, server.url + `?nosw&fixed=60&stop=${moment.frame}`);
        await until(page, `frame ${moment.frame} is drawn`, (x) => x.time.frame >= moment.frame,
                    30000);
        const web = await page.screenshot({type: 'png'});
        fs.writeFileSync(path.join(dir, 'web.png'), web);
        const m = await compare(page, web, fs.readFileSync(nativePng));
        assert.ok(!m.size, `${moment.name}: the pictures differ in size: ${m.size}`);
        console.log(`${moment.name}: pictures in ${dir}, mean difference ${m.mean.toFixed(2)}, ` +
                    `blocks off ${(m.badShare * 100).toFixed(2)} %`);
        // Edges are smoothed by two different rasterisers: a busy screen differs by about 3.
        assert.ok(m.mean < 4, `${moment.name}: mean colour difference ${m.mean.toFixed(2)} > 4`);
        // 0.4 % is about ten blocks: a line of text set a few pixels off is caught.
        assert.ok(m.badShare < 0.004,
                  `${moment.name}: ${(m.badShare * 100).toFixed(2)} % of the blocks differ`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
});

test(
    'a damaged save in the browser is moved aside and play starts fresh',
    {skip: !chromium && 'no chromium on PATH'}, async () => {
      const server = await serve(site);
      const browser = await launch(chromium, tempDir('kg-web-damaged-'));
      try {
        const page = await browser.newPage();
        // A file that is no database, where the game keeps its save.
        await putSave(page, server.url, 'prefs.sqlite3',
                      new TextEncoder().encode('this is not a database, it is a damaged save'));
        await open(page, server.url + '?nosw');
        const d = await until(
            page, 'the intro of a new player shows',
            (x) => object(x, 'IntroDialogue') && object(x, 'IntroDialogue').active);
        assert.equal(stored(d, 'justNew'), undefined, 'nothing of the damaged file was read');
        const files = await page.evaluate(() => window.knockoutGym.module.FS.readdir('/kg'));
        assert.ok(
            files.some((f) => f.startsWith('prefs.sqlite3.damaged-')),
            `the damaged file is kept beside the new save: ${files}`);
        assert.ok(files.includes('prefs.sqlite3'));
      } finally {
        await browser.close();
        await server.close();
      }
    });

test(
    'the back key opens the exit question on the android platform only',
    {skip: !chromium && 'no chromium on PATH'}, async () => {
      const server = await serve(site);
      const browser = await launch(chromium, tempDir('kg-web-back-'));
      const cases = [
        {platform: 'android', press: 'the back gesture', shown: true},
        {platform: 'android', press: 'Escape', shown: true},
        {platform: 'desktop', press: 'Escape', shown: false},
      ];
      try {
        for (const c of cases) {
          const page = await browser.newPage();
          await open(page, server.url + `?nosw&platform=${c.platform}`);
          const exitShown = (x) =>
              x.objects.some((o) => o.path.endsWith('PopupExit') && o.activeInHierarchy);
          await until(page, 'the game scene runs', (x) => object(x, 'MainCanvas'));
          assert.ok(!exitShown(await dump(page)));
          if (c.press === 'Escape')
            await page.keyboard.press('Escape');
          else
            await page.evaluate(() => history.back());
          await sleep(700);
          assert.equal(exitShown(await dump(page)), c.shown, `${c.platform}, ${c.press}`);
          await page.close();
        }
      } finally {
        await browser.close();
        await server.close();
      }
    });

// A returning player's save with money to spend, as the native game writes it.
function richSave(dir) {
  const db = trainedSave(dir);
  execFileSync('sqlite3', [db, "INSERT INTO prefs VALUES('energyCurrent','float',1000000);"]);
  return fs.readFileSync(db);
}

// A page of the game whose every open of the save's IndexedDB is counted (window.saveOpens).
async function countingPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 1, hasTouch: true});
  await page.evaluateOnNewDocument(() => {
    window.saveOpens = 0;
    const open = indexedDB.open.bind(indexedDB);
    indexedDB.open = (name, ...rest) => {
      if (name === '/kg') ++window.saveOpens;
      return open(name, ...rest);
    };
  });
  return page;
}

const noticeShown = (page) =>
    page.evaluate(() => getComputedStyle(document.getElementById('elsewhere')).display !== 'none');

test(
    'a second tab waits behind a notice, takes over with "Play here", and starts when the first closes',
    {skip: !chromium && 'no chromium on PATH'}, async () => {
      const server = await serve(site);
      const browser = await launch(chromium, tempDir('kg-web-tabs-'));
      const shots = path.join(site, '..');
      const level = (d) => stored(d, 'levelArmWeight') || 1;
      const buy = async (page) => {
        await page.bringToFront();
        const was = level(await dump(page));
        const n = await page.evaluate(() => window.knockoutGym.savesWritten());
        await tap(page, 'MainCanvas/Bottom/ArmPage/WeightButton');
        await until(page, `level ${was + 1} is bought`, (x) => level(x) === was + 1);
        await page.waitForFunction(
            (k) => window.knockoutGym.savesWritten() > k, {timeout: 10000, polling: 100}, n);
        return was + 1;
      };
      try {
        const first = await countingPage(browser);
        await putSave(first, server.url, 'prefs.sqlite3', richSave(tempDir('kg-web-tabs-save-')));
        await open(first, server.url + '?nosw');
        await until(first, 'the gym runs', (x) => object(x, 'MainCanvas/Bottom/ArmPage'));
        await buy(first);

        // The second tab shows the notice and never opens the save.
        const second = await countingPage(browser);
        await second.goto(server.url + '?nosw', {waitUntil: 'load'});
        await second.waitForSelector('#elsewhere', {visible: true, timeout: 5000});
        await sleep(500);
        fs.writeFileSync(path.join(shots, 'tabs-notice-second.png'),
                         await second.screenshot({type: 'png'}));
        assert.deepEqual(
            await second.evaluate(() => [window.saveOpens, window.knockoutGym === undefined]),
            [0, true], 'the second tab neither opened the save nor started the game');
        // Progress in the first while the second waits, and after it closed, is all kept.
        const afterOpen = await buy(first);
        await second.close();
        const afterClose = await buy(first);
        assert.ok(afterClose > afterOpen);

        // "Play here" in a new tab: the first stops, writes no more, and shows the notice; the
        // new tab plays on the first's latest progress.
        const third = await countingPage(browser);
        await third.goto(server.url + '?nosw', {waitUntil: 'load'});
        await third.waitForSelector('#play-here', {visible: true, timeout: 5000});
        assert.equal(await third.evaluate(() => window.saveOpens), 0);
        await third.click('#play-here');
        await third.waitForFunction(
            () => window.knockoutGym && window.knockoutGym.firstFrameMs > 0, {timeout: 30000});
        let d = await until(third, 'the gym runs in the third tab',
                            (x) => object(x, 'MainCanvas/Bottom/ArmPage'));
        assert.equal(level(d), afterClose, 'the third tab has the first\'s latest progress');
        assert.ok(await noticeShown(first), 'the first tab shows the notice');
        const written = await first.evaluate(() => window.knockoutGym.savesWritten());
        await first.evaluate(() => window.knockoutGym.module._kg_page_hidden());
        await sleep(300);
        assert.equal(await first.evaluate(() => window.knockoutGym.savesWritten()), written,
                     'the first tab copies nothing more once it has let go');
        fs.writeFileSync(path.join(shots, 'tabs-notice-handed-over.png'),
                         await first.screenshot({type: 'png'}));
        const inThird = await buy(third);

        // The first tab's own "Play here" reloads it and takes the game back; closing the third
        // meanwhile is no loss either.
        await first.bringToFront();
        await first.click('#play-here');
        await first.waitForFunction(
            () => window.knockoutGym && window.knockoutGym.firstFrameMs > 0, {timeout: 30000});
        d = await until(first, 'the gym runs in the first tab again',
                        (x) => object(x, 'MainCanvas/Bottom/ArmPage'));
        assert.equal(level(d), inThird);
        assert.ok(await noticeShown(third), 'the third tab shows the notice');
        const back = await buy(first);

        // Closing the owner lets a waiting tab start by itself, on everything bought.
        await third.close();
        const fourth = await countingPage(browser);
        await fourth.goto(server.url + '?nosw', {waitUntil: 'load'});
        await fourth.waitForSelector('#elsewhere', {visible: true, timeout: 5000});
        await first.close();
        await fourth.waitForFunction(
            () => window.knockoutGym && window.knockoutGym.firstFrameMs > 0, {timeout: 30000});
        d = await until(fourth, 'the gym runs once the owner closed',
                        (x) => object(x, 'MainCanvas/Bottom/ArmPage'));
        assert.equal(level(d), back);
        assert.equal(await noticeShown(fourth), false);
      } finally {
        await browser.close();
        await server.close();
      }
    });
