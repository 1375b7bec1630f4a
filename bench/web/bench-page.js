// The browser build's numbers, on this machine, in headless Chromium with SwiftShader:
//   - page load to the game's first frame (the page's own clock, from the start of navigation),
//     median of RUNS loads, each in a fresh profile (nothing cached);
//   - the transfer size of curbside.wasm + curbside.js + curbside.data (+ index.html), raw and
//     as gzip and brotli would send it;
//   - a frame of level 40 drawn in the page (median of 120, each waited for), against the desktop
//     renderer's frame of the same level on llvmpipe (bench_render, run here in the same go),
//     three of each alternately.
//
//   node bench/web/bench-page.js [build/web] [build/release]
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const h = require(path.join(__dirname, '..', '..', 'tests', 'web', 'harness'));

const RUNS = 5;
const median = a => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

async function freshBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'curbside-bench-'));
  const browser = await h.launchBrowser(profile);
  return {browser, done: async () => { await browser.close(); fs.rmSync(profile, {recursive: true, force: true}); }};
}

async function firstFrame(url) {
  const {browser, done} = await freshBrowser();
  try {
    const page = await h.openGame(browser, url);
    const end = Date.now() + 20000;
    while (Date.now() < end) {
      const at = await page.evaluate(() => window.Module && Module.curbsideFirstFrameAt);
      if (at) return at;
      await new Promise(r => setTimeout(r, 20));
    }
    throw new Error('no first frame within 20 s');
  } finally {
    await done();
  }
}

async function pageFrame(url) {
  const {browser, done} = await freshBrowser();
  try {
    const page = await h.openGame(browser, url);
    const menu = await h.waitFor(page, s => s.booted && s.level === 40, 30000);
    if (!menu) throw new Error('level 40 did not start');
    // From the menu into the level, as the desktop benchmark plays it.
    const play = menu.buttons.find(b => /^play/i.test(b.name));
    if (play) {
      const origin = await h.canvasOrigin(page);
      await page.mouse.click(origin.x + play.x, origin.y + play.y);
    }
    await new Promise(r => setTimeout(r, 2500));  // the buses arrive, the board settles
    return await page.evaluate(() => Module._curbside_time_draws(120));
  } finally {
    await done();
  }
}

function desktopFrame(release) {
  const bench = path.join(release, 'bench', 'render', 'bench_render');
  if (!fs.existsSync(bench)) return null;
  const out = execFileSync(bench, ['--benchmark_filter=BM_BusiestLevelRender/aa:2', '--benchmark_format=json'], {
    env: {...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER || 'offscreen', LP_NUM_THREADS: '2'},
    stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 26,
  });
  const run = JSON.parse(out.toString()).benchmarks[0];
  return run.render_median_us / 1000;
}

async function main() {
  const root = path.resolve(process.argv[2] || 'build/web');
  const release = path.resolve(process.argv[3] || 'build/release');
  const server = await h.startServer(root);
  const url = `http://127.0.0.1:${server.port}/`;
  try {
    const sizes = {raw: 0, gzip: 0, brotli: 0};
    for (const name of ['index.html', 'curbside.js', 'curbside.wasm', 'curbside.data']) {
      const bytes = fs.readFileSync(path.join(root, name));
      sizes.raw += bytes.length;
      sizes.gzip += zlib.gzipSync(bytes, {level: 9}).length;
      sizes.brotli += zlib.brotliCompressSync(bytes).length;
      console.log(`${name.padEnd(14)} ${(bytes.length / 1e6).toFixed(2)} MB`);
    }
    console.log(`transfer       ${(sizes.raw / 1e6).toFixed(2)} MB raw, ${(sizes.gzip / 1e6).toFixed(2)} MB gzip, ${(sizes.brotli / 1e6).toFixed(2)} MB brotli (goal <= 6 MB)`);
    const loads = [];
    for (let i = 0; i < RUNS; ++i) loads.push(await firstFrame(url));
    console.log(`first frame    ${median(loads).toFixed(0)} ms after navigation (median of ${RUNS}: ${loads.map(x => x.toFixed(0)).join(', ')}; goal <= 2000)`);
    // Alternately, three of each: the machine's load moves both.
    const webRuns = [], desktopRuns = [];
    for (let i = 0; i < 3; ++i) {
      webRuns.push(await pageFrame(url + '?level=40'));
      const d = desktopFrame(release);
      if (d) desktopRuns.push(d);
    }
    const web = median(webRuns);
    const desktop = desktopRuns.length ? median(desktopRuns) : null;
    console.log(`               page ${webRuns.map(x => x.toFixed(2)).join(', ')} ms; desktop ${desktopRuns.map(x => x.toFixed(2)).join(', ')} ms`);
    const ratio = desktop ? ` = ${(web / desktop).toFixed(2)}x the desktop's ${desktop.toFixed(2)} ms on llvmpipe (goal <= 1.5x)` : ' (no desktop bench_render built to compare)';
    console.log(`level 40 frame ${web.toFixed(2)} ms in the page${ratio}`);
  } finally {
    server.close();
  }
}

main().catch(e => { console.error(e && e.stack || e); process.exit(1); });
