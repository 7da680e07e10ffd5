// Where the tests find the builds: the browser build in build-web/ and the native build (for
// the scripted oracle) in build/, both at the top of the work tree unless told otherwise.
'use strict';
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..', '..');
const webBuild = path.resolve(process.env.QORDOX_WEB_BUILD || path.join(root, 'build-web'));
const nativeBuild = path.resolve(process.env.QORDOX_NATIVE_BUILD || path.join(root, 'build'));

module.exports = {
  root,
  webBuild,
  screenshots: path.join(webBuild, 'screenshots'),
  oracle: path.join(nativeBuild, 'tests', 'web', 'qordox_script_run'),
  nativeBuild,
};
