// The browser build's size and speed, measured on this machine beside the desktop build:
//   node bench/web-page.mjs [--runs N]
// Sizes of every file of build/web/site (raw and gzip -9), the first frame after navigation
// in headless chromium (fresh profile, local server, no offline copy yet) beside the desktop
// program's cold start, and the frame
// times (requestAnimationFrame intervals) on level 1 and on the busiest level while the hero
// walks, at the phone's 3x and at 1x. Writes build/web/page-report.json. Exits 1 only when the whole download is over its
// budget: sizes are the same on every machine, timings are reported, never failed on.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../scripts/serve-web.mjs';
import {
  launchBrowser, openGame, playTaps, repo, site, solutionOf, tapButton, tapHole, waitForGame,
} from '../tests/web/browser.mjs';

const kDownloadBudget = 1000 * 1000;  // bytes, gzip, the whole page
const kFirstFrameGoal = 1000;         // ms from navigation
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 3;

function sizes() {
  const files = readdirSync(site).filter((f) => statSync(join(site, f)).isFile()).sort();
  return files.map((file) => {
    const body = readFileSync(join(site, file));
    return { file, raw: body.length, gzip: gzipSync(body, { level: 9 }).length };
  });
}

// The level with the most holes and occupants: the most to draw and to think about.
function busiestLevel() {
  const dir = join(repo, 'assets', 'levels');
  let best = { level: 1, load: 0 };
  for (const file of readdirSync(dir)) {
    const match = /^Level(\d+)\.json$/.exec(file);
    if (!match) continue;
    const data = JSON.parse(readFileSync(join(dir, file), 'utf8'));
    const load = data.holes.length + data.holes.filter((h) => h.occupant).length;
    if (load > best.load) best = { level: Number(match[1]), load };
  }
  return best.level;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

async function firstFrame(address) {
  const browser = await launchBrowser();
  try {
    await openGame(browser.page, address);
    return await browser.page.evaluate(() => window.velmora.firstFrameAt);
  } finally {
    await browser.close();
  }
}

// rAF intervals over `seconds` while the level plays its first winning tap.
async function frameTimes(address, level, deviceScaleFactor = 3) {
  const browser = await launchBrowser({ deviceScaleFactor });
  const { page } = browser;
  try {
    if (level > 1) {
      await page.addInitScript((n) => {
        localStorage.setItem('velmora.BiggestPlayLevelKey', `i:${n}`);
        localStorage.setItem('velmora.CurrentLevelKey', `i:${n}`);
      }, level);
    }
    const start = await openGame(page, address);
    if (!start.playing) await tapButton(page, 'play');
    await waitForGame(page, (s) => s.playing && s.level === level && s.idle, `level ${level}`);
    const sampling = page.evaluate(() => new Promise((done) => {
      const intervals = [];
      let last = null;
      const until = performance.now() + 3000;
      const step = (now) => {
        if (last !== null) intervals.push(now - last);
        last = now;
        if (now < until) requestAnimationFrame(step);
        else done(intervals);
      };
      requestAnimationFrame(step);
    }));
    await tapHole(page, solutionOf(level)[0]);
    const intervals = await sampling;
    return {
      level,
      deviceScaleFactor,
      frames: intervals.length,
      meanMs: intervals.reduce((a, b) => a + b, 0) / intervals.length,
      medianMs: median(intervals),
      p95Ms: percentile(intervals, 0.95),
    };
  } finally {
    await browser.close();
  }
}

// The desktop game's cold start to its first frame at the same pixel size (SDL's offscreen
// driver on Mesa), and the size of its program, beside the page's.
function desktopStart() {
  const binary = join(repo, 'build', 'release', 'src', 'app', 'velmora');
  try {
    statSync(binary);
  } catch {
    return null;
  }
  const out = join(tmpdir(), `velmora-desktop-${process.pid}.png`);
  const said = execFileSync(binary, ['--screenshot', out, '--frames', '2', '--size', '1170x2532'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  rmSync(out, { force: true });
  const match = /first frame after (\d+) ms/.exec(said);
  const body = readFileSync(binary);
  return { firstFrameMs: match ? Number(match[1]) : null, raw: body.length, gzip: gzipSync(body, { level: 9 }).length };
}

const files = sizes();
const total = files.reduce((sum, f) => ({ raw: sum.raw + f.raw, gzip: sum.gzip + f.gzip }), { raw: 0, gzip: 0 });
const server = await serve(site);
const firstFrames = [];
for (let i = 0; i < runs; ++i) firstFrames.push(await firstFrame(server.address));
const busiest = busiestLevel();
// At 1x too: headless chromium draws WebGL in software, so the pixel count shows.
const frames = [await frameTimes(server.address, 1), await frameTimes(server.address, busiest),
  await frameTimes(server.address, busiest, 1)];
await server.close();
let desktop = null;
try {
  desktop = desktopStart();
} catch (error) {
  console.warn(`desktop start not measured: ${error.message}`);
}

const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
console.log('Web page sizes (build/web/site):');
for (const f of files) console.log(`  ${f.file.padEnd(22)} ${kb(f.raw).padStart(11)} raw ${kb(f.gzip).padStart(11)} gzip`);
console.log(`  ${'whole download'.padEnd(22)} ${kb(total.raw).padStart(11)} raw ${kb(total.gzip).padStart(11)} gzip (budget ${kb(kDownloadBudget)})`);
console.log(`First frame after navigation: median ${median(firstFrames).toFixed(0)} ms, slowest ${Math.max(...firstFrames).toFixed(0)} ms of ${runs} (goal ${kFirstFrameGoal} ms)`);
for (const f of frames) {
  console.log(`Browser frames, level ${f.level}, 390 x 844 at ${f.deviceScaleFactor}x: mean ${f.meanMs.toFixed(1)} ms, median ${f.medianMs.toFixed(1)} ms, p95 ${f.p95Ms.toFixed(1)} ms over ${f.frames} frames`);
}
if (desktop) {
  console.log(`Desktop (build/release, offscreen Mesa, 1170 x 2532): first frame ${desktop.firstFrameMs} ms after start; program ${kb(desktop.raw)} raw, ${kb(desktop.gzip)} gzip`);
}
console.log(`Machine: ${cpus().length} cores, load average ${loadavg().map((l) => l.toFixed(1)).join(' ')} (timings scale with it)`);
if (median(firstFrames) > kFirstFrameGoal) console.log('note: the first frame is slower than its goal on this machine');

writeFileSync(join(repo, 'build', 'web', 'page-report.json'), JSON.stringify({
  files, total, budget: kDownloadBudget, firstFrameMs: firstFrames, frames, desktop, load: loadavg(),
}, null, 2));
if (total.gzip > kDownloadBudget) {
  console.error(`web page: the whole download is ${kb(total.gzip)} gzip, over its ${kb(kDownloadBudget)} budget`);
  process.exit(1);
}
