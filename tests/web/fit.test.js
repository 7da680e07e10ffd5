// The screen fitted to the window: all 80 columns on a phone, whole device pixels where little
// room is lost and a fractional scale on dense screens otherwise, refitted on resize and zoom,
// its box reserved before the program runs, and a hint to turn an upright phone.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, sleep, PHONE } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const PHONE_LOADS = 20;

test('an upright phone shows all 80 columns, as wide as the window allows, in every load',
     async () => {
  for (let i = 0; i < PHONE_LOADS; i++) {
    const page = await session.open('qordox.html', { viewport: PHONE });
    const { box, width, scrollWidth } = await page.page.evaluate(() => ({
      box: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      width: innerWidth, scrollWidth: document.documentElement.scrollWidth }));
    assert.ok(box.left >= 0 && box.right <= width, `load ${i}: canvas at ${box.left}..${box.right}`);
    assert.equal(scrollWidth, width, `load ${i}: the page scrolls sideways`);
    assert.ok(box.width >= width - 20, `load ${i}: ${box.width} CSS px wide of ${width}`);
    if (i === 0) await page.screenshot('phone-upright');
    await page.page.close();
  }
});

// Device pixels of the canvas's width for each window: 1x screens keep whole steps, dense ones
// take the whole width when whole steps would leave much of it empty.
const SCALES = [
  { name: 'desktop 1000x700', viewport: { width: 1000, height: 700 }, devicePixels: 720 },
  { name: 'desktop 1600x1000', viewport: { width: 1600, height: 1000 }, devicePixels: 1440 },
  { name: '2x, whole steps lose 3%', viewport: { width: 1132, height: 900, deviceScaleFactor: 2 },
    devicePixels: 2160 },
  { name: '2x, whole steps lose 27%', viewport: { width: 1000, height: 700, deviceScaleFactor: 2 },
    devicePixels: 1968 },
  { name: '1x, narrower than the screen', viewport: { width: 500, height: 700 },
    devicePixels: 484 },
];

test('the scale is whole device pixels where little is lost, fractional on dense screens',
     async () => {
  for (const { name, viewport, devicePixels } of SCALES) {
    const page = await session.open('qordox.html', { viewport });
    const box = await page.canvasBox();
    const ratio = viewport.deviceScaleFactor || 1;
    assert.ok(Math.abs(box.width * ratio - devicePixels) < 1.5,
              `${name}: ${box.width * ratio} device pixels wide`);
    assert.ok(Math.abs(box.height / box.width - 400 / 720) < 0.005, `${name}: aspect`);
    const rendering = await page.page.$eval('#canvas', (c) => getComputedStyle(c).imageRendering);
    assert.equal(rendering, box.width * ratio < 720 ? 'auto' : 'pixelated', name);
    await page.page.close();
  }
});

test('zoom enlarges the screen, and a resize or a change of density alone refits it',
     async () => {
  const page = await session.open('qordox.html', { viewport: { width: 1280, height: 800 } });
  const devicePixels = async () => (await page.canvasBox()).width *
                                   await page.page.evaluate(() => devicePixelRatio);
  assert.equal(await devicePixels(), 720);
  // 200 % zoom: the window is half as many CSS pixels, each two device pixels.
  await page.page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
  await page.page.waitForFunction(() => document.getElementById('canvas')
    .getBoundingClientRect().width * devicePixelRatio > 720);
  assert.ok(await devicePixels() > 800, `${await devicePixels()} device pixels at 200 %`);
  // The same CSS size at another density: no element resizes, the density watch refits.
  await page.page.setViewport({ width: 640, height: 400, deviceScaleFactor: 3 });
  await page.page.waitForFunction(() => document.getElementById('canvas')
    .getBoundingClientRect().width * devicePixelRatio > 1300);
  await page.page.setViewport({ width: 1280, height: 800 });
  await page.page.waitForFunction(() => document.getElementById('canvas')
    .getBoundingClientRect().width === 720);
  assert.deepEqual(page.errors, []);
});

test('the screen\'s box is laid out before the program runs: no layout shift', async () => {
  for (const viewport of [PHONE, { width: 1000, height: 700 }]) {
    const raw = await session.browser.newPage();
    await raw.setViewport(viewport);
    await raw.evaluateOnNewDocument(() => {
      window.shifts = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.shifts.push(entry.value);
      }).observe({ type: 'layout-shift', buffered: true });
    });
    await raw.goto(`${session.server.url}/qordox.html`);
    await raw.waitForFunction(() => window.qordoxTest && qordoxTest.framesShown() > 0);
    await sleep(200);
    assert.deepEqual(await raw.evaluate(() => window.shifts), [], `${viewport.width} wide`);
    // Before any script: the screen's box already has its place and its aspect.
    const reserved = await raw.evaluate(() => {
      const box = document.getElementById('screen-box').getBoundingClientRect();
      return { width: box.width, height: box.height,
               aspect: getComputedStyle(document.getElementById('screen')).aspectRatio };
    });
    assert.equal(reserved.aspect, '9 / 5');
    assert.ok(reserved.width > 0 && reserved.height > 0);
    await raw.close();
  }
});

