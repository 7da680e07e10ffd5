// The page's screen: its colours, the cursor and its blink, a still screen costing nothing, the
// rows as selectable text over the cells, and the keys the page keeps from the browser.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, sleep } = require('./harness/browser');
const { runOracle } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

// The colour of screen pixel (x, y) of cell (col, row), 1-based cells, as "r,g,b".
async function pixel(page, col, row, x, y) {
  return page.page.evaluate((at) => {
    const data = document.getElementById('canvas').getContext('2d')
      .getImageData(at.x, at.y, 1, 1).data;
    return `${data[0]},${data[1]},${data[2]}`;
  }, { x: (col - 1) * 9 + x, y: (row - 1) * 16 + y });
}

test('the page draws the 16 colours of the terminal\'s palette, as pen and as background',
     async () => {
  const page = await session.open();
  // Columns 1-16 a full block in pen colour c on black, columns 17-32 a blank on background c,
  // with bright backgrounds on so that all 16 backgrounds show.
  const drawn = await page.page.evaluate(() => {
    const cells = new Uint8Array(4000);
    for (let c = 0; c < 16; c++) {
      cells.set([219, c], 2 * c);
      cells.set([32, c << 4], 2 * (16 + c));
    }
    qxScreen.showFrame(cells, 1, 1, false, '', true);
    const context = document.getElementById('canvas').getContext('2d');
    const at = (col) => context.getImageData(col * 9 + 4, 8, 1, 1).data.slice(0, 3).join(',');
    return { pens: [...Array(16).keys()].map((c) => at(c)),
             backgrounds: [...Array(16).keys()].map((c) => at(16 + c)) };
  });
  const { palette } = runOracle([]);
  assert.equal(palette.length, 16);
  assert.deepEqual(drawn.pens, palette);
  assert.deepEqual(drawn.backgrounds, palette);
});

test('the line editor\'s cursor is an underline that blinks; a still viewer runs no timer',
     async () => {
  const page = await session.open();
  await page.press('Enter');
  assert.equal(await page.page.evaluate(() => qordoxTest.blinking()), false);
  await page.pressAll(['F1', 'q']);
  const cursor = await page.page.evaluate(() => qordoxTest.cursor());
  assert.equal(cursor.visible, true);
  const underline = new Set(), above = new Set();
  for (let i = 0; i < 12; i++) {
    underline.add(await pixel(page, cursor.col, cursor.row, 3, 15));
    above.add(await pixel(page, cursor.col, cursor.row, 3, 4));
    await sleep(40);
  }
  assert.deepEqual([...underline].sort(), ['0,0,170', '255,255,85']);  // blue field, yellow pen
  assert.equal(above.size, 1);
  assert.equal(await page.page.evaluate(() => qordoxTest.blinking()), true);
});

test('line-drawing characters fill the ninth column; letters leave it blank', async () => {
  const page = await session.open();
  await page.press('Enter');
  // Row 1 is the status bar's upper frame, character 223 (upper half block) on every column.
  assert.equal((await page.cells())[0], 223);
  assert.equal(await pixel(page, 1, 1, 8, 2), await pixel(page, 1, 1, 7, 2));
  // The Q of "Quit" on row 2: its ninth column is background.
  assert.equal(await pixel(page, 2, 2, 8, 8), await pixel(page, 1, 2, 4, 8));
});

test('the rows are text over the cells, to select and copy', async () => {
  const page = await session.open();
  await page.press('Enter');
  const picked = await page.page.evaluate(() => {
    const rows = document.getElementById('rows');
    const range = document.createRange();
    range.selectNodeContents(rows);
    const box = range.getBoundingClientRect();
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    window.getSelection().removeAllRanges();
    window.getSelection().addRange(range);
    return { text: String(window.getSelection()), box: box.toJSON(), canvas: canvas.toJSON() };
  });
  assert.equal(picked.text, (await page.rows()).join('\n'));
  assert.ok(Math.abs(picked.box.width - picked.canvas.width) < picked.canvas.width * 0.02,
            `text ${picked.box.width} wide over ${picked.canvas.width}`);
  assert.ok(Math.abs(picked.box.height - picked.canvas.height) < 16);
  // With a selection, Ctrl+C is the browser's copy and not the program's key.
  const copied = await page.page.evaluate(() => document.dispatchEvent(
    new KeyboardEvent('keydown', { key: 'c', ctrlKey: true, cancelable: true })));
  assert.equal(copied, true);
});

