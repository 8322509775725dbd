// The page in headless Chromium, against the tiny server: it loads, the splash is drawn, a tap
// reaches the game and opens the menu, the save outlives a reload, a crowded battle's frame times
// come out of the game's own --verbose log on the console, and it reports what a phone sees: the
// bytes sent, the first frame at 915x412 and the frame work of a crowded endless wave.
//   node tools/web/page-test.mjs [BUILD_WEB] [REFERENCE_PNG]
// REFERENCE_PNG: the splash at 1280x720 drawn by the desktop build (the pixel check's yardstick).
// Without a Chromium that starts, it says so on one line and passes: the web build itself was
// still checked by compiling it.
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchOrSkip } from './cdp.mjs';
import { Console } from './page-console.mjs';
import { cellMeans, decodePng } from './png.mjs';
import { serve } from './serve.mjs';

const folder = process.argv[2] || 'build-web';
const reference = process.argv[3] || '';
const chromium = process.env.SIDESTRIKE_CHROMIUM || '/usr/bin/chromium';
const Width = 1280, Height = 720;
const PhoneWidth = 915, PhoneHeight = 412;  // a phone held sideways, in CSS pixels
// The whole first visit, as the server sends it: a guard against the page growing unnoticed. The
// aim is 0.6 MB; the closing line reports how far the page is from it.
const MaxSentBytes = 0.7 * 1048576;
const AimSentBytes = 0.6 * 1048576;
const Clock = '2026-12-24T10:00:00';

let failed = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed++;
  return ok;
}

if (!existsSync(join(folder, 'index.html'))) {
  console.log(`FAIL no page at ${folder}/index.html: build it first (tools/build-web)`);
  process.exit(1);
}

const sleep = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

async function tap(page, x, y) {
  const at = { x, y, button: 'left', clickCount: 1 };
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
  await sleep(0.05);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
}

// A finger's tap, as a touch screen sends it.
async function touch(page, x, y) {
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(0.05);
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function screenshot(page) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  return decodePng(Buffer.from(data, 'base64'));
}

// How far two pictures' 32x18 grids of mean colours are apart: the mean and the largest cell gap.
function gridGap(a, b) {
  const ca = cellMeans(a, 32, 18), cb = cellMeans(b, 32, 18);
  let sum = 0, most = 0;
  for (let i = 0; i < ca.length; ++i) {
    const d = Math.max(...[0, 1, 2].map((k) => Math.abs(ca[i][k] - cb[i][k])));
    sum += d;
    most = Math.max(most, d);
  }
  return { mean: sum / ca.length, most };
}

function distinctColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.rgba.length; i += 4 * 97) seen.add((png.rgba[i] << 16) | (png.rgba[i + 1] << 8) | png.rgba[i + 2]);
  return seen.size;
}

const pageBytes = ['index.html', 'index.js', 'index.wasm', 'index.data'].reduce(
  (sum, f) => sum + (existsSync(join(folder, f)) ? statSync(join(folder, f)).size : 0), 0);

const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
// The server hands out the page and nothing beside it, however the path climbs.
{
  const ok = await fetch(`${base}index.wasm`, { headers: { 'Accept-Encoding': 'identity' } });
  // Sent as written (fetch would tidy the dots away first).
  const raw = (path) => new Promise((ok) => {
    get({ host: '127.0.0.1', port: server.address().port, path }, (r) => {
      r.resume();
      ok(r.statusCode);
    }).on('error', () => ok(0));
  });
  const climbs = await Promise.all(['/../src/platform/backends/web/index.html', '/%2e%2e/src/platform/backends/web/index.html',
    '/..%2fsrc%2fplatform%2fbackends%2fweb%2findex.html', '/obj/CMakeCache.txt'].map(raw));
  check(ok.status === 200 && ok.headers.get('content-type') === 'application/wasm' && climbs.every((s) => s === 404),
    'the server serves the page only', `index.wasm ${ok.status}, outside paths ${climbs.join(' ')}`);
}
const profile = mkdtempSync(join(tmpdir(), 'sidestrike-chromium-'));
const browser = await launchOrSkip(chromium, profile, () => {
  server.close();
  rmSync(profile, { recursive: true, force: true });
});