test('an upright phone gets a hint to turn it; turned, or in a narrow desktop window, none', async () => {
  const page = await session.open('qordox.html', { viewport: PHONE });
  const hint = () => page.page.$eval('#turn-hint', (h) => getComputedStyle(h).display);
  assert.equal(await hint(), 'block');
  const upright = (await page.canvasBox()).width;
  await page.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await page.page.waitForFunction((w) => document.getElementById('canvas')
    .getBoundingClientRect().width > w, {}, upright);
  assert.equal(await hint(), 'none');
  await page.screenshot('phone-turned');
  // A narrow window upright on a desktop is no phone to turn.
  await page.page.setViewport({ width: 500, height: 800 });
  assert.equal(await hint(), 'none');
});

// A 1920x970 window of device pixels at each browser zoom: the window is that many CSS pixels
// fewer, each that much larger.
const ZOOMS = [1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4];

test('zooming in never makes the screen smaller', async () => {
  const widths = [];
  for (const zoom of ZOOMS) {
    const viewport = { width: Math.round(1920 / zoom), height: Math.round(970 / zoom),
                       deviceScaleFactor: zoom };
    const page = await session.open('qordox.html', { viewport });
    const box = await page.canvasBox();
    widths.push(Math.round(box.width * zoom));
    assert.ok(box.right <= viewport.width, `${zoom * 100} %: the screen is wider than the window`);
    await page.page.close();
  }
  for (let i = 1; i < ZOOMS.length; i++) {
    assert.ok(widths[i] >= widths[0] - 1,
              `${ZOOMS[i] * 100} %: ${widths[i]} device pixels wide, ${widths[0]} at 100 % ` +
              `(all: ${widths})`);
  }
});

test('a 1.5x screen uses its room; the buttons and the help never cost a whole step',
     async () => {
  // A laptop at 150 %: a fractional scale where whole steps would leave half the room.
  const laptop = await session.open('qordox.html',
                                    { viewport: { width: 1280, height: 620, deviceScaleFactor: 1.5 } });
  const box = await laptop.canvasBox();
  assert.ok(box.width >= 0.7 * 1280, `${box.width} CSS px of 1280`);
  await laptop.screenshot('laptop-1.5x');
  // At 1x, two whole steps fit the window but not beside the buttons: the screen keeps them,
  // the buttons and the help come below it.
  const page = await session.open('qordox.html', { viewport: { width: 1600, height: 860 } });
  const canvas = await page.canvasBox();
  assert.equal(canvas.width, 1440);
  const keys = await page.page.$eval('#keys', (k) => k.getBoundingClientRect().toJSON());
  assert.ok(keys.top >= canvas.bottom, 'the buttons overlap the screen');
  // The page scrolls to them.
  await page.page.$eval('#keys button', (button) => button.scrollIntoView());
  assert.ok(await page.page.evaluate(() => scrollY) > 0);
});

test('in landscape on a small phone the buttons and the help fold away beside the screen',
     async () => {
  const page = await session.open('qordox.html',
                                  { viewport: { ...PHONE, width: 568, height: 320,
                                                deviceScaleFactor: 2 } });
  const shown = (id) => page.page.$eval(`#${id}`, (e) => getComputedStyle(e).display !== 'none');
  assert.deepEqual([await shown('keys'), await shown('help'), await shown('fold-keys')],
                   [false, false, true]);
  const canvas = await page.canvasBox();
  const fold = await page.page.$eval('#fold-keys', (b) => b.getBoundingClientRect().toJSON());
  assert.ok(canvas.width >= 480, `the screen is ${canvas.width} CSS px wide of 568`);
  assert.ok(canvas.right <= fold.left, 'the fold button covers the screen');
  assert.ok(fold.width >= 44 && fold.height >= 44);
  await page.screenshot('phone-landscape-folded');
  await (await page.page.$('#fold-keys')).tap();
  await page.page.waitForFunction(() =>
    getComputedStyle(document.getElementById('keys')).display !== 'none');
  assert.equal(await page.page.$eval('#fold-keys', (b) => b.getAttribute('aria-expanded')),
               'true');
  // Unfolded on purpose, the buttons stand in the window.
  await page.page.waitForFunction(() =>
    document.getElementById('keys').getBoundingClientRect().bottom <= innerHeight);
  const [enter] = await page.page.$$('xpath/.//button[text()="Enter"]');
  await enter.tap();
  await page.idle();
  assertSameCells(await page.cells(), runOracle(['Enter']));
  // Upright, nothing folds.
  await page.page.setViewport({ ...PHONE, width: 320, height: 568, deviceScaleFactor: 2 });
  assert.equal(await shown('fold-keys'), false);
});
