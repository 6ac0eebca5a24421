// Writes the site's service worker (sw.js) from platform/web/service_worker.js:
// every file of the site with its SHA-256, and the build's name made of them
// and of the worker's source, so that a new build is a new worker and a new
// cache. Run it last, once the site's files are written.
// Usage: node site_worker.js TEMPLATE SITE
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { minify } = require('terser');
const [template, site] = process.argv.slice(2);

function filesOf(folder, under = '') {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const name = under ? `${under}/${entry.name}` : entry.name;
    return entry.isDirectory() ? filesOf(folder, name) : [name];
  });
}

(async () => {
  const files = {};
  for (const name of filesOf(site).filter((n) => n !== 'sw.js').sort()) {
    files[name] = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex');
  }
  // The worker's own source counts too: a new worker is a new build.
  const code = fs.readFileSync(template, 'utf8');
  const build = crypto.createHash('sha256').update(code)
    .update(Object.entries(files).map(([name, hash]) => `${hash} ${name}\n`).join('')).digest('hex').slice(0, 16);
  const source = code
    .replace('var build = BUILD;', () => `var build = ${JSON.stringify(build)};`)
    .replace('var files = FILES;', () => `var files = ${JSON.stringify(files)};`);
  const short = await minify(source, { mangle: true, compress: { passes: 2 } });
  fs.writeFileSync(path.join(site, 'sw.js'), short.code);
  console.log(build);
})().catch((e) => { console.error(e); process.exit(1); });
