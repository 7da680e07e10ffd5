// Readers in other DOS code pages, made of UTF-8 texts with qordox-make --web --code-page N:
// the page shows their title, draws the cells in that page's glyphs (the box and block
// characters it shares with 437 as 437 draws them), offers ASCII.DOX in the page's bytes,
// prints in its characters, and finds a word of the page's letters typed in the search field,
// with and without case. A 437 reader carries no other page's glyphs.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSession, PHONE } = require('./harness/browser');
const { installQordox } = require('./harness/installed');

// Each text's word is in its title in capitals, in its last line with a capital and in small
// letters: found three times ignoring case, once with it.
const READERS = [
  { codePage: 866, name: 'vereskovo', word: 'вереск', title: 'Остров Вереск', lines: [
    'ЗАПИСКИ С ОСТРОВА ВЕРЕСК',
    '',
    'Смотритель Прохор Лунёв ведёт журнал погоды.',
    'На острове Вереск растёт вереск и живут чайки.',
  ] },
  { codePage: 852, name: 'zolwiowo', word: 'żółw', title: 'Wyspa Żółwia', lines: [
    'DZIENNIK LATARNI NA WYSPIE ŻÓŁWIEJ',
    '',
    'Latarnik Zbyszko Wężyk zapisuje pogodę, ciśnienie i siłę wiatru.',
    'Na Żółwiej wyspie żółw śpi pod ławką.',
  ] },
  { codePage: 737, name: 'ammoudia', word: 'αμμουδ', title: 'Ο φάρος της Αμμουδιάς', lines: [
    'ΗΜΕΡΟΛΟΓΙΟ ΤΟΥ ΦΑΡΟΥ ΣΤΗΝ ΑΜΜΟΥΔΙΑ',
    '',
    'Ο φαροφύλακας Σπύρος Λιμνάκης γράφει τον καιρό.',
    'Στην Αμμουδιά η αμμουδιά είναι ζεστή.',
  ] },
];
const RED = 4;

let session, stage, make;

// `text` in code page `codePage`'s bytes (the C library's conversion, as qordox-make's).
function inCodePage(text, codePage) {
  return execFileSync('iconv', ['-f', 'UTF-8', '-t', `CP${codePage}`], { input: text });
}

// The character of each code of a page, from 0 to 255 (codes below 128 as ASCII).
function pageCharacters(codePage) {
  const upper = Buffer.from(Array.from({ length: 128 }, (_, i) => 128 + i));
  const text = execFileSync('iconv', ['-f', `CP${codePage}`, '-t', 'UTF-8'], { input: upper })
    .toString('utf8');
  const characters = [...text];
  assert.equal(characters.length, 128, `code page ${codePage} defines every code`);
  return [...Array.from({ length: 128 }, (_, i) => String.fromCharCode(i)), ...characters];
}

before(async () => {
  stage = fs.mkdtempSync(path.join(os.tmpdir(), 'qordox-web-code-pages-'));
  make = installQordox(path.join(stage, 'usr'));
  const site = path.join(stage, 'site');
  fs.mkdirSync(site);
  for (const reader of READERS) {
    const text = path.join(stage, `${reader.name}.txt`);
    fs.writeFileSync(text, reader.lines.join('\n') + '\n');
    execFileSync(make, ['-q', '--web', '--code-page', String(reader.codePage), '--text', text,
                        '--title', reader.title, '-o', path.join(site, `${reader.name}.html`)]);
  }
  fs.writeFileSync(path.join(stage, 'plain.txt'), 'PLAIN\n\nA reader of code page 437.\n');
  execFileSync(make, ['-q', '--web', '--text', path.join(stage, 'plain.txt'), '-o',
                      path.join(site, 'plain.html')]);
  session = await startSession({ folder: site });
});
after(async () => {
  await session.close();
  fs.rmSync(stage, { recursive: true, force: true });
});

// The code page glyph elements a made reader holds, by id.
function glyphElements(file) {
  const html = fs.readFileSync(path.join(stage, 'site', file), 'utf8');
  const elements = {};
  for (const [, id, base64] of html.matchAll(
    /<script id="(qordox-code-page[-\d]*)" type="application\/octet-stream">([^<]*)<\/script>/g)) {
    elements[id] = Buffer.from(base64, 'base64');
  }
  return elements;
}

