// How much two runs' frames differ: for each frame name found in both folders, the mean
// difference of the pixels (0..255, the largest of the three channels), over the whole frame
// and over the pixels that differ at all, and the share of pixels that differ by more than a
// just visible step (8). Used to hold a cheaper shader to the look of the one it replaces:
// frames of the same autoplay run (the same state at the same frame) from the old build and
// the new.
//   node bench/shaders/CompareFrames.mjs OLD_FRAMES NEW_FRAMES [first [last]]
import fs from 'fs';
import path from 'path';
import { decodePng } from '../../tests/web/Png.mjs';

const [oldDir, newDir, first = '', last = '\uffff'] = process.argv.slice(2);
if (!oldDir || !newDir) {
    console.error('usage: CompareFrames.mjs OLD_FRAMES NEW_FRAMES [first [last]]');
    process.exit(2);
}
const kVisible = 8;

function compare(a, b) {
    if (a.width !== b.width || a.height !== b.height) throw new Error('frames of different sizes');
    let sum = 0, changed = 0, changedSum = 0, visible = 0, largest = 0;
    const n = a.width * a.height;
    for (let i = 0; i < n; ++i) {
        let d = 0;
        for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.rgba[i * 4 + k] - b.rgba[i * 4 + k]));
        sum += d;
        largest = Math.max(largest, d);
        if (d > 0) { ++changed; changedSum += d; }
        if (d > kVisible) ++visible;
    }
    return {mean: sum / n, changedMean: changed ? changedSum / changed : 0,
            changedShare: changed / n, visibleShare: visible / n, largest};
}

const names = fs.readdirSync(oldDir).filter((f) => f.endsWith('.png') && f >= first && f <= last &&
                                                   fs.existsSync(path.join(newDir, f))).sort();
let worst = null;
console.log('frame                 mean   changed px   mean there   > 8 levels   largest');
for (const name of names) {
    const r = compare(decodePng(fs.readFileSync(path.join(oldDir, name))),
                      decodePng(fs.readFileSync(path.join(newDir, name))));
    console.log(`${name.padEnd(20)}${r.mean.toFixed(3).padStart(6)}${(100 * r.changedShare).toFixed(2).padStart(11)} %` +
                `${r.changedMean.toFixed(1).padStart(12)}${(100 * r.visibleShare).toFixed(2).padStart(11)} %${String(r.largest).padStart(10)}`);
    if (!worst || r.visibleShare > worst.r.visibleShare) worst = {name, r};
}
if (worst)
    console.log(`${names.length} frames; most visibly changed: ${worst.name}, ` +
                `${(100 * worst.r.visibleShare).toFixed(2)} % of its pixels by more than ${kVisible} levels`);
