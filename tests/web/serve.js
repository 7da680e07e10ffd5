// `make serve-web`: serves the browser build's page on 127.0.0.1 for a person to open, until
// Ctrl-C: the page's own files only (nothing else of the build folder), `/` the page itself.
//   node serve.js FOLDER [PORT]
'use strict';
const path = require('node:path');
const { serveFolder } = require('./harness/server');

const PAGE_FILES = ['qordox.html', 'qordox.js', 'qordox.wasm', 'qordox-reader.html'];

const folder = path.resolve(process.argv[2] || '.');
serveFolder(folder, Number(process.argv[3] || 8080), { only: PAGE_FILES, index: 'qordox.html' })
  .then((server) => { console.log(`qordox: open ${server.url}/ (Ctrl-C stops)`); });
