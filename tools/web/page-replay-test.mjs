// A run played in the page plays again the same on the desktop: levels 1 and 4 fought in headless
// Chromium at 915x412 by a finger's taps at an irregular rhythm (the phone turned upright and back
// once as the level opens), each to its result; the page's recording of it is taken from the page
// (Module.lastReplay, as its "download last replay" hands it out) and played by the desktop build
// headless (--replay), and the two event logs must agree line for line.
//   node tools/web/page-replay-test.mjs [BUILD_WEB] [SIDESTRIKE_BINARY]
// Without a Chromium that starts, it says so on one line and passes, as the page test does.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchOrSkip } from './cdp.mjs';
import { Console } from './page-console.mjs';
import { serve } from './serve.mjs';

const folder = process.argv[2] || 'build-web';
const binary = process.argv[3] || 'build/sidestrike';
const chromium = process.env.SIDESTRIKE_CHROMIUM || '/usr/bin/chromium';
const PhoneWidth = 915, PhoneHeight = 412;
const Clock = '2026-12-24T10:00:00';
const PlaySeconds = 90;  // a level ends well before, won or lost

let failed = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed++;
  return ok;
}
for (const [path, what] of [[join(folder, 'index.html'), 'tools/build-web'], [binary, 'the default build']]) {
  if (!existsSync(path)) {
    console.log(`FAIL no ${path}: build it first (${what})`);
    process.exit(1);
  }
}

const sleep = (s) => new Promise((ok) => setTimeout(ok, s * 1000));
// The same generator every time, so a failing run can be looked at again with the same rhythm.
let state = 20270103;
const random = () => ((state = (state * 1103515245 + 12345) % 2147483648) / 2147483648);

// What the page logged as the game's events: the console's JSON lines, as written.
const eventLines = (lines) => lines.filter((l) => {
  if (!l.startsWith('{')) return false;
  try {
    return !!JSON.parse(l).event;
  } catch {
    return false;
  }
});

const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'sidestrike-chromium-'));
const work = mkdtempSync(join(tmpdir(), 'sidestrike-page-replay-'));
const browser = await launchOrSkip(chromium, profile, () => {
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(work, { recursive: true, force: true });
});

