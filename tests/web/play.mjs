// Plays the browser build in Debian's chromium, headless, as a person would: the splash and the
// opening come up, the shop is named by typing (through the input method's composition, then
// committed), the first story is tapped through, the shop floor shows; the page is reloaded the
// moment the save is known to be stored and the game goes on from it; a second page of the game
// is refused while the first is open. The page's console must show no error, and the game's login
// must reach the loopback game server through fetch, signed.
//
// Usage: node tests/web/play.mjs SITE_DIR SHOTS_DIR [GAME_SERVER_EXECUTABLE]
// Given the game's server (tromelia-server), a new player's page then logs in to it on the
// loopback, which the browser allows only with the server's CORS answer for the page's origin.
// Every wait is for a condition, bounded by a generous limit: a slow machine passes, a stuck game
// fails with what it was waiting for. The figures it measures are printed, never checked.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createInterface } from 'node:readline';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const [site, shots, gameServer] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node tests/web/play.mjs SITE_DIR SHOTS_DIR [GAME_SERVER_EXECUTABLE]');
  process.exit(2);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
mkdirSync(shots, { recursive: true });

// The salt the build was made with (the default build setting) signs every request.
const salt = process.env.TROMELIA_SERVER_SALT || 'Q7mKx2RvT9bLw4Z';
// 640 x 960 CSS pixels at one pixel each: the picture at scale 2, no bars.
const viewport = { width: 640, height: 960 };
const scale = 2;
const minute = 60_000;

const children = [];
process.on('exit', () => children.forEach((child) => child.kill()));

