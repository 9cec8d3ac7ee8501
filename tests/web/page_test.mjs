// The browser build's page test, in headless Chromium (Debian's) through playwright-core:
//   the page loads and shows the main screen, which matches the desktop build's picture of it;
//   a tap on Start opens the level window, and a drag moves a fruit on the board;
//   hiding the page stores the save, and after a reload the progress and leaderboard files are there
//   and the first-launch event was not sent again;
//   sound comes out of the page's Web Audio graph: the music after the first tap, an effect on a drag.
// Usage: PLATEFUL_NODE_MODULES=DIR node tests/web/page_test.mjs --site build/web/site --reference native-main.png --out DIR
//        [--seed N] the game's seed for the pages compared with the desktop's pictures (give the desktop
//                 runs the same: the table look, for one, is drawn by lot)
//        [--fps]  also measures frames per second on the main screen and during a level, with the CPU
//                 time a frame of the GPU process and of the page's process
//        [--viewport WxH@DPR] the page's size in CSS pixels and its device pixel ratio (default
//                 540x960@1, the desktop pictures' size; another size compares no picture), e.g.
//                 --viewport 390x844@3 --fps for a phone-sized page
//        [--play] also wins the first level by touch, reloads, and checks the win was kept
//        [--languages DIR] also opens the page with the browser set to each language DIR holds a
//                 native-main-<language>.png of (zh-CN, ja-JP, ...) and compares its main screen
// Prints one line per check and "N passed, N failed" at the end; exits non-zero on any failure.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

// playwright-core and pngjs live in the folder tools/web.sh installs them into (PLATEFUL_NODE_MODULES).
const require = createRequire(path.join(path.resolve(process.env.PLATEFUL_NODE_MODULES || 'node_modules'), 'x.js'));
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = path.resolve(option('--site', 'build/web/site'));
const reference = option('--reference', '');
const seed = option('--seed', '');
const out = path.resolve(option('--out', fs.mkdtempSync(path.join(os.tmpdir(), 'plateful-page-'))));
const measureFps = args.includes('--fps');
const playLevel = args.includes('--play');
const languageReferences = option('--languages', '');
const viewportMatch = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(option('--viewport', '540x960@1'));
if (!viewportMatch) {
  console.error('page_test: --viewport takes WIDTHxHEIGHT@RATIO, e.g. 390x844@3');
  process.exit(2);
}
const viewport = { width: Number(viewportMatch[1]), height: Number(viewportMatch[2]) };
const pixelRatio = Number(viewportMatch[3] || 1);
const desktopSized = viewport.width === 540 && viewport.height === 960 && pixelRatio === 1;
fs.mkdirSync(out, { recursive: true });

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  return ok;
}

// A static server for the site on a free loopback port, as tools/web/serve.py serves it: the .br or .gz
// copy when the browser takes it. It counts what it sends; it can be stopped (the offline visit) and
// started again on the same port; with nextVersion set it serves the same site as a new deployment.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
                '.webmanifest': 'application/manifest+json' };
const served = { bytes: 0, plainBytes: 0, files: new Map() };
let nextVersion = null;
const siteVersion = (fs.readFileSync(path.join(site, 'index.html'), 'utf8')
  .match(/name="plateful-version" content="([^"]+)"/) || [null, ''])[1];
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                    'Cache-Control': 'no-store', 'Vary': 'Accept-Encoding' };
  const base = path.basename(file);
  if (nextVersion && (base === 'index.html' || base === 'sw.js')) {
    const body = fs.readFileSync(file, 'utf8').split(siteVersion).join(nextVersion);
    response.writeHead(200, headers);
    response.end(body);
    return;
  }
  const accepted = request.headers['accept-encoding'] || '';
  let sent = file;
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
      headers['Content-Encoding'] = encoding;
      sent = file + suffix;
      break;
    }
  }
  const size = fs.statSync(sent).size;
  served.bytes += size;
  served.plainBytes += fs.statSync(file).size;
  served.files.set(name, { sent: size, plain: fs.statSync(file).size });
  headers['Content-Length'] = size;
  response.writeHead(200, headers);
  fs.createReadStream(sent).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const port = server.address().port;
