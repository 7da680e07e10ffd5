// A static server on 127.0.0.1, for the page's tests and benchmark and for `make serve-web`: it
// serves the files of one folder (or only those named), compressed when the browser accepts it,
// and keeps a list of every path asked for.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

// The encodings offered, best first: the first one the request accepts is used. Each file is
// compressed once for as long as it stays the same (tens of milliseconds for the program).
const ENCODINGS = [
  { name: 'br', compress: (bytes) => zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }) },
  { name: 'gzip', compress: (bytes) => zlib.gzipSync(bytes, { level: 9 }) },
];
const compressed = new Map();

function compressedFile(file, encoding) {
  const { size, mtimeMs } = fs.statSync(file);
  const key = `${encoding.name}:${file}`;
  const kept = compressed.get(key);
  if (kept && kept.size === size && kept.mtimeMs === mtimeMs) return kept.bytes;
  const bytes = encoding.compress(fs.readFileSync(file));
  compressed.set(key, { size, mtimeMs, bytes });
  return bytes;
}

function acceptedEncoding(request) {
  const accepted = String(request.headers['accept-encoding'] || '').split(',')
    .map((part) => part.trim().split(';')[0]);
  return ENCODINGS.find((encoding) => accepted.includes(encoding.name)) || null;
}

// The file a request names, or null when it names none the server may give: outside the
// folder, not a file, or (with `only`) not one of the files listed.
function fileFor(folder, name, only) {
  const relative = path.normalize(name).replace(/^(\.\.[/\\])+/, '').replace(/^[/\\]+/, '');
  if (only && !only.includes(relative)) return null;
  const file = path.join(folder, relative);
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) ||
      !fs.statSync(file).isFile()) {
    return null;
  }
  return file;
}

// Resolves to { url, requests, close() } once listening on `port` (0: a free one). Options:
// `only`, the file names served (every file of the folder otherwise); `index`, the file that
// `/` gives.
function serveFolder(root, port = 0, { only = null, index = null } = {}) {
  const folder = path.resolve(root);
  const requests = [];
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch (error) {
      response.writeHead(400).end();  // a malformed address
      return;
    }
    requests.push(name);
    const file = fileFor(folder, name === '/' && index ? index : name, only);
    if (file === null) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    const encoding = acceptedEncoding(request);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding.name;
    response.writeHead(200, headers);
    if (encoding) {
      response.end(compressedFile(file, encoding));
    } else {
      fs.createReadStream(file).pipe(response);
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        requests,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

module.exports = { serveFolder };
