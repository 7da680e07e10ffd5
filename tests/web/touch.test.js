// The page on a touch screen: the soft keyboard's typing reaching the program through the
// hidden input, a tap bringing it up, and key buttons large enough for a finger.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, PHONE } = require('./harness/browser');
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
