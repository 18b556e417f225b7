// The web build in headless Chromium, as a person on a phone would meet it:
//   node tests/web/BrowserTest.mjs build-web/site
// - the page loads with no error on the console, its canvas fills the viewport at the
//   device pixel ratio capped at 2 (a ratio-3 phone draws 720 x 1280, not 1080 x 1920);
// - a finger's tap on the first colour of level 1 starts its pour, and the gauge on the
//   button drains (fewer pixels of the colour after a few seconds);
// - ?autoplay plays level 1 to its next-level button and on; in its final show a tap on
//   Save picture offers the PNG as a download and keeps no copy in the page's memory;
// - levelPart read after a reload, and in a new tab after the old one closed, is the level
//   reached (2), from browser storage;
// - the service worker keeps the build: with the network off the page loads and draws;
// - in the cube demo "Open model…" takes a .glb through the file picker and the demo draws it
//   (the red box's colour on the canvas); a damaged file shows one short message and the box
//   stays; a model dropped on the page takes its place (a green box).
// - without WebGL 2 the page says so on its screen (the browser lacking it, or the program
//   refused a context), rather than "Loading…" for ever;
// - the page fetches no more than level 1 needs before it starts (the demos' package is
//   not asked for), its wasm compiled as it streams in, and a demo opened by the URL waits
//   for its package and then plays.
// Prints one line per check and "N passed, N failed"; exits 1 on any failure.
import fs from 'fs';
import path from 'path';
import { fileURLToPath } from 'url';
import { decodePng, launch, serve, waitFor, watch, widgetBox } from './PageDriver.mjs';

const site = process.argv[2] || 'build-web/site';
let passed = 0, failed = 0;
function check(name, ok, detail = '') {
    console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
    if (ok) ++passed; else ++failed;
    return ok;
}

// Pixels in `box` (CSS pixels) within 40 of `colour` on every channel.
async function countColour(page, box, colour) {
    const png = decodePng(await page.screenshot({clip: box, scale: 'css'}));
    let n = 0;
    for (let i = 0; i < png.width * png.height; ++i) {
        const d = [0, 1, 2].map((k) => Math.abs(png.rgba[i * 4 + k] - colour[k]));
        if (Math.max(...d) <= 40) ++n;
    }
    return {n, png};
}

async function firstFrame(page) {
    return waitFor('the first frame', () => page.evaluate(() => window.Module && Module.wbFrames > 0), 60);
}

async function tapTheFirstColour(page, log) {
    const asked = server.requests.length;
    await page.goto(server.url);
    await firstFrame(page);
    const paths = server.requests.slice(asked).map((r) => r.path);
    check('level 1 starts without the demos\' package', !paths.includes('/demos.data') &&
          paths.includes('/wishbottle.data'), paths.join(' '));
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas fills the viewport at the pixel ratio capped at 2', size[0] === 720 && size[1] === 1280,
          `${size[0]} x ${size[1]} for 360 x 640 CSS pixels at ratio 3`);
    const status = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
    check('the loading screen is gone once the game draws', status === 'none', `display: ${status}`);
    await waitFor('the colour buttons of level 1',
                  () => widgetBox(page, 'Canvas/SelectColor/Color1'), 180);
    await page.waitForTimeout(1500);  // the panel settles
    const box = await widgetBox(page, 'Canvas/SelectColor/Color1');
    const centre = {x: box.x + box.width / 2, y: box.y + box.height / 2};
    const probe = decodePng(await page.screenshot({clip: {x: centre.x, y: centre.y, width: 1, height: 1}, scale: 'css'}));
    const colour = [probe.rgba[0], probe.rgba[1], probe.rgba[2]];
    const before = await countColour(page, box, colour);
    await page.touchscreen.tap(centre.x, centre.y);
    await page.waitForTimeout(5000);
    const after = await countColour(page, box, colour);
    check('a tap on the first colour drains its gauge', before.n > 50 && after.n < 0.85 * before.n,
          `${before.n} pixels of rgb(${colour}) before, ${after.n} five seconds after the tap`);
    // The tune is in a package fetched once the game has settled: it starts when it comes.
    const tune = await waitFor('the tune', () => log.lines.find((l) => l.includes('GameSounds: Music has come')), 60)
        .catch(() => null);
    const waited = log.lines.findIndex((l) => l.includes('no Music yet'));
    check('the tune starts once its package has come', tune && waited >= 0 &&
          log.lines.indexOf(tune) > waited && server.requests.some((r) => r.path === '/levels.data'),
          `${waited >= 0 ? log.lines[waited] : 'no line of waiting'} | ${tune || 'no tune'}`);
    check('no error on the console while playing', log.errors.length === 0, log.errors.join(' | '));
    check('the wasm was compiled as it streamed in', !log.lines.some((l) => l.includes('streaming compile failed')),
          log.lines.filter((l) => l.includes('streaming')).join(' | '));
}