function stopServer() {
  return new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
}
function startServer() {
  return new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
}
const address = `http://127.0.0.1:${port}/`;
// The pages whose main screen is compared with the desktop's run on its seed.
const comparedAddress = seed ? `${address}?seed=${encodeURIComponent(seed)}` : address;

const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
               '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'plateful-chromium-'));
const context = await chromium.launchPersistentContext(userData, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: flags,
  viewport,
  deviceScaleFactor: pixelRatio,
  hasTouch: true,
});
await context.addInitScript({ path: new URL('./sound_tap.js', import.meta.url).pathname });
const page = context.pages()[0] || await context.newPage();
const logs = [];
page.on('console', (message) => logs.push(message.text()));
page.on('pageerror', (error) => logs.push('page error: ' + error.message));
const cdp = await context.newCDPSession(page);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const probe = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._plateful_web_probe())));
async function waitFor(what, test, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const state = await probe();
    if (test(state)) return state;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}
// Where a control stands once its window has stopped moving (opening animations), or null.
async function steady(name, ms = 5000) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    const point = (await probe()).controls[name];
    if (point && last && Math.abs(point[0] - last[0]) < 0.5 && Math.abs(point[1] - last[1]) < 0.5) return point;
    last = point;
    await sleep(250);
  }
  return null;
}
// Drawable pixels to the page's CSS pixels.
async function css(point) {
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
  return { x: point[0] / ratio, y: point[1] / ratio };
}
async function touch(type, point) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }] });
}
async function tap(point) {
  await touch('touchStart', point);
  await sleep(60);
  await touch('touchEnd', point);
}
async function drag(from, to, steps = 12) {
  await touch('touchStart', from);
  await sleep(50);
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
    await sleep(16);
  }
  await sleep(50);
  await touch('touchEnd', to);
}
async function load(url) {
  const started = Date.now();
  await page.goto(url);
  const ready = await page.waitForFunction(() => window.platefulReadyMs !== undefined, null,
                                           { timeout: 30000 }).then(() => true, () => false);
  return { ready, ms: Date.now() - started };
}
// Taps "Tap to start" and waits for it to go; also returns the milliseconds from the tap to the end of the
// game's first frame after it: the program asked for its next animation frame before the tap came, so a
// callback asked for in the tap runs right after that frame, in the same animation frame.
async function startOverlay() {
  await page.evaluate(() => {
    window.platefulTapToFrameMs = undefined;
    // The page starts on the first of a tap's pointerup and touchend; the window hears both first.
    let tapped;
    const heard = () => {
      if (tapped !== undefined) return;
      tapped = performance.now();
      requestAnimationFrame(() => {
        window.platefulTapToFrameMs = performance.now() - tapped;
      });
    };
    window.addEventListener('pointerup', heard, { capture: true, once: true });
    window.addEventListener('touchend', heard, { capture: true, once: true });
  });
  await tap({ x: viewport.width / 2, y: viewport.height / 2 });
  const started = await page.waitForFunction(() => window.platefulStarted === true, null, { timeout: 5000 })
    .then(() => true, () => false);
  const tapToFrameMs = await page.waitForFunction(() => window.platefulTapToFrameMs, null, { timeout: 5000 })
    .then((handle) => handle.jsonValue(), () => NaN);
  return { started, tapToFrameMs };
}
// "Tap to start" goes away on a tap: one check, with the first frame's delay after the tap.
async function checkStartOverlay(what) {
  const { started, tapToFrameMs } = await startOverlay();
  return check(started, what, `first frame ${tapToFrameMs.toFixed(0)} ms after the tap`);
}
function comparePictures(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { fraction: 1, mean: 255 };
  let differing = 0, total = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
                       Math.abs(a.data[i + 2] - b.data[i + 2]));
    total += d;
    if (d > 48) differing++;
  }
  const pixels = a.data.length / 4;
  return { fraction: differing / pixels, mean: total / pixels };
}
// CPU seconds each kind of this browser's processes (gpu-process, renderer, ...) has used so far, from
// Linux's /proc (nothing elsewhere). The browser's own process is the one started on our profile folder.
function browserCpu() {
  const seconds = {};
  let pids = [];
  try { pids = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)); } catch (e) { return seconds; }
  const processes = new Map();
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      processes.set(pid, { parent: fields[1], command, seconds: (Number(fields[11]) + Number(fields[12])) / 100 });
    } catch (e) {}
  }
  const ours = new Set([...processes].filter(([, p]) => p.command.includes(`--user-data-dir=${userData}`) &&
                                                       !p.command.includes('--type=')).map(([pid]) => pid));
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, p] of processes) {
      if (!ours.has(pid) && ours.has(p.parent)) { ours.add(pid); grown = true; }
    }
  }
  for (const pid of ours) {
    const p = processes.get(pid);
    const kind = (p.command.match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
    seconds[kind] = (seconds[kind] || 0) + p.seconds;
  }
  return seconds;
}
// Frames a second over a few seconds, and the CPU milliseconds a frame the GPU process (where the
// software WebGL draws) and the page's process spent meanwhile: on a shared machine the rate follows
// how many cores are free, the CPU a frame much less so.
async function fps(seconds) {
  const before = browserCpu();
  const { rate, frames } = await page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function step(now) {
      frames++;
      if (now - start < ms) requestAnimationFrame(step);
      else resolve({ rate: frames * 1000 / (now - start), frames });
    }
    requestAnimationFrame(step);
  }), seconds * 1000);
  const after = browserCpu();
  const perFrame = (kind) => ((after[kind] || 0) - (before[kind] || 0)) * 1000 / Math.max(frames, 1);
  return { rate, gpuMs: perFrame('gpu-process'), pageMs: perFrame('renderer') };
}
async function reportFps(where) {
  const measured = await fps(5);
  const seen = await probe();
  console.log(`fps ${where}: ${measured.rate.toFixed(1)}; ${seen.frameMs.toFixed(1)} ms a frame in the program, ` +
              `${seen.drawCalls} draw calls; CPU a frame: ${measured.gpuMs.toFixed(1)} ms in the GPU process, ` +
              `${measured.pageMs.toFixed(1)} ms in the page's`);
}
async function files() {
  return page.evaluate(() => {
    const names = Module.FS.readdir('/plateful').filter((n) => n !== '.' && n !== '..');
    let analytics = '';
    try { analytics = Module.FS.readFile('/plateful/analytics.jsonl', { encoding: 'utf8' }); } catch (e) {}
    return { names, analytics };
  });
}

