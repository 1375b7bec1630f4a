// What the browser checks and the page benchmark share: a static server for the page on
// loopback, the system's Chromium headless on SwiftShader (WebGL 2 without a graphics card),
// and the game's own probe (what it reports of itself: level, board, buttons, frame cost).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

// Serves the folder's files on 127.0.0.1 at a free port; nothing outside the folder is reachable.
function startServer(root) {
  return new Promise((resolve, reject) => {
    const server = http.createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
      if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404);
        response.end('not found');
        return;
      }
      const bytes = fs.readFileSync(file);
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                               'Content-Length': bytes.length, 'Cache-Control': 'no-store'});
      response.end(bytes);
    });
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({port: server.address().port, close: () => server.close()}));
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on the PATH (scripts/setup-deps installs it)');
}

function launchBrowser(profile, extraArgs = []) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    // A container's small /dev/shm must not stop the browser: its shared memory goes to /tmp.
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=540,960',
           ...extraArgs],
  });
}

// A page the size of a phone's screen in portrait, with touch, that keeps the game's log lines.
async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960, hasTouch: true});
  page.log = [];
  page.on('console', m => page.log.push(m.text()));
  page.on('pageerror', e => page.log.push('pageerror: ' + e.message));
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function probe(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module._curbside_probe) return {booted: false, passengers: [], buttons: []};
    const s = JSON.parse(Module.UTF8ToString(Module._curbside_probe()));
    s.passengers = s.passengers || [];
    s.buttons = s.buttons || [];
    return s;
  });
}

// The first probe that passes test, or null after timeoutMs.
async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const s = await probe(page);
    if (test(s)) return s;
    await new Promise(r => setTimeout(r, 100));
  }
  return null;
}

// Where the canvas's top-left corner is on the page (the game reports points on the canvas).
async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top};
  });
}

module.exports = {startServer, chromiumPath, launchBrowser, openGame, probe, waitFor, canvasOrigin};
