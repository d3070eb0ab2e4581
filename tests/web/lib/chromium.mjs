// Debian's Chromium, headless, with WebGL 2 on its software renderer and kept off the network.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const ChromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

/** Launches a fresh browser (its own profile folder); close() also removes the profile. */
export async function launchChromium() {
  if (!fs.existsSync(ChromiumPath)) throw new Error(`no Chromium at ${ChromiumPath} (scripts/web installs it)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'barrage-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: ChromiumPath, headless: true, args, userDataDir: profile, dumpio: Boolean(process.env.WEB_TEST_BROWSER_LOG),
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}
