// The viewer in the page: its keys, the read percentage at both ends, mouse motion, the wheel,
// a touch swipe and the on-page key buttons.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./harness/browser');
const { runOracle } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

// The percentage in the status bar (screen row 2, columns 77-79).
async function percent(page) {
  return Number((await page.row(2)).slice(76, 79));
}

async function firstTextRow(page) { return page.screenRow(4); }

// A screen row as the scripted host shows it after `keys` (the viewer: its text rows 4..25).
function oracleRow(keys, row) {
  const { cells, glyphs } = runOracle(keys);
  let text = '';
  for (let col = 0; col < 80; col++) text += glyphs[cells[((row - 1) * 80 + col) * 2]];
  return text;
}

test('the viewer pages to either end with the percentage there', async () => {
  const page = await session.open();
  await page.press('Enter');
  const start = await percent(page);
  assert.ok(start > 0 && start < 100, `top of the document reads ${start}%`);
  await page.press('PageUp');  // already at the top: nothing moves
  assert.equal(await percent(page), start);
  await page.press('End');
  assert.equal(await percent(page), 100);
  await page.screenshot('viewer-end');
  assert.equal(await firstTextRow(page), oracleRow(['Enter', 'End'], 4));
  await page.press('PageDown');  // already at the end
  assert.equal(await percent(page), 100);
  await page.press('Home');
  assert.equal(await percent(page), start);
  await page.press('ArrowDown');
  assert.equal(await firstTextRow(page), oracleRow(['Enter', 'ArrowDown'], 4));
  assert.deepEqual(page.errors, []);
});

test('mouse motion down and up scrolls a line each way', async () => {
  const page = await session.open();
  await page.press('Enter');
  const box = await page.page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
  const rowHeight = box.height / 25;
  const x = box.left + box.width / 2;
  await page.page.mouse.move(x, box.top + rowHeight * 10.5);
  await page.idle();
  const before = await firstTextRow(page);
  await page.page.mouse.move(x, box.top + rowHeight * 11.5);  // one row down
  await page.idle();
  const down = await firstTextRow(page);
  assert.notEqual(down, before);
  assert.equal(down, oracleRow(['Enter', 'ArrowDown'], 4));
  await page.page.mouse.move(x, box.top + rowHeight * 10.5);  // and back up
  await page.idle();
  assert.equal(await firstTextRow(page), before);
});

test('the wheel scrolls like the mouse', async () => {
  const page = await session.open();
  await page.press('Enter');
  const top = await firstTextRow(page);
  await page.page.mouse.move(300, 200);
  await page.idle();
  await page.page.mouse.wheel({ deltaY: 100 });
  await page.waitForRow(4, (text) => text !== top);
  await page.idle();
  const scrolled = await firstTextRow(page);
  assert.notEqual(scrolled, top);
  await page.page.mouse.wheel({ deltaY: -100 });
  await page.waitForRow(4, (text) => text === top);
  // With Ctrl (a touchpad's pinch too) the wheel is the browser's zoom.
  const kept = await page.page.$eval('#screen', (screen) => screen.dispatchEvent(
    new WheelEvent('wheel', { deltaY: 100, ctrlKey: true, cancelable: true, bubbles: true })));
  assert.equal(kept, true);
  await page.idle();
  assert.equal(await firstTextRow(page), top);
});

test('a swipe up on a touch screen reads further down', async () => {
  const page = await session.open();
  await page.press('Enter');
  const top = await firstTextRow(page);
  const box = await page.page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
  const client = await page.page.target().createCDPSession();
  const x = box.left + 200, rowHeight = box.height / 25;
  const touch = (type, y) => client.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  await touch('touchStart', box.top + rowHeight * 15);
  await touch('touchMove', box.top + rowHeight * 12.5);
  await touch('touchEnd');
  await page.waitForRow(4, (text) => text !== top);
  await page.idle();
  const swiped = await firstTextRow(page);
  assert.equal(swiped, oracleRow(['Enter', 'ArrowDown', 'ArrowDown'], 4));
});

test('the on-page buttons give the program its keys', async () => {
  const page = await session.open();
  const click = async (label) => {
    const [button] = await page.page.$$(`xpath/.//button[text()="${label}"]`);
    await button.click();
    await page.idle();
  };
  await click('Enter');
  await click('End');
  assert.equal(await percent(page), 100);
  await click('Home');
  await click('PgDn');
  await click('Down');
  assert.equal(await firstTextRow(page), oracleRow(['Enter', 'PageDown', 'ArrowDown'], 4));
  await click('F1');
  assert.match((await page.rows()).join('\n'), /Enter text string to search for:/);
  await click('Esc');
  await click('Esc');
  assert.equal(await page.screenRow(17), oracleRow([], 17));  // the menu's first item
});