try {
  // 1. The page loads and the main screen shows.
  const first = await load(comparedAddress);
  check(first.ready, 'the page loads to an interactive main screen',
        `${first.ms} ms; main screen ready ${await page.evaluate(() => window.platefulReadyMs).then(
          (ms) => Math.round(ms))} ms after the page began`);
  await takeSound();
  await checkStartOverlay('"Tap to start" goes away on a tap');
  await checkSound('music', 'the music plays after the first tap');
  await sleep(2000);
  const mainShot = path.join(out, 'web-main.png');
  await page.locator('#canvas').screenshot({ path: mainShot });
  if (reference && desktopSized) {
    const difference = comparePictures(PNG.sync.read(fs.readFileSync(mainShot)),
                                       PNG.sync.read(fs.readFileSync(reference)));
    check(difference.fraction < 0.04, 'the main screen matches the desktop picture',
          `${(difference.fraction * 100).toFixed(2)}% of pixels differ, mean difference ${difference.mean.toFixed(2)}`);
  }
  if (measureFps) await reportFps('on the main screen');

  // The site as an installed app: the browser finds nothing that keeps it from being installed, and
  // the service worker has kept every file; what a first visit downloads, compressed.
  const controlled = await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                                { timeout: 20000 }).then(() => true, () => false);
  check(controlled, 'the service worker controls the page after the first visit');
  const installability = await cdp.send('Page.getInstallabilityErrors').catch((error) => ({ error }));
  const errors = installability.installabilityErrors || [];
  check(!installability.error && errors.length === 0, 'Chromium finds no installability errors',
        installability.error ? String(installability.error) : errors.map((e) => e.errorId).join(', '));
  const manifestSeen = await cdp.send('Page.getAppManifest').catch(() => ({}));
  check(manifestSeen.data && JSON.parse(manifestSeen.data).display === 'standalone', 'the page names its web app manifest');
  let firstVisit = 0, firstVisitPlain = 0;
  for (const [, file] of served.files) { firstVisit += file.sent; firstVisitPlain += file.plain; }
  check(firstVisit < 2.2e6, 'a first visit downloads under 2.2 MB compressed',
        `${served.files.size} files, ${firstVisit} bytes compressed, ${firstVisitPlain} plain`);

  // 2. Start opens the level window; its start button opens the board; a drag moves a fruit.
  let state = await probe();
  check(state.controls.start !== null, 'the main screen has its Start button');
  await tap(await css(state.controls.start));
  state = await waitFor('level window', (s) => s.windows.StartWindow);
  check(state !== null, 'a tap on Start opens the level window');
  if (state) {
    const button = await steady('levelStart');
    await page.locator('#canvas').screenshot({ path: path.join(out, 'web-level-window.png') });
    if (button) await tap(await css(button));
  }
  state = await waitFor('board', (s) => s.plates.length > 1 && s.plates[1][0].fruit >= 0 && s.plates[1][0].at &&
                                        !s.windows.StartWindow, 10000);
  check(state !== null, 'the level begins with fruits on the board');
  if (state) {
    await sleep(2500);  // the level-start animation
    state = await probe();
    const fruit = state.plates[1][0].fruit;
    await takeSound();
    await drag(await css(state.plates[1][0].at), await css(state.plates[0][3].at));
    const moved = await waitFor('fruit moved', (s) => s.plates[1][0].fruit !== fruit || s.plates[0][3].fruit === fruit, 4000);
    check(moved !== null, 'a drag moves a fruit from one plate to another');
    await checkSound('effects', 'the drag plays its sound effect');
    await sleep(2000);  // past the seconds decoded when the level's music began
    await takeSound();
    await checkSound('music', 'the level music plays on, streamed');
    await page.locator('#canvas').screenshot({ path: path.join(out, 'web-level.png') });
    if (measureFps) await reportFps('during play');
  }

  // 3. Hiding the page stores the save.
  const before = await page.evaluate(() => Module.platefulSyncs);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const stored = await page.waitForFunction((n) => Module.platefulSyncs > n, before, { timeout: 5000 })
    .then(() => true, () => false);
  check(stored, 'hiding the page stores the data folder');

  // 4. After a reload the files are there and the first-launch event was not sent again.
  const again = await load(address);
  check(again.ready, 'the page loads again', `${again.ms} ms`);
  const kept = await files();
  for (const name of ['prefs.sqlite3', 'dataLevel.json', 'dataScore.json']) {
    check(kept.names.includes(name), `${name} is kept across the reload`);
  }
  const launches = kept.analytics.split('\n').filter((line) => line.includes('"UploadEvent:UnlockLevel:1"'));
  check(launches.length === 1, 'the first-launch event was sent once in all', `${launches.length} times`);
  await offlineVisit();
  if (playLevel) {
    await playFirstLevel();
  }
  await newVersionOffered();
  if (playLevel) {
    await playByTaps();
  }
} catch (error) {
  check(false, 'the page test ran to its end', String(error && error.stack || error));
}


