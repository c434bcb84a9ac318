// The browser's own online services, played in chromium: the share sheet (or a download of the
// picture), the store page in a new tab, and the configuration and advert server reached with
// fetch() from a page of another origin. Run by scripts/test-web.sh (node --test).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  openGame, playTaps, repo, site, solutionOf, tapButton, waitForGame, withFreshGame,
} from './browser.mjs';

const PNG_MAGIC = [137, 80, 78, 71, 13, 10, 26, 10];
const STORE_PAGE = 'https://play.google.com/store/apps/details?id=games.velmora.puzzle';

// tools/devserver on a free loopback port, with its videos in a folder of its own.
async function startDevServer(modes = []) {
  const root = mkdtempSync(join(tmpdir(), 'velmora-devserver-'));
  const args = [join(repo, 'tools', 'devserver', 'devserver.py'), '--port', '0', '--root', root];
  for (const mode of modes) args.push('--mode', mode);
  const child = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = seen.match(/listening on (http:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    child.on('exit', (code) => reject(new Error(`devserver ended (${code}) before it listened`)));
  });
  return {
    base,
    control: async (query) => {
      const answer = await fetch(`${base}/control?${query}`);
      assert.equal(answer.status, 200);
    },
    close: () => {
      child.kill();
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// A loopback port that nothing listens on: a request there is refused at once.
async function refusedAddress() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return `http://127.0.0.1:${port}`;
}

// The page is told its server before it loads, as a hosting page would.
async function useServer(page, base) {
  await page.addInitScript((server) => { window.velmoraServer = server; }, base);
}

// Collects what the game writes to the console.
function gameLog(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  return lines;
}

// A returning player about to play `level`: the menu opens, play starts that level.
async function startAtLevel(page, address, level) {
  await page.addInitScript((n) => {
    if (localStorage.getItem('velmora.FirstOpenKey') !== null) return;
    localStorage.setItem('velmora.FirstOpenKey', 'i:0');
    localStorage.setItem('velmora.BiggestPlayLevelKey', `i:${n}`);
    localStorage.setItem('velmora.CurrentLevelKey', `i:${n}`);
  }, level);
  const start = await openGame(page, address);
  if (!start.playing) await tapButton(page, 'play');
  await waitForGame(page, (s) => s.playing && s.level === level, `level ${level}`);
}

// Waits up to twenty seconds for a line of the game's log that matches `pattern`; gives it.
async function waitForLine(page, log, pattern) {
  const until = Date.now() + 20000;
  while (!log.some((line) => pattern.test(line)) && Date.now() < until) await page.waitForTimeout(50);
  const line = log.find((l) => pattern.test(l));
  assert.ok(line, `no ${pattern} in the log:\n${log.join('\n')}`);
  return line;
}

async function winLevel1(page, address) {
  await openGame(page, address);
  assert.equal((await playTaps(page, solutionOf(1))).outcome, 'won');
  await waitForGame(page, (s) => s.winPopup, 'the win popup');
}

describe('share', () => {
  // A phone's browser: it shares files, and the stub keeps what it was handed.
  test('the share button hands the browser\'s share sheet the level\'s picture as a PNG file', () =>
    withFreshGame(async ({ page, server }) => {
      await page.addInitScript(() => {
        window.shared = [];
        const canShare = (data) => Array.isArray(data.files) && data.files.length > 0;
        const share = async (data) => {
          const file = data.files[0];
          const bytes = new Uint8Array(await file.arrayBuffer());
          window.shared.push({
            name: file.name, type: file.type, size: file.size, magic: Array.from(bytes.slice(0, 8)),
            title: data.title, text: data.text,
          });
        };
        Object.defineProperty(navigator, 'canShare', { value: canShare, configurable: true });
        Object.defineProperty(navigator, 'share', { value: share, configurable: true });
      });
      await winLevel1(page, server.address);
      await tapButton(page, 'share');
      await page.waitForFunction(() => window.shared.length > 0, null, { timeout: 30000 });
      const [sheet] = await page.evaluate(() => window.shared);
      assert.equal(sheet.type, 'image/png');
      assert.match(sheet.name, /\.png$/);
      assert.ok(sheet.size > 1000, `a picture of ${sheet.size} bytes`);
      assert.deepEqual(sheet.magic, PNG_MAGIC);
      assert.ok(sheet.text.length > 0, 'the sheet has the game\'s text');
    }));

  test('a browser that shares no files downloads the picture instead', () =>
    withFreshGame(async ({ page, server }) => {
      await page.addInitScript(() => {
        Object.defineProperty(navigator, 'canShare', { value: () => false, configurable: true });
      });
      await winLevel1(page, server.address);
      const download = page.waitForEvent('download', { timeout: 30000 });
      await tapButton(page, 'share');
      const file = await download;
      assert.match(file.suggestedFilename(), /\.png$/);
      const bytes = readFileSync(await file.path());
      assert.ok(bytes.length > 1000, `a picture of ${bytes.length} bytes`);
      assert.deepEqual(Array.from(bytes.subarray(0, 8)), PNG_MAGIC);
    }));
});

describe('rate', () => {
  // The store answers with a page of our own: the test never leaves the machine.
  async function fakeStore(context) {
    await context.route('https://play.google.com/**', (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<title>store</title>' }));
  }

  test('the rate button opens the store page in a new tab cut off from the game', () =>
    withFreshGame(async ({ page, server }) => {
      await fakeStore(page.context());
      await startAtLevel(page, server.address, 5);
      await playTaps(page, solutionOf(5));  // reaching level 6 asks for a rating
      const opened = page.context().waitForEvent('page', { timeout: 30000 });
      await tapButton(page, 'rate');
      const tab = await opened;
      await tab.waitForLoadState();
      assert.equal(tab.url(), STORE_PAGE);
      assert.equal(await tab.evaluate(() => window.opener), null);
    }));

  // A copy of the page whose packed settings name a javascript: link as the store page.
  function siteWithStoreLink(link) {
    const dir = mkdtempSync(join(tmpdir(), 'velmora-site-'));
    cpSync(site, dir, { recursive: true });
    const data = readFileSync(join(dir, 'velmora.data'));
    const from = Buffer.from(`"${STORE_PAGE}"`);
    const to = Buffer.from(`"${link.padEnd(STORE_PAGE.length, '/')}"`);
    assert.equal(to.length, from.length, 'the link must fit in the store address');
    const at = data.indexOf(from);
    assert.ok(at >= 0, 'the packed settings name the store page');
    to.copy(data, at);
    writeFileSync(join(dir, 'velmora.data'), data);
    return dir;
  }

  test('a javascript: store link is refused and opens no tab', async () => {
    const dir = siteWithStoreLink("javascript:void(document.title='opened')//");
    try {
      await withFreshGame(async ({ page, server }) => {
        const log = gameLog(page);
        let tabs = 0;
        page.context().on('page', () => { tabs += 1; });
        await startAtLevel(page, server.address, 5);
        await playTaps(page, solutionOf(5));
        await tapButton(page, 'rate');
        await waitForLine(page, log, /Refused to open URL javascript:/);
        assert.equal(tabs, 0);
        assert.notEqual(await page.title(), 'opened');
      }, dir);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('server', () => {
  test('the page takes its remote configuration, a house advert and a push message from the server', async () => {
    const devserver = await startDevServer();
    try {
      await devserver.control(`config=${encodeURIComponent('{"backupnetwork": "1", "webcheck": "from the server"}')}`);
      await devserver.control(`message=${encodeURIComponent('{"notification": {"title": "hello from the server"}}')}`);
      await withFreshGame(async ({ page, server }) => {
        const log = gameLog(page);
        await useServer(page, devserver.base);
        await openGame(page, server.address);
        const state = await waitForGame(page, (s) => s.remoteConfig.webcheck !== undefined && s.advertReady,
          'the remote configuration and a loaded advert');
        assert.equal(state.remoteConfig.webcheck, 'from the server');
        assert.equal(state.remoteConfig.backupnetwork, '1');
        await waitForLine(page, log, /title: hello from the server/);
        assert.ok(!log.some((line) => /thread/.test(line)), `a thread was asked for:\n${log.join('\n')}`);
      });
    } finally {
      devserver.close();
    }
  });

  test('the skip button plays the house advert\'s video, and its end skips the level', async () => {
    const devserver = await startDevServer();
    try {
      await withFreshGame(async ({ page, server }) => {
        await useServer(page, devserver.base);
        const start = await openGame(page, server.address);
        assert.equal(start.level, 1);
        await waitForGame(page, (s) => s.advertReady, 'a loaded advert');
        await tapButton(page, 'skip');
        await waitForGame(page, (s) => s.houseAdShown, 'the advert');
        // The browser's own pictures of the 320 x 180 video reach the advert's screen.
        const playing = await waitForGame(page, (s) => s.houseAdPicture.width === 320 || !s.houseAdShown,
          'a picture of the video');
        assert.deepEqual(playing.houseAdPicture, { width: 320, height: 180 });
        const after = await waitForGame(page, (s) => !s.houseAdShown, 'the end of the advert', 20000);
        await waitForGame(page, (s) => s.playing && s.level === 2, 'level 2, skipped to');
        assert.deepEqual((await waitForGame(page, (s) => s.level === 2, 'the progress')).progress,
          { biggest: 2, current: 2 });
        assert.equal(after.losePopup, false);
      });
    } finally {
      devserver.close();
    }
  });

  // The game plays on whatever the server does; a throttled answer keeps the server's own
  // Retry-After (two hours here, where the game's own guess is one), which a page of another
  // origin reads only because the server exposes it.
  const failures = [
    { name: 'a refused connection', server: refusedAddress, expect: /Fetch encountered an error/ },
    {
      name: 'a throttled server',
      server: async () => startDevServer(['/ads=cut']),
      control: 'path=/config&mode=429&retry=7200',
      expect: /Fetch throttled until/,
      check: (line) => {
        const stamp = line.replace(/^.*throttled until /, '').trim();  // "YYYY-MM-DD HH:MM:SS UTC"
        const until = Date.parse(stamp.replace(' ', 'T').replace(' UTC', 'Z'));
        const hours = (until - Date.now()) / 3600e3;
        assert.ok(hours > 1.5 && hours < 2.5, `throttled for ${hours} h: ${line}`);
      },
    },
    {
      // Past the configuration's 5 s for its answer to begin.
      name: 'a server that never answers',
      server: async () => startDevServer(['/ads=cut']),
      control: 'path=/config&mode=slow&seconds=40',
      expect: /Fetch: connect timed out/,
    },
  ];
  for (const failure of failures) {
    test(`${failure.name} leaves the game playable`, async () => {
      const made = await failure.server();
      const devserver = typeof made === 'string' ? { base: made, close() {} } : made;
      try {
        if (failure.control) await devserver.control(failure.control);
        await withFreshGame(async ({ page, server }) => {
          const log = gameLog(page);
          await useServer(page, devserver.base);
          await openGame(page, server.address);
          assert.equal((await playTaps(page, solutionOf(1))).outcome, 'won');
          await waitForGame(page, (s) => s.winPopup, 'the win popup');
          const line = await waitForLine(page, log, failure.expect);
          if (failure.check) failure.check(line);
          const state = await waitForGame(page, () => true, 'the probe');
          assert.equal(state.advertReady, false);
        });
      } finally {
        devserver.close();
      }
    });
  }
});