const BLACK = '0,0,0', BLUE = '0,0,170';

// Which pixels of each cell of screen row `row` (1-based) are not the `background` colour: 80
// cells of 16 rows of 8 flags, as a glyph's rows (the ninth column left out), from the canvas.
async function penPixels(page, row, background) {
  return page.page.evaluate((top, backgroundColour) => {
    const context = document.getElementById('canvas').getContext('2d');
    const data = context.getImageData(0, top, 720, 16).data;
    const cells = [];
    for (let col = 0; col < 80; col++) {
      const rows = [];
      for (let y = 0; y < 16; y++) {
        let bits = 0;
        for (let x = 0; x < 8; x++) {
          const at = (y * 720 + col * 9 + x) * 4;
          if (data.slice(at, at + 3).join(',') !== backgroundColour) bits |= 0x80 >> x;
        }
        rows.push(bits);
      }
      cells.push(rows);
    }
    return cells;
  }, (row - 1) * 16, background);
}

// The cells' codes on screen row `row` (1-based).
async function rowCodes(page, row) {
  const cells = await page.cells();
  return Array.from({ length: 80 }, (_, col) => cells[((row - 1) * 80 + col) * 2]);
}

// The words marked red in the text rows, each as the glyphs of its cells.
async function markedWords(page, characters) {
  const cells = await page.cells();
  const words = [];
  for (let row = 4; row <= 25; row++) {
    let word = '';
    for (let col = 0; col <= 80; col++) {
      const at = ((row - 1) * 80 + col) * 2;
      if (col < 80 && ((cells[at + 1] >> 4) & 7) === RED) {
        word += characters[cells[at]];
      } else if (word) {
        words.push(word);
        word = '';
      }
    }
  }
  return words;
}

// Runs a search for `word` typed on the keyboard; `caseSensitive` answers the question.
async function search(page, word, caseSensitive) {
  await page.press('F1');
  await page.typeAsKeyboard(word);
  await page.press('Enter');
  if (caseSensitive) await page.press(' ');  // any key but Enter and Esc turns the answer
  await page.press('Enter');
  await page.waitForRow(2, (row) => row.includes('[ SEARCH MODE ]'));
}

