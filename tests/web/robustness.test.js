// The page under conditions a person brings: nothing sent anywhere, a browser without
// WebAssembly, a resize during a dialog, a lost focus, keys during a timed box, a paste.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, QordoxPage, sleep } = require('./harness/browser');
const { runOracle, assertSameCells } = require('./harness/oracle');
const fs = require('node:fs');
const path = require('node:path');
const paths = require('./harness/paths');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('a whole session asks for nothing but the page\'s own files', async () => {
  const page = await session.open('qordox.html', { waitIdle: false });
  const asked = [];
  page.page.on('request', (request) => asked.push(request.url()));
  await page.page.reload();
  await page.idle();
  await page.pressAll(['Enter', 'PageDown', 'F1', 'a', 'Enter', 'Enter', 'Escape', 'F2']);
  await page.page.waitForFunction(() => window.printCalls === 1);
  await page.pressAll(['Escape', 'ArrowDown', 'Enter', 'Enter', 'Escape']);
  await page.page.keyboard.press('Enter');
  await page.ended();
  const foreign = asked.filter((url) => !url.startsWith(`${session.server.url}/`) &&
                                        !url.startsWith('blob:') && !url.startsWith('data:'));
  assert.deepEqual(foreign, []);
  const served = new Set(session.server.requests);
  for (const name of served) {
    assert.ok(['/qordox.html', '/qordox.js', '/qordox.wasm'].includes(name), `asked for ${name}`);
  }
});

test('a browser without WebAssembly gets a plain message', async () => {
  const plain = await startSession();
  try {
    const raw = await plain.browser.newPage();
    await raw.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await raw.goto(`${plain.server.url}/qordox.html`);
    const page = new QordoxPage(raw);
    await page.page.waitForSelector('#message:not([hidden])');
    assert.equal(await page.page.$eval('#message', (m) => m.textContent),
                 'qordox needs a browser with WebAssembly.');
    for (const part of ['#screen', '#keys']) {
      assert.equal(await page.page.$eval(part, (e) => getComputedStyle(e).display), 'none');
    }
    await page.screenshot('no-webassembly');
  } finally {
    await plain.close();
  }
});

test('the page with its program beside it, opened from a file, says to serve it', async () => {
  const page = new QordoxPage(await session.browser.newPage());
  await page.page.goto(`file://${path.join(paths.webBuild, 'qordox.html')}`,
                       { waitUntil: 'networkidle0' });
  await page.page.waitForSelector('#message:not([hidden])');
  assert.equal(await page.page.$eval('#message', (m) => m.textContent),
               'Open this page through a web server; qordox-reader.html beside it, and a ' +
               'reader made by qordox-make --web, open from a file.');
  await sleep(200);
  assert.deepEqual(page.errors, []);  // and it tried to load no program
});

test('a resize during the search dialog changes the scale and nothing else', async () => {
  const keys = ['Enter', 'F1', 'q', 'o', 'r', 'Enter', 'Enter'];
  const page = await session.open();
  await page.pressAll(keys.slice(0, 3));
  await page.page.setViewport({ width: 1600, height: 1000 });
  await page.page.waitForFunction(() =>
    document.getElementById('canvas').getBoundingClientRect().width === 1440);
  // A window narrower than the screen: the screen shrinks to fit it, all 80 columns shown.
  await page.page.setViewport({ width: 500, height: 300 });
  await page.page.waitForFunction(() =>
    document.getElementById('canvas').getBoundingClientRect().right <= innerWidth);
  await page.pressAll(keys.slice(3));
  assertSameCells(await page.cells(), runOracle(keys));
});

test('keys during the timed box are kept for afterwards, and focus lost and back is no harm',
     async () => {
  const page = await session.open();
  await page.pressAll(['Enter', 'F1', 'z', 'z', 'z', 'Enter']);
  await page.page.keyboard.press('Enter');  // the search runs to its end: "End of Search!"
  await page.page.waitForFunction(() => qordoxTest.rowsText().includes('End of Search!'));
  await page.page.keyboard.press('PageDown');  // while the box is up
  await page.page.evaluate(() => window.dispatchEvent(new Event('blur')));
  const other = await session.browser.newPage();
  await other.close();
  await page.page.bringToFront();
  await page.idle(5000);
  assertSameCells(await page.cells(), runOracle(['Enter', 'PageDown']));
});

test('a paste types its characters into the search field', async () => {
  const page = await session.open();
  await page.pressAll(['Enter', 'F1']);
  await page.page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'qordox\n');
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data }));
  });
  await page.idle();
  // The line break is Enter: the field is taken and the case question has the keys now.
  await page.press('Enter');
  assertSameCells(await page.cells(),
                  runOracle(['Enter', 'F1', 'q', 'o', 'r', 'd', 'o', 'x', 'Enter', 'Enter']));
});

test('a server that gives the program under another type still runs the page', async () => {
  const raw = await session.browser.newPage();
  const wasm = fs.readFileSync(path.join(paths.webBuild, 'qordox.wasm'));
  await raw.setRequestInterception(true);
  raw.on('request', (request) => {
    if (request.url().endsWith('/qordox.wasm')) {
      request.respond({ status: 200, contentType: 'application/octet-stream', body: wasm });
    } else {
      request.continue();
    }
  });
  const page = new QordoxPage(raw);
  await raw.goto(`${session.server.url}/qordox.html`);
  await page.idle();
  await page.press('Enter');
  assertSameCells(await page.cells(), runOracle(['Enter']));
  assert.deepEqual(page.errors, []);
});

test('each page runs its own scripts only, and sets no base or form target', async () => {
  for (const file of ['qordox.html', 'qordox-reader.html']) {
    const raw = await session.browser.newPage();
    await raw.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation',
                                (event) => window.violations.push(event.violatedDirective));
    });
    await raw.goto(`${session.server.url}/${file}`);
    const page = new QordoxPage(raw);
    await page.idle();
    const policy = await raw.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    const scriptSource = policy.split(';').find((d) => d.trim().startsWith('script-src'));
    assert.doesNotMatch(scriptSource, /'unsafe-inline'/, file);
    assert.match(scriptSource, /'sha256-[A-Za-z0-9+/]{43}='/, file);
    assert.match(policy, /base-uri 'none'/, file);
    assert.match(policy, /form-action 'none'/, file);
    // An inline script put into the page later does not run.
    const injected = await raw.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.body.appendChild(script);
      return window.injected === true;
    });
    assert.equal(injected, false, file);
    assert.deepEqual(await raw.evaluate(() => window.violations), ['script-src-elem'], file);
    assert.deepEqual(page.errors, [], file);
    await raw.close();
  }
});

test('Back after leaving the page finds it as it was, from the back/forward cache', async () => {
  const page = await session.open();
  await page.pressAll(['Enter', 'PageDown']);
  const rows = await page.rows();
  await page.page.evaluate(() => { window.before = true; });
  await page.page.goto(`${session.server.url}/qordox.js`);
  await page.page.goBack();
  const restored = await page.page.evaluate(() => ({
    kept: window.before === true,
    reasons: JSON.stringify(performance.getEntriesByType('navigation')[0].notRestoredReasons),
  }));
  assert.ok(restored.kept, `the page was loaded again: ${restored.reasons}`);
  await page.press('PageDown');
  assertSameCells(await page.cells(), runOracle(['Enter', 'PageDown', 'PageDown']));
  assert.notDeepEqual(await page.rows(), rows);
});