// With the server stopped, a reload loads the game from the service worker's copy and level 1 plays.
async function offlineVisit() {
  await stopServer();
  try {
    const offline = await load(address);
    check(offline.ready, 'with the server stopped, a reload loads the game', `${offline.ms} ms`);
    if (!offline.ready) return;
    await startOverlay();
    await sleep(1500);
    let state = await probe();
    await tap(await css(state.controls.start));
    state = await waitFor('level window', (s) => s.windows.StartWindow);
    if (state) await tap(await css(await steady('levelStart')));
    state = await waitFor('board', (s) => s.plates.length > 1 && s.plates[1][0].at && !s.windows.StartWindow, 10000);
    if (state) {
      await sleep(2500);
      state = await probe();
      const fruit = state.plates[1][0].fruit;
      await drag(await css(state.plates[1][0].at), await css(state.plates[0][3].at));
      const moved = await waitFor('fruit moved', (s) => s.plates[1][0].fruit !== fruit || s.plates[0][3].fruit === fruit, 4000);
      check(state.level === 1 && moved !== null, 'offline, level 1 starts and a drag moves a fruit', `level ${state.level}`);
      await page.locator('#canvas').screenshot({ path: path.join(out, 'web-offline-level.png') });
    } else {
      check(false, 'offline, level 1 starts and a drag moves a fruit');
    }
  } finally {
    await startServer();
  }
  const back = await load(address);
  check(back.ready, 'the page loads again with the server back', `${back.ms} ms`);
}

