// A tiny server for the page in build-web/: files only, read-only, on the loopback address.
//   node tools/web/serve.mjs [FOLDER] [PORT]      (PORT 0 picks a free one; the address is printed)
// SIDESTRIKE_WEB_HOST=0.0.0.0 serves every network the machine is on, so a phone on the same one
// can open the page; by default only this machine can.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// Serves `folder` on host:port; resolves to the listening server. Only the page's own kinds of
// file are served, and only from inside the folder: a path that climbs out of it is not found.
export function serve(folder, port = 8080, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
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
    let size = -1;
    try {
      const st = statSync(file);
      if (st.isFile()) size = st.size;
    } catch {}
    if (!type || size < 0 || !(file === root || file.startsWith(root + sep)) || path.includes('\0')) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, { 'Content-Type': type, 'Content-Length': size, 'Cache-Control': 'no-cache' });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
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
