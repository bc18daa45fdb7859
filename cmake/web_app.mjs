// Makes the page an installable app that works offline, after the page's build: the icons
// at 192 and 512 px drawn from the program's icon (ICON0's one image, 64 x 64 with alpha,
// each pixel made a square of 3 x 3 or 8 x 8 so it stays crisp), the web app manifest, and
// the service worker, whose cache is named after the build (a hash of every file it
// keeps), so a new build replaces the kept files. index.html gets the manifest's link, the
// theme colour and the worker's registration.
//   node cmake/web_app.mjs <build folder> <ICON0's image: icon_image.bin>
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crc32, deflateSync } from 'node:zlib';

const [folder, iconImage] = process.argv.slice(2);

// The main window's caption and the colours of the page's windows (index.html): the
// caption bar's blue and the window's face.
const kName = 'Коды протокола 2260/2262/2264/1527';
const kShortName = 'Коды протокола';
const kThemeColour = '#0a5fb4';
const kBackground = '#f0f0f0';

// The icon image: a 40-byte header, then the colour rows bottom-up in blue, green, red,
// alpha, then the mask (ignored: the alpha says it all).
function iconPixels(bytes) {
  const size = bytes.readInt32LE(4);
  if (bytes.readUInt32LE(0) !== 40 || bytes.readInt32LE(8) !== size * 2 || bytes.readUInt16LE(14) !== 32)
    throw new Error(`${iconImage}: not a 32-bit icon image`);
  const rgba = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const from = 40 + ((size - 1 - y) * size + x) * 4;
      const to = (y * size + x) * 4;
      rgba[to] = bytes[from + 2];
      rgba[to + 1] = bytes[from + 1];
      rgba[to + 2] = bytes[from];
      rgba[to + 3] = bytes[from + 3];
    }
  }
  return { size, rgba };
}

function png(icon, side) {
  const scale = side / icon.size;
  const rows = Buffer.alloc(side * (side * 4 + 1));
  for (let y = 0; y < side; ++y) {
    const row = y * (side * 4 + 1);
    for (let x = 0; x < side; ++x) {
      const from = (Math.floor(y / scale) * icon.size + Math.floor(x / scale)) * 4;
      icon.rgba.copy(rows, row + 1 + x * 4, from, from + 4);
    }
  }
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, red-green-blue-alpha, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const icon = iconPixels(readFileSync(iconImage));
for (const side of [192, 512]) writeFileSync(join(folder, `icon-${side}.png`), png(icon, side));

const manifest = {
  id: './',
  name: kName,
  short_name: kShortName,
  lang: 'ru',
  start_url: './',
  scope: './',
  display: 'standalone',
  theme_color: kThemeColour,
  background_color: kBackground,
  icons: [192, 512].map((side) => ({ src: `icon-${side}.png`, sizes: `${side}x${side}`, type: 'image/png', purpose: 'any' })),
};
writeFileSync(join(folder, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);

// The module and its loader are named by a hash of their bytes (remote-codes.wasm?v=...,
// remote-codes.js?v=...), so the worker may answer them from the kept copy without asking
// the network: a new build's files have new names, given by its index.html, which always
// comes from the network first. On a slow phone network a later visit then waits on one
// request, index.html, which is a few kB with the loader apart (the loader inside it was 19
// of its 22 kB with gzip); and Chromium keeps the compiled code of a script it takes from
// the worker's cache, which it does not for a script inside the page.
const versioned = (file) => `${file}?v=${createHash('sha256').update(readFileSync(join(folder, file))).digest('hex').slice(0, 16)}`;
const replaced = (text, from, to, where) => {
  if (!text.includes(from)) throw new Error(`${where} has no ${from}`);
  return text.replaceAll(from, to);
};
const wasmUrl = versioned('remote-codes.wasm');
const loader = join(folder, 'remote-codes.js');
writeFileSync(loader, replaced(readFileSync(loader, 'utf8'), '"remote-codes.wasm"', `"${wasmUrl}"`, loader));
const loaderUrl = versioned('remote-codes.js');
const page = join(folder, 'index.html');
let html = readFileSync(page, 'utf8');
html = replaced(html, '"remote-codes.wasm"', `"${wasmUrl}"`, page);
html = replaced(html, '<script src="remote-codes.js"></script>', `<script src="${loaderUrl}"></script>`, page);
const head = [
  // The loader's request goes out with the module's, not once the parser has come to it.
  `<link rel="preload" href="${loaderUrl}" as="script">`,
  '<link rel="manifest" href="manifest.webmanifest">',
  `<meta name="theme-color" content="${kThemeColour}">`,
  '<link rel="apple-touch-icon" href="icon-192.png">',
  // Registered once the page is in, so the worker's own fetches never compete with the start.
  '<script>if ("serviceWorker" in navigator) addEventListener("load", () => ' +
    'navigator.serviceWorker.register("sw.js").catch((e) => console.warn("remote-codes: no offline copy: " + e)));</script>',
].join('\n');
if (!html.includes('</head>')) throw new Error(`${page} has no </head>`);
html = html.replace('</head>', `${head}\n</head>`);
writeFileSync(page, html);

// Every file the page needs, kept by the worker; the build's name is their hash.
const kept = ['index.html', 'remote-codes.wasm', 'remote-codes.js', 'bitmap0.bin', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const hash = createHash('sha256');
for (const file of kept) hash.update(readFileSync(join(folder, file)));
const build = hash.digest('hex').slice(0, 16);
const worker = `// The page's service worker (made by cmake/web_app.mjs): it keeps the page's files in a
// cache named after their build, so the page opens and works with no network after one
// visit. Every request of the page's own goes to the network first, so a new build is
// what the next load shows; the kept copy answers when the network does not. The module's
// and the loader's addresses name their own bytes (?v=...), so the kept copy answers them
// first. A new build's worker takes over at once and deletes the caches of the builds
// before it.
const kCache = 'remote-codes-${build}';
const kFiles = ['./', ${kept.map((f) => `'${{ 'remote-codes.wasm': wasmUrl, 'remote-codes.js': loaderUrl }[f] ?? f}'`).join(', ')}];

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('remote-codes-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const fromNetwork = () => fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept ?? Response.error()));
  if (url.searchParams.has('v')) {
    event.respondWith(caches.match(request).then((kept) => kept ?? fromNetwork()));
  } else {
    event.respondWith(fromNetwork());
  }
});
`;
writeFileSync(join(folder, 'sw.js'), worker);
console.log(`web app: build ${build}, icons 192 and 512, manifest.webmanifest, sw.js`);