// Keys as [key, modifiers]: the program's own, which the page keeps from the browser, and the
// browser's (focus, reload, address bar, find, print, full screen, tabs, copy and paste).
const PROGRAM_KEYS = [['F1'], ['F2'], ['ArrowUp'], ['ArrowDown'], ['ArrowLeft'], ['ArrowRight'],
                      ['PageUp'], ['PageDown'], ['Home'], ['End'], ['Insert'], ['Delete'],
                      ['Backspace'], ['Enter'], ['Escape'], [' '], ['q'], ['Q', 'shift'],
                      ['x', 'ctrl']];
const BROWSER_KEYS = [['Tab'], ['Tab', 'shift'], ['Tab', 'ctrl'], ['F3'], ['F5'], ['F6'],
                      ['F11'], ['F12'], ['r', 'ctrl'], ['l', 'ctrl'], ['f', 'ctrl'],
                      ['p', 'ctrl'], ['t', 'ctrl'], ['w', 'ctrl'], ['s', 'ctrl'], ['c', 'ctrl'],
                      ['v', 'ctrl'], ['PageDown', 'ctrl'], ['ArrowLeft', 'alt'], ['Shift', 'shift']];

test('the page takes the keys the program reads and leaves every other to the browser',
     async () => {
  const page = await session.open();
  await page.press('Enter');
  const taken = (keys) => page.page.evaluate((list) => list.map(([key, modifier]) =>
    !document.dispatchEvent(new KeyboardEvent('keydown', {
      key, cancelable: true, ctrlKey: modifier === 'ctrl', shiftKey: modifier === 'shift',
      altKey: modifier === 'alt' }))), keys);
  assert.deepEqual(await taken(BROWSER_KEYS), BROWSER_KEYS.map(() => false));
  assert.deepEqual(await taken(PROGRAM_KEYS), PROGRAM_KEYS.map(() => true));
});

test('blinking cells blink at the VGA rate; their neighbours stay', async () => {
  const page = await session.open();
  // A frame of the page's own drawing: a full block in blinking yellow on blue at (1,1), and
  // the same block steady at (2,1).
  const samples = await page.page.evaluate(async () => {
    const cells = new Uint8Array(4000);
    for (let i = 0; i < 2000; i++) { cells[2 * i] = 32; cells[2 * i + 1] = 0x07; }
    cells.set([219, 0x9E, 219, 0x1E], 0);
    qxScreen.showFrame(cells, 1, 1, false, '');
    const context = document.getElementById('canvas').getContext('2d');
    const at = (x) => context.getImageData(x, 8, 1, 1).data.slice(0, 3).join(',');
    const seen = [];
    const start = performance.now();
    while (performance.now() - start < 1400) {
      seen.push({ t: performance.now() - start, blink: at(4), steady: at(13) });
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return seen;
  });
  assert.ok(samples.every((s) => s.steady === '255,255,85'));
  const changes = samples.filter((s, i) => i > 0 && s.blink !== samples[i - 1].blink);
  assert.deepEqual([...new Set(samples.map((s) => s.blink))].sort(), ['0,0,170', '255,255,85']);
  // On for 16 frames and off for 16 at 70 frames a second: a change every 228 ms.
  assert.ok(changes.length >= 4 && changes.length <= 7, `${changes.length} changes in 1.4 s`);
  for (let i = 1; i < changes.length; i++) {
    const gap = changes[i].t - changes[i - 1].t;
    assert.ok(gap > 180 && gap < 290, `blink phase of ${gap} ms`);
  }
});

test('with bright backgrounds on, bit 7 lights the background and nothing blinks', async () => {
  const page = await session.open();
  // A blank and a full block, both yellow on blue with bit 7, at (1,1) and (2,1).
  const shown = await page.page.evaluate(async () => {
    const cells = new Uint8Array(4000);
    for (let i = 0; i < 2000; i++) { cells[2 * i] = 32; cells[2 * i + 1] = 0x07; }
    cells.set([32, 0x9E, 219, 0x9E], 0);
    const context = document.getElementById('canvas').getContext('2d');
    const at = (x) => context.getImageData(x, 8, 1, 1).data.slice(0, 3).join(',');
    const seen = [];
    for (const bright of [true, false, true]) {
      qxScreen.showFrame(cells, 1, 1, false, '', bright);
      const samples = new Set();
      for (let k = 0; k < 20; k++) {
        samples.add(`${at(4)} ${at(13)}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      seen.push({ samples: [...samples].sort(), blinking: qordoxTest.blinking() });
    }
    return seen;
  });
  const steady = { samples: ['85,85,255 255,255,85'], blinking: false };
  assert.deepEqual(shown[0], steady);  // light blue behind the blank, the block steady
  assert.equal(shown[1].blinking, true);  // the same cells with blink: the block blinks
  assert.ok(shown[1].samples.includes('0,0,170 0,0,170'), shown[1].samples.join(' | '));
  assert.deepEqual(shown[2], steady);
});