try {
  const page = await browser.newPage();
  const log = new Console(page);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: Width, height: Height, deviceScaleFactor: 1, mobile: false });

  // The world-time service is answered by the test: requests that leave the local server get a
  // canned date, so the game's fetch transport is seen end to end without the internet. It lies a
  // few hours after the page's device clock: an answer more than a day ahead of it is not believed.
  const worldTime = '2026-12-24T12:34:56.000000+00:00';
  const asked = [];
  page.on((m) => {
    if (m.method !== 'Fetch.requestPaused') return;
    const { requestId, request } = m.params;
    if (request.url.startsWith(base)) {
      page.send('Fetch.continueRequest', { requestId }).catch(() => {});
      return;
    }
    asked.push(request.url);
    page.send('Fetch.fulfillRequest', {
      requestId, responseCode: 200,
      responseHeaders: [{ name: 'Content-Type', value: 'application/json' }, { name: 'Access-Control-Allow-Origin', value: '*' }],
      body: Buffer.from(JSON.stringify({ datetime: worldTime })).toString('base64'),
    }).catch(() => {});
  });
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*' }] });

  // 1. The page loads and the splash is drawn.
  const sentBefore = server.sent;
  const opened = Date.now();
  await page.send('Page.navigate', { url: `${base}?clock=${Clock}&seed=1&verbose` });
  const splash = await log.event('scene', { name: 'Splash' }, 60);
  const first = await log.line(/first frame shown after \d+ ms/, 60);
  const firstMs = first ? Number(/after (\d+) ms/.exec(first)[1]) : NaN;
  check(!!splash && !!first, 'the page loads and the game shows its first frame',
    first ? `${firstMs} ms after the page started, ${Date.now() - opened} ms after the address was opened` : log.lines.slice(-3).join(' | '));
  const { result: cover } = await page.send('Runtime.evaluate', {
    expression: `(() => { const bar = document.getElementById('progress');
      return [bar.dataset.steps || '0', bar.style.width, document.getElementById('loading').style.display].join(' '); })()`,
  });
  const [steps, width, display] = cover.value.split(' ');
  check(Number(steps) > 0 && width === '100%' && display === 'none', 'the loading bar follows the download and goes',
    `${steps} steps, last at ${width}, cover ${display || 'still shown'}`);
  const time = await log.event('time', {}, 20);
  check(!!time && time.source === 'network' && time.datetime === '2026-12-24T12:34:56',
    'the network time comes through the page\'s fetch', time ? `${time.source} ${time.datetime} from ${asked[0] || 'nowhere'}` : 'no time event');
  const sent = server.sent - sentBefore;
  await sleep(1.5);
  const shot = await screenshot(page);
  const colours = distinctColours(shot);
  check(shot.width === Width && shot.height === Height && colours > 20, 'the splash is drawn on the canvas',
    `${shot.width}x${shot.height}, ${colours} colours in a sample`);
  if (reference && existsSync(reference)) {
    const gap = gridGap(shot, decodePng(readFileSync(reference)));
    check(gap.mean < 10 && gap.most < 90, 'the splash matches the desktop build\'s',
      `mean cell gap ${gap.mean.toFixed(1)}, largest ${gap.most.toFixed(0)} of 255`);
  }

  // 2. A tap on "TAP TO PLAY" reaches the game, and the menu opens.
  let from = log.events.length;
  await tap(page, Width / 2, Math.round(Height * 0.7));
  const tapped = await log.event('tap', {}, 10, from);
  check(!!tapped, 'a tap on the canvas reaches the game', tapped ? `x ${tapped.x}, y ${tapped.y}` : 'no tap event');
  const menu = await log.event('scene', { name: 'MainMenu' }, 20, from);
  check(!!menu, 'the tap opens the main menu');
  const firstTime = await log.event('pref', { key: 'FIRSTTIME' }, 20, from);
  const at = log.events.indexOf(firstTime);
  const saved = firstTime ? await log.event('prefs_saved', {}, 20, at) : null;
  check(!!firstTime && !!saved, 'the first visit is saved', saved ? saved.path : 'no save after FIRSTTIME');
  await sleep(1);  // the save's write-back to the browser's storage runs in the background

  // 3. The save outlives a reload: a second visit is not a first one. Its tap is a finger's.
  log.clear();
  await page.send('Page.reload', { ignoreCache: true });
  const again = await log.event('scene', { name: 'Splash' }, 60);
  await log.line(/first frame shown/, 60);
  await sleep(1);
  from = log.events.length;
  await touch(page, Width / 2, Math.round(Height * 0.7));
  const touched = await log.event('tap', {}, 10, from);
  check(!!touched, 'a finger on the canvas reaches the game', touched ? `x ${touched.x}, y ${touched.y}` : 'no tap event');
  const menuAgain = await log.event('scene', { name: 'MainMenu' }, 20, from);
  await sleep(2.5);
  const firstAgain = log.events.find((e) => e.event === 'pref' && e.key === 'FIRSTTIME');
  check(!!again && !!menuAgain && !firstAgain, 'the save survives a reload',
    firstAgain ? 'FIRSTTIME was set again' : menuAgain ? 'the second visit found its save' : 'no menu after the reload');

  // 4. A crowded battle: level 39 fought by the built-in player, its frame times from the log.
  const prefs = JSON.stringify({
    int: { FIRSTTIME: 1, LevelManager_ChoiceLevel: 39, LevelManager_CurrentLevel: 39 },
    float: {}, string: { IsNew: '{"value":false}' },
  });
  await page.send('Runtime.evaluate', {
    expression: `new Promise((ok) => { Module.FS.writeFile('/save/prefs.json', ${JSON.stringify(prefs)}); Module.FS.syncfs(false, () => ok(1)); })`,
    awaitPromise: true,
  });
  log.clear();
  await page.send('Page.navigate', { url: `${base}?scene=GamePlay&autoplay&verbose&seed=7&clock=${Clock}` });
  const battle = await log.event('scene', { name: 'GamePlay' }, 60);
  const reports = [];
  if (battle) {
    for (let i = 0; i < 4; ++i) {
      const line = await log.line(/^(info: )?frame work over/, 12, log.lines.length);
      if (line) reports.push(line);
    }
  }
  if (process.env.SIDESTRIKE_PAGE_LOG) console.log(log.lines.join('\n'));
  const strikes = log.events.filter((e) => e.event === 'strike').length;
  check(reports.length > 0 && strikes > 0, 'a crowded battle is fought in the page and logs its frame times',
    reports.length ? `${reports[reports.length - 1].replace(/^info: /, '')}; ${strikes} strikes` : 'no frame log');
  const silent = log.lines.find((l) => /no audio in this browser/.test(l));
  const { result: blocks } = await page.send('Runtime.evaluate', { expression: 'Module.audioBlocks || 0' });
  check(!silent && blocks.value > 0, 'sound plays through Web Audio, fed by the game\'s mixer',
    silent || `${blocks.value} blocks of 2048 frames mixed`);
  let errors = log.lines.filter((l) => /^error: |exception: /.test(l));

  // 5. A first visit on a phone held sideways (915x412), three times: each in a tab with a
  // browser context of its own, so nothing is cached and the save is empty.
  const phoneMs = [];
  for (let i = 0; i < 3; ++i) {
    const phone = await browser.newPage(true);
    const phoneLog = new Console(phone);
    await phone.send('Runtime.enable');
    await phone.send('Emulation.setDeviceMetricsOverride', { width: PhoneWidth, height: PhoneHeight, deviceScaleFactor: 1, mobile: false });
    await phone.send('Page.navigate', { url: `${base}?clock=${Clock}&seed=1&verbose` });
    const line = await phoneLog.line(/first frame shown after \d+ ms/, 60);
    if (line && /\(915x412,/.test(line)) phoneMs.push(Number(/after (\d+) ms/.exec(line)[1]));
    errors = errors.concat(phoneLog.lines.filter((l) => /^error: |exception: /.test(l)));
    await phone.close();
  }
  check(phoneMs.length === 3, 'a first visit at 915x412 shows its first frame', phoneMs.length ? `${phoneMs.join(', ')} ms after the page started` : 'no first frame at that size');

  // 5b. A phone turned upright in the middle of a visit: the page says to turn it back in the
  // game's own look (its gold capitals, its font, a drawn phone) and the game holds; turned
  // sideways again, the cover goes and the game goes on at once.
  {
    const phone = await browser.newPage(true);
    const phoneLog = new Console(phone);
    await phone.send('Runtime.enable');
    await phone.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    const sideways = { width: PhoneWidth, height: PhoneHeight, deviceScaleFactor: 1, mobile: true,
      screenOrientation: { type: 'landscapePrimary', angle: 90 } };
    const upright = { width: PhoneHeight, height: PhoneWidth, deviceScaleFactor: 1, mobile: true,
      screenOrientation: { type: 'portraitPrimary', angle: 0 } };
    await phone.send('Emulation.setDeviceMetricsOverride', sideways);
    await phone.send('Page.navigate', { url: `${base}?clock=${Clock}&seed=1&verbose` });
    const first = await phoneLog.line(/first frame shown after \d+ ms/, 60);
    const cover = async () => JSON.parse((await phone.send('Runtime.evaluate', {
      expression: `JSON.stringify((() => { const t = document.getElementById('turn'), say = t.querySelector('.say');
        return { shown: getComputedStyle(t).display !== 'none', text: t.innerText, ink: say ? getComputedStyle(say).color : '',
          font: say ? getComputedStyle(say).fontFamily : '', picture: !!t.querySelector('svg .phone') }; })())`,
    })).result.value);
    const before = await cover();
    await phone.send('Emulation.setDeviceMetricsOverride', upright);
    const held = await phoneLog.event('page_paused', { paused: true }, 10);
    const turned = await cover();
    check(!!first && !before.shown && !!held && turned.shown && /turn your phone sideways to play/i.test(turned.text) &&
      turned.ink === 'rgb(255, 200, 61)' && /DejaVu Sans/.test(turned.font) && turned.picture,
      'a phone held upright sees the turn cover in the game\'s look, and the game holds',
      `${turned.shown ? 'cover shown' : 'no cover'}, ${held ? 'held' : 'not held'}, ink ${turned.ink}, picture ${turned.picture}`);
    const from = phoneLog.events.length;
    await phone.send('Emulation.setDeviceMetricsOverride', sideways);
    const resumed = await phoneLog.event('page_paused', { paused: false }, 10, from);
    const back = await cover();
    check(!!resumed && !back.shown, 'turned sideways again, the cover goes and the game goes on at once',
      `${back.shown ? 'cover still shown' : 'cover gone'}, ${resumed ? 'going on' : 'still held'}`);
    errors = errors.concat(phoneLog.lines.filter((l) => /^error: |exception: /.test(l)));
    await phone.close();
  }

  // 6. A crowded endless wave (wave 200, about 70 enemies) at 915x412: each frame's own work, read
  // from the page's "frame work" measures from the wave's start until the fighter falls.
  const endless = JSON.stringify({
    int: { FIRSTTIME: 1 }, float: {},
    string: { IsNew: '{"value":false}', EndlessWave: '{"value":199}', TutorialMode: '123' },
  });
  // The game still running in the page may save its own store over the one written here before the
  // page leaves (a loaded machine makes that likelier): a run that did not start at wave 200 is
  // entered again.
  let crowd = null, wave = null;
  for (let attempt = 0; attempt < 3 && !wave; ++attempt) {
    await page.send('Runtime.evaluate', {
      expression: `new Promise((ok) => { Module.FS.writeFile('/save/prefs.json', ${JSON.stringify(endless)}); Module.FS.syncfs(false, () => ok(1)); })`,
      awaitPromise: true,
    });
    log.clear();
    await page.send('Page.navigate', { url: `${base}?scene=Endless&autoplay&verbose&seed=7&clock=${Clock}` });
    crowd = await log.event('scene', { name: 'Endless' }, 60);
    await page.send('Runtime.evaluate', {
      expression: `window.frameWork = []; new PerformanceObserver((l) => { for (const e of l.getEntries()) if (e.name === 'frame work') frameWork.push(e.duration); }).observe({ entryTypes: ['measure'] }); 1`,
    });
    wave = crowd ? await log.event('wave', {}, 20) : null;
    if (wave && wave.index !== 199) wave = null;
  }
  const workFrom = (await page.send('Runtime.evaluate', { expression: 'frameWork.length' })).result.value;
  if (wave) await log.event('player_dead', {}, 12, log.events.indexOf(wave));
  const { result: works } = await page.send('Runtime.evaluate', { expression: `JSON.stringify(frameWork.slice(${workFrom}))` });
  const work = JSON.parse(works.value || '[]').sort((a, b) => a - b);
  const pct = (q) => work.length ? work[Math.min(work.length - 1, Math.ceil(q * work.length) - 1)] : NaN;
  // The game's own --verbose summary of the same frames, every 5 seconds, for comparison.
  const summary = log.lines.filter((l) => /^(info: )?frame work over/.test(l)).pop() || 'no frame work line';
  check(!!wave && work.length > 100, 'a crowded endless wave is fought in the page and its frame work measured',
    wave ? `wave 200 of ${wave.size} enemies: ${work.length} frames, median ${pct(0.5).toFixed(1)} ms, 99th percentile ` +
      `${pct(0.99).toFixed(1)} ms; the log: ${summary.replace(/^info: /, '')}` : 'no wave 200');
  errors = errors.concat(log.lines.filter((l) => /^error: |exception: /.test(l)));
  check(errors.length === 0, 'no errors on the console', errors.slice(0, 3).join(' | '));

  check(sent <= MaxSentBytes, `the page is sent in at most ${(MaxSentBytes / 1048576).toFixed(1)} MB gzipped`, `${sent} bytes`);
  const range = (v) => v.length ? `${Math.min(...v)}-${Math.max(...v)}` : 'none';
  console.log(`page: ${(pageBytes / 1048576).toFixed(2)} MB, sent as ${(sent / 1048576).toFixed(3)} MB gzipped (${sent} bytes);` +
    ` first frame ${firstMs} ms after the page started at ${Width}x${Height}, ${range(phoneMs)} ms at ${PhoneWidth}x${PhoneHeight};` +
    ` endless wave 200 frame work median ${pct(0.5).toFixed(1)} ms, 99th percentile ${pct(0.99).toFixed(1)} ms over ${work.length} frames;` +
    ` ${sent <= AimSentBytes ? 'within' : `${sent - Math.floor(AimSentBytes)} bytes over`} the aim of 0.6 MB gzipped`);
} catch (err) {
  check(false, 'the page test ran to its end', err.message);
} finally {
  await browser.close();
  server.close();
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (err) {
    console.log(`note: the browser's profile ${profile} was not removed (${err.code})`);
  }
}
process.exit(failed ? 1 : 0);
