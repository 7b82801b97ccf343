// The browser page's whole frame and its cost to the machine, in the system's headless
// Chromium, for a returning player (past the intro and the tutorial):
//   - the whole frame from a trace: per animation frame, every main-thread task of the page's
//     renderer (the game's script, the canvas commit, style, layout and paint), in the gym and
//     mid-fight;
//   - CPU time per second of wall time of every Chromium process, in the gym and with the tab
//     hidden behind another, each over KG_SECONDS (default 60), and mid-fight over
//     KG_FIGHT_SECONDS (default 15: an idle player's fight is over in about 45 s);
//   - the frames the game drew while hidden (none, if it stops drawing).
// KG_BEFORE names a second built page (another tree's build-web/site): the two are then
// measured in turn, before and after, KG_RUNS rounds (default 1), and the medians printed side
// by side. Run from a directory holding puppeteer-core (as mk/web.mk sets up build-web/node):
//   KG_SITE=build-web/site node bench/web-frames.mjs
import fs from 'node:fs';
import path from 'node:path';

import {findChromium, launch, putSave, serve, tempDir, trainedSave} from './browser.mjs';

const site = process.env.KG_SITE;
const seconds = Number(process.env.KG_SECONDS || 60);
const traceSeconds = Number(process.env.KG_TRACE_SECONDS || 20);
const fightSeconds = Number(process.env.KG_FIGHT_SECONDS || 15);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const tick = 100;  // USER_HZ: the unit of /proc/PID/stat times on Linux

function quantile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.round(q * (s.length - 1)))] : 0;
}

// CPU seconds of `root` and every process below it.
function treeCpu(root) {
  const children = new Map();
  const cpu = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / tick);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch (e) { /* the process ended */
    }
  }
  let total = 0;
  const walk = (pid) => {
    total += cpu.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(root);
  return total;
}

async function cpuShare(pid, ms) {
  const c0 = treeCpu(pid), t0 = Date.now();
  await sleep(ms);
  return (100 * (treeCpu(pid) - c0)) / ((Date.now() - t0) / 1000);
}

