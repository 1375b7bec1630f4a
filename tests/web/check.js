// The browser build played in the system's headless Chromium, as a player would: the page is
// served on loopback, level 1's board must show its passengers' colours where the game says they
// stand, real pointer clicks and touches send them to the dock until the level is won and the
// complete page shows, and after a reload the game opens on level 2 from what the page kept in
// IndexedDB. Then the bad cases: a second tab of the game, a browser without storage, the page
// opened as a file.
//
//   node tests/web/check.js [build/web]        (CHROMIUM names the browser, else `chromium`)
//
// Prints one line per check and exits 0 when all pass, 1 otherwise.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {startServer, launchBrowser, openGame, probe, waitFor, canvasOrigin} = require('./harness');
const {decodePng} = require('./png');

// The seven passenger colours as shipped (content/elements.json), by family name.
const FAMILIES = {
  red: [0.941, 0.204, 0.165], yellow: [1.0, 0.851, 0.239], green: [0.239, 0.667, 0.227],
  teal: [0.039, 0.459, 0.439], blue: [0.141, 0.255, 0.753], purple: [0.29, 0.122, 0.549],
  pink: [1.0, 0.588, 0.824],
};

// The family a pixel belongs to once lighting is divided out (each channel over the brightest),
// or null for a pale, grey or dark pixel: the desktop screen tests' rule.
function familyOf([r, g, b]) {
  const rgb = [r / 255, g / 255, b / 255];
  const top = Math.max(...rgb), low = Math.min(...rgb);
  if (top < 0.15 || (top - low) / top < 0.35) return null;
  let best = null, bestDistance = 0.12;
  for (const [name, f] of Object.entries(FAMILIES)) {
    const fTop = Math.max(...f);
    const d = rgb.map((v, i) => v / top - f[i] / fTop);
    const distance = d.reduce((s, v) => s + v * v, 0);
    if (distance < bestDistance) bestDistance = distance, best = name;
  }
  return best;
}

const results = [];
function check(name, ok, detail) {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

async function boardColoursMatch(page) {
  const state = await probe(page);
  const origin = await canvasOrigin(page);
  const picture = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
  const misses = [];
  for (const p of state.passengers) {
    const want = p.type.replace(/^Block_/, '').toLowerCase();
    // The body below the aim point, where the passenger's colour is widest.
    const seen = [];
    for (let dy = 0; dy <= 12; dy += 3) seen.push(familyOf(picture.pixel(origin.x + p.x, origin.y + p.y + dy)));
    if (!seen.includes(want)) misses.push(`${p.cell} wants ${want}, saw ${seen.join('/')}`);
  }
  return {ok: state.passengers.length > 0 && misses.length === 0, detail: misses.join('; ') || `${state.passengers.length} passengers`};
}

// Passengers taken off the board: in the dock's slots, or gone on from there into a bus.
function taken(state) {
  return state.state.dock.filter(s => s !== null).length + (state.buses || []).reduce((n, b) => n + b.passengers, 0);
}

// Presses at the passenger of cell until it has left the board (a press while the board is still
// settling is refused), by mouse or by finger.
async function sendToDock(page, cell, how) {
  const origin = await canvasOrigin(page);
  for (let attempt = 0; attempt < 20; ++attempt) {
    const state = await probe(page);
    const p = state.passengers.find(q => q.cell[0] === cell[0] && q.cell[1] === cell[1]);
    if (!p) return true;
    if (how === 'touch') await page.touchscreen.tap(origin.x + p.x, origin.y + p.y);
    else await page.mouse.click(origin.x + p.x, origin.y + p.y);
    const gone = await waitFor(page, s => !s.passengers.some(q => q.cell[0] === cell[0] && q.cell[1] === cell[1]), 1500);
    if (gone) return true;
  }
  return false;
}

async function pressButton(page, name, how) {
  const origin = await canvasOrigin(page);
  const state = await probe(page);
  const button = (state.buttons || []).find(b => b.name === name);
  if (!button) return false;
  if (how === 'touch') await page.touchscreen.tap(origin.x + button.x, origin.y + button.y);
  else await page.mouse.click(origin.x + button.x, origin.y + button.y);
  return true;
}

async function waitForLog(page, pattern, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (page.log.some(l => pattern.test(l))) return true;
    await new Promise(r => setTimeout(r, 100));
  }
  return false;
}