// One level played in a tab of its own to its result, its recording replayed and the logs compared;
// `keptFor`: then the page is visited again, which must still offer the run.
async function playLevel(number, seed, keptFor = false) {
  const started = Date.now();
  const page = await browser.newPage(true);
  const log = new Console(page);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const sideways = { width: PhoneWidth, height: PhoneHeight, deviceScaleFactor: 1, mobile: true,
    screenOrientation: { type: 'landscapePrimary', angle: 90 } };
  await page.send('Emulation.setDeviceMetricsOverride', sideways);
  // The world-time service answered by the test, as in the page test: the answer goes into the
  // recording as the page's fetch gave it to the game.
  page.on((m) => {
    if (m.method !== 'Fetch.requestPaused') return;
    const { requestId, request } = m.params;
    if (request.url.startsWith(base)) {
      page.send('Fetch.continueRequest', { requestId }).catch(() => {});
      return;
    }
    page.send('Fetch.fulfillRequest', {
      requestId, responseCode: 200,
      responseHeaders: [{ name: 'Content-Type', value: 'application/json' }, { name: 'Access-Control-Allow-Origin', value: '*' }],
      body: Buffer.from(JSON.stringify({ datetime: '2026-12-24T12:34:56.000000+00:00' })).toString('base64'),
    }).catch(() => {});
  });
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*' }] });

  // The level, the tutorial behind: the store goes in through the page's own import, which stops the
  // game and reloads into it, so nothing of the visit before writes over it.
  const prefs = JSON.stringify({
    int: { FIRSTTIME: 1, LevelManager_ChoiceLevel: number, LevelManager_CurrentLevel: number },
    float: {}, string: { IsNew: '{"value":false}', TutorialMode: '123' },
  });
  await page.send('Page.navigate', { url: `${base}?scene=GamePlay&seed=${seed}&clock=${Clock}` });
  check(!!(await log.line(/first frame shown after \d+ ms/, 60)), 'the page starts');
  await sleep(0.5);
  log.clear();
  // The log of the visit the store is imported into: from the moment its document replaces the
  // one before (whose last lines may still be on their way until then).
  page.on((m) => {
    if (m.method === 'Runtime.executionContextsCleared') log.clear();
  });
  const { result: imported } = await page.send('Runtime.evaluate', {
    expression: `Module.importSave(${JSON.stringify(prefs)})`, awaitPromise: true,
  });
  check(imported.value === '', 'the level\'s store is imported', imported.value);
  // While the level opens, the phone is turned upright for a moment: the page holds behind its
  // turn cover (a `p` entry and the page's own `page_paused`), the canvas turns (`s` entries), and
  // turned back the game goes on.
  const turned = { held: false, back: false };
  if (await log.event('scene', { name: 'GamePlay' }, 60)) {
    await sleep(0.2 + random() * 0.4);
    const from = log.events.length;
    await page.send('Emulation.setDeviceMetricsOverride', { ...sideways, width: PhoneHeight, height: PhoneWidth,
      screenOrientation: { type: 'portraitPrimary', angle: 0 } });
    turned.held = !!(await log.event('page_paused', { paused: true }, 10, from));
    await sleep(0.3 + random() * 0.4);
    await page.send('Emulation.setDeviceMetricsOverride', sideways);
    turned.back = !!(await log.event('page_paused', { paused: false }, 10, from));
  }
  check(turned.held && turned.back, 'turned upright as the level opens, the page holds, and goes on turned back',
    `${turned.held ? 'held' : 'not held'}, ${turned.back ? 'went on' : 'did not go on'}`);
  const level = await log.event('level_start', {}, 60);
  check(!!level && level.level === number, `level ${number} starts in the page`, level ? `level ${level.level}` : 'no level_start');

  // Where and when the next enemy is in reach, as a player watching would know it: each one seen
  // coming is due at its distance over its speed (less the fighter's reach), the first of a side
  // falls first.
  const began = Date.now() - (level ? level.t * 1000 : 0);  // the wall-clock time of the game's step 0
  const due = [];
  let seen = 0;
  const next = () => {
    for (; seen < log.events.length; ++seen) {
      const e = log.events[seen];
      if (e.event === 'enemy_spawn') due.push({ side: e.side, at: began + (e.t + Math.max(0, e.distance - 9.5) / e.speed) * 1000 });
      if (e.event === 'enemy_dead') {
        const k = due.findIndex((d) => d.side === e.side);
        if (k >= 0) due.splice(k, 1);
      }
    }
    return due.reduce((a, d) => (!a || d.at < a.at ? d : a), null);
  };
  let taps = 0;
  const until = Date.now() + PlaySeconds * 1000;
  const ended = () => log.events.find((e) => e.event === 'level_end');
  while (level && !ended() && Date.now() < until) {
    // At the next enemy's side as it comes in reach, give or take; before that, taps after pauses
    // no metronome would keep, on either side (they strike the air), and now and then one the
    // wrong way.
    const target = next();
    const left = target ? (target.at - Date.now()) / 1000 : 0;
    const pause = [0.23, 0.41, 0.6, 0.87, 1.3][Math.floor(random() * 5)] * (0.7 + random() * 0.6);
    const aimed = target && left < pause + 0.05;
    await sleep(aimed ? Math.max(0, left) * (0.95 + random() * 0.07) : pause);
    const side = aimed ? target.side * (random() < 0.95 ? 1 : -1) : random() < 0.5 ? 1 : -1;
    const x = side < 0 ? 40 + random() * 180 : PhoneWidth - 220 + random() * 180;
    const y = 110 + random() * 200;
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await sleep(0.01 + random() * 0.08);
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    ++taps;
  }
  const end = ended();
  const tapped = log.events.filter((e) => e.event === 'tap').length;
  check(!!end, `level ${number} is played to its result by taps`, end ? `${taps} taps sent, ${tapped} logged, ` +
    `${end.result === 'win' ? 'won' : 'lost'} at frame ${end.frame}` : `no result after ${taps} taps`);
  // The result's dialog keeps the run.
  if (end) await log.event('dialog', {}, 15, log.events.indexOf(end));
  await sleep(0.5);

  // The recording, as the page hands it out.
  const { result: got } = await page.send('Runtime.evaluate', { expression: 'Module.lastReplay()' });
  const text = got.value || '';
  const file = join(work, `level-${number}.replay`);
  writeFileSync(file, text);
  const endStep = Number((/^end (\d+)$/m.exec(text) || [])[1]);
  check(/^sidestrike-replay \d+\n/.test(text) && /^front page$/m.test(text) && endStep >= (end ? end.frame : 1),
    'the page keeps the run and hands out its recording', `${text.length} bytes, ${endStep} steps`);

  // Every line of the recorded steps has reached the test once one of a later step has.
  await log.waitFor(() => log.events.find((e) => e.frame > endStep), 10);

  // Played on the desktop: the same log, line for line, as far as the recording goes.
  const out = join(work, `level-${number}.jsonl`);
  const replayed = spawnSync(binary, ['--headless', '--replay', file, '--events', out], { encoding: 'utf8' });
  check(replayed.status === 0, 'the desktop build plays the page\'s recording', (replayed.stderr || '').trim());
  const desk = existsSync(out) ? readFileSync(out, 'utf8').split('\n').filter((l) => l) : [];
  // One line is the page's own and stands apart from the run: its first frame, a wall-clock time of
  // its start-up.
  const ours = eventLines(log.lines).filter((l) => {
    const e = JSON.parse(l);
    return e.frame <= endStep && !(e.event === 'log' && /^first frame shown after \d+ ms/.test(e.text));
  });
  let at = 0;
  while (at < ours.length && at < desk.length && ours[at] === desk[at]) ++at;
  // After its last step the desktop build shuts the game down, which the page, playing on, has not
  // done yet: the store's last save, what a count-up still owed paid at once, and `quit`. Those
  // lines, at the last step and ending in quit, are the replay's own end.
  const ending = desk.slice(at).map((l) => JSON.parse(l));
  const closing = ending.length > 0 && ending[ending.length - 1].event === 'quit' &&
    ending.every((e) => e.frame === endStep && ['pref', 'coins', 'prefs_saved', 'quit'].includes(e.event));
  const same = at === ours.length && closing && ours.length > 0;
  check(same, 'the replayed event log is the page\'s, line for line',
    same ? `${ours.length} lines, then the replay's own end (${ending.map((e) => e.event).join(', ')})`
      : `they part at line ${at + 1} of ${ours.length}/${desk.length}:\n  page     ${ours[at] ?? '(end)'}` +
        `\n  replayed ${desk[at] ?? '(end)'}`);
  if (process.env.SIDESTRIKE_PAGE_LOG) {
    writeFileSync(join(tmpdir(), `sidestrike-page-replay-${number}-page.jsonl`), ours.join('\n') + '\n');
    writeFileSync(join(tmpdir(), `sidestrike-page-replay-${number}-desk.jsonl`), desk.join('\n') + '\n');
    writeFileSync(join(tmpdir(), `sidestrike-page-replay-${number}.replay`), text);
  }
  // The page's SAVE menu hands the same run out as a file.
  const { result: menu } = await page.send('Runtime.evaluate', {
    expression: `(() => { let asked = ''; const was = Module.downloadReplay;
      Module.downloadReplay = () => { asked = Module.lastReplay(); return !!asked; };
      document.getElementById('downloadreplay').click(); Module.downloadReplay = was;
      return JSON.stringify({ same: asked === ${JSON.stringify(text)}, note: document.getElementById('savenote').textContent }); })()`,
  });
  const offered = JSON.parse(menu.value || '{}');
  check(offered.same && /sidestrike-run\.replay/.test(offered.note), 'the SAVE menu\'s "download last replay" hands out that run',
    offered.note || 'no note');
  const errors = log.lines.filter((l) => /^error: |exception: /.test(l));
  check(errors.length === 0, 'no errors on the console', errors.slice(0, 3).join(' | '));
  console.log(`page replay: level ${number}, ${taps} taps, recording ${existsSync(file) ? statSync(file).size : 0} bytes for ` +
    `${endStep} steps, ${ours.length} log lines compared, ${((Date.now() - started) / 1000).toFixed(1)} s`);
  // The run outlives the visit: kept in the browser's storage with the save, the next visit still
  // offers it.
  if (keptFor) {
    await sleep(0.5);
    await page.send('Page.navigate', { url: `${base}?clock=${Clock}&seed=${seed}` });
    await log.event('scene', { name: 'Splash' }, 60);
    const { result: again } = await page.send('Runtime.evaluate', { expression: 'Module.lastReplay()' });
    check(again.value === text, 'the next visit still offers the last run', `${(again.value || '').length} bytes`);
  }
  await page.close();
}

try {
  // Level 1, a single enemy; level 4, a fight of a few waves.
  await playLevel(1, 5);
  await playLevel(4, 11, true);
} catch (err) {
  check(false, 'the page replay test ran to its end', err.message);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (err) {
    console.log(`note: the browser's profile ${profile} was not removed (${err.code})`);
  }
}
process.exit(failed ? 1 : 0);
