// The web build's figures, on a phone-sized page in headless Chromium (WebGL 2 in software,
// SwiftShader), the site served compressed as a static host serves it (tools/web/Serve.mjs):
// - what the player downloads: each file of the site raw, gzip and brotli, and what the page
//   actually fetched (bytes on the wire) before level 1's first frame;
// - the time from the page's load to that first frame, and the main thread's long tasks
//   (over 50 ms) after it;
// - frames per second of each level and of the final shows, played by ?autoplay at 390 x 844
//   CSS pixels, pixel ratio 3, the CPU throttled 4x (as page audits imitate a phone);
// - Lighthouse (lighthouse@12.2.3 from npm, mobile, simulated throttling) against the served
//   site, three runs and their median, unless --no-lighthouse (--lighthouse-only: nothing else);
// - beside them, the desktop program drawing level 1 headless (EGL, llvmpipe) at 720 x 1280.
//   node bench/web/WebBench.mjs build-web/site build/bin/wishbottle [--no-lighthouse | --lighthouse-only]
//       [--query=&render-scale=1]   (more options for the autoplay page)
// (or ./wb bench web). Frame rates on a shared machine move with what else runs.
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';
import { execFile, execFileSync } from 'child_process';
import { promisify } from 'util';
import { chromiumPath, launch, serve, waitFor, watch, widgetBox } from '../../tests/web/PageDriver.mjs';

const args = process.argv.slice(2);
const site = path.resolve(args.find((a) => !a.startsWith('--')) || 'build-web/site');
const desktop = args.filter((a) => !a.startsWith('--'))[1] || 'build/bin/wishbottle';
const withLighthouse = !args.includes('--no-lighthouse');
const onlyLighthouse = args.includes('--lighthouse-only');
const kLighthouseRuns = 3;
const kPhone = {width: 390, height: 844, pixelRatio: 3};
const query = (args.find((a) => a.startsWith('--query=')) || '--query=').slice(8);  // more URL options
const kThrottle = 4;
const kLighthouse = '12.2.3';
const kDesktopSeconds = 10;

function sizes() {
    const rows = [];
    const walk = (dir) => fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
        e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
    for (const full of walk(site).sort()) {
        if (/\.(br|gz)$/.test(full)) continue;
        const bytes = fs.readFileSync(full);
        const packed = (suffix, make) => fs.existsSync(full + suffix)
            ? fs.statSync(full + suffix).size : make(bytes).length;
        rows.push([path.relative(site, full), bytes.length,
                   packed('.gz', (b) => zlib.gzipSync(b, {level: 9})),
                   packed('.br', (b) => zlib.brotliCompressSync(b))]);
    }
    return rows;
}

// Records what reaches the page over the network, in bytes on the wire, by URL.
async function wireBytes(page) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Network.enable');
    const urls = new Map(), bytes = new Map();
    cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    cdp.on('Network.loadingFinished', (e) => {
        const url = urls.get(e.requestId) || '?';
        bytes.set(url, (bytes.get(url) || 0) + e.encodedDataLength);
    });
    return bytes;
}

// Long tasks of the main thread, kept by the page from its start.
const kWatchLongTasks = () => {
    window.wbLongTasks = [];
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.wbLongTasks.push([e.startTime, e.duration]);
    }).observe({type: 'longtask', buffered: true});
};

async function firstFrameFigures(url) {
    const browser = await launch(kPhone);
    try {
        const page = browser.context.pages()[0] || await browser.context.newPage();
        await page.addInitScript(kWatchLongTasks);
        const bytes = await wireBytes(page);
        await page.goto(url + '?scene=1');
        await waitFor('the first frame', () => page.evaluate(() => window.Module && Module.wbFrames > 0), 120);
        const fetched = new Map(bytes);  // what came before the first frame
        await page.waitForTimeout(5000);
        const {first, tasks} = await page.evaluate(() => ({first: Module.wbFirstFrameMs, tasks: window.wbLongTasks}));
        const after = tasks.filter(([start]) => start > first);
        return {first, fetched, longAfter: after.length,
                longest: after.reduce((m, [, d]) => Math.max(m, d), 0), total: [...bytes.values()].reduce((a, b) => a + b, 0)};
    } finally {
        await browser.close();
    }
}

// ?autoplay with the CPU throttled: frames counted per level and in the final shows (while
// the final show's Save picture button is up). Levels are counted by autoplay's lines.
async function throttledFrameRates(url) {
    const browser = await launch(kPhone);
    try {
        const page = browser.context.pages()[0] || await browser.context.newPage();
        const log = watch(page);
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: kThrottle});
        await page.goto(url + '?autoplay' + query);
        await waitFor('the first frame', () => page.evaluate(() => window.Module && Module.wbFrames > 0), 300);
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        const phases = new Map();  // name: {frames, ms}
        let last = null;
        const done = () => log.lines.some((l) => l.includes('four levels played') || l.includes('program ended'));
        while (!done()) {
            await page.waitForTimeout(250);
            const finished = log.lines.filter((l) => /autoplay: level \d finished/.test(l)).length;
            const final = (await widgetBox(page, 'Canvas/SavePicture/Button')) !== null;
            const now = await page.evaluate(() => [Module.wbFrames, performance.now(), Module.wbRenderScale]);
            const name = final ? 'final shows' : `level ${finished + 1}`;
            if (last && last.name === name) {
                const p = phases.get(name) || {frames: 0, ms: 0, scales: []};
                p.frames += now[0] - last.at[0];
                p.ms += now[1] - last.at[1];
                if (now[2] !== undefined) p.scales.push(now[2]);
                phases.set(name, p);
            }
            last = {name, at: now};
            if (phases.size === 0 && log.errors.length) throw new Error(log.errors.join(' | '));
        }
        return {canvas, phases};
    } finally {
        await browser.close();
    }
}

