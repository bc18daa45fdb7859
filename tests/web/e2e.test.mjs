// The built page (build-web/) in Debian's headless chromium, served from 127.0.0.1: what a
// person does on it, through the browser's own input events (keys, clicks, drags, paste),
// and what a person reads back. Run by scripts/test-web:
//   RC_WEB_PAGE=build-web RC_WEB_MODULES=.../node_modules node --test tests/web/e2e.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const kMain = 'Коды протокола 2260/2262/2264/1527';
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

// A fresh page at `query`, 1024 x 768; with `settled`, once the start-up code is shown.
async function open(query = '', settled = true) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(server.url + query);
  if (settled) await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
  return page;
}

async function code(page) {
  return page.evaluate((b, d, h) => [b, d, h].map((s) => document.querySelector(s).value), kBin, kDec, kHex);
}

// The code fields once the posted notices are through: the page's loop runs them.
async function settledCode(page, bin) {
  await page.waitForFunction((b, want) => document.querySelector(b).value === want, { timeout: 3000 }, kBin, bin)
    .catch(() => {});
  return code(page);
}

function expectedCode(jumpers) {
  const bin = jumpers.map((j) => ({ 0: '00', F: '01', 1: '11' })[j]).join('');
  const value = parseInt(bin, 2);
  return [bin, String(value), value.toString(16).toUpperCase().padStart(6, '0')];
}

async function box(page, pin) {
  return page.$(`select[aria-label="${pin}"]`);
}

// The boxes' names as the desktop speaks them: Cyrillic "А" but for the last one.
const kPins = ['А0', 'А1', 'А2', 'А3', 'А4', 'А5', 'А6', 'А7', 'А8/D3', 'А9/D2', 'А10/D1', 'A11/D0'];

async function button(page, caption) {
  const found = await page.$$('button.rc-button');
  for (const b of found) if ((await b.evaluate((e) => e.textContent)) === caption) return b;
  throw new Error(`no button ${caption}`);
}

