// The browser build played in chromium by touch, as a player on a phone would: run by
// scripts/test-web.sh (node --test) against build/web/site.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serve } from '../../scripts/serve-web.mjs';
import {
  launchBrowser, openGame, openGameKeptOffline, playTaps, probe, site, solutionOf, tapButton, tapHole,
  touchDrag, waitForGame,
  withFreshGame,
} from './browser.mjs';

describe('progress', () => {
  let server;
  let browser;
  let page;
  before(async () => {
    server = await serve(site);
    browser = await launchBrowser();
    ({ page } = browser);
  });
  after(async () => {
    await browser.close();
    await server.close();
  });

  test('a first visit goes straight into level 1, which touches play to the win popup', async () => {
    const start = await openGame(page, server.address);
    assert.equal(start.level, 1);
    assert.equal(start.playing, true);
    assert.deepEqual(start.progress, { biggest: 1, current: 1 });
    const end = await playTaps(page, solutionOf(1));
    assert.equal(end.outcome, 'won');
    const popup = await waitForGame(page, (s) => s.winPopup, 'the win popup');
    assert.deepEqual(popup.progress, { biggest: 2, current: 2 });
  });

  test('a reload keeps the progress and opens the menu', async () => {
    const state = await openGame(page, server.address, { reload: true });
    assert.deepEqual(state.progress, { biggest: 2, current: 2 });
    assert.equal(state.playing, false);
    await waitForGame(page, (s) => s.buttons.play.shown, 'the menu');
  });

  test('the second level, reached from the menu, is resumed after a reload and won', async () => {
    await tapButton(page, 'play');
    const second = await waitForGame(page, (s) => s.playing && s.level === 2, 'level 2');
    assert.equal(second.outcome, 'playing');
    await openGame(page, server.address, { reload: true });
    await tapButton(page, 'play');
    await waitForGame(page, (s) => s.playing && s.level === 2, 'level 2 again');
    const end = await playTaps(page, solutionOf(2));
    assert.equal(end.outcome, 'won');
    const popup = await waitForGame(page, (s) => s.winPopup, 'the win popup');
    assert.deepEqual(popup.progress, { biggest: 3, current: 3 });
  });

  test('the settings are the desktop keys, one item each, with their types', async () => {
    const items = await page.evaluate(() => Object.fromEntries(
      Object.keys(localStorage).filter((k) => k.startsWith('velmora.')).map((k) => [k, localStorage[k]])));
    assert.equal(items['velmora.BiggestPlayLevelKey'], 'i:3');
    assert.equal(items['velmora.CurrentLevelKey'], 'i:3');
  });
});

describe('offline', () => {
  test('after one visit the game starts and plays with the server gone', () =>
    withFreshGame(async ({ page, server }) => {
      await openGameKeptOffline(page, server.address);
      const address = server.address;
      await server.close();
      const state = await openGame(page, address, { reload: true });
      assert.equal(state.playing, false);  // a second start opens the menu
      await tapButton(page, 'play');
      await waitForGame(page, (s) => s.playing && s.level === 1, 'level 1');
      const end = await playTaps(page, solutionOf(1));
      assert.equal(end.outcome, 'won');
    }));
});

describe('page', () => {
  test('the canvas has a pixel for every device pixel, and the browser acts on no touch', () =>
    withFreshGame(async ({ page, server }) => {
      await openGame(page, server.address);
      const size = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight];
      });
      assert.deepEqual(size, [1170, 2532, 390, 844]);
      // The game takes every touch: the browser is told not to act on any of them.
      await page.evaluate(() => {
        window.touches = { seen: 0, leftToTheBrowser: 0 };
        for (const name of ['touchstart', 'touchmove', 'touchend']) {
          document.addEventListener(name, (event) => {
            window.touches.seen += 1;
            if (!event.defaultPrevented) window.touches.leftToTheBrowser += 1;
          });
        }
      });
      await touchDrag(page, { x: 200, y: 700 }, { x: 200, y: 150 });
      await touchDrag(page, { x: 50, y: 400 }, { x: 350, y: 420 });
      const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale,
        document.getSelection().toString()]);
      assert.deepEqual(view, [0, 0, 1, '']);
      const touches = await page.evaluate(() => window.touches);
      assert.ok(touches.seen >= 2 * 14, `only ${touches.seen} touch events arrived`);
      assert.equal(touches.leftToTheBrowser, 0);
    }));
});

describe('drag', () => {
  // The game's list views (the level select) scroll by what this path reports.
  test('a touch drag carries the game\'s pointer with the finger until it lifts', () =>
    withFreshGame(async ({ page, server }) => {
      await openGame(page, server.address);
      const lift = await touchDrag(page, { x: 300, y: 760 }, { x: 120, y: 90 }, { lift: false });
      const held = await waitForGame(page, (s) => s.pointer.down && Math.abs(s.pointer.y - 90) < 1,
        'the pointer at the finger');
      assert.ok(Math.abs(held.pointer.x - 120) < 1, `pointer at x ${held.pointer.x}, finger at 120`);
      await lift();
      await waitForGame(page, (s) => !s.pointer.down, 'the pointer lifted');
    }));
});

