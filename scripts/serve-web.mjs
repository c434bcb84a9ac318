// A static file server for the built page, on loopback only: `node scripts/serve-web.mjs DIR
// [PORT]` prints the address it listens on. The browser tests start it in-process (serve()).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Resolves a request path inside root, or null for anything that would leave it.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    if (process.env.VELMORA_SERVE_LOG) console.log('serve:', request.method, request.url);
    const file = fileFor(root, request.url);
    if (!file || request.method !== 'GET') {
      response.writeHead(file ? 405 : 403).end();
      return;
    }
    try {
      const body = await readFile(file);
      // No HTTP caching: the service worker alone decides what is kept.
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(port, '127.0.0.1', () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      done({
        address,
        close: () => new Promise((closed) => {
          server.closeAllConnections();
          server.close(closed);
        }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node scripts/serve-web.mjs DIR [PORT]');
    process.exit(2);
  }
  const { address } = await serve(dir, Number(port || 8080));
  console.log(`Velmora is served at ${address} (Ctrl-C stops it)`);
}