async function main() {
  const root = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));
  if (!fs.existsSync(path.join(root, 'curbside.wasm'))) {
    console.log(`FAIL no page in ${root}: run scripts/web --build-only first`);
    return 1;
  }
  const server = await startServer(root);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'curbside-chromium-'));
  let browser = await launchBrowser(profile);
  try {
    const url = `http://127.0.0.1:${server.port}/`;
    // A first start, by a phone-sized window with touch.
    const page = await openGame(browser, url);
    let state = await waitFor(page, s => s.booted && s.level === 1 && s.passengers.length === 3, 20000);
    if (!check('the game boots in the page on level 1', !!state, state ? '' : JSON.stringify(await probe(page)))) return 1;

    const colours = await boardColoursMatch(page);
    check('the board is drawn: each passenger shows its colour at its projected point', colours.ok, colours.detail);

    const first = state.passengers[0].cell;
    const clicked = await sendToDock(page, first, 'mouse');
    const docked = clicked && await waitFor(page, s => taken(s) === 1 && s.passengers.length === 2, 5000);
    state = await probe(page);
    check('a real mouse click on the first passenger sends it to the dock', !!docked,
          `dock ${JSON.stringify(state.state.dock)}, buses ${JSON.stringify(state.buses)}, ${state.passengers.length} on the board`);

    // (Headless Chromium lets sound start without a press, so only that it runs is checked.)
    check('the sound plays once the player has pressed (Web Audio running)', state.soundRunning === true);
    let touched = true;
    for (const p of state.passengers) touched = (await sendToDock(page, p.cell, 'touch')) && touched;
    check('touches send the other passengers on their way', touched);
    state = await waitFor(page, s => s.state.result === 'won', 15000);
    check('the level is won by clicks and touches', !!state);
    const complete = await waitFor(page, s => s.buttons.some(b => /thanks/i.test(b.name) || /continue|next/i.test(b.name)), 20000);
    check('the complete page appears', !!complete, complete ? complete.buttons.map(b => b.name).join(', ') : JSON.stringify((await probe(page)).buttons));

    // On to level 2 through the page, as a player goes; then the tab is reloaded.
    if (complete) {
      const next = complete.buttons.find(b => /thanks/i.test(b.name)) || complete.buttons.find(b => /continue|next/i.test(b.name));
      await pressButton(page, next.name, 'touch');
    }
    const onward = await waitFor(page, s => s.level === 2, 20000);
    check("a touch on the complete page's button goes on to level 2", !!onward);
    // Let the page's copy to IndexedDB finish (it runs after each write, between frames).
    await new Promise(r => setTimeout(r, 1500));
    await page.reload({waitUntil: 'load'});
    state = await waitFor(page, s => s.booted && s.level === 2, 20000);
    check('after a reload the game opens on level 2 (progress kept in IndexedDB)', !!state,
          state ? '' : `level ${(await probe(page)).level}`);

    // A second tab of the game in the same browser waits and says why.
    const second = await browser.newPage();
    await second.goto(url, {waitUntil: 'load'});
    await new Promise(r => setTimeout(r, 2500));
    const secondText = await second.evaluate(() => document.getElementById('notices').textContent);
    const secondRan = await second.evaluate(() => !!(window.Module && Module.calledRun));
    check('a second tab says the game is open elsewhere and does not start', /open in another tab/i.test(secondText) && !secondRan, secondText);
    await second.close();
    await page.close();

    // A damaged stored save: the IndexedDB copy is spoilt while no game runs (from a page of the
    // same origin that is not the game); the game starts anyway and keeps the damaged file aside.
    const raw = await browser.newPage();
    await raw.goto(url + 'not-the-game');
    const spoilt = await raw.evaluate(() => new Promise(resolve => {
      const open = indexedDB.open('/save');
      open.onerror = () => resolve('no database');
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return resolve('no file store');
        const tx = db.transaction(['FILE_DATA'], 'readwrite');
        const store = tx.objectStore('FILE_DATA');
        let found = false;
        const get = store.get('/save/save');
        get.onsuccess = () => {
          if (!get.result) return;
          found = true;
          const entry = get.result;
          entry.contents = new TextEncoder().encode('this is not a save file');
          entry.timestamp = new Date();
          store.put(entry, '/save/save');
        };
        tx.oncomplete = () => { db.close(); resolve(found ? 'spoilt' : 'no save stored'); };
        tx.onerror = () => resolve('could not write');
      };
    }));
    await raw.close();
    const again = await openGame(browser, url);
    const restarted = await waitFor(again, s => s.booted && s.passengers.length > 0, 20000);
    const files = await again.evaluate(() => Module.FS.readdir('/save'));
    check('a damaged stored save is kept aside and the game starts', spoilt === 'spoilt' && !!restarted && files.some(f => f.startsWith('save.corrupt')),
          `${spoilt}; ${files.filter(f => f[0] !== '.').join(', ')}; on level ${restarted && restarted.level}`);

    // The browser refuses to store (a full quota): the page says so, the game plays on, and the
    // copy is tried again until it succeeds.
    await again.evaluate(() => {
      window.realSyncfs = Module.FS.syncfs;
      Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0);
    });
    const target = restarted.passengers[0];
    await sendToDock(again, target.cell, 'mouse');
    const refusedNotice = await again.waitForFunction(() => /could not be stored/.test(document.getElementById('notices').textContent), {timeout: 10000}).then(() => true, () => false);
    await again.evaluate(() => { Module.FS.syncfs = window.realSyncfs; });
    const cleared = await again.waitForFunction(() => !/could not be stored/.test(document.getElementById('notices').textContent), {timeout: 15000}).then(() => true, () => false);
    check('a refused copy is reported in the page and tried again until it is stored', refusedNotice && cleared,
          `reported ${refusedNotice}, cleared after the retry ${cleared}`);
    await again.close();

    // A browser without storage: the page says so and the game plays on.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', {value: undefined}); });
    await bare.goto(url, {waitUntil: 'load'});
    const bareState = await waitFor(bare, s => s.booted, 20000);
    const bareText = await bare.evaluate(() => document.getElementById('notices').textContent);
    check('without storage the page says progress cannot be kept and the game plays on', !!bareState && /cannot be kept/i.test(bareText), bareText);
    await bare.close();

    // Opened as a file, the page explains that it must be served.
    const file = await browser.newPage();
    await file.goto('file://' + path.join(root, 'index.html'), {waitUntil: 'load'});
    const fileText = await file.evaluate(() => document.getElementById('notices').textContent);
    check('opened from file:// the page explains that it must be served', /must be served/i.test(fileText), fileText);
    await file.close();

    // A first start where the region asks for consent, in a profile of its own: the banner's
    // privacy link opens in a new tab, and its accept starts the local ad network's adverts.
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
    fs.mkdirSync(profile);
    browser = await launchBrowser(profile);
    const fr = await openGame(browser, url + '?region=FR');
    const banner = await waitFor(fr, s => s.booted && s.buttons.some(b => b.name === 'AcceptAll'), 20000);
    let newTab = 'none';
    if (banner) {
      const origin = await canvasOrigin(fr);
      const tab = new Promise(resolve => browser.once('targetcreated', t => resolve(t.url())));
      await pressButton(fr, 'PrivacyPolicy');
      newTab = await Promise.race([tab, new Promise(resolve => setTimeout(() => resolve('none'), 5000))]);
      await fr.bringToFront();  // back from the policy's tab
      await new Promise(resolve => setTimeout(resolve, 500));
      const accept = (await probe(fr)).buttons.find(b => b.name === 'AcceptAll');
      if (accept) await fr.mouse.click(origin.x + accept.x, origin.y + accept.y);
    }
    check('the privacy policy opens in a new tab', /^https:\/\//.test(newTab), newTab);
    const advert = await waitForLog(fr, /SHOWING UNRESTRICTED BANNER/, 10000);
    check("the banner's accept starts the local ad network's adverts", !!banner && advert,
          banner ? fr.log.filter(l => /Consent|WATERFALL/.test(l)).join(' | ') : 'no consent banner');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  return results.every(Boolean) ? 0 : 1;
}

main().then(code => process.exit(code), e => { console.log('FAIL', e && e.stack || e); process.exit(1); });
