// The demo in Debian's chromium, driven by playwright-core: the steps that
// web_demo_steps took on the headless screen, taken in the page, with the
// main window's picture compared with the headless one at each checkpoint.
//
//   node web-browser-test.mjs SITE_DIR STEPS_DIR OUT_DIR
//
// The site (index.html, demo.js, demo.wasm, demo.data) is served on
// 127.0.0.1 at a port the system picks. ORV_PLAYWRIGHT_DIR names the folder
// whose node_modules holds playwright-core.
//
// Checks, each printed on its line: the first picture and every checkpoint
// against the headless composition (at most one level apart in a channel,
// such pixels counted); the forms shown after each step that opens or
// closes one; the link asking for a new tab with its address (noopener);
// the main window moved by dragging its title; no wake-up of the program's
// loop in 2 s without input; no error in the page or its console. The time to the first
// picture is printed, as a measurement. Ends with the line
// "N passed, M failed"; exits 1 when anything failed.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const { chromium } = createRequire(path.join(process.env.ORV_PLAYWRIGHT_DIR || '.', 'package.json'))('playwright-core');
const [siteDir, stepsDir, outDir] = process.argv.slice(2);

// The site's files, and nothing else.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://127.0.0.1').pathname.replace(/^\/$/, '/index.html').slice(1);
  const file = path.join(siteDir, name);
  if (!/^[\w.-]+$/.test(name) || !types[path.extname(name)] || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(name)] });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;
const here = path.dirname(fileURLToPath(import.meta.url));
const script = JSON.parse(fs.readFileSync(path.join(stepsDir, 'steps.json'), 'utf8'));
fs.mkdirSync(outDir, { recursive: true });

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  console.log(`  ${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (ok) passed++;
  else failed++;
}

// Chromium refuses its sandbox to root; anyone else keeps it, unless the
// machine cannot give it (no user namespaces), which is said once.
const executablePath = process.env.ORV_CHROMIUM || '/usr/bin/chromium';
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
async function launch(sandboxed) {
  return chromium.launch({ executablePath, args: ['--disable-gpu'], chromiumSandbox: sandboxed });
}
let browser;
if (asRoot) {
  browser = await launch(false);
} else {
  try {
    browser = await launch(true);
  } catch (e) {
    console.log(`  note: chromium's sandbox cannot start here (${String(e.message).split('\n')[0]}); running without it`);
    browser = await launch(false);
  }
}
const errors = [];
try {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 }, deviceScaleFactor: 1 });
  // The page may reach this machine only: another address gets a stub.
  await context.route((u) => u.hostname !== '127.0.0.1', (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>elsewhere</title>' }));
  // What the page asks window.open for.
  await context.addInitScript(() => {
    window.orvOpened = [];
    const open = window.open;
    window.open = function (address, target, features) {
      window.orvOpened.push({ address: String(address), target: String(target), features: String(features) });
      return open.apply(this, arguments);
    };
  });
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });

  // The program is idle: its loop sleeps and no wake-up is on its way.
  const idle = () => page.waitForFunction(
    () => typeof Module !== 'undefined' && Module.orvWakeUp && !Module.orvWakePending, null, { timeout: 10000 });
  const windows = () => page.evaluate(() => Module.orvWindows || []);

  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.orvWindows && Module.orvWindows.length > 0
    && Module.orvFirstFrame !== undefined, null, { timeout: 30000 });
  await idle();
  const first = await page.evaluate(() => Module.orvFirstFrame);
  // A measurement, not a test: the machine may be busy with other work.
  console.log(`  time from the page's start to its first complete picture: ${Math.round(first)} ms (goal: 1000 ms)`);

  const main = (await windows())[0];
  check('the main window has the headless size', main.width === script.width && main.height === script.height,
    `${main.width}x${main.height}`);

  for (const step of script.steps) {
    if (step.do === 'picture') {
      const w = (await windows())[0];
      const file = path.join(outDir, `${step.name}.png`);
      await page.screenshot({ path: file, clip: { x: w.left, y: w.top, width: w.width, height: w.height } });
      const r = spawnSync('python3', [path.join(here, 'pngcompare.py'), path.join(stepsDir, `${step.name}.png`), file],
        { encoding: 'utf8' });
      check(`picture "${step.name}" as on the headless screen`, r.status === 0,
        (r.stdout + r.stderr).trim().replace(/^.*?: /, ''));
    } else if (step.do === 'click') {
      const all = await windows();
      const w = step.in === 'top' ? all[all.length - 1] : all[0];
      await page.mouse.click(w.left + step.x + 0.5, w.top + step.y + 0.5);
      await idle();
    } else if (step.do === 'key') {
      await page.keyboard.press(step.key);
      await idle();
    } else if (step.do === 'windows') {
      let ok = true;
      try {
        await page.waitForFunction((n) => Module.orvWindows.length === n, step.count, { timeout: 5000 });
      } catch (e) {
        ok = false;
      }
      const now = await windows();
      check(`${step.count} window${step.count > 1 ? 's' : ''} shown${step.what ? ' (' + step.what + ')' : ''}`, ok,
        now.map((w) => `"${w.caption}"`).join(', '));
    } else if (step.do === 'link') {
      const w = (await windows())[0];
      const opened = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
      await page.mouse.click(w.left + step.x + 0.5, w.top + step.y + 0.5);
      const tab = await opened;
      await idle();
      const asked = await page.evaluate(() => window.orvOpened);
      const last = asked[asked.length - 1];
      check('the link opens a new tab with its address', tab !== null && last && last.address === step.url
        && /noopener/.test(last.features), last ? `${last.address} (${last.features})` : 'nothing opened');
      if (tab) await tab.close();
    }
  }

  // The main window moved by dragging its title bar.
  {
    const w = (await windows())[0];
    await page.mouse.move(w.left + 40, w.top - 10);
    await page.mouse.down();
    await page.mouse.move(w.left + 80, w.top + 20, { steps: 4 });
    await page.mouse.up();
    await idle();
    const moved = (await windows())[0];
    check('the main window follows a drag of its title', moved.left === w.left + 40 && moved.top === w.top + 30,
      `from (${w.left}, ${w.top}) to (${moved.left}, ${moved.top})`);
  }

  // No input for 2 s: the loop sleeps on.
  await idle();
  const before = await page.evaluate(() => Module.orvWakeups || 0);
  await page.waitForTimeout(2000);
  const after = await page.evaluate(() => Module.orvWakeups || 0);
  check('no wake-up of the message loop in 2 s without input', after === before, `${after - before} wake-ups`);
} catch (e) {
  check('the browser test ran to its end', false, e.message.split('\n')[0]);
} finally {
  await browser.close();
  server.close();
}
check('no error in the page or its console', errors.length === 0, errors.slice(0, 5).join('; '));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
