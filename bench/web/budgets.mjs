// The browser build's budgets, measured in one run (scripts/web --bench):
//   node bench/web/budgets.mjs SITE_FOLDER NATIVE_BENCH_FRAME WASM_BENCH_FRAME_JS
// 1. the page's download (every file of the site, gzip-compressed as a server would send it);
// 2. navigation to the first drawn frame of the boot scene, in headless Chromium on the phone viewport
//    at twice the CSS pixel density (median of five loads, each in a fresh browser context so nothing is cached);
// 3. the frame benchmark (bench/frame.cpp) on the same generated level, native and compiled to
//    WebAssembly under Node, one after the other.
// Prints one line per figure with its target; exits non-zero when a budget is not met.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium } from '../../tests/web/lib/chromium.mjs';
import { DensePhone } from '../../tests/web/lib/game.mjs';
import { serveSite } from '../../tests/web/lib/site.mjs';

const [siteFolder, nativeBench, wasmBench] = process.argv.slice(2);
if (!siteFolder || !nativeBench || !wasmBench) {
  console.error('usage: budgets.mjs SITE_FOLDER NATIVE_BENCH_FRAME WASM_BENCH_FRAME_JS');
  process.exit(2);
}
const FrameLevel = 'BM_Frame/tanks:100/';
const figures = [];
function report(name, measured, limit, unit) {
  figures.push({ name, measured, limit, met: measured <= limit });
  console.log(`${name}: ${measured.toFixed(2)} ${unit} (target <= ${limit} ${unit}) ${measured <= limit ? 'met' : 'NOT MET'}`);
}

// 1. Download size.
let gzipped = 0;
for (const name of fs.readdirSync(siteFolder)) {
  gzipped += zlib.gzipSync(fs.readFileSync(path.join(siteFolder, name)), { level: 9 }).length;
}
report('download, gzip', gzipped / (1024 * 1024), 4, 'MB');

// 2. Navigation to the first frame.
const site = await serveSite(siteFolder);
const chromium = await launchChromium();
const loads = [];
try {
  for (let i = 0; i < 5; i += 1) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(DensePhone);
    await page.goto(`${site.origin}/`);
    loads.push(await page.waitForFunction(() => window.firstFrameAt, { timeout: 60000 }).then((h) => h.jsonValue()));
    await context.close();
  }
} finally {
  await chromium.close();
  await site.close();
}
loads.sort((a, b) => a - b);
report(`navigation to first frame, median of ${loads.join(', ')} ms`, loads[2] / 1000, 3, 's');

// 3. The same frames, native and WebAssembly.
function frameMicroseconds(command, args) {
  const output = execFileSync(command, [...args, `--benchmark_filter=${FrameLevel}`, '--benchmark_format=json'],
    { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024, stdio: ['ignore', 'pipe', 'inherit'] });
  const run = JSON.parse(output.slice(output.indexOf('{'))).benchmarks[0];
  if (run.error_occurred) throw new Error(`${command}: ${run.error_message}`);
  const perSecond = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 }[run.time_unit];
  return run.real_time * perSecond;
}
const native = frameMicroseconds(nativeBench, []);
// Node's own fetch cannot read a file path, which this Emscripten's loader tries first.
const wasm = frameMicroseconds(process.execPath, ['--no-experimental-fetch', wasmBench]);
report(`WebAssembly frame over native, ${FrameLevel} (${wasm.toFixed(0)} us vs ${native.toFixed(0)} us)`, wasm / native, 2, 'x');

process.exitCode = figures.every((f) => f.met) ? 0 : 1;
