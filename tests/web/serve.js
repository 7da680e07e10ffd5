// `make serve-web`: serves the browser build on 127.0.0.1 for a person to open, until Ctrl-C.
//   node serve.js FOLDER [PORT]
'use strict';
const path = require('node:path');
const { serveFolder } = require('./harness/server');

const folder = path.resolve(process.argv[2] || '.');
serveFolder(folder, Number(process.argv[3] || 8080)).then((server) => {
  console.log(`qordox: open ${server.url}/qordox.html (Ctrl-C stops)`);
});
