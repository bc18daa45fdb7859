// The built page on an emulated phone in Debian's headless chromium (mobile viewport, scale
// 3, touch), served from 127.0.0.1: the windows fit the screen, every control is big enough
// for a finger, and taps do what clicks do on the desktop. Run by scripts/test-web:
//   RC_WEB_PAGE=build-web RC_WEB_MODULES=.../node_modules node --test tests/web/phone.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const kAbout = 'О протоколах 2260/2262/2264/1527';
const kBin = '[aria-label="Передаваемый код BIN"]';
const kDec = '[aria-label="Передаваемый код DEC"]';
const kHex = '[aria-label="Передаваемый код HEX"]';

let server;
let browser;

before(async () => {
  server = await serve(resolve(process.env.RC_WEB_PAGE ?? 'build-web'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--no-first-run', '--disable-extensions'],
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const phone = (width, height) => ({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
const kPhones = [['360 x 740', phone(360, 740)], ['412 x 915', phone(412, 915)], ['740 x 360, turned', phone(740, 360)]];

async function open(viewport) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(server.url);
  await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
  return page;
}

async function code(page, bin) {
  await page.waitForFunction((b, want) => document.querySelector(b).value === want, { timeout: 3000 }, kBin, bin).catch(() => {});
  return page.evaluate((b, d, h) => [b, d, h].map((s) => document.querySelector(s).value), kBin, kDec, kHex);
}

// A tap in the middle of the element, scrolled into view first as a finger would.
async function tap(page, handle) {
  await handle.evaluate((e) => e.scrollIntoView({ block: 'center' }));
  const box = await handle.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function button(page, caption) {
  for (const b of await page.$$('button.rc-button')) if ((await b.evaluate((e) => e.textContent)) === caption) return b;
  throw new Error(`no button ${caption}`);
}

// The information window's box on the screen, and whether it is on show.
async function aboutWindow(page) {
  return page.evaluate((title) => {
    const form = [...document.querySelectorAll('.rc-form')].find((f) => f.querySelector('.rc-title')?.textContent === title);
    const r = form.getBoundingClientRect();
    return { shown: getComputedStyle(form).display !== 'none', left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  }, kAbout);
}

// What of the controls in the windows on show does not fit a finger or the screen: each
// control's box (inside the viewport across, at least 44 x 44) and each text's size.
async function misfits(page) {
  return page.evaluate(() => {
    const found = [];
    const width = innerWidth;
    if (document.documentElement.scrollWidth > width) found.push(`scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
    for (const e of document.querySelectorAll('.rc-form input, .rc-form select, .rc-form button')) {
      if (!e.checkVisibility()) continue;
      const r = e.getBoundingClientRect();
      const name = e.getAttribute('aria-label') ?? e.textContent;
      if (r.width < 44 || r.height < 44) found.push(`${name}: ${r.width} x ${r.height}`);
      if (r.left < 0 || r.right > width) found.push(`${name}: from ${r.left} to ${r.right}`);
    }
    for (const e of document.querySelectorAll('.rc-form *')) {
      if (!e.checkVisibility() || !e.textContent.trim() || e.children.length) continue;
      const size = parseFloat(getComputedStyle(e).fontSize);
      if (size < 16) found.push(`${e.textContent.slice(0, 20)}: ${size} px`);
    }
    return found;
  });
}

// The boxes whose pin name is not just above them, inside their width: on the desktop each
// box has its name over it, and a finger must not set A1 for A0.
async function unnamedBoxes(page) {
  return page.evaluate(() => {
    const names = [...document.querySelectorAll('.rc-main .rc-label span')];
    return [...document.querySelectorAll('.rc-main select')].flatMap((box) => {
      const b = box.getBoundingClientRect();
      const label = box.getAttribute('aria-label');
      const above = names.filter((n) => {
        const r = n.getBoundingClientRect();
        return r.bottom <= b.top && r.bottom > b.top - 16 && r.left + r.width / 2 > b.left && r.left + r.width / 2 < b.right;
      });
      return above.length === 1 && above[0].textContent === label ? [] : [`${label}: [${above.map((n) => n.textContent)}] above`];
    });
  });
}

describe('the page on a phone', () => {
  for (const [name, viewport] of kPhones) {
    test(`${name}: the windows fit, taps do what clicks do`, async () => {
      const page = await open(viewport);
      assert.deepEqual(await misfits(page), [], 'the main window');
      assert.deepEqual(await unnamedBoxes(page), []);
      // A box: tapped, which opens its list, then picked in with the keys (the headless
      // browser draws the list alone and takes no tap in it).
      await tap(page, await page.$('select[aria-label="A11/D0"]'));
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      assert.deepEqual(await code(page, '010101010101010100000001'), ['010101010101010100000001', '5592321', '555501']);
      // BIN: a tap gives it the focus, and a phone its digits keyboard.
      await tap(page, await page.$(kBin));
      assert.deepEqual(await page.$eval(kBin, (e) => [e === document.activeElement, e.inputMode]), [true, 'numeric']);
      await tap(page, await button(page, 'Сгенерировать случайный код SC1527'));
      assert.deepEqual(await code(page, '010110111001000001010000'), ['010110111001000001010000', '6000720', '5B9050']);
      // The information window: inside the screen, closed by its close box; inside the
      // screen again after a turn of the phone.
      const inside = (w, v) => w.left >= 0 && w.top >= 0 && w.right <= v.width && w.bottom <= v.height;
      await tap(page, await button(page, 'О протоколе'));
      let w = await aboutWindow(page);
      assert.ok(w.shown && inside(w, viewport), JSON.stringify(w));
      assert.deepEqual(await misfits(page), [], 'the information window');
      await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
      await page.waitForFunction((v) => innerWidth === v, {}, viewport.height);
      w = await aboutWindow(page);
      assert.ok(w.shown && inside(w, { width: viewport.height, height: viewport.width }), `turned: ${JSON.stringify(w)}`);
      await tap(page, await page.$('.rc-form:not(.rc-main) .rc-close'));
      assert.equal((await aboutWindow(page)).shown, false);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('Tab goes round the controls in the desktop order', async () => {
    const page = await open(phone(360, 740));
    await page.focus(kBin);
    const order = [];
    for (let i = 0; i < 17; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent));
    }
    assert.deepEqual(order, ['Передаваемый код DEC', 'Передаваемый код HEX', 'А0', 'А1', 'А2', 'А3', 'А4', 'А5', 'А6', 'А7',
      'А8/D3', 'А9/D2', 'А10/D1', 'A11/D0', 'О протоколе', 'Сгенерировать случайный код SC1527', 'Передаваемый код BIN']);
    await page.close();
  });
});
