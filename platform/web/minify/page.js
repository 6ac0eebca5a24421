// Writes index.html shortened: the page is written to be read, the site is
// sent small. html-minifier-terser (pinned in package-lock.json) takes the
// markup, its style through clean-css and its script through terser.
// Usage: node page.js IN OUT
'use strict';
const fs = require('fs');
const { minify } = require('html-minifier-terser');
const [from, to] = process.argv.slice(2);
(async () => {
  const page = await minify(fs.readFileSync(from, 'utf8'), {
    collapseWhitespace: true,
    removeComments: true,
    collapseBooleanAttributes: true,
    removeRedundantAttributes: true,
    useShortDoctype: true,
    minifyCSS: { level: 2 },
    minifyJS: { mangle: true, compress: { passes: 2 } },
  });
  fs.writeFileSync(to, page);
})().catch((e) => { console.error(e); process.exit(1); });