// Main-thread time per animation frame of the page's renderer, from a devtools trace.
async function wholeFrames(page, ms) {
  const file = path.join(tempDir('kg-web-trace-'), 'trace.json');
  await page.tracing.start(
      {path: file, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline']});
  await sleep(ms);
  await page.tracing.stop();
  const events = JSON.parse(fs.readFileSync(file, 'utf8')).traceEvents;
  fs.rmSync(path.dirname(file), {recursive: true, force: true});
  // Of the renderers' main threads, the one running the animation frames: the game's page.
  const count = new Map();
  for (const e of events) {
    if (e.name === 'FireAnimationFrame')
      count.set(`${e.pid}/${e.tid}`, (count.get(`${e.pid}/${e.tid}`) || 0) + 1);
  }
  const main = [...count.entries()].sort((a, b) => b[1] - a[1])[0];
  const onMain = events.filter((e) => main && `${e.pid}/${e.tid}` === main[0]);
  const frames =
      onMain.filter((e) => e.name === 'FireAnimationFrame').map((e) => e.ts).sort((a, b) => a - b);
  const tasks = onMain.filter((e) => e.name === 'RunTask' && e.ph === 'X');
  const busy = new Array(Math.max(0, frames.length - 1)).fill(0);
  for (const t of tasks) {
    // The frame whose interval the task starts in; the task that runs the animation frame
    // starts just before its event, so it counts towards that frame.
    let lo = 0, hi = frames.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (frames[mid] <= t.ts + t.dur)
        lo = mid;
      else
        hi = mid - 1;
    }
    if (frames[lo] > t.ts + t.dur || lo >= busy.length) continue;
    busy[lo] += t.dur / 1000;
  }
  return {
    frames: busy.length,
    medianMs: quantile(busy, 0.5),
    p99Ms: quantile(busy, 0.99),
    maxMs: quantile(busy, 1)
  };
}

async function tapAt(page, p) {
  const r = await page.evaluate((x) => window.knockoutGym.rectOf(x), p);
  if (!r) throw new Error(`${p} is not shown`);
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
}

// One session of the page at `root`: every figure above.
async function measure(root) {
  const server = await serve(root);
  const browser = await launch(findChromium(), tempDir('kg-web-frames-profile-'));
  const out = {};
  try {
    const pid = browser.process().pid;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(
        {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
    await putSave(
        page, server.url, 'prefs.sqlite3', fs.readFileSync(trainedSave(tempDir('kg-web-save-'))));
    await page.goto(server.url + '?nosw', {waitUntil: 'load'});
    await page.waitForFunction(
        () => window.knockoutGym && window.knockoutGym.firstFrameMs > 0, {timeout: 30000});
    out.canvas = await page.evaluate(() => {
      const c = document.getElementById('game');
      return `${c.width}x${c.height}`;
    });
    await sleep(6000);  // the loading scene, then the gym settles

    out.gymFrame = await wholeFrames(page, traceSeconds * 1000);
    out.gymCpu = await cpuShare(pid, seconds * 1000);

    // Another tab in front: this one is hidden, and should draw nothing while the game runs on.
    const front = await context.newPage();
    await front.goto(server.url + 'icon.svg');
    await front.bringToFront();
    await sleep(1000);
    out.hiddenState = await page.evaluate(() => document.visibilityState);
    await page.evaluate(() => window.knockoutGym.stats(true));
    out.hiddenCpu = await cpuShare(pid, seconds * 1000);
    out.hiddenDrawn = (await page.evaluate(() => window.knockoutGym.stats(false))).frames;
    await front.close();
    await page.bringToFront();
    await sleep(2000);

    await tapAt(page, 'MainCanvas/MatchButton');
    await sleep(1500);
    await tapAt(page, 'FightSceneController.fightBtn');
    await sleep(10000);  // the arena, the countdown, the bell
    out.fightFrame = await wholeFrames(page, Math.min(traceSeconds, 15) * 1000);
    out.fightCpu = await cpuShare(pid, fightSeconds * 1000);
    // Still fighting when the share was taken, not on the result screen.
    out.fightOn =
        await page.evaluate(() => window.knockoutGym.rectOf('FightSceneController.PowerBtn') !== null);
    await page.screenshot({path: path.join(tempDir('kg-web-frames-'), 'fight.png')});
  } finally {
    await browser.close();
    await server.close();
  }
  return out;
}

const sites = process.env.KG_BEFORE ? [['before', process.env.KG_BEFORE], ['after', site]]
                                    : [['after', site]];
const runs = Number(process.env.KG_RUNS || 1);
const results = Object.fromEntries(sites.map(([label]) => [label, []]));
for (let r = 0; r < runs; ++r) {
  for (const [label, root] of sites) {
    const out = await measure(root);
    results[label].push(out);
    console.log(JSON.stringify({run: r + 1, site: label, ...out}));
  }
}
const median = (xs) => quantile(xs, 0.5);
const rows = [
  ['gym whole frame, median ms', (o) => o.gymFrame.medianMs],
  ['gym whole frame, p99 ms', (o) => o.gymFrame.p99Ms],
  ['gym whole frame, slowest ms', (o) => o.gymFrame.maxMs],
  ['fight whole frame, median ms', (o) => o.fightFrame.medianMs],
  ['fight whole frame, p99 ms', (o) => o.fightFrame.p99Ms],
  ['fight whole frame, slowest ms', (o) => o.fightFrame.maxMs],
  ['page in the gym, % of a core', (o) => o.gymCpu],
  ['page mid-fight, % of a core', (o) => o.fightCpu],
  ['tab hidden, % of a core', (o) => o.hiddenCpu],
  ['tab hidden, frames drawn', (o) => o.hiddenDrawn],
];
console.log(`\nmedians of ${runs} run(s) each` + (sites.length > 1 ? ', before and after in turn' : ''));
console.log(['figure'.padEnd(32), ...sites.map(([label]) => label.padStart(8))].join(' '));
for (const [name, of] of rows)
  console.log([name.padEnd(32), ...sites.map(([label]) => median(results[label].map(of)).toFixed(1).padStart(8))].join(' '));