async function savePicture(page) {
    const box = await waitFor('the Save picture button of the final show',
                              () => widgetBox(page, 'Canvas/SavePicture/Button'), 300);
    const download = page.waitForEvent('download', {timeout: 20000});
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const file = await download;
    const bytes = await (async () => {
        const chunks = [];
        for await (const chunk of await file.createReadStream()) chunks.push(chunk);
        return Buffer.concat(chunks);
    })();
    const left = await page.evaluate(() => FS.readdir('/Downloads').filter((f) => !f.startsWith('.')));
    check('Save picture offers the PNG as a download and keeps no copy in the page',
          /^wishbottle-.*\.png$/.test(file.suggestedFilename()) &&
              bytes.subarray(1, 4).toString() === 'PNG' && left.length === 0,
          `${file.suggestedFilename()}, ${bytes.length} bytes; left in /Downloads: ${left.join(', ') || 'nothing'}`);
}

async function autoplayLevelOne(page, log) {
    await page.goto(server.url + '?autoplay');
    await savePicture(page);
    const line = await waitFor('level 1 to finish by autoplay',
                               () => log.lines.find((l) => l.includes('autoplay: level 1 finished')), 300);
    check('?autoplay plays level 1 to its next-level button', true, line);
    await waitFor('browser storage to be written',
                  () => page.evaluate(() => !Module.wbStorage || !Module.wbStorage.busy), 30);
}

// Opens level 2's scene (so the start screen does not store level 1) and reads what the
// program found in browser storage.
async function storedLevel(page, log, how) {
    const from = log.lines.length;
    if (how === 'reload') await page.reload(); else await page.goto(server.url + '?scene=2');
    await firstFrame(page);
    const line = await waitFor('the stored level', () =>
        log.lines.slice(from).find((l) => l.includes('in browser storage')), 30);
    return line.match(/levelPart (\d+)/)[1];
}

// Pixels of the canvas's middle that are clearly red (the red box's lit faces), or green.
async function redPixels(page, green = false) {
    const view = page.viewportSize();
    const png = decodePng(await page.screenshot({
        clip: {x: 0, y: view.height * 0.25, width: view.width, height: view.height * 0.5}, scale: 'css'}));
    let n = 0;
    for (let i = 0; i < png.width * png.height; ++i) {
        const [r, g, b] = [png.rgba[i * 4], png.rgba[i * 4 + 1], png.rgba[i * 4 + 2]];
        const [main, x, y] = green ? [g, r, b] : [r, g, b];
        if (main > 120 && main > 2 * x && main > 2 * y) ++n;
    }
    return n;
}

async function chooseFile(page, file) {
    const chooser = page.waitForEvent('filechooser', {timeout: 20000});
    await page.click('#open-model');
    await (await chooser).setFiles(file);
}

async function openModel(page, log) {
    await page.goto(server.url + '?scene=cube');
    await firstFrame(page);
    await waitFor('the Open model control', () => page.evaluate(
        () => !document.getElementById('model-bar').hidden), 60);
    const before = await redPixels(page);
    const redBox = path.join(path.dirname(fileURLToPath(import.meta.url)), 'RedBox.glb');
    await chooseFile(page, redBox);
    const drawn = await waitFor('the opened model to be drawn', async () => {
        const n = await redPixels(page);
        return n > 2000 ? n : 0;
    }, 60);
    check('Open model… takes a .glb through the file picker and the demo draws it',
          before < 100 && drawn > 2000, `${before} red pixels before, ${drawn} after`);
    await chooseFile(page, {name: 'broken.glb', mimeType: 'model/gltf-binary',
                            buffer: Buffer.from('glTF, but not really a model at all')});
    const text = await waitFor('the message on the page', () => page.evaluate(() => {
        const m = document.getElementById('model-message');
        return m.hidden ? '' : m.textContent;
    }), 30);
    await page.waitForTimeout(500);
    const kept = await redPixels(page);
    check('a damaged file shows one short message naming it, and the demo keeps its model',
          text.includes('broken.glb') && text.length < 200 && !text.includes('\n') && kept > 2000,
          `"${text}"; ${kept} red pixels`);
    const here = path.dirname(fileURLToPath(import.meta.url));
    const bytes = [...fs.readFileSync(path.join(here, 'GreenBox.glb'))];
    const dropped = await page.evaluateHandle((b) => {
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(b)], 'GreenBox.glb', {type: 'model/gltf-binary'}));
        return data;
    }, bytes);
    await page.dispatchEvent('canvas', 'drop', {dataTransfer: dropped});
    const green = await waitFor('the dropped model to be drawn', async () => {
        const n = await redPixels(page, true);
        return n > 2000 ? n : 0;
    }, 60);
    check('a model dropped on the page takes the demo model\'s place', green > 2000,
          `${green} green pixels, ${await redPixels(page)} red`);
    check('no error on the console while opening models', log.errors.length === 0, log.errors.join(' | '));
}

