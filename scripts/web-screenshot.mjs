// A picture of level 1 in the browser build as a phone shows it (390 x 844 points at 3x):
//   node scripts/web-screenshot.mjs [FILE]      (default docs/screens/web-level-1.png)
// Build the page first (scripts/build-web.sh).
import { join } from 'node:path';
import { serve } from './serve-web.mjs';
import { launchBrowser, openGame, repo, site, waitForGame } from '../tests/web/browser.mjs';

const file = process.argv[2] || join(repo, 'docs', 'screens', 'web-level-1.png');
const server = await serve(site);
const browser = await launchBrowser();
try {
  await openGame(browser.page, server.address);
  await waitForGame(browser.page, (s) => s.playing && s.level === 1 && s.idle, 'level 1');
  await browser.page.waitForTimeout(1500);  // the level's entrance settles
  await browser.page.screenshot({ path: file });
  console.log(`web-screenshot: wrote ${file}`);
} finally {
  await browser.close();
  await server.close();
}
