// Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe): messages are
// JSON, each ended by a NUL byte, written to the browser's fd 3 and read from its fd 4. No
// WebSocket and no package are needed.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';

export class Browser {
  constructor(child) {
    this.child = child;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.exited = null;
    this.stderr = '';
    let pending = '';
    child.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        this.dispatch(message);
      }
    });
    child.stderr.on('data', (d) => {
      this.stderr = (this.stderr + d.toString()).slice(-4000);
    });
    child.on('exit', (code, signal) => {
      this.exited = signal || code;
      for (const { fail } of this.waiting.values()) fail(new Error(`the browser ended (${this.exited})`));
      this.waiting.clear();
    });
  }

  dispatch(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { ok, fail, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) fail(new Error(`${method}: ${message.error.message}`));
      else ok(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited !== null) return Promise.reject(new Error(`the browser ended (${this.exited})`));
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((ok, fail) => this.waiting.set(id, { ok, fail, method }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // A new tab, attached: its commands go through `page.send`, its events to `page.on`. With
  // `fresh`, the tab has a browser context of its own, as a first visit has: no cache, no storage
  // (`page.close()` ends both).
  async newPage(fresh = false) {
    const context = fresh ? (await this.send('Target.createBrowserContext', {})).browserContextId : undefined;
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', ...(context ? { browserContextId: context } : {}) });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const browser = this;
    return {
      send: (method, params) => browser.send(method, params, sessionId),
      on: (listener) => browser.on((m) => {
        if (m.sessionId === sessionId) listener(m);
      }),
      close: async () => {
        await browser.send('Target.closeTarget', { targetId });
        if (context) await browser.send('Target.disposeBrowserContext', { browserContextId: context });
      },
    };
  }

  // Ends the browser and its helper processes (renderer, GPU, crash reporter), which write into
  // the profile folder too; resolves once the browser has exited.
  close() {
    if (this.exited !== null) return Promise.resolve();
    const ended = new Promise((ok) => this.child.once('exit', ok));
    try {
      process.kill(-this.child.pid, 'SIGKILL');  // the whole group: it was started as its leader
    } catch {
      this.child.kill('SIGKILL');
    }
    return ended;
  }
}

// Starts headless Chromium for a page check, or ends the check as skipped (exit code 0) where
// Chromium cannot start here, after `cleanUp` has put away what the check had made.
export async function launchOrSkip(executable, profile, cleanUp) {
  try {
    if (!existsSync(executable)) throw new Error(`no Chromium at ${executable}`);
    return await launch(executable, profile);
  } catch (err) {
    console.log(`skipped: headless Chromium cannot start here: ${err.message}`);
    await cleanUp();
    process.exit(0);
  }
}

// Starts headless Chromium; rejects with its own words when it cannot start.
export function launch(executable, profile, extraArgs = []) {
  const args = [
    '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-gpu', '--disable-extensions',
    '--disable-background-networking', '--disable-sync', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', '--window-size=1280,720',
    '--disable-dev-shm-usage',  // containers often give /dev/shm only a few megabytes
    ...extraArgs,
  ];
  // Chromium refuses its sandbox to root, as CI machines often run.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return new Promise((ok, fail) => {
    let child;
    try {
      child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    } catch (err) {
      fail(err);
      return;
    }
    const browser = new Browser(child);
    child.once('error', fail);
    browser.send('Browser.getVersion').then(() => ok(browser), (err) => {
      const said = browser.stderr.trim().split('\n').slice(-3).join(' | ');
      fail(new Error(said || err.message));
    });
  });
}
