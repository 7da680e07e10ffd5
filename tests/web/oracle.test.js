// The same key scripts through the scripted host and through the page end with the same
// video memory, cell for cell.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');

const SCRIPTS = {
  'menu': [],
  'menu-down-up-down': ['ArrowDown', 'ArrowUp', 'ArrowDown'],
  'viewer-pages': ['Enter', 'PageDown', 'PageDown', 'ArrowDown', 'ArrowDown', 'PageUp'],
  'viewer-ends': ['Enter', 'End', 'ArrowUp', 'Home', 'ArrowUp', 'End', 'PageDown'],
  'viewer-back-to-menu': ['Enter', 'PageDown', 'Escape', 'ArrowDown'],
  'search-dialog': ['Enter', 'F1', 'q', 'o', 'r', 'Backspace', 'r'],
  'search-hits': ['Enter', 'F1', 't', 'h', 'e', 'Enter', 'Enter'],
  'search-next-page': ['Enter', 'F1', 't', 'e', 'x', 't', 'Enter', 'ArrowLeft', 'Enter', ' '],
  'export-done': ['ArrowDown', 'Enter'],
  'exit-screen': ['Escape'],
  'farewell': ['Escape', 'Enter'],
};

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

for (const [name, keys] of Object.entries(SCRIPTS)) {
  test(`the page ends the script "${name}" with the scripted host's cells`, async () => {
    const oracle = runOracle(keys);
    const page = await session.open();
    for (const key of keys) {
      await page.page.keyboard.press(key);
      if (oracle.ended && key === keys[keys.length - 1]) await page.ended();
      else await page.idle();
    }
    const cells = await page.cells();
    assert.deepEqual(page.errors, []);
    assertSameCells(cells, oracle);
    await page.screenshot(`oracle-${name}`);
    await page.page.close();
  });
}