// The loading screen's text some seconds after the page was opened with WebGL 2 taken away
// by `script` (run in the page before its own).
async function withoutWebGl2(browser, script) {
    const page = await browser.context.newPage();
    const log = watch(page);
    await page.addInitScript(script);
    await page.goto(server.url);
    const said = await waitFor('a message on the screen', () => page.evaluate(() => {
        const screen = document.getElementById('loading');
        const text = screen.innerText;
        return !screen.hidden && !/Loading|Starting/.test(text) && text;
    }), 60);
    await page.close();
    return {said, errors: log.errors.filter((e) => !e.startsWith('wishbottle: '))};
}

async function theMessagesWithoutWebGl2(browser) {
    // A browser that has no WebGL 2 at all: told before anything is fetched.
    const lacking = await withoutWebGl2(browser, () => { delete window.WebGL2RenderingContext; });
    check('a browser without WebGL 2 is told so on the page', /needs WebGL 2/.test(lacking.said) &&
          lacking.errors.length === 0, `${lacking.said} ${lacking.errors.join(' | ')}`);
    // One that has it switched off: the program's canvas gets no context, and the page says
    // what is missing, with the program's reason.
    const refused = await withoutWebGl2(browser, () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
        };
    });
    check('a browser that gives no WebGL 2 context is told so on the page, with the reason',
          /needs WebGL 2.*no WebGL 2 context/s.test(refused.said), refused.said);
}

// ?scene=cube: the demos' package comes when that scene needs it, and the demo plays.
async function aDemoWaitsForItsPackage(browser) {
    const page = await browser.context.newPage();
    const log = watch(page);
    await page.goto(server.url + '?scene=cube');
    const menu = await waitFor('the demo menu', () => widgetBox(page, 'DemoMenu/Canvas/SceneDropdown'), 120);
    const fetched = server.requests.filter((r) => r.path === '/demos.data').length;
    check('a demo opened by the URL waits for its package, then plays', menu && fetched > 0 &&
          log.errors.length === 0, `demos.data asked ${fetched} time(s); ${log.errors.join(' | ')}`);
    await page.close();
}

const server = await serve(site);
const browser = await launch({pixelRatio: 3});
try {
    let page = browser.context.pages()[0] || await browser.context.newPage();
    let log = watch(page);
    await tapTheFirstColour(page, log);
    await theMessagesWithoutWebGl2(browser);
    await aDemoWaitsForItsPackage(browser);
    await autoplayLevelOne(page, log);

    await storedLevel(page, log, 'open');
    check('levelPart after a reload is the level reached', await storedLevel(page, log, 'reload') === '2');
    await page.close();
    page = await browser.context.newPage();
    log = watch(page);
    check('levelPart in a new tab after the old one closed is the level reached',
          await storedLevel(page, log, 'open') === '2');

    const controlled = await waitFor('the service worker', () => page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return navigator.serviceWorker.controller !== null || (await caches.keys()).length > 0;
    }), 60);
    await browser.context.setOffline(true);
    const asked = server.requests.length;
    await page.reload();
    await firstFrame(page);
    check('with the network off the page loads from its offline copy and draws',
          controlled && server.requests.length === asked, `${server.requests.length - asked} requests reached the server`);
    await browser.context.setOffline(false);
    check('no error on the console in the new tab', log.errors.length === 0, log.errors.join(' | '));

    page = await browser.context.newPage();
    await openModel(page, watch(page));
} catch (e) {
    check('the browser test ran to its end', false, e.message);
} finally {
    await browser.close();
    await server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
