// Puts the hashes of a page's inline scripts into its Content-Security-Policy, in place of
// 'qx-inline-scripts': the page then runs those scripts and no other inline one. Run on each
// page as it is linked. Usage: node script_hashes.js PAGE.html
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');

const PLACEHOLDER = "'qx-inline-scripts'";
const file = process.argv[2];
const page = fs.readFileSync(file, 'utf8');
if (!page.includes(PLACEHOLDER)) {
  console.error(`${file}: no ${PLACEHOLDER} in its Content-Security-Policy`);
  process.exit(1);
}
const hashes = [];
for (const [, attributes = '', body] of page.matchAll(/<script(\s[^>]*)?>([\s\S]*?)<\/script>/g)) {
  // Scripts loaded from a file are allowed as 'self'; a data block is never run.
  if (/\ssrc=/.test(attributes)) continue;
  const type = /\stype="([^"]*)"/.exec(attributes);
  if (type && !/^(text|application)\/javascript$/.test(type[1])) continue;
  hashes.push(`'sha256-${crypto.createHash('sha256').update(body, 'utf8').digest('base64')}'`);
}
fs.writeFileSync(file, page.replace(PLACEHOLDER, hashes.join(' ')));
