// The browser suite: serves the site given as the first argument (default build-web/site) on a
// loopback port, starts Debian's Chromium, and runs every case of suite.mjs in a fresh browser context
// (its own storage), one after another. Ends with "N passed, N failed"; exits non-zero on a failure.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './lib/chromium.mjs';
import { serveSite } from './lib/site.mjs';
import { cases } from './suite.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteFolder = process.argv[2] ?? path.join(here, '..', '..', 'build-web', 'site');
const only = process.env.WEB_TEST_FILTER;

const site = await serveSite(siteFolder);
let chromium = await launchChromium();
let passed = 0;
let failed = 0;
try {
  for (const { name, run } of cases) {
    if (only && !name.includes(only)) continue;
    // A case that crashed the browser leaves the next one a fresh browser.
    if (!chromium.browser.connected) chromium = await launchChromium();
    const started = Date.now();
    let context = null;
    try {
      context = await chromium.browser.createBrowserContext();
      await run({ context, origin: site.origin });
      passed += 1;
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL  ${name}\n      ${String(error.stack ?? error).split('\n').join('\n      ')}`);
    } finally {
      await context?.close().catch(() => {});
    }
  }
} finally {
  await chromium.close().catch(() => {});
  await site.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exitCode = failed > 0 || passed === 0 ? 1 : 0;