// A helper program that prints its address (or port) on its first line.
function start(command, args) {
  const child = spawn(command, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  children.push(child);
  const lines = createInterface({ input: child.stdout });
  const queue = [];
  const waiting = [];
  lines.on('line', (line) => (waiting.length ? waiting.shift()(line) : queue.push(line)));
  const next = () => new Promise((resolve, reject) => {
    if (queue.length) return resolve(queue.shift());
    const timer = setTimeout(() => reject(new Error(`${command} said nothing`)), minute);
    waiting.push((line) => { clearTimeout(timer); resolve(line); });
  });
  return { child, next };
}

async function waitFor(what, condition, limit = 2 * minute) {
  const end = Date.now() + limit;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

const files = start('python3', [path.join(root, 'scripts/web-serve'), site, '0']);
const pageUrl = (await files.next()).trim();
const origin = new URL(pageUrl).origin;
const server = start('python3', [path.join(root, 'tests/server/game_server_peer.py'), salt, origin]);
const serverPort = Number(await server.next());
const ask = async (command) => {
  server.child.stdin.write(JSON.stringify(command) + '\n');
  return JSON.parse(await server.next());
};
const many = (body) => Array.from({ length: 20 }, () => ({ status: 200, body }));
await ask({ op: 'script', path: '/main/login', replies: many('{"support_id":"W-1"}') });
await ask({ op: 'script', path: '/main/check/event', replies: many('[]') });

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  headless: true,
  args: ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
const problems = [];
// The game's own error log (its standard error, which the page shows as warnings) counts as well.
const gameError = /^[A-Za-z0-9_]+[.](cpp|h):[0-9]+ /;
const watch = (watched, name) => {
  watched.on('console', (message) => {
    if (message.type() === 'error' || gameError.test(message.text())) problems.push(`${name} console: ${message.text()}`);
  });
  watched.on('pageerror', (error) => problems.push(`${name} error: ${error.message}`));
  return watched;
};
const page = watch(await context.newPage(), 'page');
const figures = {};

const probe = (query) => page.evaluate((q) => {
  const m = window.Module;
  return m && m.calledRun ? m.ccall('tromelia_probe', 'string', ['string'], [q]) : '';
}, query);
const scene = () => probe('scene');
const onStage = (name) => async () => (await scene()) === name;
// Design points (origin lower left) to the page's pixels.
const toPage = ([x, y]) => ({ x: x * scale, y: (480 - y) * scale });
const whereIs = async (query) => {
  const answer = await probe(query);
  return answer ? toPage(answer.split(',').map(Number)) : null;
};
const tap = async (point) => page.mouse.click(point.x, point.y);
const middle = toPage([160, 240]);
// Taps where `aim` says (nothing while it says null) until `done` holds: a tap that comes too early
// does nothing, so the driver taps on as a person would.
const tapUntil = (what, done, aim, limit) => waitFor(what, async () => {
  if (await done()) return true;
  const point = await aim();
  if (point) await tap(point);
  await page.waitForTimeout(400);
  return false;
}, limit);

// Distinct colours of the canvas's picture, read from a screenshot decoded by the page itself.
async function shoot(name) {
  const png = await page.screenshot({ path: path.join(shots, `${name}.png`) });
  const colours = await page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png.toString('base64'));
  if (colours < 16) throw new Error(`the ${name} screenshot shows no picture (${colours} colours)`);
  return colours;
}

// Passes or fails as a whole; the first failure ends the run with its reason.
let failure = null;
try {
  const opened = Date.now();
  await page.goto(pageUrl + `index.html?server=http://127.0.0.1:${serverPort}`);
  await waitFor('the first scene', async () => (await scene()) !== '');
  figures.first_scene_ms = Date.now() - opened;

  await waitFor('the splash', onStage('CSplashScene'), minute);
  await shoot('01_splash');
  await waitFor('the opening', onStage('COpeningScene'));
  await page.waitForTimeout(1500);
  await shoot('02_opening');
  // A tap before the opening's last text is in does nothing.
  await tapUntil('the naming of the shop', onStage('CNameEntryScene'), async () => middle);
  // The window grows in first; a tap before it stands still does nothing.
  await tapUntil('the name box to take the keys', async () => (await probe('focus')) === '1',
                 () => whereIs('nameInputBox'));
  // Typed as an input method does: the reading composed first, then the word committed.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'ほしぞら', selectionStart: 4, selectionEnd: 4 });
  await page.waitForTimeout(300);
  await shoot('03_composing');
  await cdp.send('Input.insertText', { text: '星空堂' });
  await page.waitForTimeout(300);
  await shoot('04_named');
  await tap(await waitFor('the OK button', () => whereIs('class:ControlButton')));

  await waitFor('the first story', onStage('CStoryScene'));
  await page.waitForTimeout(1000);
  await shoot('05_story');
  await tapUntil('the shop floor after the story', onStage('CShopScene'), async () => middle, 3 * minute);
  await page.waitForTimeout(2000);
  await shoot('06_shop');

  // The frames of the shop floor, as the browser paces them.
  figures.shop_frame_ms = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (now) => {
      times.push(now);
      if (times.length < 181) requestAnimationFrame(step);
      else resolve((times[180] - times[0]) / 180);
    };
    requestAnimationFrame(step);
  }));

  // The shop's entry saved the game. A save is done only once the browser's storage holds it: a
  // reload the moment the engine knows that finds it.
  await waitFor('the save to reach the storage', async () => (await probe('stored')) === '1');
  await page.reload();
  await waitFor('the shop floor after the reload', async () => {
    const now = await scene();
    if (now === 'COpeningScene' || now === 'CNameEntryScene') throw new Error('the reload started a new game');
    return now === 'CShopScene';
  });
  await page.waitForTimeout(2000);
  await shoot('07_reloaded');

  // One page at a time on the saved game: a second one says so and starts nothing.
  const second = watch(await context.newPage(), 'second page');
  await second.goto(pageUrl + 'index.html');
  const refusal = await waitFor('the second page to refuse', () => second.evaluate(() => {
    const problem = document.getElementById('problem');
    return problem.style.display === 'block' ? problem.textContent : '';
  }), minute);
  if (!refusal.includes('別のタブ')) throw new Error(`the second page said: ${refusal}`);
  await second.screenshot({ path: path.join(shots, '08_second_page.png') });
  const secondScene = await second.evaluate(() => window.Module.ccall('tromelia_probe', 'string', ['string'], ['scene']));
  if (secondScene !== '') throw new Error(`the second page started the game (${secondScene})`);
  await second.close();
  if ((await scene()) !== 'CShopScene') throw new Error('the first page left the shop floor');

  const requests = (await ask({ op: 'requests' })).requests;
  const logins = requests.filter((r) => r.path === '/main/login');
  if (logins.length < 2) throw new Error(`the game's login reached the server ${logins.length} times, not twice`);
  if (!requests.every((r) => r.hash_ok)) throw new Error('a request to the server was not signed right');

  if (gameServer) {
    const data = mkdtempSync(path.join(tmpdir(), 'tromelia-web-server-'));
    children.push({ kill: () => rmSync(data, { recursive: true, force: true }) });
    const db = `sqlite:${path.join(data, 'server.db')}`;
    const real = start(gameServer, ['serve', '--db', db, '--listen', '127.0.0.1:0', '--cors-origin', origin]);
    const address = /serving (http:[/][/][^ ]+)/.exec(await real.next())?.[1];
    if (!address) throw new Error('the game server did not say where it serves');
    const players = () => execFileSync(gameServer, ['players', '--db', db], { encoding: 'utf8' }).trim().split('\n').slice(1);
    const fresh = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    const player = watch(await fresh.newPage(), 'player page');
    await player.goto(pageUrl + `index.html?server=${address}`);
    const listed = await waitFor('the login to reach the game server', async () => {
      await player.waitForTimeout(250);
      const rows = players();
      return rows.length ? rows : null;
    }, minute);
    if (listed.length !== 1 || !listed[0].split('\t')[0]) throw new Error(`the server lists: ${listed.join(' / ')}`);
    figures.support_id = listed[0].split('\t')[0];
    await fresh.close();
  }
  if (problems.length) throw new Error(`the page reported errors:\n  ${problems.join('\n  ')}`);
} catch (error) {
  failure = error;
  await page.screenshot({ path: path.join(shots, 'failure.png') }).catch(() => {});
}
await browser.close();
writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`web: figures ${JSON.stringify(figures)}; screenshots in ${shots}`);
if (failure) {
  console.error(`web: FAILED: ${failure.message}`);
  process.exit(1);
}
console.log('web: the browser build played through (1 passed, 0 failed)');
process.exit(0);
