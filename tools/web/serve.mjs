// A tiny server for the page in build-web/: files only, read-only, on the loopback address.
//   node tools/web/serve.mjs [FOLDER] [PORT]      (PORT 0 picks a free one; the address is printed)
// SIDESTRIKE_WEB_HOST=0.0.0.0 serves every network the machine is on, so a phone on the same one
// can open the page; by default only this machine can.
import { createServer } from 'node:http';
import { closeSync, constants, createReadStream, existsSync, fstatSync, openSync, readFileSync, realpathSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

// The big files go out gzipped to a browser that takes it (a quarter of their size), packed once
// per version of the file, so at gzip's best level: it costs the first request alone.
const Packable = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);

// The build the folder holds, as stamped into its index.html (tools/web/stamp-page); null for a
// page that was never stamped. Read again whenever the page changes.
const Mark = /<meta name="sidestrike-build" content="([^"]*)">/;
function stampedVersion(root, seen) {
  try {
    const file = join(root, 'index.html');
    const { mtimeMs } = statSync(file);
    if (seen.mtimeMs !== mtimeMs) Object.assign(seen, { mtimeMs, version: Mark.exec(readFileSync(file, 'utf8'))?.[1] ?? null });
  } catch {
    seen.version = null;
  }
  return seen.version;
}

// The open file that `file` names, when it is a regular file inside `root` (both with every link
// resolved); null for anything else. A link that leads out of the folder (to the source tree, to
// /etc) is not found, however the path reads, and neither is a folder, a pipe or a device. The file
// is opened once and read through that descriptor, so a link put in its place after the check is
// never followed.
function openInside(root, file) {
  let real;
  try {
    real = realpathSync(file);
  } catch {
    return null;
  }
  if (!real.startsWith(root + sep)) return null;
  let fd;
  try {
    fd = openSync(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
  } catch {
    return null;
  }
  const st = fstatSync(fd);
  if (!st.isFile()) {
    closeSync(fd);
    return null;
  }
  return { fd, size: st.size, mtimeMs: st.mtimeMs };
}

// Serves `folder` on host:port; resolves to the listening server, whose `sent` counts the bytes of
// the files it has sent. Only the page's own kinds of file are served, and only regular files
// inside the folder: a path that climbs out of it, or a link that leads out, is not found.
export function serve(folder, port = 8080, host = '127.0.0.1') {
  const root = realpathSync(resolve(folder));
  const packed = new Map();  // file -> { mtimeMs, bytes }
  const stamp = {};
  const server = createServer((req, res) => {
    let path, asked;
    try {
      const url = new URL(req.url, 'http://localhost');
      path = decodeURIComponent(url.pathname);
      asked = url.searchParams.get('v');
    } catch {
      res.writeHead(400).end('bad address\n');
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    const type = Types[extname(file)];
    const opened = type && !path.includes('\0') && file.startsWith(root + sep) ? openInside(root, file) : null;
    if (!opened) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const { fd, size, mtimeMs } = opened;
    // A file asked for under a build's version is that build's file for ever: the current build's
    // may be kept without asking again; another build's is gone, and never answered with this
    // one's (a page would run a mix of two builds). Anything else (the page, the service worker,
    // the manifest) is checked with the server each time, cheaply: an unchanged file is a 304.
    const version = asked === null ? null : stampedVersion(root, stamp);
    if (asked !== null && asked !== version) {
      closeSync(fd);
      res.writeHead(404, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' }).end(`not a file of this build (${version})\n`);
      return;
    }
    const gzip = Packable.has(extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const etag = `"${size}-${Math.floor(mtimeMs)}${gzip ? '-gz' : ''}"`;
    const head = {
      'Content-Type': type, Vary: 'Accept-Encoding', ETag: etag,
      'Cache-Control': asked !== null ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (req.headers['if-none-match'] === etag) {
      closeSync(fd);
      res.writeHead(304, head).end();
      return;
    }
    if (gzip) {
      let p = packed.get(file);
      if (!p || p.mtimeMs !== mtimeMs) packed.set(file, (p = { mtimeMs, bytes: gzipSync(readFileSync(fd), { level: 9 }) }));
      closeSync(fd);
      res.writeHead(200, { ...head, 'Content-Encoding': 'gzip', 'Content-Length': p.bytes.length });
      if (req.method !== 'HEAD') server.sent += p.bytes.length;
      res.end(req.method === 'HEAD' ? undefined : p.bytes);
      return;
    }
    res.writeHead(200, { ...head, 'Content-Length': size });
    if (req.method === 'HEAD') {
      closeSync(fd);
      res.end();
      return;
    }
    server.sent += size;
    createReadStream(null, { fd }).pipe(res);
  });
  server.sent = 0;
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  if (!existsSync(folder)) {
    console.error(`serve: no folder ${folder} (tools/build-web builds the page there)`);
    process.exit(1);
  }
  const host = process.env.SIDESTRIKE_WEB_HOST || '127.0.0.1';
  serve(folder, port, host).then(
    (server) => {
      const shown = host === '0.0.0.0' ? 'this machine\'s address' : host;
      console.log(`Sidestrike is served at http://${shown}:${server.address().port}/ (Ctrl+C stops it)`);
    },
    (err) => {
      console.error(`serve: cannot listen on port ${port}: ${err.message}`);
      process.exit(1);
    },
  );
}