// Lighthouse runs beside this process's server, so it must not block it (no execFileSync).
async function lighthouse(url) {
    const dir = path.join(process.env.WB_NODE_MODULES || 'node_modules', '..');
    const bin = path.join(dir, 'node_modules', '.bin', 'lighthouse');
    const installed = path.join(dir, 'node_modules', 'lighthouse', 'package.json');
    if (!fs.existsSync(installed) || JSON.parse(fs.readFileSync(installed)).version !== kLighthouse)
        execFileSync('npm', ['install', '--prefix', dir, '--no-audit', '--no-fund', '--silent',
                             `lighthouse@${kLighthouse}`], {stdio: 'inherit'});
    const out = path.join(fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'wb-lh-')), 'report.json');
    const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                   ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
    await promisify(execFile)(bin, [url, '--output=json', `--output-path=${out}`, '--only-categories=performance',
                                    `--chrome-flags=${flags.join(' ')}`, '--quiet'],
                              {env: {...process.env, CHROME_PATH: chromiumPath()}, maxBuffer: 1 << 26});
    const report = JSON.parse(fs.readFileSync(out));
    const audit = (id) => report.audits[id];
    return {score: report.categories.performance.score,
            lcp: audit('largest-contentful-paint').numericValue,
            fcp: audit('first-contentful-paint').numericValue,
            tbt: audit('total-blocking-time').numericValue,
            si: audit('speed-index').numericValue,
            tti: audit('interactive').numericValue,
            bytes: audit('total-byte-weight').numericValue};
}

function desktopFps() {
    if (!fs.existsSync(desktop)) return null;
    // The virtual clock runs 60 frames a game second: frames / wall seconds is the rate.
    const started = process.hrtime.bigint();
    execFileSync(desktop, ['--headless', '--scene', '1', '--max-seconds', String(kDesktopSeconds),
                           '--width', '720', '--height', '1280'], {stdio: 'ignore'});
    const wall = Number(process.hrtime.bigint() - started) / 1e9;
    return (kDesktopSeconds * 60) / wall;
}

const kb = (n) => (n / 1024).toFixed(1).padStart(9);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function printLighthouse(url) {
    const runs = [];
    for (let i = 0; i < kLighthouseRuns; ++i) runs.push(await lighthouse(url));
    console.log(`Lighthouse ${kLighthouse} (mobile, simulated throttling), served compressed, ${runs.length} runs:`);
    for (const lh of runs)
        console.log(`  performance ${lh.score}, first contentful paint ${(lh.fcp / 1000).toFixed(1)} s, ` +
                    `largest contentful paint ${(lh.lcp / 1000).toFixed(1)} s, total blocking time ${lh.tbt.toFixed(0)} ms, ` +
                    `speed index ${(lh.si / 1000).toFixed(1)} s, time to interactive ${(lh.tti / 1000).toFixed(1)} s, ` +
                    `${kb(lh.bytes).trim()} KiB transferred`);
    const m = (k) => median(runs.map((r) => r[k]));
    console.log(`  median: performance ${m('score')}, largest contentful paint ${(m('lcp') / 1000).toFixed(1)} s, ` +
                `total blocking time ${m('tbt').toFixed(0)} ms`);
}

async function printPageFigures(url) {
    console.log('the site (KiB)                       raw      gzip    brotli');
    const rows = sizes();
    for (const [name, raw, gzip, br] of rows) console.log(`  ${name.padEnd(30)}${kb(raw)} ${kb(gzip)} ${kb(br)}`);
    const sum = (k) => rows.reduce((a, r) => a + r[k], 0);
    console.log(`  ${'everything'.padEnd(30)}${kb(sum(1))} ${kb(sum(2))} ${kb(sum(3))}`);

    const start = await firstFrameFigures(url);
    console.log(`fetched before level 1's first frame (bytes on the wire, as served): ${kb([...start.fetched.values()].reduce((a, b) => a + b, 0))} KiB`);
    for (const [u, n] of [...start.fetched].sort((a, b) => b[1] - a[1]))
        console.log(`  ${new URL(u).pathname.padEnd(30)}${kb(n)}`);
    console.log(`page load to first drawn frame: ${start.first.toFixed(0)} ms (not throttled)`);
    console.log(`long tasks in the 5 s after the first frame: ${start.longAfter} (longest ${start.longest.toFixed(0)} ms)`);

    const rates = await throttledFrameRates(url);
    console.log(`frames per second, ?autoplay at ${kPhone.width} x ${kPhone.height} ratio ${kPhone.pixelRatio} ` +
                `(canvas ${rates.canvas.join(' x ')}), CPU throttled ${kThrottle}x:`);
    for (const [name, p] of [...rates.phases].sort()) {
        const scale = p.scales.length ? `, render scale ${Math.min(...p.scales).toFixed(2)}-${Math.max(...p.scales).toFixed(2)}` : '';
        console.log(`  ${name.padEnd(14)}${(p.frames / (p.ms / 1000)).toFixed(1).padStart(7)}  (${p.frames} frames in ${(p.ms / 1000).toFixed(1)} s${scale})`);
    }
}

const server = await serve(site);
try {
    if (!onlyLighthouse) await printPageFigures(server.url);
    if (withLighthouse) await printLighthouse(server.url);
} finally {
    await server.close();
}
const native = onlyLighthouse ? null : desktopFps();
if (native !== null)
    console.log(`level 1, ${kDesktopSeconds} s of game time: ${native.toFixed(1)} frames/s desktop headless (EGL, llvmpipe, 720 x 1280)`);
