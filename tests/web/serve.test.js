// make serve-web's server: the page at `/`, its own files only, compressed for the browser.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const paths = require('./harness/paths');

let server, url;
before(async () => {
  server = spawn(process.execPath, [path.join(__dirname, 'serve.js'), paths.webBuild, '0'],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  url = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/open (http:\/\/\S+?)\/? /);
      if (match) resolve(match[1]);
    });
    server.on('exit', (code) => reject(new Error(`serve.js ended with ${code}`)));
  });
});
after(() => { server.kill(); });

function get(name, encoding) {
  return new Promise((resolve, reject) => {
    const headers = encoding ? { 'Accept-Encoding': encoding } : {};
    http.get(`${url}${name}`, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode,
                                         headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('/ gives the page, compressed as the browser accepts, byte for byte', async () => {
  const page = fs.readFileSync(path.join(paths.webBuild, 'qordox.html'));
  const plain = await get('/');
  assert.equal(plain.status, 200);
  assert.match(plain.headers['content-type'], /^text\/html/);
  assert.deepEqual(plain.body, page);
  const cases = [['gzip', zlib.gunzipSync], ['gzip, deflate, br', zlib.brotliDecompressSync]];
  for (const [accepted, decode] of cases) {
    for (const name of ['/', '/qordox.js', '/qordox.wasm']) {
      const response = await get(name, accepted);
      const file = fs.readFileSync(path.join(paths.webBuild, name === '/' ? 'qordox.html' : name));
      assert.ok(response.body.length < file.length, `${name} compressed for "${accepted}"`);
      assert.deepEqual(decode(response.body), file, `${name} for "${accepted}"`);
    }
  }
});

test('nothing of the build folder but the page\'s files is served', async () => {
  for (const name of ['/CMakeCache.txt', '/native/CMakeCache.txt', '/build.ninja',
                      '/../CMakeLists.txt', '/%2e%2e/CMakeLists.txt', '/qordox.html/']) {
    assert.equal((await get(name)).status, 404, name);
  }
  assert.equal((await get('/qordox-reader.html')).status, 200);
});
