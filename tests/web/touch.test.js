// The page on a touch screen: the soft keyboard's typing reaching the program through the
// hidden input, a tap bringing it up, and key buttons large enough for a finger.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, sleep, PHONE } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

async function tapButton(page, label) {
  const [button] = await page.page.$$(`xpath/.//button[text()="${label}"]`);
  await button.tap();
  await page.idle();
}

const typingFocused = (page) => page.page.evaluate(() => document.activeElement.id === 'typing');

test('a search typed on the soft keyboard reaches the search field', async () => {
  const page = await session.open('qordox.html', { viewport: PHONE });
  await tapButton(page, 'Enter');
  assert.equal(await typingFocused(page), false);
  await tapButton(page, 'F1');
  // The program waits for typed text: the hidden input has the focus, for the soft keyboard.
  assert.equal(await typingFocused(page), true);
  const attributes = await page.page.$eval('#typing', (input) =>
    ['inputmode', 'enterkeyhint', 'autocorrect', 'autocapitalize', 'autocomplete']
      .map((name) => input.getAttribute(name)));
  assert.deepEqual(attributes, ['text', 'enter', 'off', 'off', 'off']);
  const client = await page.page.target().createCDPSession();
  // An input method's word: composed first, then committed, and typed once.
  await client.send('Input.imeSetComposition', { text: 'qo', selectionStart: 2, selectionEnd: 2 });
  await client.send('Input.insertText', { text: 'qor' });
  await page.idle();
  await client.send('Input.insertText', { text: 'd' });
  await page.idle();
  assert.equal(await page.page.$eval('#typing', (input) => input.value), '');
  assertSameCells(await page.cells(), runOracle(['Enter', 'F1', 'q', 'o', 'r', 'd']));
  await page.screenshot('phone-search-typed');
  await tapButton(page, 'Enter');
  await tapButton(page, 'Enter');
  assertSameCells(await page.cells(),
                  runOracle(['Enter', 'F1', 'q', 'o', 'r', 'd', 'Enter', 'Enter']));
  // The program no longer waits for text: the soft keyboard goes.
  assert.equal(await typingFocused(page), false);
});

test('a tap on the screen brings up the soft keyboard; a swipe does not', async () => {
  const page = await session.open('qordox.html', { viewport: PHONE });
  await tapButton(page, 'Enter');
  const box = await page.canvasBox();
  const client = await page.page.target().createCDPSession();
  const touch = (type, y) => client.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: box.left + 100, y }] });
  const rowHeight = box.height / 25;
  await touch('touchStart', box.top + rowHeight * 15);
  await touch('touchMove', box.top + rowHeight * 11.5);
  await touch('touchEnd');
  await page.idle();
  assert.equal(await typingFocused(page), false);
  await touch('touchStart', box.top + rowHeight * 10);
  await touch('touchEnd');
  assert.equal(await typingFocused(page), true);
});

test('the key buttons are at least 44 px each way and wrap on a phone', async () => {
  const page = await session.open('qordox.html', { viewport: PHONE });
  const buttons = await page.page.$$eval('#keys button', (list) => list.map((b) => ({
    label: b.textContent, box: b.getBoundingClientRect().toJSON() })));
  assert.deepEqual(buttons.map((b) => b.label),
                   ['Esc', 'Enter', 'Space', 'Up', 'Down', 'PgUp', 'PgDn', 'Home', 'End', 'F1',
                    'F2']);
  for (const { label, box } of buttons) {
    assert.ok(box.width >= 44 && box.height >= 44, `${label}: ${box.width}x${box.height}`);
    assert.ok(box.left >= 0 && box.right <= PHONE.width, `${label} is off the screen`);
  }
  assert.ok(new Set(buttons.map((b) => b.box.top)).size > 1, 'the buttons wrap');
  // Space is the search's "next page".
  await tapButton(page, 'Enter');
  await tapButton(page, 'F1');
  const client = await page.page.target().createCDPSession();
  await client.send('Input.insertText', { text: 'text' });
  await page.idle();
  for (const label of ['Enter', 'Enter', 'Space']) await tapButton(page, label);
  assertSameCells(await page.cells(),
                  runOracle(['Enter', 'F1', 't', 'e', 'x', 't', 'Enter', 'Enter', ' ']));
});

test('two fingers zoom and pan the page over the screen; one finger still scrolls', async () => {
  const page = await session.open('qordox.html', { viewport: PHONE });
  await tapButton(page, 'Enter');
  assert.equal(await page.page.$eval('#screen', (s) => getComputedStyle(s).touchAction),
               'pinch-zoom');
  const box = await page.canvasBox();
  const rows = await page.screenRows();
  const client = await page.page.target().createCDPSession();
  // Two fingers moving apart over the screen.
  const x = box.left + box.width / 2, y = box.top + box.height / 2;
  const fingers = (spread) => [{ x: x - spread, y, id: 0 }, { x: x + spread, y, id: 1 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(10) });
  for (let step = 1; step <= 10; step++) {
    await client.send('Input.dispatchTouchEvent',
                      { type: 'touchMove', touchPoints: fingers(10 + step * 8) });
  }
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.page.waitForFunction(() => visualViewport.scale > 1.5);
  // The zoom settles: the view stays where it is for a while.
  const view = () => page.page.evaluate(() => [visualViewport.scale, visualViewport.offsetLeft,
                                               visualViewport.offsetTop].join());
  for (let last = null, now = await view(); now !== last; last = now, now = await view()) {
    await sleep(200);
  }
  await page.idle();
  assert.deepEqual(await page.screenRows(), rows, 'the pinch scrolled the viewer');
  // One finger on the zoomed screen: the viewer scrolls, the page does not pan.
  const offset = await page.page.evaluate(() => [visualViewport.offsetLeft, visualViewport.offsetTop]);
  // The screen's middle, in the zoomed view's coordinates, which the touches take.
  const point = { x: x - offset[0], y: y - offset[1] };
  const touch = (type, y) => client.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y }] });
  await touch('touchStart', point.y + 30);
  await touch('touchMove', point.y - 30);
  await touch('touchEnd');
  await page.idle();
  assert.notDeepEqual(await page.screenRows(), rows, 'one finger did not scroll the viewer');
  assert.deepEqual(await page.page.evaluate(() => [visualViewport.offsetLeft,
                                                   visualViewport.offsetTop]), offset);
});

test('a tap on a menu item chooses it', async () => {
  // Each case: the item's row, and the keys that choose it from the first item.
  for (const [row, keys] of [[18, ['ArrowDown', 'Enter']], [17, ['Enter']]]) {
    const page = await session.open('qordox.html', { viewport: PHONE });
    const box = await page.canvasBox();
    const at = { x: box.left + box.width * 40.5 / 80, y: box.top + box.height * (row - 0.5) / 25 };
    await page.page.touchscreen.tap(at.x, at.y);
    await page.idle();
    assertSameCells(await page.cells(), runOracle(keys));
    assert.equal(await typingFocused(page), false, 'the tap raised the soft keyboard');
    await page.page.close();
  }
});
