// The page with a keyboard and a mouse as the browser has them: Tab through the buttons with a
// visible ring, a drag that selects the screen's text without scrolling, Ctrl-A and Ctrl-C.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const BUTTONS = ['Esc', 'Enter', 'Space', 'Up', 'Down', 'PgUp', 'PgDn', 'Home', 'End', 'F1', 'F2'];

test('Tab moves through the buttons with a visible ring; Enter presses the one focused',
     async () => {
  const page = await session.open();
  const reached = [];
  for (let i = 0; i < BUTTONS.length; i++) {
    await page.page.keyboard.press('Tab');
    reached.push(await page.page.evaluate(() => {
      const element = document.activeElement, style = getComputedStyle(element);
      return { label: element.textContent, ring: style.outlineStyle !== 'none' &&
               parseFloat(style.outlineWidth) >= 2 };
    }));
  }
  assert.deepEqual(reached.map((r) => r.label), BUTTONS);
  assert.ok(reached.every((r) => r.ring), 'every focused button shows its ring');
  await page.page.keyboard.down('Shift');
  for (let i = 0; i < 2; i++) await page.page.keyboard.press('Tab');
  await page.page.keyboard.up('Shift');
  assert.equal(await page.page.evaluate(() => document.activeElement.textContent), 'End');
  // The menu first: Enter on "Enter" opens the viewer, then Enter on "End" goes to its end.
  await page.page.focus('#keys button:nth-child(2)');
  await page.press('Enter');
  await page.page.focus('#keys button:nth-child(9)');
  await page.press('Enter');
  assertSameCells(await page.cells(), runOracle(['Enter', 'End']));
  await page.screenshot('focus-ring');
});

// A point of cell (col, row) of the rows' text layer, in CSS pixels.
async function rowPoint(page, col, row) {
  const box = await page.page.$eval('#rows', (r) => r.getBoundingClientRect().toJSON());
  return { x: box.left + (col - 0.5) * box.width / 80, y: box.top + (row - 0.5) * box.height / 25 };
}

test('a drag with the button held selects the screen\'s text and does not scroll', async () => {
  const page = await session.open();
  await page.press('Enter');
  const start = await rowPoint(page, 3, 6), end = await rowPoint(page, 60, 12);
  await page.page.mouse.move(start.x, start.y);
  await page.idle();
  const before = await page.rows(), screenBefore = await page.screenRows();
  await page.page.mouse.down();
  for (let step = 1; step <= 6; step++) {
    await page.page.mouse.move(start.x + (end.x - start.x) * step / 6,
                               start.y + (end.y - start.y) * step / 6);
  }
  await page.page.mouse.up();
  await page.idle();
  assert.deepEqual(await page.screenRows(), screenBefore, 'the drag scrolled the viewer');
  const selected = await page.page.evaluate(() => {
    const selection = window.getSelection();
    const rows = document.getElementById('rows');
    return { text: String(selection), inside: rows.contains(selection.anchorNode) &&
             rows.contains(selection.focusNode) };
  });
  assert.ok(selected.inside, 'the selection stays in the screen');
  const lines = selected.text.split('\n');
  assert.equal(lines.length, 7, JSON.stringify(selected.text));
  assert.equal(lines[1], before[6]);
  // Motion without a button still scrolls.
  await page.page.mouse.move(end.x, end.y + (end.y - start.y) / 6);
  await page.waitForRow(4, (text) => text !== screenBefore[3]);
});

test('Ctrl-A selects the screen\'s text and nothing else; Ctrl-C is the browser\'s copy',
     async () => {
  const page = await session.open();
  await page.press('Enter');
  await page.page.keyboard.down('Control');
  await page.page.keyboard.press('a');
  await page.page.keyboard.up('Control');
  const copied = await page.page.evaluate(() => {
    let copy = null;
    document.addEventListener('copy', (event) => { copy = String(window.getSelection()); },
                              { once: true });
    const left = document.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'c', ctrlKey: true, cancelable: true }));
    document.execCommand('copy');
    return { left, copy };
  });
  assert.equal(copied.left, true);
  assert.equal(copied.copy, (await page.rows()).join('\n'));
  assert.deepEqual(page.errors, []);
});

// Each case: the keys typed before, the button pressed with Enter while it has the focus,
// then the keys typed after it, which go to the program and not to the button.
const ONE_PRESS = [
  { button: 'F1', before: ['Enter'], after: ['z', 'z', 'z', 'Enter'] },
  { button: 'Esc', before: ['Enter'], after: ['Enter'] },
];

test('a focused button takes one press: the Enter typed after it goes to the program',
     async () => {
  for (const { button, before, after } of ONE_PRESS) {
    const page = await session.open();
    await page.pressAll(before);
    await page.page.focus(`#keys button:nth-child(${BUTTONS.indexOf(button) + 1})`);
    await page.press('Enter');
    await page.pressAll(after);
    const key = await page.page.$eval(`#keys button:nth-child(${BUTTONS.indexOf(button) + 1})`,
                                      (b) => b.dataset.key);
    assertSameCells(await page.cells(), runOracle([...before, key, ...after]));
    // Tab goes on from the button pressed.
    await page.page.keyboard.press('Tab');
    assert.equal(await page.page.evaluate(() => document.activeElement.textContent),
                 BUTTONS[BUTTONS.indexOf(button) + 1]);
    await page.page.close();
  }
});
