// The web build's figures: what the player downloads (each file raw and gzip-compressed),
// the time from the page's load to its first drawn frame, and frames per second of level 1
// in headless Chromium (WebGL 2 in software, SwiftShader), at 360 x 640 CSS pixels and
// pixel ratio 2 (720 x 1280 drawn), beside the desktop program drawing the same level
// headless (EGL on Mesa llvmpipe) at 720 x 1280 in the same run.
//   node bench/web/WebBench.mjs build-web/site build/bin/wishbottle      (or ./wb bench web)
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';
import { execFileSync } from 'child_process';
import { launch, serve, waitFor } from '../../tests/web/PageDriver.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const desktop = process.argv[3] || 'build/bin/wishbottle';
const kSeconds = 10;

function sizes() {
    const rows = [];
    let raw = 0, gzip = 0;
    for (const file of ['index.html', 'wishbottle.js', 'wishbottle.wasm', 'wishbottle.data',
                        'sw.js', 'manifest.webmanifest']) {
        const bytes = fs.readFileSync(path.join(site, file));
        const packed = zlib.gzipSync(bytes, {level: 9}).length;
        rows.push([file, bytes.length, packed]);
        raw += bytes.length;
        gzip += packed;
    }
    for (const icon of fs.readdirSync(path.join(site, 'icons'))) {
        const bytes = fs.readFileSync(path.join(site, 'icons', icon));
        raw += bytes.length;
        gzip += zlib.gzipSync(bytes, {level: 9}).length;
    }
    rows.push(['everything (icons too)', raw, gzip]);
    return rows;
}

async function browserFigures() {
    const server = await serve(site);
    const browser = await launch({pixelRatio: 2});
    try {
        const page = browser.context.pages()[0] || await browser.context.newPage();
        await page.goto(server.url + '?scene=1');
        await waitFor('the first frame', () => page.evaluate(() => window.Module && Module.wbFrames > 0), 60);
        const firstFrame = await page.evaluate(() => Module.wbFirstFrameMs);
        await page.waitForTimeout(2000);  // the level's staging under way
        const start = await page.evaluate(() => [Module.wbFrames, performance.now()]);
        await page.waitForTimeout(kSeconds * 1000);
        const end = await page.evaluate(() => [Module.wbFrames, performance.now()]);
        return {firstFrame, fps: (end[0] - start[0]) / ((end[1] - start[1]) / 1000)};
    } finally {
        await browser.close();
        await server.close();
    }
}

function desktopFps() {
    if (!fs.existsSync(desktop)) return null;
    // The virtual clock runs 60 frames a game second: frames / wall seconds is the rate.
    const started = process.hrtime.bigint();
    execFileSync(desktop, ['--headless', '--scene', '1', '--max-seconds', String(kSeconds),
                           '--width', '720', '--height', '1280'], {stdio: 'ignore'});
    const wall = Number(process.hrtime.bigint() - started) / 1e9;
    return (kSeconds * 60) / wall;
}

const kb = (n) => (n / 1024).toFixed(1).padStart(9);
console.log('download size (KiB)             raw      gzip');
for (const [name, raw, gzip] of sizes()) console.log(`  ${name.padEnd(24)}${kb(raw)} ${kb(gzip)}`);
const web = await browserFigures();
console.log(`page load to first drawn frame: ${web.firstFrame.toFixed(0)} ms (headless Chromium)`);
console.log(`level 1, ${kSeconds} s: ${web.fps.toFixed(1)} frames/s in headless Chromium (SwiftShader WebGL 2, 720 x 1280)`);
const native = desktopFps();
if (native !== null)
    console.log(`level 1, ${kSeconds} s of game time: ${native.toFixed(1)} frames/s desktop headless (EGL, llvmpipe, 720 x 1280)`);