describe('the page', () => {
  test('settles on the start-up code with its title, icon and no error', async () => {
    const page = await open();
    assert.deepEqual(await code(page), ['010101010101010100000000', '5592320', '555500']);
    assert.equal(await page.title(), kMain);
    // The icon comes once the page is idle after its start.
    await page.waitForFunction(() => document.querySelector('link[rel=icon]').href.startsWith('data:image/png'),
      { timeout: 5000 }).catch(() => {});
    const icon = await page.$eval('link[rel=icon]', (l) => l.href);
    assert.match(icon, /^data:image\/png;base64,/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a pick in each box shows its code, by keys on the closed box', async () => {
    const page = await open();
    const jumpers = ['F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', '0', '0', '0', '0'];
    // Each box in turn: "F" goes up to "0" or down to "1", "0" goes down to "F".
    const moves = [['ArrowUp', '0'], ['ArrowDown', '1'], ['ArrowUp', '0'], ['ArrowDown', '1'],
      ['ArrowDown', '1'], ['ArrowUp', '0'], ['ArrowDown', '1'], ['ArrowUp', '0'],
      ['ArrowDown', 'F'], ['ArrowDown', 'F'], ['ArrowDown', 'F'], ['ArrowDown', 'F']];
    for (const [i, pin] of kPins.entries()) {
      await (await box(page, pin)).focus();
      await page.keyboard.press(moves[i][0]);
      jumpers[i] = moves[i][1];
      const want = expectedCode(jumpers);
      assert.deepEqual(await settledCode(page, want[0]), want, `after ${pin}`);
    }
    await page.close();
  });

  test('a pick with the mouse in the opened list', async () => {
    const page = await open();
    const select = await box(page, 'A11/D0');
    // The opened list of a headless browser is drawn by it alone: pick with the keys in it.
    await select.click();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.deepEqual(await settledCode(page, '010101010101010100000011'), ['010101010101010100000011', '5592323', '555503']);
    await page.close();
  });

  test('the random button gives the three codes in order, by click and by Space', async () => {
    const page = await open();
    const random = await button(page, 'Сгенерировать случайный код SC1527');
    await random.click();
    assert.deepEqual(await settledCode(page, '010110111001000001010000'), ['010110111001000001010000', '6000720', '5B9050']);
    await page.keyboard.press('Space');
    assert.deepEqual(await settledCode(page, '111111111011010110110000'), ['111111111011010110110000', '16758192', 'FFB5B0']);
    await page.keyboard.press('Enter');  // presses nothing: the program has no default button
    await random.click();
    assert.deepEqual(await settledCode(page, '101001001000010010110000'), ['101001001000010010110000', '10781872', 'A484B0']);
    await page.close();
  });

  test('Tab and Shift+Tab go round the controls in creation order', async () => {
    const page = await open();
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      return e.getAttribute('aria-label') ?? e.textContent;
    });
    // The first control created has the focus once the window is shown.
    const forward = [await focused()];
    for (let i = 0; i < 17; ++i) {
      await page.keyboard.press('Tab');
      forward.push(await focused());
    }
    assert.deepEqual(forward, ['Передаваемый код BIN', 'Передаваемый код DEC', 'Передаваемый код HEX', ...kPins,
      'О протоколе', 'Сгенерировать случайный код SC1527', 'Передаваемый код BIN']);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Сгенерировать случайный код SC1527');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'О протоколе');
    await page.close();
  });

  test('Tab into a field keeps its caret and selection', async () => {
    const page = await open();
    const selection = () => page.$eval(kBin, (e) => [e.selectionStart, e.selectionEnd]);
    const press = async (key, times = 1, shift = false) => {
      if (shift) await page.keyboard.down('Shift');
      for (let i = 0; i < times; ++i) await page.keyboard.press(key);
      if (shift) await page.keyboard.up('Shift');
    };
    // The page's Tab focuses from script, which gives a field back the selection it had; a
    // Tab the browser handled itself would select the whole text. (The shared window table
    // has the same trip through the read-only DEC field.)
    const rows = [
      // name, anchor, caret, the trip out and back, the selection after one Shift+Left
      ['caret in the middle, round the window', 7, 7, [['Tab', 17]], [6, 7]],
      ['selection, Shift+Tab out', 5, 9, [['Tab', 1, true], ['Tab', 1]], [5, 8]],
      ['backward selection, Tab out', 9, 5, [['Tab', 1], ['Tab', 1, true]], [4, 9]],
    ];
    for (const [name, anchor, caret, trip, afterShiftLeft] of rows) {
      const before = await page.$eval(kBin, (e) => e.value);
      await page.click(kBin);
      await press('Home');
      await press('ArrowRight', anchor);
      await press(caret > anchor ? 'ArrowRight' : 'ArrowLeft', Math.abs(caret - anchor), true);
      const made = [Math.min(anchor, caret), Math.max(anchor, caret)];
      assert.deepEqual(await selection(), made, `${name}: made`);
      for (const [key, times, shift] of trip) await press(key, times, shift);
      assert.ok(await page.$eval(kBin, (e) => e === document.activeElement), `${name}: focused again`);
      assert.deepEqual(await selection(), made, `${name}: kept`);
      await press('ArrowLeft', 1, true);
      assert.deepEqual(await selection(), afterShiftLeft, `${name}: its direction kept`);
      // A typed "1" replaces what is selected, not the whole code.
      await page.keyboard.type('1');
      const [start, end] = afterShiftLeft;
      assert.equal(await page.$eval(kBin, (e) => e.value), before.slice(0, start) + '1' + before.slice(end), `${name}: typed`);
    }
    await page.close();
  });

  test('the read-only DEC and HEX fields take the caret keys and copy, as BIN does', async () => {
    const page = await open();
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const chord = async (keys) => {
      const [key, ...held] = keys.split('+').reverse();
      for (const k of held) await page.keyboard.down(k);
      await page.keyboard.press(key);
      for (const k of held.reverse()) await page.keyboard.up(k);
    };
    // The selection as [start, end], with 'b' where its caret end is the start.
    const selection = (field) => page.$eval(field, (e) => [e.selectionStart, e.selectionEnd,
      ...(e.selectionStart !== e.selectionEnd && e.selectionDirection === 'backward' ? ['b'] : [])]);
    const select = (field, anchor, caret) => page.$eval(field, (e, a, c) => {
      e.focus();
      e.setSelectionRange(Math.min(a, c), Math.max(a, c), c < a ? 'backward' : 'forward');
    }, anchor, caret);
    // name, the selection before (anchor, caret; L the text's length), the keys, after.
    // BIN is editable: the browser moves its caret itself, and the read-only fields follow.
    const rows = [
      ['left from the middle', [4, 4], ['ArrowLeft'], (L) => [3, 3]],
      ['left at the start stays', [0, 0], ['ArrowLeft'], (L) => [0, 0]],
      ['right at the end stays', ['L', 'L'], ['ArrowRight'], (L) => [L, L]],
      ['left collapses a selection to its start', [2, 5], ['ArrowLeft'], (L) => [2, 2]],
      ['right collapses a backward one to its end', [5, 2], ['ArrowRight'], (L) => [5, 5]],
      ['shift+end selects to the end', [4, 4], ['Shift+End'], (L) => [4, L]],
      ['shift+home turns a forward selection at its anchor', [2, 5], ['Shift+Home'], (L) => [0, 2, 'b']],
      ['shift+left twice, shift+right once', [3, 3], ['Shift+ArrowLeft', 'Shift+ArrowLeft', 'Shift+ArrowRight'], (L) => [2, 3, 'b']],
      ['up and down go to the ends', [3, 3], ['ArrowUp'], (L) => [0, 0]],
      ['shift+down selects to the end', [1, 1], ['Shift+ArrowDown'], (L) => [1, L]],
      ['ctrl+right: the code is one word', [3, 3], ['Control+ArrowRight'], (L) => [L, L]],
      ['ctrl+shift+left selects to its start', [4, 4], ['Control+Shift+ArrowLeft'], (L) => [0, 4, 'b']],
      ['ctrl+a selects all', [3, 3], ['Control+a'], (L) => [0, L]],
    ];
    for (const field of [kBin, kDec, kHex]) {
      const L = await page.$eval(field, (e) => e.value.length);
      for (const [name, from, keys, after] of rows) {
        await select(field, ...from.map((p) => (p === 'L' ? L : p)));
        for (const k of keys) await chord(k);
        assert.deepEqual(await selection(field), after(L), `${field}: ${name}`);
      }
    }

    // Ctrl+C copies what the keys selected.
    await select(kDec, 0, 0);
    for (const k of ['ArrowRight', 'ArrowRight', 'Shift+ArrowRight', 'Shift+ArrowRight', 'Shift+ArrowRight']) await chord(k);
    await chord('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '923');

    await page.close();
  });

  test('the BIN field keeps 24 characters on paste, cut at a line break', async () => {
    const page = await open();
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const bin = await page.$(kBin);
    await bin.click({ clickCount: 3 });
    await page.keyboard.press('Delete');
    assert.deepEqual(await settledCode(page, ''), ['', '0', '000000']);
    await page.evaluate((text) => navigator.clipboard.writeText(text), '1'.repeat(40));
    await page.keyboard.down('Control');
    await page.keyboard.press('v');
    await page.keyboard.up('Control');
    assert.deepEqual(await settledCode(page, '1'.repeat(24)), ['1'.repeat(24), '16777215', 'FFFFFF']);
    await page.keyboard.type('0');  // typing past the limit adds nothing
    await page.keyboard.sendCharacter('0');  // nor does text an input method commits
    assert.equal(await page.$eval(kBin, (e) => e.value), '1'.repeat(24));
    await bin.click({ clickCount: 3 });
    await page.keyboard.press('Delete');
    await page.evaluate((text) => navigator.clipboard.writeText(text), '101\n111');
    await page.keyboard.down('Control');
    await page.keyboard.press('v');
    await page.keyboard.up('Control');
    assert.deepEqual(await settledCode(page, '101'), ['101', '5', '000005']);
    await page.close();
  });

  test('undo and redo in the BIN field never bring back text the program has replaced', async (t) => {
    const page = await open();
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const session = await page.createCDPSession();
    const chord = async (keys) => {
      const [key, ...held] = keys.split('+').reverse();
      for (const k of held) await page.keyboard.down(k);
      await page.keyboard.press(key);
      for (const k of held.reverse()) await page.keyboard.up(k);
    };
    const steps = {
      bin: () => page.click(kBin),
      keys: async (...keys) => { for (const k of keys) await chord(k); },
      type: (text) => page.keyboard.type(text),
      pick: async (pin, key) => { await (await box(page, pin)).focus(); await chord(key); },
      random: async () => (await button(page, 'Сгенерировать случайный код SC1527')).click(),
      paste: async (text) => {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await chord('Control+v');
      },
      drop: async (text) => {
        const box = await (await page.$(kBin)).boundingBox();
        const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
        for (const type of ['dragEnter', 'dragOver', 'drop']) await session.send('Input.dispatchDragEvent', { type, ...at, data });
      },
      // What the field's context menu runs for its Undo and Redo items.
      command: (name) => page.evaluate((c) => document.execCommand(c), name),
    };
    const start = '010101010101010100000000';
    const picked = '010101010101010100000001';  // A11/D0 from 0 to F
    const random = '010110111001000001010000';  // the first random code
    // name, the steps, and BIN after each step that is given one (undefined: not checked).
    // The desktop edit forgets its undo history when the program puts a text in, so an undo
    // or redo after a pick or a random code finds nothing; its paste is one undo step.
    const rows = [
      ['a deletion undone after a pick', [['bin'], ['keys', 'Control+a', 'Delete'], ['pick', 'A11/D0', 'ArrowDown'],
        ['bin'], ['keys', 'Control+z'], ['keys', 'Control+Shift+z']], [,, picked,, picked, picked]],
      ['a deletion undone from the menu after a pick', [['bin'], ['keys', 'Control+a', 'Delete'],
        ['pick', 'A11/D0', 'ArrowDown'], ['command', 'undo']], [,, picked, picked]],
      ['a typed character redone after a random code (Ctrl+Y)', [['bin'], ['keys', 'Control+a', 'Delete'], ['type', '1'],
        ['keys', 'Control+z'], ['random'], ['bin'], ['keys', 'Control+y']], [,, '1', '', random,, random]],
      ['a typed character redone after a random code (Ctrl+Shift+Z)', [['bin'], ['keys', 'Control+a', 'Delete'],
        ['type', '1'], ['keys', 'Control+z'], ['random'], ['bin'], ['keys', 'Control+Shift+z']], [,, '1', '', random,, random]],
      ['a typed character redone from the menu after a random code', [['bin'], ['keys', 'Control+a', 'Delete'],
        ['type', '1'], ['keys', 'Control+z'], ['random'], ['command', 'redo']], [,, '1', '', random, random]],
      ['a deletion undone after a paste, then the paste redone', [['bin'], ['keys', 'Control+a', 'Delete'],
        ['paste', '1'.repeat(40)], ['keys', 'Control+z'], ['keys', 'Control+z'], ['keys', 'Control+y']],
        [,, '1'.repeat(24), '', start, '']],
      ['a deletion undone after a drop', [['bin'], ['keys', 'Control+a', 'Delete'], ['drop', '1'.repeat(40)],
        ['bin'], ['keys', 'Control+z'], ['keys', 'Control+z']], [,, '1'.repeat(24),, '', start]],
      ['typing undone and redone with no change by the program', [['bin'], ['keys', 'End', 'Backspace'], ['type', '1'],
        ['keys', 'Control+z'], ['keys', 'Control+z'], ['keys', 'Control+Shift+z'], ['keys', 'Control+y']],
        [, start.slice(0, 23), start.slice(0, 23) + '1', start.slice(0, 23), start, start.slice(0, 23), start.slice(0, 23) + '1']],
    ];
    for (const [name, sequence, want] of rows) await t.test(name, async () => {
      await page.reload();
      await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
      for (const [i, [step, ...args]] of sequence.entries()) {
        await steps[step](...args);
        const where = `${name}: after ${step} ${args.join(' ')}`;
        // The codes follow BIN once the posted notices are through. Where BIN's text is
        // given, that is waited for too: the codes before a pick's notice is delivered
        // (BIN emptied, 0, 000000) agree with each other as well.
        await page.waitForFunction((b, d, h, wanted) => {
          const bin = document.querySelector(b).value;
          const value = bin.length > 24 ? NaN : parseInt(bin || '0', 2);
          return (wanted === null || bin === wanted) && document.querySelector(d).value === String(value) &&
            document.querySelector(h).value === value.toString(16).toUpperCase().padStart(6, '0');
        }, { timeout: 3000 }, kBin, kDec, kHex, want[i] ?? null).catch(() => {});
        const [bin, dec, hex] = await code(page);
        assert.ok(bin.length <= 24, `${where}: BIN holds ${bin.length} characters: ${bin}`);
        const value = parseInt(bin || '0', 2);
        assert.deepEqual([dec, hex], [String(value), value.toString(16).toUpperCase().padStart(6, '0')], `${where}: the codes`);
        if (want[i] !== undefined) assert.equal(bin, want[i], where);
      }
    });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the information window: centred, dragged by its caption, closed, shown where it was', async () => {
    const page = await open();
    const about = () => page.evaluate((title) => {
      const form = [...document.querySelectorAll('.rc-form')].find((f) => f.querySelector('.rc-title')?.textContent === title);
      const r = form.getBoundingClientRect();
      return { shown: getComputedStyle(form).display !== 'none', left: r.left, top: r.top, width: r.width, height: r.height,
        text: form.querySelector('.rc-multi')?.textContent, focused: form.contains(document.activeElement) };
    }, kAbout);
    assert.equal((await about()).shown, false);
    const aboutButton = await button(page, 'О протоколе');
    await aboutButton.click();
    let window = await about();
    assert.equal(window.shown, true);
    assert.equal(window.focused, true, 'the information window has the keyboard focus');
    // Centred on the viewport with its outer (framed) size.
    assert.ok(Math.abs(window.left - (1024 - window.width) / 2) <= 1, `left ${window.left}`);
    assert.ok(Math.abs(window.top - (768 - window.height) / 2) <= 1, `top ${window.top}`);
    assert.equal(window.text.split('\r\n').length, 15);
    assert.ok(window.text.startsWith('Данный протокол используется'));
    // The diagram: a canvas drawn at the screen's pixel density, not blank (its bytes come
    // beside the module once the page is idle, so maybe a moment after the window).
    await page.waitForFunction(() => {
      const c = [...document.querySelectorAll('canvas.rc-image')].find((e) => e.width > 400);
      if (!c) return false;
      const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let bright = 0;
      for (let i = 0; i < px.length; i += 4) if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) ++bright;
      return c.width === 555 && c.height === 115 && bright > 500 && bright < px.length / 8;
    }, { timeout: 5000 });

    const start = { x: window.left + 60, y: window.top + 10 };
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x - 100, start.y + 40, { steps: 5 });
    await page.mouse.up();
    const moved = await about();
    assert.deepEqual([moved.left, moved.top], [window.left - 100, window.top + 40]);

    await page.click('.rc-form:not(.rc-main) .rc-close');
    assert.equal((await about()).shown, false);
    // The focus goes back to where it was before the window was shown.
    await page.waitForFunction(() => document.activeElement?.textContent === 'О протоколе', { timeout: 2000 });
    await aboutButton.click();
    window = await about();
    assert.equal(window.shown, true);
    assert.deepEqual([window.left, window.top], [moved.left, moved.top]);
    assert.equal(await page.$$eval('.rc-form', (f) => f.length), 2, 'nothing new is made');
    await page.close();
  });

  test('the diagram, fetched beside the module, is drawn when it comes; a failed fetch is tried again', async () => {
    // The first request for the diagram fails (as offline); the next is held until released.
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 1024, height: 768 });
    // The page's own fetches, not the offline copy its service worker keeps (offline.test.mjs).
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let asked = 0;
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const failed = new Promise((resolve) => {
      page.on('request', (request) => {
        if (!request.url().endsWith('/bitmap0.bin')) return request.continue();
        if (++asked === 1) {
          request.abort('internetdisconnected').then(resolve);
        } else {
          held.then(() => request.continue());
        }
      });
    });
    await page.goto(server.url);
    await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
    await failed;
    // The colours on the screen in the diagram's box, from a screenshot of it.
    const colours = async () => {
      const diagram = await page.evaluateHandle(() => [...document.querySelectorAll('canvas.rc-image')]
        .find((e) => e.clientWidth > 400));
      // Within the viewport: a shot beyond it resizes the viewport for a moment, and the page
      // places its windows again.
      const png = await diagram.screenshot({ encoding: 'base64', captureBeyondViewport: false });
      return page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const px = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const seen = new Set();
        for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
        return seen.size;
      }, png);
    };
    await (await button(page, 'О протоколе')).click();
    // Shown without its bytes: the plain panel, and the window asks for them again.
    for (let waited = 0; asked < 2 && waited < 2000; waited += 20) await new Promise((r) => setTimeout(r, 20));
    assert.equal(asked, 2, 'the shown window fetches the diagram again');
    assert.equal(await colours(), 1);
    release();
    await page.waitForFunction(() => [...document.querySelectorAll('canvas.rc-image')]
      .find((e) => e.width > 400)?.getContext('2d').getImageData(277, 0, 1, 115).data.some((v) => v < 100),
    { timeout: 5000 });
    assert.ok(await colours() > 2, 'the diagram is drawn once its bytes come');
    assert.equal(asked, 2);
    assert.deepEqual(errors, []);
    await page.close();
  });

  for (const query of ['?ih', '#/ih']) {
    test(`${query} shows only the message box, and OK dismisses it`, async () => {
      const page = await open(query, false);
      await page.waitForSelector('.rc-box');
      const box = await page.$eval('.rc-box', (b) => ({
        title: b.querySelector('.rc-title').textContent,
        text: b.querySelector('.rc-box-text').textContent,
        ok: b.querySelector('.rc-box-ok').textContent,
        focused: document.activeElement === b.querySelector('.rc-box-ok'),
      }));
      assert.deepEqual(box, { title: 'Plumo Info', text: 'Сделано в Plumo.', ok: 'OK', focused: true });
      assert.equal(await page.$$eval('.rc-main, input, select', (e) => e.length), 0, 'no main window');
      await page.keyboard.press('Enter');
      assert.equal(await page.$('.rc-box'), null);
      await page.close();
    });
  }

  test('the BIN field keeps 24 characters on a drop of text, as on paste', async () => {
    const page = await open();
    const session = await page.createCDPSession();
    const bin = await page.$(kBin);
    const box = await bin.boundingBox();
    // Near the field's right edge: past the end of the text it keeps, where a drop lands.
    const at = { x: box.x + box.width - 4, y: box.y + box.height / 2 };
    // A drag of text from another program onto the field, as the browser's input delivers it.
    const drop = async (text) => {
      const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
      for (const type of ['dragEnter', 'dragOver', 'drop']) await session.send('Input.dispatchDragEvent', { type, ...at, data });
    };
    const rows = [
      { name: 'into_the_empty_field', kept: '', dropped: '1'.repeat(40), shown: '1'.repeat(24) },
      { name: 'beside_20_kept', kept: '0'.repeat(20), dropped: '1111111', shown: '0'.repeat(20) + '1111' },
      { name: 'cut_at_a_line_break', kept: '', dropped: '101\n111', shown: '101' },
    ];
    for (const row of rows) {
      await bin.click({ clickCount: 3 });
      await page.keyboard.press('Delete');
      await page.keyboard.type(row.kept);
      await drop(row.dropped);
      const value = parseInt(row.shown, 2);
      assert.deepEqual(await settledCode(page, row.shown),
        [row.shown, String(value), value.toString(16).toUpperCase().padStart(6, '0')], row.name);
    }
    await page.close();
  });

  test('?IH is no switch: the program starts', async () => {
    const page = await open('?IH');
    assert.equal(await page.$('.rc-box'), null);
    await page.close();
  });
});

