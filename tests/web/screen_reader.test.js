// The page for a screen reader: a named image of the screen under a heading, its rows as the
// readable text with the status line apart, a help text, and the program's messages told
// through a polite live region.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./harness/browser');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('the page has a language, a description, a heading, a named screen and a help text',
     async () => {
  const page = await session.open();
  await page.press('Enter');
  const facts = await page.page.evaluate(() => ({
    lang: document.documentElement.lang,
    description: document.querySelector('meta[name="description"]').content,
    heading: document.querySelector('h1').textContent,
    role: document.getElementById('canvas').getAttribute('role'),
    name: document.getElementById('canvas').getAttribute('aria-label'),
    status: document.getElementById('status-line').textContent,
    help: document.getElementById('help').textContent,
    live: document.getElementById('announce').getAttribute('aria-live'),
  }));
  assert.equal(facts.lang, 'en');
  assert.ok(facts.description.length > 20);
  assert.equal(facts.heading, 'qordox');
  assert.deepEqual([facts.role, facts.name], ['img', 'qordox']);
  const rows = await page.rows();
  assert.equal(facts.status, `${rows[1]}\n`);  // the status line, an element of its own
  for (const key of ['F1', 'F2', 'Ctrl-X', 'Space', 'Tab', 'F5', 'Ctrl-A', 'Ctrl-C']) {
    assert.ok(facts.help.includes(key), `the help names ${key}`);
  }
  assert.equal(facts.live, 'polite');
  // The accessibility tree: the heading, the screen as an image, then the rows in order.
  const tree = await page.page.accessibility.snapshot({ interestingOnly: false });
  const flat = [];
  (function walk(node) { flat.push(node); (node.children || []).forEach(walk); })(tree);
  assert.ok(flat.some((n) => n.role === 'heading' && n.name === 'qordox'));
  assert.ok(flat.some((n) => n.role === 'image' && n.name === 'qordox'));
  const text = flat.filter((n) => n.role === 'StaticText').map((n) => n.name).join('');
  // Rows of block art with no letters (the status bar's frame) are not read out.
  assert.ok(!text.includes('▀▀▀'), 'the frame\'s half blocks are read');
  // Three rows with words, in their order.
  const worded = rows.map((row, i) => i).filter((i) => i >= 1 && /[a-z]/i.test(rows[i]));
  const at = worded.slice(0, 3).map((i) => text.indexOf(rows[i].trim()));
  assert.ok(at[0] >= 0 && at[0] < at[1] && at[1] < at[2], `rows at ${at}`);
});

test('a page given another title names its heading and its screen after it', async () => {
  const raw = await session.browser.newPage();
  await raw.setRequestInterception(true);
  raw.on('request', async (request) => {
    if (!request.url().endsWith('/qordox.html')) { request.continue(); return; }
    const response = await fetch(request.url());
    const body = (await response.text()).replace('<title>qordox</title>',
                                                 '<title>Field Notes</title>');
    request.respond({ status: 200, contentType: 'text/html', body });
  });
  await raw.goto(`${session.server.url}/qordox.html`);
  await raw.waitForFunction(() => window.qordoxTest && qordoxTest.framesShown() > 0);
  assert.deepEqual(await raw.evaluate(() => [document.querySelector('h1').textContent,
    document.getElementById('canvas').getAttribute('aria-label')]), ['Field Notes', 'Field Notes']);
  await raw.close();
});

test('the export\'s start and end are announced, once each', async () => {
  const page = await session.open();
  await page.pressAll(['ArrowDown', 'Enter']);
  await page.page.waitForFunction(() => qordoxTest.announced().length === 2);
  assert.deepEqual(await page.page.evaluate(() => qordoxTest.announced()),
                   ['Creating ASCII DoX...', 'All done, ASCII.DOX Created in current dir.']);
  assert.equal(await page.page.$eval('#announce', (region) => region.textContent),
               'All done, ASCII.DOX Created in current dir.');
  await page.press('Enter');
  assert.equal((await page.page.evaluate(() => qordoxTest.announced())).length, 2);
});

test('the document\'s own words are not announced; a message is, each time it is shown',
     async () => {
  const page = await session.open();
  // This page of the document quotes "End of Search!" and "Printer not ready!".
  await page.pressAll(['Enter', 'PageDown', 'PageDown', 'PageDown', 'PageDown']);
  const rows = (await page.rows()).join('\n');
  assert.ok(rows.includes('End of Search!') && rows.includes('Printer not ready!'));
  assert.deepEqual(await page.page.evaluate(() => qordoxTest.announced()), []);
  for (let search = 1; search <= 2; search++) {
    await page.pressAll(['F1', 'z', 'z', 'z', 'Enter']);
    await page.page.keyboard.press('Enter');  // the box stays up for its time
    await page.page.waitForFunction((count) => qordoxTest.announced().length === count, {},
                                    search);
    await page.idle(5000);
  }
  assert.deepEqual(await page.page.evaluate(() => qordoxTest.announced()),
                   ['End of Search!', 'End of Search!']);
});
