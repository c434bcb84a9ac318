// Driving the built page in Debian's chromium through playwright-core: a phone-sized touch
// page, the game's probe, real touch events at the places the probe reports.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/serve-web.mjs';

export const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = process.env.VELMORA_SITE || join(repo, 'build', 'web', 'site');
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// The browser on PATH (or VELMORA_CHROMIUM): the players' own may live anywhere.
function chromiumPath() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs it)');
}

// A fresh browser with a profile of its own, kept off the network but for our server. Its
// sandbox is off only for root, where chromium refuses to start with it. Gives its first page
// and a close() that also removes the profile. The page is a phone's, at 3x unless asked.
export async function launchBrowser({ deviceScaleFactor = phone.deviceScaleFactor } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'velmora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    ...phone,
    deviceScaleFactor,
  });
  const page = context.pages()[0] || await context.newPage();
  return {
    context,
    page,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    },
  };
}

// The shortest winning taps of a level, as the level checker recorded them.
export function solutionOf(level) {
  const solutions = JSON.parse(readFileSync(join(repo, 'assets', 'levels', 'solutions.json'), 'utf8'));
  return solutions[`Level${level}`];
}

export async function probe(page) {
  return page.evaluate(() => window.velmora.probe());
}

// Waits until the game's probe satisfies `test` (a function of the probe, run here).
export async function waitForGame(page, test, what, timeout = 60000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await probe(page).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; the game said ${JSON.stringify(last)}`);
}

// Loads (or reloads) the page and waits for the game's first frame.
export async function openGame(page, address, { reload = false } = {}) {
  if (reload) await page.reload();
  else await page.goto(address);
  await page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null &&
    window.velmora.probe() !== null, null, { timeout: 30000 });
  return probe(page);
}

// Opens the game and waits until its service worker has the offline copy and runs the page.
export async function openGameKeptOffline(page, address) {
  const state = await openGame(page, address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return state;
}

export async function tapHole(page, id) {
  const state = await probe(page);
  const hole = state.holes.find((h) => h.id === id);
  if (!hole) throw new Error(`level ${state.level} has no hole '${id}'`);
  await page.touchscreen.tap(hole.x, hole.y);
}

export async function tapButton(page, name) {
  const state = await waitForGame(page, (s) => s.buttons[name]?.shown, `the ${name} button`);
  const button = state.buttons[name];
  await page.touchscreen.tap(button.x, button.y);
}

// Plays taps as a player would: each one once the level is idle again.
export async function playTaps(page, taps) {
  for (const id of taps) {
    await waitForGame(page, (s) => s.playing && s.idle && !s.holes.find((h) => h.id === id)?.covered,
      `the level to be ready for a tap on ${id}`);
    await tapHole(page, id);
    // The tap is the game's from its next frame on: until then the level still reads idle.
    const { frame } = await probe(page);
    await waitForGame(page, (s) => s.frame > frame + 1 && (s.idle || s.outcome !== 'playing'),
      `the tap on ${id} to play out`);
  }
  return waitForGame(page, (s) => s.outcome !== 'playing', 'the level to end');
}

// A finger put down at `from`, moved to `to` in steps and lifted (unless `lift` is false):
// a real touch drag. Returns a function that lifts the finger.
export async function touchDrag(page, from, to, { steps = 12, lift = true } = {}) {
  const session = await page.context().newCDPSession(page);
  const send = (type, at) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [],
  });
  await send('touchStart', from);
  for (let i = 1; i <= steps; ++i) {
    await send('touchMove', { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await page.waitForTimeout(16);
  }
  const release = async () => {
    await send('touchEnd');
    await session.detach();
  };
  if (lift) await release();
  return release;
}

// Runs `body({ page, server })` on a fresh browser against a server of `dir`, then closes
// both (the server may already be closed by the body).
export async function withFreshGame(body, dir = site) {
  const server = await serve(dir);
  const browser = await launchBrowser();
  try {
    return await body({ page: browser.page, server });
  } finally {
    await browser.close();
    await server.close();
  }
}