// The information window's frame on the screen, as the browser lays it out.
async function aboutWindow(page) {
  return page.evaluate((title) => {
    const form = [...document.querySelectorAll('.rc-form')].find((f) => f.querySelector('.rc-title')?.textContent === title);
    const r = form.getBoundingClientRect();
    const caption = form.querySelector('.rc-caption').getBoundingClientRect();
    return { shown: getComputedStyle(form).display !== 'none', left: r.left, top: r.top, right: r.right, bottom: r.bottom,
      width: r.width, height: r.height, caption: { left: caption.left, right: caption.right, top: caption.top } };
  }, kAbout);
}

async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
}

describe('faults a user met', () => {
  test('a press in the main window leaves the information window above it', async () => {
    const page = await open();
    await (await button(page, 'О протоколе')).click();
    // Moved aside by its caption, so that it covers the right half of the main window.
    let about = await aboutWindow(page);
    const bin = await (await page.$(kBin)).boundingBox();
    await drag(page, { x: about.left + 60, y: about.top + 10 }, { x: about.left + 60 + (bin.x + bin.width + 10 - about.left), y: about.top + 10 });
    about = await aboutWindow(page);
    assert.ok(about.left > bin.x + bin.width, `moved aside: ${about.left}`);
    const point = { x: about.left + 20, y: bin.y + bin.height / 2 };
    const inAbout = () => page.evaluate((x, y, title) => document.elementFromPoint(x, y).closest('.rc-form')
      .querySelector('.rc-title')?.textContent === title, point.x, point.y, kAbout);
    assert.ok(await inAbout(), 'the window is on top once opened');
    // Presses in the main window, outside the information window, raise the main window.
    await page.click(kBin);
    await page.mouse.click(bin.x + 4, bin.y - 4);
    assert.ok(await inAbout(), 'still on top after presses in its owner');
    await page.close();
  });

  test('the caption bar stays within reach after a drag, on reopening and after a resize', async () => {
    const page = await open();
    const aboutButton = await button(page, 'О протоколе');
    await aboutButton.click();
    const reachable = (w, width, height) =>
      w.caption.top >= 0 && w.caption.top + 21 <= height && Math.min(w.caption.right, width) - Math.max(w.caption.left, 0) >= 40;
    let w = await aboutWindow(page);
    // name, where the caption is dropped
    const rows = [['above the page', { x: w.left + 60, y: -300 }], ['off the left', { x: -700, y: 300 }],
      ['off the right', { x: 1500, y: 300 }], ['below the page', { x: 500, y: 1200 }]];
    // Each drag starts on the part of the caption bar that is on the screen.
    const grip = (w) => ({ x: Math.max(w.caption.left, 0) + 20, y: w.caption.top + 10 });
    for (const [name, to] of rows) {
      w = await aboutWindow(page);
      await drag(page, grip(w), to);
      w = await aboutWindow(page);
      assert.ok(reachable(w, 1024, 768), `${name}: ${JSON.stringify(w.caption)}`);
    }
    await drag(page, grip(w), { x: 900, y: 5 });
    await page.keyboard.press('Escape');
    await aboutButton.click();
    w = await aboutWindow(page);
    assert.ok(reachable(w, 1024, 768), `reopened: ${JSON.stringify(w.caption)}`);
    // A smaller page (the browser's window made smaller): the whole window comes inside.
    await page.setViewport({ width: 700, height: 500 });
    await page.waitForFunction((title) => {
      const f = [...document.querySelectorAll('.rc-form')].find((e) => e.querySelector('.rc-title')?.textContent === title);
      return f.getBoundingClientRect().right <= 700;
    }, { timeout: 5000 }, kAbout).catch(() => {});
    w = await aboutWindow(page);
    assert.ok(w.left >= 0 && w.right <= 700 && w.top >= 0 && reachable(w, 700, 500), `resized: ${JSON.stringify(w)}`);
    await page.close();
  });

  test('the information window is closed from the keyboard: Tab to its close box, Enter; or Escape', async () => {
    const page = await open();
    const aboutButton = await button(page, 'О протоколе');
    const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent);
    for (const keys of [['Tab', 'Enter'], ['Tab', 'Tab', 'Tab', 'Space'], ['Escape']]) {
      await aboutButton.focus();
      await page.keyboard.press('Enter');  // a focused button takes Space, not Enter: nothing
      await page.keyboard.press('Space');
      assert.equal((await aboutWindow(page)).shown, true, keys.join());
      for (const key of keys) await page.keyboard.press(key);
      assert.equal((await aboutWindow(page)).shown, false, keys.join());
      await page.waitForFunction(() => document.activeElement?.textContent === 'О протоколе', { timeout: 2000 }).catch(() => {});
      assert.equal(await focused(), 'О протоколе', `${keys.join()}: the focus goes back`);
    }
    // Tab goes between the window and its close box, named in the page's language.
    await aboutButton.click();
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Закрыть');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'rc-client');
    await page.close();
  });

  test('Tab and Shift+Tab after a click on the background reach the controls again', async () => {
    const page = await open();
    const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent);
    for (const [shift, want] of [[false, 'Передаваемый код BIN'], [true, 'Сгенерировать случайный код SC1527']]) {
      await page.mouse.click(5, 5);
      assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      if (shift) await page.keyboard.up('Shift');
      assert.equal(await focused(), want);
      await page.keyboard.press('Tab');
      assert.equal(await focused(), shift ? 'Передаваемый код BIN' : 'Передаваемый код DEC', 'then on in the window order');
    }
    await page.close();
  });

  test('the information window opens inside a narrow screen', async () => {
    const page = await open();
    await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await (await button(page, 'О протоколе')).focus();
    await page.keyboard.press('Space');
    const inside = (w, width, height) => w.left >= 0 && w.top >= 0 &&
      (w.width > width || w.right <= width) && (w.height > height || w.bottom <= height);
    const w = await aboutWindow(page);
    assert.ok(inside(w, 360, 740), `opened: ${JSON.stringify(w)}`);
    await page.close();
  });

  test('a synthetic keydown without a key throws nowhere', async () => {
    const page = await open();
    await (await button(page, 'О протоколе')).click();
    await page.evaluate(() => {
      for (const e of [...document.querySelectorAll('input, select, button, .rc-client'), document.body])
        for (const event of [new Event('keydown', { bubbles: true }), new KeyboardEvent('keydown', { bubbles: true })]) e.dispatchEvent(event);
    });
    await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
    assert.deepEqual(page.errors, []);
    // The page still answers: Tab goes on from the field it was in.
    await page.focus(kBin);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Передаваемый код DEC');
    await page.close();
  });

  test('an input method never puts more than 24 characters in BIN', async () => {
    const page = await open();
    const session = await page.createCDPSession();
    await page.click(kBin, { clickCount: 3 });
    await page.keyboard.press('Delete');
    await page.keyboard.type('1'.repeat(22));
    await session.send('Input.imeSetComposition', { text: '1111', selectionStart: 4, selectionEnd: 4 });
    const [bin, dec, hex] = await settledCode(page, '1'.repeat(24));
    assert.equal(bin, '1'.repeat(24));
    assert.deepEqual([dec, hex], ['16777215', 'FFFFFF']);
    await session.send('Input.insertText', { text: '1111' });
    assert.deepEqual(await settledCode(page, '1'.repeat(24)), ['1'.repeat(24), '16777215', 'FFFFFF']);
    await page.close();
  });

  test('a drop puts its text where it was dropped', async () => {
    const page = await open();
    const session = await page.createCDPSession();
    await page.click(kBin, { clickCount: 3 });
    await page.keyboard.type('1111');
    const box = await (await page.$(kBin)).boundingBox();
    const y = box.y + box.height / 2;
    // Where the browser itself puts the caret for a click at each point across the field:
    // the middle of the run of points that give a place is where a drop there must land.
    const runs = new Map();
    for (let x = box.x + 2; x < box.x + box.width - 2; x += 2) {
      await page.mouse.click(x, y);
      const at = await page.$eval(kBin, (e) => e.selectionStart);
      runs.set(at, [...(runs.get(at) ?? []), x]);
    }
    const middle = (at) => { const xs = runs.get(at); return xs[Math.floor(xs.length / 2)]; };
    // name, the place in "1111", the code after
    const rows = [['at the left end', 0, '0001111'], ['in the middle', 2, '1100011']];
    for (const [name, at, want] of rows) {
      await page.$eval(kBin, (e) => e.setSelectionRange(4, 4));  // the caret at the end
      const point = { x: middle(at), y };
      const data = { items: [{ mimeType: 'text/plain', data: '000' }], dragOperationsMask: 1 };
      for (const type of ['dragEnter', 'dragOver', 'drop']) await session.send('Input.dispatchDragEvent', { type, ...point, data });
      assert.equal((await settledCode(page, want))[0], want, name);
      await page.click(kBin, { clickCount: 3 });
      await page.keyboard.type('1111');
    }
    await page.close();
  });

  test('an empty reply for the diagram is asked for again only on the next showing', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    // The page's own fetches, not the offline copy its service worker keeps (offline.test.mjs).
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let asked = 0;
    page.on('request', (request) => {
      if (!request.url().endsWith('/bitmap0.bin')) return request.continue();
      ++asked;
      return request.respond({ status: 200, contentType: 'application/octet-stream', body: '' });
    });
    await page.goto(server.url);
    await page.waitForFunction((hex) => document.querySelector(hex)?.value === '555500', {}, kHex);
    const aboutButton = await button(page, 'О протоколе');
    await aboutButton.click();
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok(asked <= 2, `asked ${asked} times with the window open`);
    const before = asked;
    await page.keyboard.press('Escape');
    await aboutButton.click();
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(asked, before + 1, 'once more on the next showing');
    await page.close();
  });

  test('screen readers: named pictures only, a Russian close box and no-script text', async () => {
    const page = await open();
    await (await button(page, 'О протоколе')).click();
    await page.waitForFunction(() => [...document.querySelectorAll('canvas.rc-image')].some((c) => c.width > 400), { timeout: 5000 });
    const nodes = [];
    const walk = (node) => { nodes.push(node); for (const child of node.children ?? []) walk(child); };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    const images = nodes.filter((n) => n.role === 'image' || n.role === 'img');
    assert.ok(images.length >= 1, 'the diagram is a picture');
    assert.deepEqual(images.filter((n) => !n.name), [], 'no picture without a name');
    const buttons = nodes.filter((n) => n.role === 'button').map((n) => n.name);
    assert.ok(buttons.includes('Закрыть'), buttons.join());
    assert.ok(!buttons.includes('Close'), buttons.join());
    await page.close();

    const bare = await browser.newPage();
    await bare.setJavaScriptEnabled(false);
    await bare.goto(server.url);
    assert.match(await bare.evaluate(() => document.body.innerText.trim()), /^Для этой страницы нужны JavaScript и WebAssembly\.$/);
    await bare.close();
  });

  for (const query of ['?%', '?%zz', '#/%E0%A4%A', '?ih%']) {
    test(`${query}, no valid percent-encoding, is a plain argument: the program starts`, async () => {
      const page = await open(query);
      assert.equal(await page.$('.rc-box'), null);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