// A new deployment: the page offers it at the main screen only, in the player's language, and a tap on
// the offer starts the page on the new version.
async function newVersionOffered() {
  nextVersion = siteVersion + 'n';
  const offered = async () => page.evaluate(() => !document.getElementById('update').hidden);
  if (!(await page.evaluate(() => window.platefulStarted === true))) await startOverlay();
  const updated = await page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => r.update()).then(() => 'checked', (e) => String(e)));
  let shown = false;
  for (let i = 0; i < 60 && !shown; i++) {
    await sleep(250);
    shown = await offered();
  }
  const offerText = await page.evaluate(() => document.getElementById('update').textContent);
  const pageState = await page.evaluate(() => Module.UTF8ToString(Module._plateful_web_page_state()));
  const waiting = await page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then(async (r) => [r.active && r.active.state, r.waiting && r.waiting.state, r.installing && r.installing.state,
                        ...(await caches.keys())].join()));
  check(shown && offerText === 'A new version is ready — reload', 'a new deployment is offered at the main screen',
        `${offerText}; page ${pageState}; update ${updated}; workers ${waiting}`);
  await page.screenshot({ path: path.join(out, 'web-update-offer.png') });
  // Not over a window (the level window here): only the bare main screen offers it.
  const state = await probe();
  if (state.controls.start) {
    await tap(await css(state.controls.start));
    await waitFor('level window', (s) => s.windows.StartWindow);
    await sleep(1000);
    check(!(await offered()), 'the offer hides while a window is open over the main screen');
  }
  // The version waits through a reload; the offer on the main screen takes it.
  const again = await load(address);
  await startOverlay();
  shown = false;
  for (let i = 0; i < 60 && !shown && again.ready; i++) {
    await sleep(250);
    shown = await offered();
  }
  if (shown) await page.click('#update', { timeout: 5000 });
  const reloaded = await page.waitForFunction((v) => {
    const meta = document.querySelector('meta[name="plateful-version"]');
    return meta && meta.content === v && window.platefulReadyMs !== undefined;
  }, nextVersion, { timeout: 30000 }).then(() => true, () => false);
  check(reloaded, 'taking the offer starts the page on the new version');
  nextVersion = null;
}

// Sound: the loudest sample each tap of sound_tap.js saw since the last call; checkSound waits for the
// named tap (music, effects) and the output as a whole to carry more than silence.
function takeSound() {
  return page.evaluate(() => window.platefulSound.take());
}
async function checkSound(tap, what, ms = 3000) {
  const end = Date.now() + ms;
  const loudest = { output: 0, music: 0, effects: 0, longestFrameMs: 0 };
  let seen = null;
  while (Date.now() < end && !(loudest[tap] > 0.01 && loudest.output > 0.01)) {
    await sleep(100);
    seen = await takeSound();
    for (const name of Object.keys(loudest)) loudest[name] = Math.max(loudest[name], seen[name]);
  }
  return check(loudest[tap] > 0.01 && loudest.output > 0.01, what,
               `peak ${loudest[tap].toFixed(3)} at the ${tap}, ${loudest.output.toFixed(3)} at the output; ` +
               `${seen ? seen.running : 0} of ${seen ? seen.contexts : 0} audio contexts running; ` +
               `longest frame ${loudest.longestFrameMs.toFixed(0)} ms`);
}

