// The end of the program in the page: the exit screen, the farewell line in its colours as the
// terminal leaves it, and starting again.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./harness/browser');
const { runOracle } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('Esc shows the exit screen, a key the farewell, and the page offers to start again', async () => {
  const page = await session.open();
  await page.press('Escape');
  assert.deepEqual(await page.cells(), runOracle(['Escape']).cells);
  await page.screenshot('exit-screen');
  await page.page.keyboard.press('Enter');
  await page.ended();
  const oracle = runOracle(['Escape', 'Enter']);
  assert.equal(oracle.ended, true);
  assert.equal(await page.page.evaluate(() => qordoxTest.endStatus()), oracle.status);
  assert.deepEqual(await page.cells(), oracle.cells);
  // What stays is the farewell row alone, drawn in its colours.
  const canvas = await page.page.$eval('#canvas', (c) => ({ width: c.width, height: c.height }));
  assert.deepEqual(canvas, { width: 720, height: 16 });
  const colours = await page.page.$eval('#canvas', (c) => {
    const data = c.getContext('2d').getImageData(0, 0, 720, 16).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
    return [...seen];
  });
  for (const rgb of ['255,255,85', '255,85,85', '255,255,255', '85,85,255', '85,255,255']) {
    assert.ok(colours.includes(rgb), `the farewell shows ${rgb}`);
  }
  assert.equal(await page.page.$eval('#keys', (k) => getComputedStyle(k).display), 'none');
  // The offer to start again, right under the farewell.
  const gap = await page.page.evaluate(() =>
    document.getElementById('start-again').getBoundingClientRect().top -
    document.getElementById('canvas').getBoundingClientRect().bottom);
  assert.ok(gap >= 0 && gap <= 24, `"Start again" ${gap} px below the farewell`);
  // Keys after the end do nothing and raise no error.
  await page.page.keyboard.press('Escape');
  assert.deepEqual(page.errors, []);
  await page.screenshot('farewell');

  await Promise.all([page.page.waitForNavigation(), page.page.click('#start-again')]);
  await page.idle();
  assert.deepEqual(await page.cells(), runOracle([]).cells);
});
