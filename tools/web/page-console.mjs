// The page's console: event lines (JSON with "event") and the game's log lines.
export class Console {
  constructor(page) {
    this.events = [];
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on((m) => {
      if (m.method === 'Runtime.consoleAPICalled') {
        const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.add(text);
      } else if (m.method === 'Runtime.exceptionThrown') {
        const d = m.params.exceptionDetails;
        this.errors.push(d.exception?.description || d.text);
        this.add(`exception: ${d.exception?.description || d.text}`);
      }
    });
  }
  add(text) {
    this.lines.push(text);
    if (text.startsWith('{')) {
      try {
        const e = JSON.parse(text);
        if (e.event) this.events.push(e);
      } catch {}
    }
    this.waiters = this.waiters.filter((w) => !w());
  }
  clear() {
    this.events = [];
    this.lines = [];
  }
  // Resolves with the first match (from `from` on), or null after `seconds`.
  waitFor(match, seconds, from = 0) {
    return new Promise((ok) => {
      const test = () => {
        const found = match(from);
        if (found) ok(found);
        return !!found;
      };
      if (test()) return;
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== test);
        ok(null);
      }, seconds * 1000);
      this.waiters.push(() => {
        if (!test()) return false;
        clearTimeout(timer);
        return true;
      });
    });
  }
  event(name, fields = {}, seconds = 20, from = 0) {
    return this.waitFor(
      (at) => this.events.slice(at).find((e) => e.event === name && Object.entries(fields).every(([k, v]) => e[k] === v)),
      seconds, from);
  }
  line(pattern, seconds = 20, from = 0) {
    return this.waitFor((at) => this.lines.slice(at).find((l) => pattern.test(l)), seconds, from);
  }
}