describe('level select', () => {
  test('a touch drag scrolls a page of the level select', () =>
    withFreshGame(async ({ page, server }) => {
      // A player who has reached the last level starts in the level select.
      await page.addInitScript(() => {
        localStorage.setItem('velmora.FirstOpenKey', 'i:0');
        localStorage.setItem('velmora.BiggestPlayLevelKey', 'i:65');
        localStorage.setItem('velmora.CurrentLevelKey', 'i:65');
      });
      await openGame(page, server.address);
      await waitForGame(page, (s) => s.list !== null, 'the level select');
      // Its jump to the current level has ended when two looks a moment apart agree.
      let before = await probe(page);
      for (;;) {
        await page.waitForTimeout(300);
        const now = await probe(page);
        if (now.list.scroll === before.list.scroll) break;
        before = now;
      }
      const { x, y } = before.list;
      await touchDrag(page, { x, y: y + 200 }, { x, y: y - 200 });
      const after = await waitForGame(page, (s) => Math.abs(s.list.scroll - before.list.scroll) > 100,
        'the list to scroll by the drag');
      assert.equal(after.playing, false);  // a drag opens no level
    }));
});

describe('install', () => {
  test('chromium finds nothing missing to install the page as an app', () =>
    withFreshGame(async ({ page, server }) => {
      await openGameKeptOffline(page, server.address);
      const session = await page.context().newCDPSession(page);
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
      const sizes = await page.evaluate(() => Promise.all(['icon-192.png', 'icon-512.png'].map(
        (src) => new Promise((done) => {
          const image = new Image();
          image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
          image.src = src;
        }))));
      assert.deepEqual(sizes, ['192x192', '512x512']);
    }));
});

describe('sound', () => {
  test('the audio context runs after the first touch, and stops while the page is hidden', () =>
    withFreshGame(async ({ page, server }) => {
      await openGame(page, server.address);
      // No sound device at all until the player touches the page: it opens in that touch.
      assert.equal(await page.evaluate(() => Module.audioState()), 'none');
      await tapHole(page, 'start');
      await page.waitForFunction(() => Module.audioState() === 'running', null, { timeout: 15000 });
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => Module.audioState() === 'suspended', null, { timeout: 15000 });
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => Module.audioState() === 'running', null, { timeout: 15000 });
    }));
});

describe('storage refused', () => {
  test('a browser that keeps no settings shows one line and the game plays on', () =>
    withFreshGame(async ({ page, server }) => {
      // A full store: every write fails as a browser over its quota fails it.
      await page.addInitScript(() => {
        Storage.prototype.setItem = function () {
          throw new DOMException('full', 'QuotaExceededError');
        };
      });
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await openGame(page, server.address);
      const end = await playTaps(page, solutionOf(1));
      assert.equal(end.outcome, 'won');
      await waitForGame(page, (s) => s.winPopup, 'the win popup');
      const notice = page.locator('#notice');
      assert.equal(await notice.isVisible(), true);
      assert.match(await notice.textContent(), /cannot be saved/);
      assert.deepEqual(errors, []);
    }));
});

describe('updates', () => {
  test('a new build is announced, and taken over when the player asks', { timeout: 300000 }, async () => {
    const copy = mkdtempSync(join(tmpdir(), 'velmora-site-'));
    cpSync(site, copy, { recursive: true });
    try {
      await withFreshGame(async ({ page, server }) => {
        await openGameKeptOffline(page, server.address);
        const oldCaches = await page.evaluate(() => caches.keys());
        assert.equal(oldCaches.length, 1);
        // A new build: the worker's version changes with its files. This one holds back the
        // first take-over it is asked for, as Chromium sometimes does while the running
        // version is busy; the mark survives the worker being stopped between the taps.
        const worker = join(copy, 'sw.js');
        const next = readFileSync(worker, 'utf8')
          .replace(/const VERSION = '[^']*'/, "const VERSION = 'next'")
          .replace("if (event.data === 'take-over') self.skipWaiting();",
            "if (event.data === 'take-over') event.waitUntil(caches.has('velmora-held').then((held) =>" +
            " held ? self.skipWaiting() : caches.open('velmora-held')));");
        assert.match(next, /velmora-held/);
        writeFileSync(worker, next);
        await openGame(page, server.address, { reload: true });
        const notice = page.locator('#notice');
        const restart = notice.getByRole('button', { name: 'Restart' });
        // Chromium fetches the new worker about a minute after the page asks for it.
        await notice.getByText('A new version is ready.').waitFor({ timeout: 150000 });
        // Held back: the game starts again anyway, on the old version, and offers the new one.
        await Promise.all([page.waitForEvent('load', { timeout: 30000 }), restart.tap()]);
        await page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null);
        await notice.getByText('A new version is ready.').waitFor({ timeout: 30000 });
        assert.ok((await page.evaluate(() => caches.keys())).includes(oldCaches[0]));
        // Taken: the new version runs the restarted game, and only its copy is left.
        await Promise.all([page.waitForEvent('load', { timeout: 30000 }), restart.tap()]);
        await page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null);
        await page.waitForFunction(async () => (await caches.keys()).join() === 'velmora-next', null, { timeout: 30000 });
      }, copy);
    } finally {
      rmSync(copy, { recursive: true, force: true });
    }
  });
});
