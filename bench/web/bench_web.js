// make bench-web: the browser build's figures in headless Chromium on this machine. Goals:
// first frame at most 100 ms after navigation starts (300 ms with the CPU slowed 4x); key to
// painted frame at most 2 ms median and p90; no layout shift; .wasm and .js together at most
// 50 KB gzipped; no CPU while nothing changes but the blink timer.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { startSession, sleep } = require('../../tests/web/harness/browser');
const paths = require('../../tests/web/harness/paths');

const LOADS = 20;
const KEY_ROUNDS = 100;
const IDLE_SECONDS = 3;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

function gzippedSize(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(paths.webBuild, file)), { level: 9 }).length;
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Loads `file` LOADS times (the CPU slowed `throttle` times) and gives each load's first frame
// and its layout shift, and where the canvas lay (its CSS box and the window's width).
async function loads(session, file, { throttle = 1, viewport = null } = {}) {
  const results = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await session.browser.newPage();
    if (viewport) await page.setViewport(viewport);
    const client = await page.target().createCDPSession();
    await client.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.evaluateOnNewDocument(() => {
      window.layoutShift = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          if (!entry.hadRecentInput) window.layoutShift += entry.value;
        }
      }).observe({ type: 'layout-shift', buffered: true });
    });
    await page.goto(`${session.server.url}/${file}`);
    await page.waitForFunction(() => window.qordoxTest && qordoxTest.framesShown() > 0 &&
                               qordoxTest.waiting(), { polling: 10 });
    await sleep(300);
    results.push(await page.evaluate(() => ({
      firstFrame: qordoxTest.firstFrameAt(),
      shift: window.layoutShift,
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      windowWidth: innerWidth,
    })));
    await page.close();
  }
  return results;
}

async function firstFrames(session, file, options) {
  return (await loads(session, file, options)).map((load) => load.firstFrame);
}

// Each key's time from its event to the frame drawn on the canvas, and to the paint after it.
async function keyToFrame(session) {
  const page = await session.open();
  await page.press('Enter');
  const drawn = [], painted = [];
  const keys = ['ArrowDown', 'ArrowUp', 'PageDown', 'PageUp'];
  for (let i = 0; i < KEY_ROUNDS; i++) {
    const frames = await page.page.evaluate(() => qordoxTest.framesShown());
    await page.page.keyboard.press(keys[i % keys.length]);
    await page.page.waitForFunction((n) => qordoxTest.framesShown() > n && qordoxTest.waiting(),
                                    { polling: 'raf' }, frames);
    const t = await page.page.evaluate(() => new Promise((resolve) => {
      const key = qordoxTest.lastKeyAt(), frame = qordoxTest.lastFrameAt();
      requestAnimationFrame((paintAt) => resolve({ key, frame, paintAt }));
    }));
    drawn.push(t.frame - t.key);
    painted.push(Math.max(t.paintAt, t.frame) - t.key);
  }
  await page.page.close();
  return { drawn, painted };
}

// CPU time of the page's main thread over a few idle seconds, with frames shown meanwhile.
async function idleCost(session, keys, label) {
  const page = await session.open();
  await page.pressAll(keys);
  await sleep(300);
  const client = await page.page.target().createCDPSession();
  await client.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await client.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return { task: get('TaskDuration'), script: get('ScriptDuration') };
  };
  const frames = await page.page.evaluate(() => qordoxTest.framesShown());
  const before = await metric();
  await sleep(IDLE_SECONDS * 1000);
  const after = await metric();
  const blinking = await page.page.evaluate(() => qordoxTest.blinking());
  const framesAfter = await page.page.evaluate(() => qordoxTest.framesShown());
  await page.page.close();
  return {
    label,
    taskMsPerSecond: ((after.task - before.task) * 1000) / IDLE_SECONDS,
    scriptMsPerSecond: ((after.script - before.script) * 1000) / IDLE_SECONDS,
    programFrames: framesAfter - frames,
    blinkTimer: blinking,
  };
}

(async () => {
  const session = await startSession();
  try {
    const wasm = gzippedSize('qordox.wasm'), js = gzippedSize('qordox.js');
    const first = await firstFrames(session, 'qordox.html');
    const firstOneFile = await firstFrames(session, 'qordox-reader.html');
    const slowed = await firstFrames(session, 'qordox.html', { throttle: 4 });
    const desktop = await loads(session, 'qordox.html');
    const phone = await loads(session, 'qordox.html', { viewport: PHONE });
    const { drawn, painted } = await keyToFrame(session);
    const idle = [await idleCost(session, [], 'menu'),
                  await idleCost(session, ['Enter'], 'viewer'),
                  await idleCost(session, ['Enter', 'F1'], 'search dialog (cursor shown)')];
    const kb = (n) => (n / 1024).toFixed(1);
    console.log('qordox in headless Chromium');
    console.log(`  .wasm + .js gzipped      ${kb(wasm)} KB + ${kb(js)} KB = ${kb(wasm + js)} KB` +
                `   (goal <= 50 KB)`);
    console.log(`  first frame              median ${median(first).toFixed(1)} ms, ` +
                `worst ${Math.max(...first).toFixed(1)} ms of ${LOADS} loads   (goal <= 100 ms)`);
    console.log(`  first frame, CPU 4x slow median ${median(slowed).toFixed(1)} ms, ` +
                `worst ${Math.max(...slowed).toFixed(1)} ms   (goal <= 300 ms)`);
    for (const [label, runs] of [['1000x700', desktop], ['phone 390x844 at 3x', phone]]) {
      const shifts = runs.map((run) => run.shift);
      const cut = runs.filter((run) => run.canvas.left < 0 ||
                                       run.canvas.right > run.windowWidth + 0.5).length;
      const widths = [...new Set(runs.map((run) => run.canvas.width.toFixed(1)))];
      console.log(`  ${label.padEnd(24)} layout shift worst ${Math.max(...shifts).toFixed(3)} ` +
                  `(goal 0); screen cut off in ${cut} of ${LOADS} loads; ` +
                  `${widths.join(' or ')} CSS px wide`);
    }
    console.log(`  first frame, one file    median ${median(firstOneFile).toFixed(1)} ms, ` +
                `worst ${Math.max(...firstOneFile).toFixed(1)} ms (qordox-reader.html, ` +
                `${kb(gzippedSize('qordox-reader.html'))} KB gzipped)`);
    console.log(`  key to frame drawn       median ${median(drawn).toFixed(2)} ms, ` +
                `p90 ${percentile(drawn, 0.9).toFixed(2)} ms of ${KEY_ROUNDS} keys   (goal <= 2 ms)`);
    console.log(`  key to next paint        median ${median(painted).toFixed(2)} ms, ` +
                `p90 ${percentile(painted, 0.9).toFixed(2)} ms (up to one display frame)`);
    for (const i of idle) {
      console.log(`  idle ${i.label.padEnd(30)} main thread ${i.taskMsPerSecond.toFixed(2)} ms/s,` +
                  ` script ${i.scriptMsPerSecond.toFixed(2)} ms/s, frames from the program ` +
                  `${i.programFrames}, blink timer ${i.blinkTimer ? 'running' : 'stopped'}`);
    }
  } finally {
    await session.close();
  }
})().catch((error) => { console.error(error); process.exit(1); });
