// Screenshots of the built page for the README, at scale 1 and 2: the settled main window,
// and the information window over it; then both on a phone's screen.
//   RC_WEB_PAGE=build-web RC_WEB_MODULES=.../node_modules node tests/web/screenshots.mjs docs
import { createRequire } from 'node:module';
import { resolve, join } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(resolve(process.env.RC_WEB_MODULES ?? 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');
const out = resolve(process.argv[2] ?? 'docs');
const server = await serve(resolve(process.env.RC_WEB_PAGE ?? 'build-web'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  for (const scale of [1, 2]) {
    const suffix = scale === 1 ? '' : `@${scale}x`;
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 640, deviceScaleFactor: scale });
    await page.goto(server.url);
    await page.waitForFunction(() => [...document.querySelectorAll('input')].some((e) => e.value === '555500'));
    const main = await page.$('.rc-main > .rc-client');
    await main.screenshot({ path: join(out, `web-main-window${suffix}.png`), captureBeyondViewport: false });
    const about = (await page.$$('button.rc-button'))[0];
    await about.click();
    // The diagram comes beside the module, once the page is idle: drawn when it is in.
    await page.waitForFunction(() => [...document.querySelectorAll('canvas.rc-image')].some((c) => c.width > 400));
    const window = await page.$('.rc-form:not(.rc-main)');
    await window.screenshot({ path: join(out, `web-about-window${suffix}.png`), captureBeyondViewport: false });
    await page.close();
  }
  // A phone, 360 x 740 CSS px at scale 2, held upright: the whole screen, with the main window
  // and then with the information window opened by a tap.
  const phone = await browser.newPage();
  await phone.setViewport({ width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await phone.goto(server.url);
  await phone.waitForFunction(() => [...document.querySelectorAll('input')].some((e) => e.value === '555500'));
  await phone.screenshot({ path: join(out, 'web-phone-main-window.png') });
  const about = await (await phone.$$('button.rc-button'))[0].boundingBox();
  await phone.touchscreen.tap(about.x + about.width / 2, about.y + about.height / 2);
  await phone.waitForFunction(() => [...document.querySelectorAll('canvas.rc-image')].some((c) => c.width > 400));
  await phone.screenshot({ path: join(out, 'web-phone-about-window.png') });
  await phone.close();
} finally {
  await browser.close();
  await server.close();
}
