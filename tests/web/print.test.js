// Printing in the page: the print dialog on the job's pages, which are what the printer stream
// of the scripted host shows; Ctrl-X aborts between lines.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startSession } = require('./harness/browser');
const { runOracle, printedPages } = require('./harness/oracle');
const paths = require('./harness/paths');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('F2 prints the whole document as the print stream gives it', async () => {
  const oracle = runOracle(['Enter', 'F2']);
  const page = await session.open();
  const before = await page.cells();
  await page.pressAll(['Enter', 'F2']);
  await page.page.waitForFunction(() => window.printCalls === 1);
  const jobs = await page.page.evaluate(() => qordoxTest.printJobs());
  assert.equal(jobs.length, 1);
  assert.deepEqual(jobs[0], printedPages(oracle.printedBytes, oracle.glyphs));
  // The notice was on the screen while the job ran, and is gone.
  const painted = await page.page.evaluate(() => qordoxTest.paintedRows());
  assert.ok(painted.some((rows) => rows.includes('Now Printing... Press [^X] to Abort')));
  assert.notDeepEqual(await page.cells(), before);
  assert.deepEqual(await page.cells(), oracle.cells);
  // The print view holds the pages, one to a sheet.
  await page.page.emulateMediaType('print');
  const sheets = await page.page.$$eval('#print-area .print-page', (pages) =>
    pages.map((p) => p.textContent));
  assert.deepEqual(sheets, jobs[0]);
  await page.page.pdf({ path: path.join(paths.screenshots, 'print.pdf'), format: 'A4' });
  await page.page.emulateMediaType('screen');
});

test('Ctrl-X waiting when the job starts ends it after the first line, with the form feed', async () => {
  const oracle = runOracle(['Enter', 'F2']);
  const full = printedPages(oracle.printedBytes, oracle.glyphs);
  const firstLine = full[0].slice(0, full[0].indexOf('\n') + 1);
  const page = await session.open();
  await page.press('Enter');
  // Both keys in one task: Ctrl-X is waiting when the job starts, and is read after its first
  // line, as on the PC.
  await page.page.evaluate(() => {
    const key = (init) => document.dispatchEvent(new KeyboardEvent('keydown', init));
    key({ key: 'F2' });
    key({ key: 'x', ctrlKey: true });
  });
  await page.page.waitForFunction(() => window.printCalls === 1);
  await page.idle();
  assert.deepEqual(await page.page.evaluate(() => qordoxTest.printJobs()), [[firstLine]]);
  assert.deepEqual(await page.cells(), oracle.cells);
});
