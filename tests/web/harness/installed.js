// qordox and qordox-make as installed, with the browser build's page in share/qordox/web/: the
// native build's own install, which carries the browser build of this tree.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const paths = require('./paths');

// Installs into `root`; gives the installed qordox-make.
function installQordox(root) {
  execFileSync('cmake', ['--install', paths.nativeBuild, '--prefix', root], { stdio: 'ignore' });
  const page = path.join(root, 'share', 'qordox', 'web', 'qordox-reader.html');
  if (paths.webBuild !== path.join(paths.root, 'build-web')) {
    // A browser build elsewhere (QORDOX_WEB_BUILD) is not the one the install rule knows.
    fs.copyFileSync(path.join(paths.webBuild, 'qordox-reader.html'), page);
  }
  assert.ok(fs.existsSync(page), 'the install carries the browser build');
  return path.join(root, 'bin', 'qordox-make');
}

module.exports = { installQordox };
