// The information window's diagram after the page's pixel ratio changes, the way a person
// changes it: Ctrl+Plus and Ctrl+0 pressed on the X server's keyboard (xdotool) into a
// chromium window. A headless chromium told a new scale over the DevTools protocol updates
// devicePixelRatio but tells the page nothing, and the protocol's own key events never
// reach the browser's zoom keys: so this file needs a real window, and an X server with a
// window manager in $DISPLAY. scripts/test-web runs it on a private Xvfb with openbox:
//   RC_WEB_PAGE=build-web RC_WEB_MODULES=.../node_modules \
//     bash tests/with_xvfb.sh --wm node --test tests/web/zoom.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const kHex = '[aria-label="Передаваемый код HEX"]';

let server;
let browser;

before(async () => {
  assert.ok(process.env.DISPLAY, 'no X server: run this file under bash tests/with_xvfb.sh --wm');
  server = await serve(resolve(process.env.RC_WEB_PAGE ?? 'build-web'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,
    defaultViewport: null,
    args: ['--no-sandbox', '--no-first-run', '--disable-extensions', '--password-store=basic',
      '--window-position=0,0', '--window-size=1000,740'],
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Keys pressed on the X server's keyboard into the browser's window, as a person types
// them (the browser's zoom keys are not the page's: no key event of the page zooms).
function pressOnKeyboard(...keys) {
  const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'chromium'])
    .toString().trim().split('\n').pop();
  execFileSync('xdotool', ['windowactivate', '--sync', window]);
  execFileSync('xdotool', ['key', '--clearmodifiers', '--delay', '50', ...keys]);
}

// The diagram's canvas: its size in device pixels, in CSS pixels, and a hash of its pixels.
function diagram(page) {
  return page.evaluate(() => {
    const c = [...document.querySelectorAll('canvas.rc-image')].find((e) => e.clientWidth > 400);
    const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let hash = 2166136261;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4) {
      for (let k = i; k < i + 4; ++k) hash = Math.imul(hash ^ px[k], 16777619) >>> 0;
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    }
    return { ratio: devicePixelRatio, size: [c.width, c.height], css: [c.clientWidth, c.clientHeight], hash, colours: colours.size,
      page: innerWidth };
  });
}

async function openDiagram(page) {
  await page.bringToFront();
  await page.goto(server.url);
  await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
  const about = await page.waitForSelector('::-p-text(О протоколе)');
  await about.click();
  // The diagram comes beside the module and is drawn when it is in: until then its canvas
  // has no pixels (width 0), though the layout already gives it its place on the page.
  await page.waitForFunction(() => [...document.querySelectorAll('canvas.rc-image')]
    .some((c) => c.clientWidth > 400 && c.getClientRects().length > 0 && c.width > 0));
}

// The diagram once the page shows `ratio`: it has had a turn to draw again.
async function diagramAt(page, ratio) {
  await page.waitForFunction((r) => devicePixelRatio === r, { timeout: 5000 }, ratio);
  await page.waitForFunction(() => {
    const c = [...document.querySelectorAll('canvas.rc-image')].find((e) => e.clientWidth > 400);
    return c.width === Math.round(555 * devicePixelRatio);
  }, { timeout: 3000 }).catch(() => {});
  return diagram(page);
}

test('the diagram is drawn again, sharp, at each pixel ratio the zoom gives', async () => {
  const [page] = await browser.pages();
  await openDiagram(page);
  const atOne = await diagram(page);
  assert.deepEqual([atOne.ratio, atOne.size, atOne.css], [1, [555, 115], [555, 115]]);
  assert.ok(atOne.colours > 2, 'the diagram is drawn, not a plain panel');

  // Chromium's zoom steps from 100 %: 110, 125, 150, 175, 200. The canvas follows each in
  // device pixels (555 x 115 CSS pixels are 611 x 127 at 1.1), never stretched.
  let ratio = 1;
  for (let step = 0; step < 5; ++step) {
    pressOnKeyboard('ctrl+plus');
    await page.waitForFunction((r) => devicePixelRatio > r, { timeout: 5000 }, ratio);
    ratio = await page.evaluate(() => devicePixelRatio);
    const zoomed = await diagramAt(page, ratio);
    assert.deepEqual(zoomed.size, [Math.round(555 * ratio), Math.round(115 * ratio)], `at ratio ${ratio}`);
    // 555 x 115 CSS px while the main window fits the page; on a page narrower than it (the
    // 1000 px window at 200 % is 500 CSS px) the page is laid out as on a phone and the
    // diagram scaled down to the width: fewer CSS px than device px, never stretched.
    if (zoomed.page >= 551) {
      assert.deepEqual(zoomed.css, [555, 115], `at ratio ${ratio}`);
    } else {
      assert.ok(zoomed.css[0] < 555 && zoomed.size[0] >= zoomed.css[0] * ratio &&
        Math.abs(zoomed.css[0] / zoomed.css[1] - 555 / 115) < 0.1, `at ratio ${ratio}: ${JSON.stringify(zoomed)}`);
    }
  }
  assert.equal(ratio, 2);
  const redrawn = await diagram(page);

  // The same pixels as a page that drew it at ratio 2 from the start (the zoom is the
  // site's, so a new tab of it opens at 200 %): the bitmap's own, not an upscaled copy.
  const fresh = await browser.newPage();
  await openDiagram(fresh);
  const drawnAtTwo = await diagram(fresh);
  assert.deepEqual(drawnAtTwo.size, [1110, 230]);
  assert.equal(redrawn.hash, drawnAtTwo.hash, 'the diagram redrawn at ratio 2 differs from one drawn at 2');
  await fresh.close();

  await page.bringToFront();
  pressOnKeyboard('ctrl+0');
  const back = await diagramAt(page, 1);
  assert.deepEqual([back.size, back.hash], [atOne.size, atOne.hash]);
});
