// Headless Chromium for the tests: one browser, pages opened on the served build, and the
// page's test hook read back as screen rows and cells.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serveFolder } = require('./server');
const paths = require('./paths');

const CHROMIUM = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));

// The sandbox needs user namespaces that a root process in a container does not get.
function chromiumArgs(extra = []) {
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--mute-audio',
                '--disable-background-networking', '--disable-component-update',
                '--disable-domain-reliability', '--disable-sync', ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function launch(extraArgs) {
  if (!CHROMIUM) throw new Error('chromium is not installed (make web installs it)');
  return puppeteer.launch({
    executablePath: CHROMIUM,
    args: chromiumArgs(extraArgs),
    defaultViewport: { width: 1000, height: 700 },
  });
}

// The glyph of each of the 256 codes, as the scripted oracle gives them (read once).
let glyphs = null;
function glyphTable() {
  if (glyphs === null) glyphs = require('./oracle').runOracle([]).glyphs;
  return glyphs;
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// One page of the program, with helpers that wait until it waits for input again.
class QordoxPage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  async idle(timeout = 10000) {
    await this.page.waitForFunction(() => window.qordoxTest && qordoxTest.waiting() &&
                                     qordoxTest.framesShown() > 0, { timeout, polling: 10 });
  }

  async ended(timeout = 10000) {
    await this.page.waitForFunction(() => qordoxTest.endStatus() !== null,
                                    { timeout, polling: 10 });
  }

  // Presses a key by its name ("PageDown", "a", "Control+x") and waits for the program.
  async press(name) {
    const parts = name.split('+');
    const key = parts.pop();
    for (const modifier of parts) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of parts.reverse()) await this.page.keyboard.up(modifier);
    await this.idle();
  }

  async pressAll(names) {
    for (const name of names) await this.press(name);
  }

  // Types `text` as a keyboard of its language gives it to the browser: a trusted keydown
  // naming each character (puppeteer's own keyboard knows only a US layout).
  async typeAsKeyboard(text) {
    const client = await this.page.target().createCDPSession();
    for (const ch of text) {
      await client.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch });
      await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
      await this.idle();
    }
    await client.detach();
  }

  async cells() { return this.page.evaluate(() => qordoxTest.cells()); }

  // The canvas's box on the page, in CSS pixels.
  async canvasBox() {
    return this.page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
  }

  // The screen's rows as text (from the page's own text layer), 1-based.
  async rows() {
    return (await this.page.evaluate(() => qordoxTest.rowsText())).split('\n');
  }
  async row(number) { return (await this.rows())[number - 1]; }

  // The screen's rows as their glyphs, read from the cells: every row, whereas the text layer
  // leaves out those with no letters.
  async screenRows() {
    const glyphs = glyphTable(), cells = await this.cells();
    const rows = [];
    for (let row = 0; row < 25; row++) {
      let text = '';
      for (let col = 0; col < 80; col++) text += glyphs[cells[(row * 80 + col) * 2]];
      rows.push(text);
    }
    return rows;
  }
  async screenRow(number) { return (await this.screenRows())[number - 1]; }

  // Waits until `holds(text)` for screen row `number`, as screenRow reads it.
  async waitForRow(number, holds, timeout = 10000) {
    const until = Date.now() + timeout;
    while (!holds(await this.screenRow(number))) {
      if (Date.now() > until) throw new Error(`row ${number} stayed ${await this.screenRow(number)}`);
      await sleep(10);
    }
  }

  async screenshot(name) {
    fs.mkdirSync(paths.screenshots, { recursive: true });
    const file = path.join(paths.screenshots, `${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
}

// A browser and a server for the tests of one file; `open()` gives a fresh page.
async function startSession(options = {}) {
  const server = await serveFolder(options.folder || paths.webBuild);
  const browser = await launch(options.chromiumArgs);
  return {
    server,
    browser,
    // `viewport`: the window (and device) the page opens in, as puppeteer's setViewport takes.
    async open(file = 'qordox.html', { waitIdle = true, viewport = null } = {}) {
      const page = await browser.newPage();
      if (viewport) await page.setViewport(viewport);
      const qordox = new QordoxPage(page);
      // Headless Chromium's print dialog returns at once but leaves the page "being printed"
      // (no PDF can be made afterwards): the tests count the calls and look at the print view.
      await page.evaluateOnNewDocument(() => {
        window.printCalls = 0;
        window.print = () => { window.printCalls++; };
      });
      await page.goto(`${server.url}/${file}`);
      if (waitIdle) await qordox.idle();
      return qordox;
    },
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A phone held upright: 390x844 CSS pixels at 3 device pixels each, with touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

module.exports = { launch, startSession, QordoxPage, sleep, CHROMIUM, PHONE };
