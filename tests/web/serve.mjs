// A static file server on 127.0.0.1 for the page's tests and benchmarks: the built folder
// as any static web server would serve it, gzip when the browser asks for it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Resolves to { url, close, transferred, reset, switchTo } once listening on a free port.
// `transferred` counts the body bytes sent since the last reset(); switchTo(folder) serves
// another folder from then on (a new build put in place of the old).
export async function serve(folder) {
  const cache = new Map();
  const stats = { bytes: 0 };
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!cache.has(file)) {
        const body = await readFile(file);
        cache.set(file, { body, gzipped: gzipSync(body, { level: 9 }) });
      }
      const { body, gzipped } = cache.get(file);
      const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      const sent = gzip ? gzipped : body;
      const headers = { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' };
      if (gzip) headers['Content-Encoding'] = 'gzip';
      response.writeHead(200, headers);
      response.end(sent);
      stats.bytes += sent.length;
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    transferred: () => stats.bytes,
    reset: () => { stats.bytes = 0; },
    switchTo: (other) => { folder = other; cache.clear(); },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
