// Runs a window-level test program built for the page (test_schemas.js beside its
// test_schemas.html, or test_ui's) in Debian's headless chromium, served from 127.0.0.1, and ends with
// its exit code. The program asks for input through rcDriverInput; each request becomes
// the browser's own input events (Input.dispatchKeyEvent, dispatchMouseEvent, insertText)
// and resolves once the browser has handled them; a 'grab' asks for a screenshot of a
// rectangle of the page instead. GoogleTest's output comes through the page's console. GTEST_* and RC_* variables of the environment reach the program's.
//   RC_WEB_MODULES=.../node_modules node tests/web/tables.mjs build/tests/test_schemas.js
import { createRequire } from 'node:module';
import { basename, dirname, resolve } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const program = resolve(process.argv[2]);
const page_name = basename(program).replace(/\.js$/, '.html');
const environment = Object.fromEntries(Object.entries(process.env).filter(([name]) => /^(GTEST|RC)_/.test(name)));
// Well over the slowest whole run seen; CTest's own timeout is the outer bound.
const kTimeout = Number(process.env.RC_WEB_TABLES_TIMEOUT ?? 1500) * 1000;

const server = await serve(dirname(program));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--no-first-run', '--disable-extensions'],
});
let code = 1;
try {
  await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const keyboard = page.keyboard;
  const session = await page.createCDPSession();

  // A request's events are sent one after another without waiting for each answer (the
  // browser handles them in the order sent), then all answers are awaited: a round trip
  // per request rather than per event. Within a press of several keys or a typed text the
  // page's loop must deliver what one key posted before the next key, as it does between
  // a person's keys: the page keeps from the program every key that comes while such a
  // notice waits (rcDriverGuard in the driver), and once the browser has handled them all,
  // rcDriverResume delivers the notice and tells where the keys were stopped, to send the
  // rest again from there. Most keys post nothing, and so cost no round trip of their own.
  const evaluate = async (expression) => {
    const answer = await session.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (answer.exceptionDetails) throw new Error(`${expression}: ${answer.exceptionDetails.exception?.description ?? answer.exceptionDetails.text}`);
    return answer.result.value;
  };
  await page.exposeFunction('rcDriverInput', async (request) => {
    const sent = [];
    const down = (key) => sent.push(keyboard.down(key));
    const up = (key) => sent.push(keyboard.up(key));
    const press = (key) => { down(key); up(key); };
    const handled = () => Promise.all(sent.splice(0));
    // The keys, each pressed with the request's modifiers held down around them all.
    const keys = async (names) => {
      for (let from = 0; from < names.length;) {
        if (request.shift) down('Shift');
        if (request.control) down('Control');
        if (request.alt) down('Alt');
        for (const name of names.slice(from)) press(name);
        if (request.alt) up('Alt');
        if (request.control) up('Control');
        if (request.shift) up('Shift');
        await handled();
        const stopped = names.length - from > 1 ? await evaluate('rcDriverResume()') : -1;
        from = stopped < 0 ? names.length : from + stopped;
      }
    };
    switch (request.op) {
      case 'keys':
        await keys(Array(request.count).fill(request.key));
        break;
      case 'type': {
        // A key of the keyboard for printable ASCII (key down with the character, key
        // up); anything else arrives as an input method commits it, with no key event for
        // the guard to stop: the page settles before and after it.
        const runs = request.text.match(/[\x20-\x7e]+|[^\x20-\x7e]/gu) ?? [];
        for (const [i, run] of runs.entries()) {
          if (i > 0) await evaluate('rcDriverSettle()');
          if (/^[\x20-\x7e]/.test(run)) {
            await keys([...run]);
          } else {
            sent.push(keyboard.sendCharacter(run));
            await handled();
          }
        }
        break;
      }
      case 'paste':
        await page.evaluate((text) => navigator.clipboard.writeText(text), request.text);
        if (request.shiftInsert) {
          down('Shift');
          press('Insert');
          up('Shift');
        } else {
          down('Control');
          press('v');
          up('Control');
        }
        break;
      case 'click': {
        const at = { x: request.x, y: request.y };
        sent.push(session.send('Input.dispatchMouseEvent', { type: 'mouseMoved', button: 'none', ...at }));
        for (const type of ['mousePressed', 'mouseReleased'])
          sent.push(session.send('Input.dispatchMouseEvent', { type, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1, ...at }));
        break;
      }
      case 'drag': {
        // The left button held on the point, the pointer moved in four steps, let go.
        const at = (k) => ({ x: request.x + (request.dx * k) / 4, y: request.y + (request.dy * k) / 4 });
        sent.push(session.send('Input.dispatchMouseEvent', { type: 'mouseMoved', button: 'none', ...at(0) }));
        sent.push(session.send('Input.dispatchMouseEvent', { type: 'mousePressed', button: 'left', buttons: 1, clickCount: 1, ...at(0) }));
        for (let k = 1; k <= 4; ++k) sent.push(session.send('Input.dispatchMouseEvent', { type: 'mouseMoved', button: 'left', buttons: 1, ...at(k) }));
        sent.push(session.send('Input.dispatchMouseEvent', { type: 'mouseReleased', button: 'left', buttons: 0, clickCount: 1, ...at(4) }));
        break;
      }
      case 'commit':
        // Text an input method commits, with no key event (Input.insertText).
        sent.push(keyboard.sendCharacter(request.text));
        break;
      case 'drop': {
        // Text dragged in from another program and dropped there.
        const at = { x: request.x, y: request.y };
        const data = { items: [{ mimeType: 'text/plain', data: request.text }], dragOperationsMask: 1 };
        for (const type of ['dragEnter', 'dragOver', 'drop']) sent.push(session.send('Input.dispatchDragEvent', { type, ...at, data }));
        break;
      }
      case 'wheel': {
        // One notch of the wheel with the pointer resting over the point.
        const at = { x: request.x, y: request.y };
        sent.push(session.send('Input.dispatchMouseEvent', { type: 'mouseMoved', button: 'none', ...at }));
        sent.push(session.send('Input.dispatchMouseEvent', { type: 'mouseWheel', deltaX: 0, deltaY: request.deltaY, ...at }));
        break;
      }
      case 'accessible': {
        const element = await page.$(`[data-rc="${request.number}"]`);
        const node = element ? await page.accessibility.snapshot({ root: element, interestingOnly: false }) : null;
        // An element with no name of its own (a label's <div>) is read out by its text.
        const text = (n) => (n.role === 'StaticText' ? n.name : (n.children ?? []).map(text).join(''));
        return { name: node ? node.name || text(node) : '<no object>', value: String(node?.value ?? ''), role: node?.role };
      }
      case 'spokenFocus': {
        // What the accessibility tree says of the element with the focus; null where the
        // focus rests on no control of the program.
        const element = await page.evaluateHandle(() => document.activeElement?.closest('[data-rc]') === document.activeElement ? document.activeElement : null);
        const node = element.asElement() ? await page.accessibility.snapshot({ root: element, interestingOnly: false }) : null;
        return node ? { name: node.name ?? '', value: String(node.value ?? ''), role: node.role } : null;
      }
      case 'grab': {
        // What the screen shows there, one pixel per CSS pixel (the page's ratio is 1).
        const { x, y, width, height } = request;
        const shot = await session.send('Page.captureScreenshot', { format: 'png', clip: { x, y, width, height, scale: 1 } });
        return shot.data;
      }
      default:
        throw new Error(`no such input: ${request.op}`);
    }
    await Promise.all(sent);
    return null;
  });

  let finish;
  const finished = new Promise((resolve, reject) => {
    finish = { resolve, reject };
    setTimeout(() => reject(new Error(`no result after ${kTimeout / 1000} s`)), kTimeout).unref();
  });
  await page.exposeFunction('rcTablesDone', (result) => finish.resolve(result));
  page.on('console', (message) => process.stdout.write(`${message.text()}\n`));
  page.on('pageerror', (error) => finish.reject(error));
  page.on('error', (error) => finish.reject(error));
  await page.evaluateOnNewDocument((variables) => {
    globalThis.Module = { preRun: [() => Object.assign(Module.ENV, variables)] };
  }, environment);
  await page.goto(server.url + page_name);
  code = await finished;
} catch (error) {
  console.error(`test page failed: ${error.stack ?? error}`);
} finally {
  await browser.close();
  await server.close();
}
process.exit(code);
