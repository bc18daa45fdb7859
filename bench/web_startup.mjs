// The page's start-up against a plain page, in Debian's headless chromium from the same
// server on 127.0.0.1, alternating, medians. The plain page is the real page's settled
// DOM saved as static HTML (the same controls, texts and styles; no program), whose one
// tick of a 10 ms timer puts the start-up code in, as the real start-up timer does.
// The time is read in the page itself: from navigation start to the first animation frame
// whose HEX shows 555500. The time at which the DevTools protocol first sees it (the
// reading of the older figures in bench/README.md) is printed beside it.
// Also the peak JS heap and WebAssembly memory, and the page's weight with and without gzip.
// Then a phone's row: a fresh tab at 412 x 915, scale 3, touch, the CPU throttled 4x and
// the network slowed (Chromium's "Slow 4G" preset) for the tab and for the page's service
// worker, the two pages alternating again, each visited once before (a return to the
// installed page), and whether the diagram had come in before the code was on screen (it
// should not have).
// With RC_WEB_PAGE_BEFORE naming another build's folder, that page joins the rounds too, so
// two builds are compared within one run (a shared machine's speed drifts between runs).
// Last, the phone's first visit: each page in a fresh profile, so nothing is kept.
//   RC_WEB_PAGE=build-web RC_WEB_MODULES=.../node_modules node bench/web_startup.mjs [rounds] [phone rounds] [first visits]
import { createRequire } from 'node:module';
import { mkdir, mkdtemp, readFile, writeFile, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../tests/web/serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');
const built = resolve(process.env.RC_WEB_PAGE ?? 'build-web');
const rounds = Number(process.argv[2] ?? 15);
const files = ['index.html', 'remote-codes.js', 'remote-codes.wasm', 'bitmap0.bin', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js'];
// The phone's rounds: fewer, each one several times slower.
const phoneRounds = Number(process.argv[3] ?? 7);
const firstRounds = Number(process.argv[4] ?? 5);
const before = process.env.RC_WEB_PAGE_BEFORE ? resolve(process.env.RC_WEB_PAGE_BEFORE) : null;
const kSlow4G = puppeteer.PredefinedNetworkConditions['Slow 4G'];

// Copies the page's files that `from` has (an older build may carry its diagram inside).
async function copyPage(from, to) {
  await mkdir(to, { recursive: true });
  for (const f of files) await copyFile(join(from, f), join(to, f)).catch(() => {});
}
const folder = await mkdtemp(join(tmpdir(), 'rc-web-bench-'));
await copyPage(built, folder);
if (before) await copyPage(before, join(folder, 'before'));
const server = await serve(folder);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

// A tab whose pages are watched from their first script on: each animation frame looks at
// HEX, and the first one that shows 555500 keeps its time. Asked over the DevTools protocol,
// the answer comes only after DOMContentLoaded and a round trip, which draws the two pages'
// ratio toward 1 (bench/README.md).
async function watchedPage(phone = false, context = browser.defaultBrowserContext()) {
  const page = await context.newPage();
  if (phone) {
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.emulateCPUThrottling(4);
    await page.emulateNetworkConditions(kSlow4G);
  } else {
    await page.setViewport({ width: 1024, height: 768 });
  }
  await page.evaluateOnNewDocument(() => {
    const look = () => {
      if ([...document.querySelectorAll('input')].some((e) => e.value === '555500')) {
        window.rcSettled = performance.now();
      } else {
        requestAnimationFrame(look);
      }
    };
    requestAnimationFrame(look);
  });
  return page;
}

// Milliseconds from navigation start to the first animation frame with HEX at 555500:
// { page } as the page saw it, { protocol } when the DevTools protocol first saw it.
async function settle(page, path) {
  await page.goto(server.url + path, { waitUntil: 'domcontentloaded' });
  const seen = await page.waitForFunction(() => {
    const hex = [...document.querySelectorAll('input')].find((e) => e.value === '555500');
    return hex ? performance.now() : false;
  }, { polling: 'raf', timeout: 60000 });
  const settled = await page.waitForFunction(() => window.rcSettled, { timeout: 60000 });
  return { page: await settled.jsonValue(), protocol: await seen.jsonValue() };
}

const shuffle = (xs) => {
  for (let i = xs.length - 1; i > 0; --i) {
    const j = Math.floor(Math.random() * (i + 1));
    [xs[i], xs[j]] = [xs[j], xs[i]];
  }
  return xs;
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

try {
  const page = await watchedPage();
  await settle(page, 'index.html');
  const snapshot = await page.evaluate(() => {
    const html = document.documentElement.cloneNode(true);
    // No program, and no preloading of its module either.
    html.querySelectorAll('script, link[rel=preload]').forEach((s) => s.remove());
    return '<!DOCTYPE html>\n' + html.outerHTML;
  });
  const tick = `<script>
const timer = setInterval(() => {
  clearInterval(timer);
  const boxes = document.querySelectorAll('select');
  for (let i = 0; i < 8; ++i) boxes[i].selectedIndex = 1;
  const [bin, dec, hex] = document.querySelectorAll('input');
  bin.value = '010101010101010100000000'; dec.value = '5592320'; hex.value = '555500';
}, 10);
</script></body>`;
  await writeFile(join(folder, 'plain.html'), snapshot.replace('</body>', tick));

  const real = [];
  const plain = [];
  const older = [];
  // With a build before, the three pages come in a new random order each round: the page
  // loaded right after the other build's (whose service worker has another scope) starts
  // 30 ms slower, so a fixed order measured the order (the same build as both read 155.0
  // and 120.8 ms).
  for (let i = 0; i < rounds; ++i) {
    const loads = [[real, 'index.html'], [plain, 'plain.html'], ...(before ? [[older, 'before/index.html']] : [])];
    if (before) shuffle(loads);
    for (const [into, path] of loads) into.push(await settle(page, path));
  }

  // Memory, in a fresh tab: the JS heap sampled as fast as the DevTools protocol answers
  // (Performance.getMetrics, a few milliseconds apart) from navigation until the
  // information window is drawn, its peak; WebAssembly memory only grows, so its last
  // size is its peak.
  const probe = await watchedPage();
  let sampling = true;
  let peak_heap = 0;
  let samples = 0;
  const sampler = (async () => {
    while (sampling) {
      const m = await probe.metrics();
      peak_heap = Math.max(peak_heap, m.JSHeapUsedSize);
      ++samples;
    }
  })();
  const wasm_size = () => probe.evaluate(() => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0));
  await settle(probe, 'index.html');
  const settled = { heap: peak_heap, wasm: await wasm_size() };
  await probe.evaluate(() => [...document.querySelectorAll('button.rc-button')].find((b) => b.textContent === 'О протоколе').click());
  await new Promise((r) => setTimeout(r, 300));
  sampling = false;
  await sampler;
  const opened = { heap: peak_heap, wasm: await wasm_size() };

  let raw = 0;
  let gzipped = 0;
  for (const f of files) {
    const bytes = await readFile(join(built, f));
    raw += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  // What the server sent for the start alone, the page's idle fetches left out (the
  // diagram comes beside the module), then everything once the page has been idle.
  server.reset();
  // Both from the network, not from the copy the page's service worker keeps.
  const fresh = await watchedPage();
  await fresh.setBypassServiceWorker(true);
  await fresh.setRequestInterception(true);
  fresh.on('request', (r) => (r.url().endsWith('.bin') ? r.abort() : r.continue()));
  await settle(fresh, 'index.html');
  const sentToStart = server.transferred();
  server.reset();
  const whole = await watchedPage();
  await whole.setBypassServiceWorker(true);
  await settle(whole, 'index.html');
  await new Promise((r) => setTimeout(r, 2000));
  const sent = server.transferred();

  // The phone: the diagram's arrival noted beside each start. Each page is loaded once first,
  // so its service worker is installed and answers as it does on every later visit.
  const phonePage = await watchedPage(true);
  const phonePaths = ['index.html', 'plain.html', ...(before ? ['before/index.html'] : [])];
  for (const path of phonePaths) {
    await settle(phonePage, path);
    await phonePage.evaluate(() => navigator.serviceWorker?.ready);
  }
  // Chromium slows only the tab's own requests; a service worker fetches from the network
  // in a target of its own, so it gets the same conditions, or every later load would have
  // the network at full speed. Whether each navigation had the latency is checked below.
  const slowed = new Set();
  async function slowWorkers() {
    for (const target of browser.targets()) {
      if (target.type() !== 'service_worker' || slowed.has(target)) continue;
      const session = await target.createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', {
        offline: false, latency: kSlow4G.latency, downloadThroughput: kSlow4G.download, uploadThroughput: kSlow4G.upload,
      });
      slowed.add(target);
    }
  }
  // The page's own reading of its navigation: request to first byte.
  const firstByte = () => phonePage.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    return nav.responseStart - nav.requestStart;
  });
  const phoneReal = [];
  const phonePlain = [];
  const phoneOlder = [];
  let diagramFirst = 0;
  let fast = 0;
  for (let i = 0; i < phoneRounds; ++i) {
    const loads = [[phoneReal, 'index.html'], [phonePlain, 'plain.html'], ...(before ? [[phoneOlder, 'before/index.html']] : [])];
    if (before) shuffle(loads);
    for (const [into, path] of loads) {
      await slowWorkers();
      into.push(await settle(phonePage, path));
      if ((await firstByte()) < kSlow4G.latency) ++fast;
      if (into !== phoneReal) continue;
      // The diagram's response, if it had ended, against the first frame with the code.
      const diagramEnd = await phonePage.evaluate(() => performance.getEntriesByType('resource')
        .find((e) => e.name.endsWith('/bitmap0.bin'))?.responseEnd ?? Infinity);
      if (diagramEnd <= phoneReal.at(-1).page) ++diagramFirst;
    }
  }


  // A first visit on the phone: a fresh profile each time (no worker, nothing kept), so
  // each page waits on the network for everything it loads.
  const firstReal = [];
  const firstPlain = [];
  for (let i = 0; i < firstRounds; ++i) {
    for (const [path, into] of [['index.html', firstReal], ['plain.html', firstPlain]]) {
      const context = await browser.createBrowserContext();
      into.push(await settle(await watchedPage(true, context), path));
      await context.close();
    }
  }

  const ms = (x) => x.toFixed(1);
  if (firstRounds > 0) {
    const r = median(firstReal.map((x) => x.page));
    const p = median(firstPlain.map((x) => x.page));
    console.log(`phone, first visit (a fresh profile each), ${firstRounds} rounds, median: real ${ms(r)} ms, plain ${ms(p)} ms, ratio ${(r / p).toFixed(2)}`);
    console.log(`first visit real: ${firstReal.map((x) => ms(x.page)).join(' ')}`);
    console.log(`first visit plain: ${firstPlain.map((x) => ms(x.page)).join(' ')}`);
  }
  if (phoneRounds > 0) {
    const r = median(phoneReal.map((x) => x.page));
    const p = median(phonePlain.map((x) => x.page));
    console.log(`phone (412 x 915, CPU 4x slower, Slow 4G), ${phoneRounds} rounds, median: real ${ms(r)} ms, plain ${ms(p)} ms, ratio ${(r / p).toFixed(2)}; ` +
      `the diagram in before the code in ${diagramFirst} of ${phoneRounds}; navigations without the network's latency: ${fast}`);
    if (before) {
      const b = median(phoneOlder.map((x) => x.page));
      console.log(`  the build before (${before}): ${ms(b)} ms, ratio ${(b / p).toFixed(2)}`);
      console.log(`phone before: ${phoneOlder.map((x) => ms(x.page)).join(' ')}`);
    }
    console.log(`phone real: ${phoneReal.map((x) => ms(x.page)).join(' ')}`);
    console.log(`phone plain: ${phonePlain.map((x) => ms(x.page)).join(' ')}`);
  }
  console.log(`rounds: ${rounds} each, alternating`);
  for (const [how, key] of [['in the page', 'page'], ['seen over the DevTools protocol', 'protocol']]) {
    const r = median(real.map((x) => x[key]));
    const p = median(plain.map((x) => x[key]));
    console.log(`navigation to settled 555500 ${how}, median: real ${ms(r)} ms, plain ${ms(p)} ms, ratio ${(r / p).toFixed(2)}`);
    if (before) {
      const b = median(older.map((x) => x[key]));
      console.log(`  the build before (${before}): ${ms(b)} ms, ratio ${(b / p).toFixed(2)}`);
    }
  }
  console.log(`real: ${real.map((x) => ms(x.page)).join(' ')}`);
  console.log(`plain: ${plain.map((x) => ms(x.page)).join(' ')}`);
  const mb = (x) => (x / 1048576).toFixed(2);
  console.log(`peak memory to settled: JS heap ${mb(settled.heap)} MiB + wasm ${mb(settled.wasm)} MiB = ${mb(settled.heap + settled.wasm)} MiB`);
  console.log(`peak memory with the information window drawn: JS heap ${mb(opened.heap)} MiB + wasm ${mb(opened.wasm)} MiB = ${mb(opened.heap + opened.wasm)} MiB (${samples} samples)`);
  if (before) console.log(`before: ${older.map((x) => ms(x.page)).join(' ')}`);
  console.log(`page weight: ${raw} bytes plain, ${gzipped} bytes gzip -9; sent to chromium: ${sent} bytes, of which ${sentToStart} before the page settled`);
} finally {
  await browser.close();
  await server.close();
}
