// The scripted oracle: the same key script run on the scripted host (qordox_script_run), for
// comparing the page with it cell for cell, and reading its printer stream and files.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const paths = require('./paths');

function runOracle(keys) {
  if (!fs.existsSync(paths.oracle)) {
    throw new Error(`${paths.oracle} is missing (make test-web builds it)`);
  }
  const run = JSON.parse(execFileSync(paths.oracle, keys, { encoding: 'utf8' }));
  run.printedBytes = Buffer.from(run.printed, 'hex');
  return run;
}

// The pages a printer stream shows: CRs dropped, pages parted at form feeds, no empty page
// after the last form feed; other bytes are their glyphs, line feeds stay line ends.
function printedPages(bytes, glyphs) {
  let text = '';
  for (const byte of bytes) {
    if (byte === 13) continue;
    text += byte === 10 ? '\n' : byte === 12 ? '\f' : glyphs[byte];
  }
  const pages = text.split('\f');
  if (pages.length > 1 && pages[pages.length - 1] === '') pages.pop();
  return pages;
}

// The rows of a cell array (4000 numbers) that differ, as readable lines for a failure.
function cellDifferences(actual, expected, glyphs) {
  const lines = [];
  for (let row = 0; row < 25; row++) {
    const slice = (cells) => cells.slice(row * 160, row * 160 + 160);
    const a = slice(actual), e = slice(expected);
    if (a.every((value, i) => value === e[i])) continue;
    const text = (cells) => cells.filter((_, i) => i % 2 === 0).map((c) => glyphs[c]).join('');
    const attrs = (cells) => cells.filter((_, i) => i % 2 === 1)
      .map((c) => c.toString(16).padStart(2, '0')).join('');
    lines.push(`row ${row + 1}:\n  page   ${text(a)}\n  oracle ${text(e)}\n` +
               `  page   ${attrs(a)}\n  oracle ${attrs(e)}`);
  }
  return lines.join('\n');
}

// Fails, naming the rows that differ, unless `actual` (4000 numbers) are the oracle's cells.
function assertSameCells(actual, oracle) {
  assert.ok(actual.every((value, i) => value === oracle.cells[i]),
            `cells differ:\n${cellDifferences(actual, oracle.cells, oracle.glyphs)}`);
}

module.exports = { runOracle, printedPages, assertSameCells };
