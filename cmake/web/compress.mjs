// Writes beside every file of the site (the page's folder) its brotli (.br) and gzip (.gz)
// copy at the strongest settings, so a static host sends them as they are with their
// Content-Encoding (tools/web/Serve.mjs, ./wb serve). Images, already compressed, and files
// that would not shrink are left alone; a copy older than its file is written again.
//   node cmake/web/compress.mjs build-web/site
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';

const site = process.argv[2];
if (!site || !fs.existsSync(site)) {
    console.error('usage: compress.mjs SITE_FOLDER');
    process.exit(2);
}
const kSkip = /\.(br|gz|png|jpg|webp)$/;
const encoders = {
    '.br': (b) => zlib.brotliCompressSync(b, {params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length}}),
    '.gz': (b) => zlib.gzipSync(b, {level: 9}),
};
const walk = (dir) => fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
for (const file of walk(site)) {
    if (kSkip.test(file)) continue;
    const time = fs.statSync(file).mtimeMs;
    let bytes = null;
    for (const [suffix, encode] of Object.entries(encoders)) {
        const out = file + suffix;
        if (fs.existsSync(out) && fs.statSync(out).mtimeMs >= time) continue;
        bytes = bytes || fs.readFileSync(file);
        const packed = encode(bytes);
        if (packed.length < bytes.length) fs.writeFileSync(out, packed);
        else if (fs.existsSync(out)) fs.rmSync(out);
    }
}
