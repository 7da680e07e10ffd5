// Readers for the web: qordox-make --web writes one HTML file holding the page, the program and
// the content block; it runs from a file and from a web server, and a damaged block shows one
// line instead of the program.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSession, QordoxPage } = require('./harness/browser');
const { installQordox } = require('./harness/installed');
const paths = require('./harness/paths');

const LONG_LINES = 16000;
const TITLE = 'Tide tables <of> "the web" & more';
let session, stage, reader, bigReader, make;

// The two programs alone, as an install without the browser build leaves them.
function installWithoutWeb(root) {
  fs.mkdirSync(path.join(root, 'bin'), { recursive: true });
  for (const program of ['qordox', 'qordox-make']) {
    fs.copyFileSync(path.join(paths.nativeBuild, program), path.join(root, 'bin', program));
    fs.chmodSync(path.join(root, 'bin', program), 0o755);
  }
  return path.join(root, 'bin', 'qordox-make');
}

before(async () => {
  stage = fs.mkdtempSync(path.join(os.tmpdir(), 'qordox-web-reader-'));
  make = installQordox(path.join(stage, 'usr'));
  const lines = ['TIDE TABLES OF THE WEB', '', ...Array.from({ length: 60 }, (_, i) =>
    `Line ${i + 1}: the harbour opens at six and the ferry waits for no one.`)];
  fs.writeFileSync(path.join(stage, 'tides.txt'), lines.join('\n') + '\n');
  reader = path.join(stage, 'site', 'reader.html');
  fs.mkdirSync(path.dirname(reader));
  execFileSync(make, ['--web', '--text', path.join(stage, 'tides.txt'),
                      '--farewell', '|11Fair winds from the web!', '--title', TITLE, '-o', reader]);
  // A long document (short lines, as many as a reader holds), whose printing takes long
  // enough for a person to stop it.
  const long = Array.from({ length: LONG_LINES }, (_, i) =>
    `${i + 1} buoy`);
  fs.writeFileSync(path.join(stage, 'long.txt'), long.join('\n') + '\n');
  bigReader = path.join(stage, 'site', 'long.html');
  execFileSync(make, ['--web', '--text', path.join(stage, 'long.txt'), '-o', bigReader]);
  session = await startSession({ folder: path.dirname(reader) });
});
after(async () => {
  await session.close();
  fs.rmSync(stage, { recursive: true, force: true });
});

async function openFile(file) {
  const page = new QordoxPage(await session.browser.newPage());
  const asked = [];
  page.page.on('request', (request) => asked.push(request.url()));
  await page.page.goto(`file://${file}`);
  return { page, asked };
}

async function readThrough(page) {
  await page.idle();
  await page.press('Enter');
  assert.equal(await page.row(4), 'TIDE TABLES OF THE WEB'.padEnd(80));
  await page.press('End');
  assert.match(await page.row(25), /^Line 60: the harbour opens/);
  await page.pressAll(['Escape', 'Escape']);
  await page.page.keyboard.press('Enter');
  await page.ended();
  assert.equal((await page.rows())[0].trimEnd(), 'Fair winds from the web!');
}

test('a reader made by qordox-make --web runs opened from a file, asking for nothing else',
     async () => {
  const { page, asked } = await openFile(reader);
  await readThrough(page);
  assert.deepEqual(asked.filter((url) => !url.startsWith('data:') && !url.startsWith('blob:')),
                   [`file://${reader}`]);
  await page.screenshot('reader-from-file');
  assert.deepEqual(page.errors, []);
});

test('the reader\'s title is the page\'s title and in its description', async () => {
  const { page } = await openFile(reader);
  assert.equal(await page.page.title(), TITLE);
  assert.equal(await page.page.$eval('meta[name="description"]', (meta) => meta.content),
               `${TITLE}, a reader made with qordox`);
});

test('the same reader runs from a static web server', async () => {
  const page = await session.open('reader.html');
  await readThrough(page);
  assert.deepEqual([...new Set(session.server.requests)], ['/reader.html']);
});