// The main screen with the browser set to another language, next to the desktop build's picture in
// it: texts in the scripts DejaVu lacks (Chinese, Japanese, Korean, Thai) are drawn with the stand-in
// fonts rather than shown in English. Each language starts a fresh profile, as a new player would.
async function checkLanguages(browser) {
  const pictures = fs.readdirSync(languageReferences).filter((name) => /^native-main-.+\.png$/.test(name));
  for (const name of pictures.sort()) {
    const locale = name.slice('native-main-'.length, -'.png'.length);
    const other = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1,
                                             hasTouch: true, locale });
    const tab = await other.newPage();
    const lines = [];
    tab.on('console', (message) => lines.push(message.text()));
    await tab.goto(comparedAddress);
    const ready = await tab.waitForFunction(() => window.platefulReadyMs !== undefined, null, { timeout: 30000 })
      .then(() => true, () => false);
    if (ready) {
      await tab.touchscreen.tap(270, 480);
      await tab.waitForFunction(() => window.platefulStarted === true, null, { timeout: 5000 }).catch(() => {});
      await sleep(2000);
    }
    const shot = path.join(out, `web-main-${locale}.png`);
    await tab.locator('#canvas').screenshot({ path: shot });
    const difference = comparePictures(PNG.sync.read(fs.readFileSync(shot)),
                                       PNG.sync.read(fs.readFileSync(path.join(languageReferences, name))));
    const missing = lines.filter((line) => line.includes('fonts:'));
    check(ready && difference.fraction < 0.04 && missing.length === 0,
          `the main screen in ${locale} matches the desktop picture in it`,
          `${(difference.fraction * 100).toFixed(2)}% of pixels differ${missing.length ? '; ' + missing[0] : ''}`);
    fs.writeFileSync(path.join(out, `console-${locale}.log`), lines.join('\n') + '\n');
    await other.close();
  }
}

// Starts the level the main screen offers and plays it to its end with the planner's moves
// (plateful_web_suggest; the guided first level's moves as the guide asks), each made by touch: a drag, or
// two taps. True when the victory window opens.
async function winLevel(state, byTaps) {
  await tap(await css(state.controls.start));
  state = await waitFor('level window', (s) => s.windows.StartWindow);
  await tap(await css(await steady('levelStart')));
  await waitFor('board', (s) => s.plates.length > 1 && s.plates[1][0].at && !s.windows.StartWindow, 10000);
  await sleep(2500);
  const end = Date.now() + 150000;
  let won = false;
  let moves = 0;
  while (Date.now() < end) {
    state = await probe();
    if (state.windows.VictoryWindow) {
      won = true;
      break;
    }
    if (state.windows.NewFruitWindow && state.controls.newFruitOk) {
      await tap(await css(state.controls.newFruitOk));
      await sleep(800);
      continue;
    }
    let move = null;
    const p = state.plates;
    if (state.guide) {
      if (p[0][3].fruit < 0 && p[1][0].fruit >= 0 && p[1][0].fruit === p[0][0].fruit) move = { from: [1, 0], to: [0, 3] };
      else if (p[1][0].fruit < 0 && p[3][0].fruit >= 0) move = { from: [3, 0], to: [1, 0] };
      else if (state.controls.hint) {
        await tap(await css(state.controls.hint));
        await sleep(1500);
        continue;
      }
    } else {
      move = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._plateful_web_suggest())));
    }
    if (move && p[move.from[0]] && p[move.to[0]] && p[move.from[0]][move.from[1]].at && p[move.to[0]][move.to[1]].at) {
      const from = await css(p[move.from[0]][move.from[1]].at);
      const to = await css(p[move.to[0]][move.to[1]].at);
      if (byTaps) {
        // A tap on the fruit lifts it, a tap on the other plate puts it down.
        await tap(from);
        await sleep(250);
        await tap(to);
      } else {
        await drag(from, to);
      }
      moves++;
      await sleep(500);
    } else {
      await sleep(300);
    }
  }
  return { won, moves };
}

