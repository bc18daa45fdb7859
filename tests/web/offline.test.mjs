// The built page as an installed app with no network, in Debian's headless chromium served
// from 127.0.0.1: Chromium's own verdict on it as an installable app, a reload with the
// network off, and a new build picked up. Run by scripts/test-web:
//   RC_WEB_PAGE=build-web RC_WEB_MODULES=.../node_modules node --test tests/web/offline.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const kHex = '[aria-label="Передаваемый код HEX"]';
const kBuilt = resolve(process.env.RC_WEB_PAGE ?? 'build-web');

let browser;
let scratch;

before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--no-first-run', '--disable-extensions'],
  });
  scratch = mkdtempSync(join(tmpdir(), 'rc-offline-'));
});
after(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A page of its own (a fresh profile: no worker or cache from another test) at `url`, once
// the start-up code is shown and the service worker controls it with its files kept.
// Chromium installs nothing from a private profile: `profile` 'default' takes the browser's
// own.
async function openInstalled(url, profile = 'fresh') {
  const context = profile === 'default' ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

async function settled(page) {
  await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', { timeout: 10000 }, kHex);
}

// The information window opened with a tap, and its diagram drawn (not blank).
async function diagramShown(page) {
  const about = await page.evaluateHandle(() => [...document.querySelectorAll('button.rc-button')].find((b) => b.textContent === 'О протоколе'));
  const box = await about.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  return page.waitForFunction(() => {
    const c = [...document.querySelectorAll('canvas.rc-image')].find((e) => e.width > 400);
    if (!c) return false;
    const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let bright = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) ++bright;
    return bright > 500;
  }, { timeout: 10000 }).then(() => true, () => false);
}

describe('installed and offline', () => {
  test('Chromium finds nothing against installing it, and its manifest and icons are right', async () => {
    const server = await serve(kBuilt);
    const page = await openInstalled(server.url, 'default');
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const { errors, data } = await session.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    // Named after the main window's caption, which the running program gives the page.
    assert.equal(manifest.name, await page.title());
    assert.equal(manifest.display, 'standalone');
    const icons = await page.evaluate((list) => Promise.all(list.map((icon) => new Promise((done) => {
      const image = new Image();
      image.onload = () => done([icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
      image.onerror = () => done([icon.sizes, 'failed']);
      image.src = icon.src;
    }))), manifest.icons);
    assert.deepEqual(icons, [['192x192', '192x192'], ['512x512', '512x512']]);
    assert.deepEqual(page.errors, []);
    await page.close();
    await server.close();
  });

  test('with the network off after one visit, the page and its diagram still come', async () => {
    const server = await serve(kBuilt);
    const page = await openInstalled(server.url);
    await page.setOfflineMode(true);
    await page.reload();
    await settled(page);
    assert.ok(await diagramShown(page), 'the diagram is drawn offline');
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
    await server.close();
  });

  test('a later visit takes the loader and the module from the kept files, not the network', async () => {
    const served = join(scratch, 'kept');
    cpSync(kBuilt, served, { recursive: true });
    const server = await serve(served);
    const page = await openInstalled(server.url);
    // The server has lost them (any answer would now be a 404): the page starts all the same.
    rmSync(join(served, 'remote-codes.js'));
    rmSync(join(served, 'remote-codes.wasm'));
    server.switchTo(served);
    await page.reload();
    await settled(page);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
    await server.close();
  });

  test('a new build is what the next load shows, and it replaces the kept files', async () => {
    // The build as built, and a newer one: another page and so another worker.
    const old = join(scratch, 'old');
    const newer = join(scratch, 'new');
    cpSync(kBuilt, old, { recursive: true });
    cpSync(kBuilt, newer, { recursive: true });
    const page0 = readFileSync(join(newer, 'index.html'), 'utf8');
    writeFileSync(join(newer, 'index.html'), page0.replace('</head>', '<meta name="rc-build" content="newer">\n</head>'));
    const worker = readFileSync(join(newer, 'sw.js'), 'utf8');
    assert.match(worker, /remote-codes-[0-9a-f]{16}/);
    writeFileSync(join(newer, 'sw.js'), worker.replace(/remote-codes-[0-9a-f]{16}/, 'remote-codes-newer'));

    const server = await serve(old);
    const page = await openInstalled(server.url);
    const marked = () => page.evaluate(() => document.querySelector('meta[name=rc-build]')?.content ?? 'old');
    assert.equal(await marked(), 'old');
    server.switchTo(newer);
    await page.reload();
    await settled(page);
    assert.equal(await marked(), 'newer');
    // The new worker takes over and the old build's cache goes.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'remote-codes-newer';
    }, { timeout: 10000 });
    await page.setOfflineMode(true);
    await page.reload();
    await settled(page);
    assert.equal(await marked(), 'newer', 'the kept copy is the new build');
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
    await server.close();
  });
});
