// The export in the page: ASCII.DOX as a download with exactly the terminal's bytes, its box
// painted while it runs.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSession } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('the export downloads ASCII.DOX byte for byte and shows its box', async () => {
  const oracle = runOracle(['ArrowDown', 'Enter']);
  const expected = Buffer.from(oracle.files['ASCII.DOX'], 'hex');
  assert.ok(expected.length > 1000);
  assert.ok(expected.includes(Buffer.from('\r\n')));

  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'qordox-download-'));
  const page = await session.open();
  const client = await page.page.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior',
                    { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  let suggested = null;
  const finished = new Promise((resolve) => {
    client.on('Browser.downloadWillBegin', (event) => { suggested = event.suggestedFilename; });
    client.on('Browser.downloadProgress', (event) => {
      if (event.state === 'completed') resolve(event);
    });
  });
  await page.pressAll(['ArrowDown', 'Enter']);
  const progress = await finished;
  assert.equal(suggested, 'ASCII.DOX');
  assert.equal(progress.receivedBytes, expected.length);
  assert.deepEqual(fs.readFileSync(path.join(folder, 'ASCII.DOX')), expected);

  const painted = await page.page.evaluate(() => qordoxTest.paintedRows());
  assert.ok(painted.some((rows) => rows.includes('[ Please wait ]')), 'the box was painted');
  const cells = await page.cells();
  assertSameCells(cells, oracle);
  await page.screenshot('export-done');
  // A key closes the box; a second export saves the file again.
  await page.press('Enter');
  const menu = runOracle(['ArrowDown', 'Enter', 'Enter']);
  const menuCells = await page.cells();
  assertSameCells(menuCells, menu);
  fs.rmSync(folder, { recursive: true });
});