for (const reader of READERS) {
  const file = `${reader.name}.html`;

  test(`a code page ${reader.codePage} reader draws its cells in its page's glyphs`, async () => {
    const upper = glyphElements(file)['qordox-code-page'];
    assert.ok(upper && upper.length === 128 * 16, 'the reader carries its page\'s glyphs');
    const page = await session.open(file);
    await page.press('Enter');
    const expected = inCodePage(reader.lines[2], reader.codePage);
    const codes = await rowCodes(page, 6);
    assert.deepEqual(codes.slice(0, expected.length), [...expected]);
    const drawn = await penPixels(page, 6, BLUE);  // the text window's background
    let beyondAscii = 0;
    codes.forEach((code, col) => {
      if (code < 128) return;
      beyondAscii++;
      const glyph = [...upper.subarray((code - 128) * 16, (code - 127) * 16)];
      assert.deepEqual(drawn[col], glyph, `column ${col + 1}, code ${code}`);
    });
    assert.ok(beyondAscii >= 5, `${beyondAscii} cells beyond ASCII`);
    assert.equal((await page.rows())[5].trimEnd(), reader.lines[2]);
    assert.equal(await page.page.title(), reader.title);
    await page.screenshot(`code-page-${reader.codePage}`);
    assert.deepEqual(page.errors, []);
  });

  test(`a code page ${reader.codePage} reader draws the characters 437 also has as 437 does`,
       async () => {
    const characters = pageCharacters(reader.codePage), cp437 = pageCharacters(437);
    // Row 1 all of codes 128-207, row 2 the rest, drawn by this reader and by a 437 one.
    const drawn = async (readerFile) => {
      const page = await session.open(readerFile);
      await page.page.evaluate(() => {
        const cells = new Uint8Array(4000);
        for (let i = 0; i < 2000; i++) cells.set([i < 128 ? 128 + i : 32, 0x07], 2 * i);
        qxScreen.showFrame(cells, 1, 1, false, '', false, null, null);
      });
      return [...await penPixels(page, 1, BLACK), ...await penPixels(page, 2, BLACK)];
    };
    const own = await drawn(file), as437 = await drawn('plain.html');
    let shared = 0;
    for (let i = 0; i < 128; i++) {
      const at437 = cp437.indexOf(characters[128 + i]);
      if (at437 < 128) continue;
      shared += /[\u2500-\u259F]/.test(characters[128 + i]) ? 1 : 0;
      assert.deepEqual(own[i], as437[at437 - 128], `code ${128 + i}, ${characters[128 + i]}`);
    }
    assert.ok(shared >= 28, `${shared} box and block characters shared`);
  });

  test(`a code page ${reader.codePage} reader exports its text in the page's bytes`,
       async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'qordox-download-'));
    const page = await session.open(file);
    const client = await page.page.target().createCDPSession();
    await client.send('Browser.setDownloadBehavior',
                      { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    const finished = new Promise((resolve) => {
      client.on('Browser.downloadProgress', (event) => {
        if (event.state === 'completed') resolve(event);
      });
    });
    await page.pressAll(['ArrowDown', 'Enter']);
    await finished;
    const expected = inCodePage(reader.lines.map((line) => `${line}\r\n`).join(''),
                                reader.codePage);
    assert.deepEqual(fs.readFileSync(path.join(folder, 'ASCII.DOX')), expected);
    fs.rmSync(folder, { recursive: true });
  });

  test(`a code page ${reader.codePage} reader prints its text in the page's characters`,
       async () => {
    const page = await session.open(file);
    await page.pressAll(['Enter', 'F2']);
    await page.page.waitForFunction(() => window.printCalls === 1);
    const [job] = await page.page.evaluate(() => qordoxTest.printJobs());
    assert.deepEqual(job, [reader.lines.map((line) => `${line}\n`).join('')]);
  });

  test(`a code page ${reader.codePage} reader finds ${reader.word} typed, with and without case`,
       async () => {
    const characters = pageCharacters(reader.codePage);
    const capital = reader.word[0].toUpperCase() + reader.word.slice(1);
    const ignoring = await session.open(file);
    await ignoring.press('Enter');
    await search(ignoring, reader.word, false);
    assert.deepEqual(await markedWords(ignoring, characters),
                     [reader.word.toUpperCase(), capital, reader.word]);
    await ignoring.screenshot(`code-page-${reader.codePage}-search`);
    const keeping = await session.open(file);
    await keeping.press('Enter');
    await search(keeping, reader.word, true);
    assert.deepEqual(await markedWords(keeping, characters), [reader.word]);
    assert.deepEqual([...ignoring.errors, ...keeping.errors], []);
  });
}

test('a 437 reader carries no other page\'s glyphs; each other reader its own alone', () => {
  assert.deepEqual(Object.keys(glyphElements('plain.html')), []);
  for (const reader of READERS) {
    assert.deepEqual(Object.keys(glyphElements(`${reader.name}.html`)), ['qordox-code-page']);
  }
});

test('a reader whose glyph element is damaged still runs, in 437\'s glyphs', async () => {
  const html = fs.readFileSync(path.join(stage, 'site', 'vereskovo.html'), 'utf8');
  fs.writeFileSync(path.join(stage, 'site', 'damaged-glyphs.html'),
                   html.replace(/(<script id="qordox-code-page" [^>]*>)[^<]*/, '$1not base64!'));
  const page = await session.open('damaged-glyphs.html');
  await page.press('Enter');
  assert.equal((await page.rows())[3].trimEnd(), READERS[0].lines[0]);
  assert.deepEqual(page.errors, []);
});

test('a code page 866 reader on a phone shows its Cyrillic', async () => {
  const page = await session.open('vereskovo.html', { viewport: PHONE });
  await page.press('Enter');
  assert.equal((await page.rows())[3].trimEnd(), READERS[0].lines[0]);
  await page.screenshot('code-page-866-phone');
});
