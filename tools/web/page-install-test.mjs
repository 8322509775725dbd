// The page as a phone keeps it: installable, playing offline after its first visit, replaced whole
// by a new build, taking every finger as a tap while no browser gesture reaches it, and a save
// that travels from one browser to another as a file (from the page's menu and from the game's
// options page). Headless Chromium against the tiny server, over the DevTools protocol, as
// tools/web/page-test.mjs drives it; the native build (build/sidestrike) places the game's keys.
//   node tools/web/page-install-test.mjs [BUILD_WEB]
// Without a Chromium that starts, it says so on one line and passes.
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { launch, launchOrSkip } from './cdp.mjs';
import { Console } from './page-console.mjs';
import { decodePng } from './png.mjs';
import { serve } from './serve.mjs';

const folder = process.argv[2] || 'build-web';
const chromium = process.env.SIDESTRIKE_CHROMIUM || '/usr/bin/chromium';
const Clock = '2026-12-24T10:00:00';
const PhoneWidth = 915, PhoneHeight = 412;
const root = fileURLToPath(new URL('../..', import.meta.url));
const Worker = join(root, 'src/platform/backends/web/service_worker.js');
const Stamp = join(root, 'tools/web/stamp-page');

let failed = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed++;
  return ok;
}
// JSON with every object's keys in order, to compare stores whatever order they were written in.
const canonical = (v) => JSON.stringify(v, (k, x) => (x && typeof x === 'object' && !Array.isArray(x)
  ? Object.fromEntries(Object.keys(x).sort().map((key) => [key, x[key]])) : x));
const sleep = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

if (!existsSync(join(folder, 'sw.js'))) {
  console.log(`FAIL no stamped page at ${folder} (sw.js): build it first (tools/build-web)`);
  process.exit(1);
}

// The page is served from a copy, so the test can put a second build in its place.
const scratch = mkdtempSync(join(tmpdir(), 'sidestrike-install-'));
const site = join(scratch, 'site');
for (const name of readdirSync(folder)) if (name !== 'obj') cpSync(join(folder, name), join(site, name), { recursive: true });
const versionOf = (html) => /<meta name="sidestrike-build" content="([^"]*)">/.exec(html)?.[1];
const first = versionOf(readFileSync(join(site, 'index.html'), 'utf8'));

// The server, stopped and started again on the same port (the page's origin) to cut the network
// for real; every request it is asked is kept with the build it asked for.
let server, port = 0;
const asked = [];
async function startServer() {
  server = await serve(site, port);
  port = server.address().port;
  server.on('request', (req) => asked.push(req.url));
}
function stopServer() {
  server.closeAllConnections();
  return new Promise((ok) => server.close(ok));
}
await startServer();
const base = `http://127.0.0.1:${port}/`;

const js = (page, expression) =>
  page.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }).then((r) => r.result.value);

async function open(browser, { fresh = true, touch = false } = {}) {
  const page = await browser.newPage(fresh);
  const log = new Console(page);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Network.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: PhoneWidth, height: PhoneHeight, deviceScaleFactor: 2, mobile: touch });
  if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // The device's vibrations, counted (a headless browser has no motor to ask).
  await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: 'window.buzzes = []; navigator.vibrate = function (ms) { window.buzzes.push(ms); return true; };',
  });
  return { page, log };
}

async function load(page, log, query = '') {
  log.clear();
  await page.send('Page.navigate', { url: `${base}?clock=${Clock}&seed=1${query}` });
}

// Resolves once a service worker controls the page and has taken its build's copy.
const controlled = (page) => js(page, `new Promise((ok) => {
  const done = () => navigator.serviceWorker.controller && ok(true);
  navigator.serviceWorker.addEventListener('controllerchange', done);
  navigator.serviceWorker.ready.then(done);
  setTimeout(() => ok(!!navigator.serviceWorker.controller), 20000);
})`);
const cacheNames = (page) => js(page, 'caches.keys()');

const profiles = [mkdtempSync(join(tmpdir(), 'sidestrike-chromium-a-')), mkdtempSync(join(tmpdir(), 'sidestrike-chromium-b-'))];
const browser = await launchOrSkip(chromium, profiles[0], async () => {
  await stopServer();
  for (const p of [scratch, ...profiles]) rmSync(p, { recursive: true, force: true });
});
let other;