test('a reader whose block is damaged shows one line instead of the program', async () => {
  const html = fs.readFileSync(reader, 'utf8');
  const start = html.indexOf('type="application/octet-stream">') + 32;
  const at = start + 200;  // a base64 digit well inside the document
  const damaged = html.slice(0, at) + (html[at] === 'A' ? 'B' : 'A') + html.slice(at + 1);
  const file = path.join(stage, 'damaged.html');
  fs.writeFileSync(file, damaged);
  const { page } = await openFile(file);
  await page.page.waitForSelector('#message:not([hidden])');
  const message = await page.page.$eval('#message', (m) => m.textContent);
  assert.match(message, /^qordox: content damaged \(.+\); make it again with qordox-make$/);
  assert.equal(await page.page.$eval('#screen', (s) => getComputedStyle(s).display), 'none');
  await page.screenshot('reader-damaged');
});

test('Ctrl-X stops the printing of a long document between lines', async () => {
  const page = await session.open('long.html');
  await page.press('Enter');
  // Ctrl-X pressed while the job runs: at the first pause the busy program makes for the page,
  // as a person's key would arrive then.
  await page.page.evaluate(() => {
    const key = (init) => document.dispatchEvent(new KeyboardEvent('keydown', init));
    const next = qordoxTest.busyPauses() + 1;
    qordoxTest.watchPauses((count) => {
      // A task of its own, as a person's key is: it runs in the pause, before the job goes on.
      if (count === next) setTimeout(() => key({ key: 'x', ctrlKey: true }), 0);
    });
    key({ key: 'F2' });
  });
  await page.page.waitForFunction(() => window.printCalls === 1, { timeout: 20000 });
  await page.idle();
  const [job] = await page.page.evaluate(() => qordoxTest.printJobs());
  const lines = job[0].split('\n');
  assert.equal(job.length, 1);
  assert.equal(lines.pop(), '', 'the job ends after a whole line');
  assert.ok(lines.length > 1 && lines.length < LONG_LINES, `${lines.length} lines printed`);
  lines.forEach((line, i) => assert.equal(line, `${i + 1} buoy`));
  assert.doesNotMatch((await page.rows()).join('\n'), /Now Printing/);
  assert.ok((await page.page.evaluate(() => qordoxTest.paintedRows()))
    .some((rows) => rows.includes('Now Printing... Press [^X] to Abort')));
});

test('a reader of a German text finds Nießen typed on the keyboard, case ignored', async () => {
  const text = path.join(stage, 'gaeste.txt');
  fs.writeFileSync(text, 'Die Gäste\n\nHerr Nießen und Michaël kamen spät.\n');
  const file = path.join(stage, 'site', 'gaeste.html');
  execFileSync(make, ['-q', '--web', '--text', text, '-o', file]);
  const page = await session.open('gaeste.html');
  await page.press('Enter');
  assert.equal(await page.screenRow(6), 'Herr Nießen und Michaël kamen spät.'.padEnd(80));
  await page.press('F1');
  await page.typeAsKeyboard('nieß');  // ß as a German keyboard gives it
  await page.pressAll(['e', 'n']);
  assert.equal((await page.screenRow(12)).slice(24, 31), 'nießen░');
  await page.pressAll(['Enter', 'Enter']);
  await page.waitForRow(2, (row) => row.includes('[ SEARCH MODE ]'));
  const cells = await page.cells();
  const attrs = Array.from({ length: 12 }, (_, col) => cells[(5 * 80 + col) * 2 + 1]);
  assert.deepEqual(attrs, [0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x4E, 0x4E, 0x4E, 0x4E, 0x4E, 0x4E, 0x1E]);
});

test('without the web build installed, qordox-make --web says so and exits 1', () => {
  const bare = installWithoutWeb(path.join(stage, 'bare'));
  const run = spawnSync(bare, ['--web', '-o', path.join(stage, 'none.html')],
                        { encoding: 'utf8' });
  assert.equal(run.status, 1);
  assert.match(run.stderr, /^qordox-make: the web build is not installed \(no .*qordox-reader\.html\)\n$/);
  assert.equal(fs.existsSync(path.join(stage, 'none.html')), false);
});

