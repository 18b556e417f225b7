// Reads the PNG files of the browser test, the web benchmark and the frame comparisons:
// 8-bit RGB or RGBA, not interlaced (what Chromium's screenshots and the program write).
import zlib from 'zlib';

// A PNG as {width, height, rgba}.
export function decodePng(buffer) {
    let at = 8, width = 0, height = 0, type = 0;
    const idat = [];
    while (at < buffer.length) {
        const length = buffer.readUInt32BE(at);
        const kind = buffer.toString('ascii', at + 4, at + 8);
        const body = buffer.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
            if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
                throw new Error('unsupported PNG');
        } else if (kind === 'IDAT') {
            idat.push(body);
        }
        at += 12 + length;
    }
    const bpp = type === 6 ? 4 : 3, stride = width * bpp;
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const out = Buffer.alloc(width * height * bpp);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const v = raw[y * (stride + 1) + 1 + x];
            const a = x >= bpp ? out[y * stride + x - bpp] : 0;
            const b = y > 0 ? out[(y - 1) * stride + x] : 0;
            const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
            let p = 0;
            if (filter === 1) p = a;
            else if (filter === 2) p = b;
            else if (filter === 3) p = (a + b) >> 1;
            else if (filter === 4) {
                const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
                p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[y * stride + x] = (v + p) & 255;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        for (let k = 0; k < 3; ++k) rgba[i * 4 + k] = out[i * bpp + k];
        rgba[i * 4 + 3] = bpp === 4 ? out[i * bpp + 3] : 255;
    }
    return {width, height, rgba};
}