try {
  // 1. The manifest parses, its icons are the game's pictures at their sizes, and the browser
  // finds the page installable.
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  const icons = manifest.icons.map((i) => {
    const png = decodePng(readFileSync(join(site, i.src)));
    return `${i.sizes}${i.purpose === 'maskable' ? ' maskable' : ''} ${png.width}x${png.height === png.width ? png.width : png.height}`;
  });
  check(manifest.display === 'fullscreen' && manifest.orientation === 'landscape' && /^#/.test(manifest.theme_color) &&
    manifest.icons.every((i) => { const png = decodePng(readFileSync(join(site, i.src))); return i.sizes === `${png.width}x${png.height}`; }) &&
    ['192x192', '512x512'].every((s) => manifest.icons.some((i) => i.sizes === s && i.purpose === 'any')) &&
    manifest.icons.some((i) => i.purpose === 'maskable'),
  'the manifest parses: full screen, landscape, a theme colour and the icons at their sizes', icons.join(', '));

  const { page, log } = await open(browser, { fresh: false });
  await load(page, log);
  const splash = await log.event('scene', { name: 'Splash' }, 60);
  const held = splash && await controlled(page);
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  const parsed = await page.send('Page.getAppManifest');
  check(!!held && installabilityErrors.length === 0 && parsed.errors.length === 0,
    'the browser reads the manifest and finds the page installable',
    installabilityErrors.map((e) => e.errorId).join(', ') || `a worker holds the page, caches ${(await cacheNames(page)).join(' ')}`);

  // 2. The network cut (the server stopped): a reload starts the game from the page's own copy.
  await stopServer();
  await load(page, log);
  const offlineSplash = await log.event('scene', { name: 'Splash' }, 60);
  check(!!offlineSplash, 'with the server gone, a reload starts the game from its copy', offlineSplash ? '' : log.lines.slice(-3).join(' | '));

  // 3. A second build put in the first one's place: after a reload the page runs the second, and
  // no request of it is answered with a file of the first; then its copy replaces the first's.
  // The save made under the first build is the second's.
  const kept = JSON.stringify({ int: { FIRSTTIME: 1, LevelManager_ChoiceLevel: 6 }, float: {}, string: { IsNew: '{"value":false}' } });
  await js(page, `new Promise((ok) => { Module.FS.writeFile('/save/prefs.json', ${JSON.stringify(kept)}); Module.FS.syncfs(false, () => ok(1)); })`);
  const js2 = join(site, 'index.js');
  writeFileSync(js2, readFileSync(js2, 'utf8') + '\nwindow.sidestrikeSecondBuild = 1;\n');
  execFileSync('python3', [Stamp, site, Worker]);
  const second = versionOf(readFileSync(join(site, 'index.html'), 'utf8'));
  await startServer();
  asked.length = 0;
  const requests = [];
  page.on((m) => {
    if (m.method === 'Network.responseReceived') requests.push({ url: m.params.response.url, status: m.params.response.status });
  });
  log.clear();
  await page.send('Page.reload', {});
  const again = await log.event('scene', {}, 60);
  const runs = await js(page, `[document.querySelector('meta[name=sidestrike-build]').content, window.sidestrikeSecondBuild || 0]`);
  const keptLevel = await js(page, `JSON.parse(new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))).int.LevelManager_ChoiceLevel`);
  let caches = [];
  for (let i = 0; i < 40; ++i) {
    caches = await cacheNames(page);
    if (caches.length === 1 && caches[0] === `sidestrike-${second}`) break;
    await sleep(0.25);
  }
  const pageFiles = requests.filter((r) => new URL(r.url).origin === base.slice(0, -1) && /\?v=/.test(r.url));
  const serverFiles = asked.filter((u) => /[?&]v=/.test(u));
  const mixed = [...pageFiles.map((r) => r.url), ...serverFiles].filter((u) => !u.includes(`v=${second}`));
  check(!!again && runs[0] === second && runs[1] === 1 && mixed.length === 0 && pageFiles.length >= 3,
    'after a reload the page runs the second build, every file asked for under its version',
    `${first} -> ${runs[0]}${runs[1] ? ' (its script)' : ' (not its script)'}; ${pageFiles.length} page requests, ${serverFiles.length} at the server${mixed.length ? `; mixed: ${mixed.join(' ')}` : ''}`);
  const workers = await js(page, `navigator.serviceWorker.getRegistration().then((r) => r ? ['installing', 'waiting', 'active']
    .map((k) => r[k] ? k + ' ' + r[k].scriptURL + ' ' + r[k].state : k + ' none').join(', ') : 'none')`);
  const told = log.lines.filter((l) => /offline copy/.test(l)).join(' | ');
  check(caches.length === 1 && caches[0] === `sidestrike-${second}`, 'the second build\'s copy replaces the first\'s', `${caches.join(' ') || 'no cache'}; ${workers}${told ? `; ${told}` : ''}`);
  check(keptLevel === 6, 'the save outlives the new build', `level ${keptLevel}`);
  // The network cut again, the browser told it is offline too (done last in this tab: an update
  // the worker checks for while the browser plays offline waits a minute before it fails): the
  // second build starts from its copy and plays level 1.
  await stopServer();
  await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await load(page, log, '&scene=GamePlay&autoplay');
  const offlineBattle = await log.event('scene', { name: 'GamePlay' }, 60);
  const offlineEnd = offlineBattle ? await log.event('level_end', {}, 60) : null;
  const runsOffline = await js(page, 'window.sidestrikeSecondBuild || 0');
  const buzzes = await js(page, 'window.buzzes');
  check(!!offlineEnd && runsOffline === 1, 'offline, a reload starts the second build from its copy and plays level 1',
    offlineEnd ? `level 1: ${offlineEnd.result}, ${log.events.filter((e) => e.event === 'strike').length} strikes` : log.lines.slice(-3).join(' | '));
  check(buzzes.length > 0 && buzzes[0] === 15, 'the fight vibrates the device on its hits', `pulses ${buzzes.join(' ')}`);
  await startServer();
  await page.close();

  // 4. Fingers at a phone's size, touch emulated: two fingers on both halves in one frame and
  // rapid taps are taps on their sides in their frames; a pinch, a long press and a scroll change
  // nothing on the page.
  const phone = await open(browser, { touch: true });
  await load(phone.page, phone.log, '&scene=GamePlay');
  await phone.log.event('scene', { name: 'GamePlay' }, 60);
  await sleep(1);
  await js(phone.page, `(() => {
    window.fullscreenAsked = 0;
    document.documentElement.requestFullscreen = () => { window.fullscreenAsked++; return Promise.reject(new Error('headless')); };
    window.menus = [];
    window.addEventListener('contextmenu', (e) => window.menus.push(e.defaultPrevented));
    window.pageMark = 1;
    return 1;
  })()`);
  const touchAt = (type, points) => phone.page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  let from = phone.log.events.length;
  await touchAt('touchStart', [{ x: 150, y: 250, id: 1 }, { x: PhoneWidth - 150, y: 250, id: 2 }]);
  await sleep(0.05);
  await touchAt('touchEnd', []);
  await phone.log.waitFor((at) => phone.log.events.slice(at).filter((e) => e.event === 'tap').length >= 2 && 1, 5, from);
  const both = phone.log.events.slice(from).filter((e) => e.event === 'tap');
  check(both.length === 2 && both[0].frame === both[1].frame && both.map((e) => e.side).sort().join() === '-1,1',
    'two fingers on both halves in one frame are two taps, one a side', both.map((e) => `side ${e.side} frame ${e.frame}`).join(', '));
  from = phone.log.events.length;
  const rapid = [-1, 1, 1, -1, 1, -1, -1, 1];
  for (const side of rapid) {
    const x = side < 0 ? 120 : PhoneWidth - 120;
    await touchAt('touchStart', [{ x, y: 300, id: 10 }]);
    await touchAt('touchEnd', []);
    await sleep(0.03);
  }
  await phone.log.waitFor((at) => phone.log.events.slice(at).filter((e) => e.event === 'tap').length >= rapid.length && 1, 5, from);
  const taps = phone.log.events.slice(from).filter((e) => e.event === 'tap');
  const inOrder = taps.every((e, i) => i === 0 || e.frame >= taps[i - 1].frame);
  check(taps.length === rapid.length && taps.every((e, i) => e.side === rapid[i]) && inOrder,
    'rapid taps each reach the game on their side, in order', `${taps.map((e) => `${e.side > 0 ? 'R' : 'L'}@${e.frame}`).join(' ')}`);
  const fullscreen = await js(phone.page, 'window.fullscreenAsked');
  check(fullscreen === 1, 'the first tap asks for full screen, and only the first', `${fullscreen} asks`);

  const state = () => js(phone.page, `JSON.stringify([visualViewport.scale, scrollX, scrollY, String(getSelection()),
    window.pageMark, window.menus.every((p) => p)])`);
  const before = await state();
  await phone.page.send('Input.synthesizePinchGesture', { x: PhoneWidth / 2, y: PhoneHeight / 2, scaleFactor: 2.5, gestureSourceType: 'touch' });
  await touchAt('touchStart', [{ x: 300, y: 200, id: 20 }]);
  await sleep(1.2);
  await touchAt('touchEnd', []);
  await phone.page.send('Input.synthesizeScrollGesture', { x: 400, y: 100, yDistance: 300, gestureSourceType: 'touch', speed: 1200 });
  await phone.page.send('Input.synthesizeScrollGesture', { x: 400, y: 300, xDistance: -200, yDistance: -250, gestureSourceType: 'touch', speed: 1200 });
  await sleep(0.5);
  const after = await state();
  const reloaded = phone.log.events.some((e) => e.event === 'scene' && e.name === 'Splash');
  check(after === before && !reloaded, 'a pinch, a long press, a pull down and a scroll change nothing on the page',
    `zoom, scroll, selection, page, menus held back: ${after}`);
  await phone.page.close();

  // 5. A save exported in one browser and imported in another (a profile of its own) is the same
  // store there; a damaged file is refused with the game's words and nothing is lost.
  const downloads = join(scratch, 'downloads');
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  const a = await open(browser, { fresh: false });
  const store = JSON.stringify({
    int: { FIRSTTIME: 1, LevelManager_ChoiceLevel: 17, LevelManager_CurrentLevel: 17, Haptics: 0 },
    float: { LockEndlessMode: 0.5 }, string: { IsNew: '{"value":false}', COIN_KEY: '{"value":4321}', TutorialMode: '123' },
  });
  await load(a.page, a.log);
  await a.log.event('scene', { name: 'Splash' }, 60);
  // The game still running may save its own store over the written one as the page leaves: the
  // store is written again until the next visit starts from it.
  for (let attempt = 0; attempt < 3; ++attempt) {
    await js(a.page, `new Promise((ok) => { Module.FS.writeFile('/save/prefs.json', ${JSON.stringify(store)}); Module.FS.syncfs(false, () => ok(1)); })`);
    await load(a.page, a.log, '&scene=MainMenu');
    await a.log.event('scene', { name: 'MainMenu' }, 60);
    const level = await js(a.page, `JSON.parse(new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))).int.LevelManager_ChoiceLevel`);
    if (level === 17) break;
  }
  await sleep(1);
  const press = async (p, id) => {
    const box = await js(p, `(() => { const r = document.getElementById('${id}').getBoundingClientRect();
      return r.width > 0 ? [r.left + r.width / 2, r.top + r.height / 2] : null; })()`);
    if (!box) return false;
    for (const type of ['mousePressed', 'mouseReleased'])
      await p.send('Input.dispatchMouseEvent', { type, x: box[0], y: box[1], button: 'left', clickCount: 1 });
    return true;
  };
  const done = new Promise((ok) => browser.on((m) => m.method === 'Browser.downloadProgress' && m.params.state === 'completed' && ok(m.params)));
  const exported = await press(a.page, 'savebutton') && await press(a.page, 'exportsave') &&
    await Promise.race([done.then(() => true), sleep(10).then(() => false)]);
  const file = join(downloads, 'sidestrike-save.json');
  const exportedText = exported && existsSync(file) ? readFileSync(file, 'utf8') : '{}';
  const storeA = JSON.parse(await js(a.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`));
  check(exported && canonical(JSON.parse(exportedText)) === canonical(storeA) && JSON.parse(exportedText).int.LevelManager_ChoiceLevel === 17,
    'the save menu on the main menu exports the store as a file', exported ? `${exportedText.length} bytes, the store in the browser's storage` : 'no download');

  other = await launch(chromium, profiles[1]);
  const b = await open(other, { fresh: false });
  await load(b.page, b.log, '&scene=MainMenu');
  await b.log.event('scene', { name: 'MainMenu' }, 60);
  await sleep(1);
  const pick = async (path) => {
    await press(b.page, 'savebutton');
    const { result } = await b.page.send('Runtime.evaluate', { expression: `document.getElementById('savefile')` });
    await b.page.send('DOM.setFileInputFiles', { files: [path], objectId: result.objectId });
  };
  b.log.clear();
  await pick(file);
  const reloadedB = await b.log.event('scene', {}, 30);
  const storeB = reloadedB ? JSON.parse(await js(b.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`)) : {};
  check(canonical(storeB) === canonical(storeA), 'imported in another browser\'s profile, it is the same store there',
    reloadedB ? `level ${storeB.int?.LevelManager_ChoiceLevel}, coins ${storeB.string?.COIN_KEY}` : 'the page did not start from it');

  await load(b.page, b.log, '&scene=MainMenu');
  await b.log.event('scene', { name: 'MainMenu' }, 60);
  await sleep(1);
  const damaged = join(scratch, 'damaged.json');
  writeFileSync(damaged, exportedText.slice(0, Math.floor(exportedText.length / 2)));
  const storeBefore = await js(b.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`);
  b.log.clear();
  await pick(damaged);
  await sleep(1.5);
  const note = await js(b.page, `[document.getElementById('savenote').textContent, document.getElementById('savenote').className]`);
  const storeAfter = await js(b.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`);
  const stillRunning = !b.log.events.some((e) => e.event === 'scene');
  await load(b.page, b.log, '&scene=MainMenu');
  await b.log.event('scene', { name: 'MainMenu' }, 60);
  const storeReloaded = JSON.parse(await js(b.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`));
  check(note[1] === 'refused' && /not a Sidestrike save: it does not parse/.test(note[0]) && stillRunning &&
    storeAfter === storeBefore && storeReloaded.int.LevelManager_ChoiceLevel === 17,
  'a damaged save is refused with a clear message and nothing is lost', note[0]);

  // 6. The options page's own EXPORT SAVE key hands out the same file as the page's menu. Where the
  // keys are is asked of the native build at the canvas's size: the same layout code places them.
  // The export key sits beside the way back, a row's pitch measured from two rows' keys.
  const canvas = await js(a.page, `(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return [c.width, c.height, r.left, r.top, r.width / c.width]; })()`);
  const at = {};
  const probe = join(scratch, 'probe');
  mkdirSync(probe, { recursive: true });
  writeFileSync(join(probe, 'prefs.json'), JSON.stringify(storeA));
  writeFileSync(join(probe, 'keys.txt'), ['wait 1.5', 'click settingButton', 'wait 0.8', 'click optionsButton', 'wait 0.3',
    'click reducedMotionButton', 'click textSizeButton', 'click optionsBackButton', ''].join('\n'));
  try {
    const lines = execFileSync(join(root, 'build/sidestrike'), ['--headless', '--screen', `${canvas[0]}x${canvas[1]}`,
      '--clock', Clock, '--seed', '1', '--scene', 'MainMenu', '--prefs', join(probe, 'prefs.json'),
      '--script', join(probe, 'keys.txt'), '--events', '-'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    let clicked = '';
    for (const line of lines.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l))) {
      if (line.event === 'click') clicked = line.name;
      else if (line.event === 'tap' && clicked) [at[clicked], clicked] = [[line.x, line.y], ''];
    }
  } catch (err) {
    console.log(`note: the native build could not place the options page's keys: ${err.message.split('\n')[0]}`);
  }
  const placed = ['settingButton', 'optionsButton', 'reducedMotionButton', 'textSizeButton', 'optionsBackButton'].every((k) => at[k]);
  const RowPitch = 112, SaveKeyOffset = 330;  // canvas units of the options page (options_page_builder.cpp)
  const unit = placed ? (at.textSizeButton[1] - at.reducedMotionButton[1]) / RowPitch : 0;
  const click = async (p, [x, y]) => {
    const cx = canvas[2] + x * canvas[4], cy = canvas[3] + y * canvas[4];
    for (const type of ['mousePressed', 'mouseReleased']) {
      await p.send('Input.dispatchMouseEvent', { type, x: cx, y: cy, button: 'left', clickCount: 1 });
      await sleep(0.05);
    }
  };
  rmSync(file, { force: true });
  await press(a.page, 'saveclose');  // the page's own save menu, still open over the canvas
  a.log.clear();
  let keyExported = false, toast = null;
  if (placed) {
    await click(a.page, at.settingButton);
    await sleep(0.8);
    await click(a.page, at.optionsButton);
    const opened = await a.log.event('options_page', { open: true }, 10);
    const exportKey = [at.optionsBackButton[0] - SaveKeyOffset * unit, at.optionsBackButton[1]];
    const downloaded = new Promise((ok) => browser.on((m) => m.method === 'Browser.downloadProgress' && m.params.state === 'completed' && ok(m.params)));
    if (opened) await click(a.page, exportKey);
    keyExported = !!opened && await Promise.race([downloaded.then(() => true), sleep(10).then(() => false)]);
    toast = await a.log.event('toast', {}, 5);
  }
  const keyText = keyExported && existsSync(file) ? readFileSync(file, 'utf8') : '{}';
  const storeNow = JSON.parse(await js(a.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`));
  check(keyExported && canonical(JSON.parse(keyText)) === canonical(storeNow) && JSON.parse(keyText).int.LevelManager_ChoiceLevel === 17 &&
    /^Save exported to sidestrike-save\.json/.test(toast?.text || ''),
  'the options page\'s EXPORT SAVE key downloads the store and the game says where it went',
  !placed ? 'the keys could not be placed' : keyExported ? `${keyText.length} bytes; "${toast?.text}"` : 'no download');

  // 7. Its IMPORT SAVE key opens the page's picker for the game; a damaged file is refused in the
  // game's own toast, the game plays on and the store is kept.
  let refusedInGame = null, pickedOnKey = false;
  const storeBeforeKey = await js(b.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`);
  if (placed) {
    b.log.clear();
    await click(b.page, at.settingButton);
    await sleep(0.8);
    await click(b.page, at.optionsButton);
    if (await b.log.event('options_page', { open: true }, 10)) {
      await click(b.page, [at.optionsBackButton[0] + SaveKeyOffset * unit, at.optionsBackButton[1]]);
      pickedOnKey = !!await b.log.event('save_import', { result: 'picking' }, 5);
      const { result } = await b.page.send('Runtime.evaluate', { expression: `document.getElementById('gamesavefile')` });
      if (pickedOnKey && result.objectId) {
        await b.page.send('DOM.setFileInputFiles', { files: [damaged], objectId: result.objectId });
        refusedInGame = await b.log.event('toast', {}, 10);
      }
    }
  }
  await sleep(0.5);
  const storeAfterKey = await js(b.page, `new TextDecoder().decode(Module.FS.readFile('/save/prefs.json'))`);
  check(pickedOnKey && /^That file is not a Sidestrike save: it does not parse\. Your progress is kept as it was\.$/.test(refusedInGame?.text || '') &&
    !b.log.events.some((e) => e.event === 'scene') && storeAfterKey === storeBeforeKey,
  'the options page\'s IMPORT SAVE key refuses a damaged file in the game\'s words and keeps the store',
  !placed ? 'the keys could not be placed' : pickedOnKey ? refusedInGame?.text || 'no toast' : 'the key asked for no file');
  const errors = [...a.log.lines, ...b.log.lines].filter((l) => /^error: |exception: /.test(l));
  check(errors.length === 0, 'no errors on the console', errors.slice(0, 3).join(' | '));
} catch (err) {
  check(false, 'the install test ran to its end', err.stack || err.message);
} finally {
  await browser.close();
  if (other) await other.close();
  await stopServer().catch(() => {});
  for (const p of [scratch, ...profiles]) {
    try {
      rmSync(p, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (err) {
      console.log(`note: ${p} was not removed (${err.code})`);
    }
  }
}
process.exit(failed ? 1 : 0);