// Wins the level the game offers, by touch: the guided first drags as the guide asks, then the drags
// the game's planner suggests (plateful_web_suggest), each made with the page's touch events.
async function playFirstLevel() {
  await checkStartOverlay('"Tap to start" goes away on a tap after the reload');
  await sleep(1500);
  let state = await probe();
  // The offline visit left level 1 in play: the start offers to continue it. Start over goes back to the
  // main screen with the level dealt afresh.
  const offer = await waitFor('continue offer', (s) => s.windows.ContinueWindow && s.controls.startOver, 5000);
  check(offer !== null, 'the level left in play is offered again after the reload');
  if (offer) {
    await tap(await css((await steady('startOver')) || offer.controls.startOver));
    await waitFor('main screen', (s) => s.windows.MainWindow && !s.windows.ContinueWindow && s.controls.start, 10000);
    await steady('start');
    await page.locator('#canvas').screenshot({ path: path.join(out, 'web-after-start-over.png') });
    state = await probe();
  }
  const level = state.level;
  const { won, moves: drags } = await winLevel(state, false);
  check(won, 'a level is won by touch', `${drags} drags`);
  if (!won) return;
  await sleep(2500);
  await page.locator('#canvas').screenshot({ path: path.join(out, 'web-victory.png') });
  state = await probe();
  if (state.controls.collect) await tap(await css(state.controls.collect));
  const back = await waitFor('main screen', (s) => s.windows.MainWindow && s.controls.start !== null, 20000);
  check(back !== null && back.level === level + 1, 'the main screen offers the next level', back ? `level ${back.level}` : '');
  const before = await page.evaluate(() => Module.platefulSyncs);
  await page.waitForFunction((n) => Module.platefulSyncs > n, before, { timeout: 5000 }).catch(() => {});
  const asked = await page.waitForFunction(() => window.platefulPersisted !== undefined, null, { timeout: 5000 })
    .then(() => true, () => false);
  const persistLine = logs.find((line) => line.startsWith('plateful: storage: persistence')) || '';
  check(asked && persistLine !== '', 'after the first win the page asks the browser to keep its saves', persistLine);
  const again = await load(address);
  check(again.ready, 'the page loads again after the win', `${again.ms} ms`);
  await startOverlay();
  await sleep(1500);
  state = await probe();
  check(state.level === level + 1, 'the win is kept across the reload', `level ${state.level}`);
  await page.locator('#canvas').screenshot({ path: path.join(out, 'web-after-win.png') });

}

// The next level by taps alone (on the page the update offer left): a tap lifts a fruit, the next tap
// puts it on its plate.
async function playByTaps() {
  if (!(await page.evaluate(() => window.platefulStarted === true))) await startOverlay();
  await sleep(1500);
  await steady('start');
  const byTaps = await winLevel(await probe(), true);
  check(byTaps.won, 'a level is won by taps alone', `${byTaps.moves} moves of two taps`);
  if (byTaps.won) {
    await sleep(1500);
    await page.locator('#canvas').screenshot({ path: path.join(out, 'web-victory-by-taps.png') });
  }
}

fs.writeFileSync(path.join(out, 'console.log'), logs.join('\n') + '\n');
await context.close();
if (languageReferences) {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args: flags });
  try {
    await checkLanguages(browser);
  } catch (error) {
    check(false, 'the language pages ran to their end', String(error && error.stack || error));
  }
  await browser.close();
}
server.close();
fs.rmSync(userData, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