// Right after `make web`, the build tree's qordox-make makes the same page as an install's.
test('qordox-make run from its build tree finds the browser build there',
     { skip: paths.webBuild !== path.join(paths.root, 'build-web') &&
             'the build tree knows only build-web/' }, () => {
  const args = ['--web', '--text', path.join(stage, 'tides.txt'), '-o'];
  const fromTree = path.join(stage, 'from-tree.html');
  const installed = path.join(stage, 'installed.html');
  const run = spawnSync(path.join(paths.nativeBuild, 'qordox-make'), [...args, fromTree],
                        { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  execFileSync(make, [...args, installed]);
  assert.ok(fs.readFileSync(fromTree).equals(fs.readFileSync(installed)));
});

// An XBin of one row whose own palette makes colour 1 (6-bit DAC 52, 24, 0) an orange: cell 1
// a blank on colour 1, the rest light grey on black.
function paletteXBin() {
  const dac = [0, 0, 0, 0, 0, 42, 0, 42, 0, 0, 42, 42, 42, 0, 0, 42, 0, 42, 42, 21, 0, 42, 42, 42,
               21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21,
               63, 63, 63];
  dac.splice(3, 3, 52, 24, 0);
  const cells = [];
  for (let col = 0; col < 80; col++) cells.push(32, col === 0 ? 0x1E : 0x07);
  return Buffer.concat([Buffer.from('XBIN\x1a', 'latin1'), Buffer.from([80, 0, 1, 0, 16, 0x01]),
                        Buffer.from(dac), Buffer.from(cells)]);
}

test('a menu with its own palette shows in it; the viewer shows the VGA\'s colours',
     async () => {
  const art = path.join(stage, 'orange.xb');
  fs.writeFileSync(art, paletteXBin());
  const file = path.join(stage, 'orange.html');
  execFileSync(make, ['--web', '--menu', art, '-o', file]);
  const { page } = await openFile(file);
  await page.idle();
  // Screen pixels of the orange (52, 24, 0 widened as the VGA does) and the cell 1 background.
  const seen = () => page.page.evaluate(() => {
    const data = document.getElementById('canvas').getContext('2d')
      .getImageData(0, 0, 720, 400).data;
    let orange = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === 211 && data[i + 1] === 97 && data[i + 2] === 0) orange++;
    }
    return { orange, first: `${data[0]},${data[1]},${data[2]}` };
  });
  // The menu's highlight is drawn in colour 1 too: the palette is the whole screen's.
  const menu = await seen();
  assert.equal(menu.first, '211,97,0');
  assert.ok(menu.orange > 9 * 16, `${menu.orange} orange pixels`);
  await page.press('Enter');
  assert.equal((await seen()).orange, 0);
  await page.press('Escape');
  assert.deepEqual(await seen(), menu);
  assert.deepEqual(page.errors, []);
});

// An XBin of one row in a font of its own whose 'A' is a solid block: cell 1 an 'A' in white
// on black, the rest blanks.
function solidAXBin() {
  const font = Buffer.alloc(256 * 16);
  font.fill(0xFF, 'A'.charCodeAt(0) * 16, 'A'.charCodeAt(0) * 16 + 16);
  const cells = [];
  for (let col = 0; col < 80; col++) cells.push(col === 0 ? 0x41 : 32, col === 0 ? 0x0F : 0x07);
  return Buffer.concat([Buffer.from('XBIN\x1a', 'latin1'), Buffer.from([80, 0, 1, 0, 16, 0x02]),
                        font, Buffer.from(cells)]);
}

test('a menu in its own font draws its glyphs; the viewer draws the code page\'s',
     async () => {
  const art = path.join(stage, 'solid.xb');
  fs.writeFileSync(art, solidAXBin());
  const file = path.join(stage, 'solid.html');
  execFileSync(make, ['--web', '--text', path.join(stage, 'tides.txt'), '--menu', art,
                      '-o', file], { stdio: 'pipe' });
  const { page } = await openFile(file);
  await page.idle();
  // The colours of the 8x16 glyph pixels of the cell at (col, row), 1-based.
  const glyphColours = (col, row) => page.page.evaluate((x0, y0) => {
    const data = document.getElementById('canvas').getContext('2d')
      .getImageData(x0, y0, 8, 16).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
    return [...colours].sort();
  }, (col - 1) * 9, (row - 1) * 16);
  assert.deepEqual(await glyphColours(1, 1), ['255,255,255'], 'the menu\'s A, a solid block');
  await page.press('Enter');
  assert.equal(await page.row(4), 'TIDE TABLES OF THE WEB'.padEnd(80));
  assert.equal((await glyphColours(7, 4)).length, 2, 'the viewer\'s A, the code page\'s glyph');
  await page.press('Escape');
  assert.deepEqual(await glyphColours(1, 1), ['255,255,255']);
  assert.deepEqual(page.errors, []);
});
