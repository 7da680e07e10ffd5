// Search in the page: every hit on the page marked red, Space to the next page, the end.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, QordoxPage } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const RED = 4;

// Cells of the text rows (4..25) whose background is red, as "row:col".
function redCells(cells) {
  const marked = [];
  for (let row = 4; row <= 25; row++) {
    for (let col = 1; col <= 80; col++) {
      if (((cells[((row - 1) * 80 + col - 1) * 2 + 1] >> 4) & 7) === RED) marked.push(`${row}:${col}`);
    }
  }
  return marked;
}

// A word of five letters or more on the document's first page, in small letters, read from
// the scripted host's screen: the test holds for any reader's text.
function wordOnFirstPage() {
  const { cells, glyphs } = runOracle(['Enter']);
  for (let row = 4; row <= 25; row++) {
    let text = '';
    for (let col = 0; col < 80; col++) text += glyphs[cells[((row - 1) * 80 + col) * 2]];
    const word = text.match(/[A-Za-z]{5,}/);
    if (word) return word[0].toLowerCase();
  }
  throw new Error('no word of five letters on the first page');
}

test('every occurrence on the page is marked red, ignoring case', async () => {
  const word = wordOnFirstPage();
  const keys = ['Enter', 'F1', ...word, 'Enter', 'Enter'];
  const page = await session.open();
  await page.pressAll(keys);
  const cells = await page.cells();
  const rows = await page.rows();
  const marked = redCells(cells);
  // Each hit spans the word's cells; every one of them spells the word in some case.
  const size = word.length;
  const capitals = word.toUpperCase();
  assert.ok(marked.length >= size && marked.length % size === 0, `marked ${marked.length} cells`);
  for (let i = 0; i < marked.length; i += size) {
    const [row, col] = marked[i].split(':').map(Number);
    assert.equal(rows[row - 1].slice(col - 1, col - 1 + size).toUpperCase(), capitals);
  }
  let hits = 0;
  for (const row of rows.slice(3)) hits += row.toUpperCase().split(capitals).length - 1;
  assert.equal(marked.length, hits * size);
  const oracle = runOracle(keys);
  assertSameCells(cells, oracle);
  await page.screenshot('search-marked');
});

test('the search walks to the end and says so, then the viewer is back where it was', async () => {
  const page = await session.open();
  await page.pressAll(['Enter', 'F1', 'z', 'z', 'z', 'Enter']);
  await page.page.keyboard.press('Enter');  // the message box is up until its time is over
  await page.page.waitForFunction(() => qordoxTest.rowsText().includes('End of Search!'));
  await page.screenshot('search-end');
  // A screen reader is told, through the polite live region.
  assert.equal(await page.page.$eval('#announce[aria-live="polite"]', (r) => r.textContent),
               'End of Search!');
  await page.idle(5000);
  const oracle = runOracle(['Enter']);
  const cells = await page.cells();
  assertSameCells(cells, oracle);
  assert.equal((await page.page.evaluate(() => qordoxTest.bell())).rings, 1);
});

// Runs a search to its end, which rings the bell once, and tells how the bell was given.
async function bellOfSearchEnd(page) {
  await page.pressAll(['Enter', 'F1', 'z', 'z', 'z', 'Enter']);
  await page.page.keyboard.press('Enter');
  await page.page.waitForFunction(() => qordoxTest.bell().rings === 1);
  return page.page.evaluate(() => ({
    ...qordoxTest.bell(),
    flashing: document.getElementById('canvas').classList.contains('flash'),
  }));
}

test('the bell beeps where the page may sound', async () => {
  const sounding = await startSession({ chromiumArgs: ['--autoplay-policy=no-user-gesture-required'] });
  try {
    const bell = await bellOfSearchEnd(await sounding.open());
    assert.deepEqual(bell, { rings: 1, flashes: 0, flashing: false });
  } finally {
    await sounding.close();
  }
});

test('the bell flashes the screen where there is no sound', async () => {
  const raw = await session.browser.newPage();
  await raw.evaluateOnNewDocument(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await raw.goto(`${session.server.url}/qordox.html`);
  const page = new QordoxPage(raw);
  await page.idle();
  assert.deepEqual(await bellOfSearchEnd(page), { rings: 1, flashes: 1, flashing: true });
  await page.page.waitForFunction(() =>
    !document.getElementById('canvas').classList.contains('flash'));
});
