// Drives the web build in headless Chromium for the browser test and the web benchmark:
// the static server of ./wb serve for build-web/site on 127.0.0.1, Chromium from the machine
// (Debian's package) through playwright-core with a fresh profile, a phone-sized touch
// viewport, console and page errors collected, and PNG screenshots decoded to pixels.
import { createRequire } from 'module';
import fs from 'fs';
import os from 'os';
import path from 'path';
import { execFileSync } from 'child_process';

export { decodePng } from './Png.mjs';
// The static server of ./wb serve: pre-compressed files with their Content-Encoding.
export { serve } from '../../tools/web/Serve.mjs';

const require = createRequire(path.join(process.env.WB_NODE_MODULES || '.', 'x.js'));
const { chromium } = require('playwright-core');

export function chromiumPath() {
    for (const name of ['chromium', 'chromium-browser']) {
        try { return execFileSync('which', [name]).toString().trim(); } catch (e) { /* next */ }
    }
    return '';
}

// A fresh browser profile, phone-sized: 360 x 640 CSS pixels at `pixelRatio`, touch.
export async function launch({pixelRatio = 2, width = 360, height = 640} = {}) {
    const executablePath = chromiumPath();
    if (!executablePath) throw new Error('no chromium on PATH (./wb installs Debian\'s chromium)');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wb-chromium-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  // WebGL 2 in software (SwiftShader), as --disable-gpu leaves no other
                  '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const context = await chromium.launchPersistentContext(profile, {
        executablePath, headless: true, args, viewport: {width, height},
        deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true,
    });
    const close = async () => {
        await context.close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {context, close};
}

// Collects every console line and page error of `page`.
export function watch(page) {
    const log = {lines: [], errors: []};
    page.on('console', (m) => {
        log.lines.push(`${m.type()}: ${m.text()}`);
        if (m.type() === 'error') log.errors.push(m.text());
    });
    page.on('pageerror', (e) => log.errors.push(`page error: ${e.message}`));
    return log;
}

export async function waitFor(what, check, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// Where a shown widget is, in CSS pixels (the program's wb_widget_box), or null.
export async function widgetBox(page, widgetPath) {
    const text = await page.evaluate((p) => window.Module && Module.wbFrames > 0
        ? Module.ccall('wb_widget_box', 'string', ['string'], [p]) : '', widgetPath);
    if (!text) return null;
    const [x, y, width, height] = text.split(' ').map(Number);
    return {x, y, width, height};
}
