// Serves the web build's folder as a static host does: each file with its type, its
// pre-compressed copy (NAME.br, NAME.gz, written by the build) where the browser takes that
// encoding, with Content-Encoding and Vary set, and caching headers (the page and the service
// worker always asked again, everything else kept for a day). Only files under the folder
// are served; anything else is 404.
//   node tools/web/Serve.mjs [folder] [port] [--host ADDRESS]      (or ./wb serve)
// As a module: serve(folder, {port, host}) resolves to {url, requests, close}, where requests
// lists each path asked for with the encoding sent.
import fs from 'fs';
import http from 'http';
import path from 'path';
import { fileURLToPath } from 'url';

const kTypes = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json', '.json': 'application/json',
    '.png': 'image/png', '.css': 'text/css',
};
// What is asked for at every visit: the page and the worker, so a new build is seen.
const kAlwaysAsked = new Set(['/index.html', '/sw.js', '/manifest.webmanifest']);

// The encodings an Accept-Encoding header takes (those not refused with q=0).
function accepted(header) {
    const out = new Set();
    for (const part of header.split(',')) {
        const [name, ...params] = part.trim().toLowerCase().split(';');
        const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
        if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
    }
    return out;
}

// The copy to send: brotli, then gzip, where the browser takes it; else the file itself.
function pick(full, header) {
    const takes = accepted(header);
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']])
        if ((takes.has(encoding) || takes.has('*')) && fs.existsSync(full + suffix))
            return {file: full + suffix, encoding};
    return {file: full, encoding: null};
}

export async function serve(site, {port = 0, host = '127.0.0.1'} = {}) {
    const root = path.resolve(site);
    const requests = [];
    const server = http.createServer((req, res) => {
        let name;
        try {
            name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
        } catch (e) {
            res.writeHead(400);
            res.end();
            return;
        }
        if (name.endsWith('/')) name += 'index.html';
        const full = path.join(root, path.normalize(name));
        if (!full.startsWith(root + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
            requests.push({path: name, encoding: null, status: 404});
            res.writeHead(404);
            res.end();
            return;
        }
        const {file, encoding} = pick(full, String(req.headers['accept-encoding'] || ''));
        const headers = {
            'Content-Type': kTypes[path.extname(full)] || 'application/octet-stream',
            'Content-Length': fs.statSync(file).size,
            'Vary': 'Accept-Encoding',
            'Cache-Control': kAlwaysAsked.has(name) ? 'no-cache' : 'public, max-age=86400',
        };
        if (encoding) headers['Content-Encoding'] = encoding;
        requests.push({path: name, encoding, status: 200});
        res.writeHead(200, headers);
        if (req.method === 'HEAD') {
            res.end();
            return;
        }
        fs.createReadStream(file).pipe(res);
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, resolve);
    });
    const shown = host === '0.0.0.0' ? '127.0.0.1' : host;
    return {url: `http://${shown}:${server.address().port}/`, requests,
            close: () => new Promise((resolve) => server.close(resolve))};
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const args = process.argv.slice(2);
    const at = args.indexOf('--host');
    const host = at >= 0 ? args.splice(at, 2)[1] : '0.0.0.0';
    const [site = 'build-web/site', port = '8080'] = args;
    if (!fs.existsSync(path.join(site, 'index.html'))) {
        console.error(`serve: no index.html in ${site} (./wb web builds it)`);
        process.exit(2);
    }
    const s = await serve(site, {port: Number(port), host});
    console.log(`serving ${path.resolve(site)} at ${s.url} (on ${host}; pre-compressed files as the browser takes them)`);
}
