// Writes index.html with its script and style shortened: the page is written
// to be read, the site is sent small.
// Usage: node page.js IN OUT
'use strict';
const fs = require('fs');
const { minify } = require('terser');
const [from, to] = process.argv.slice(2);
(async () => {
  let page = fs.readFileSync(from, 'utf8');
  page = page.replace(/<style>([^]*?)<\/style>/, (_, css) =>
    '<style>' + css.replace(/\/\*[^]*?\*\//g, '').replace(/\s*([{};:,>])\s*/g, '$1').replace(/;}/g, '}').trim() + '</style>');
  const script = /<script>([^]*?)<\/script>/.exec(page);
  const short = await minify(script[1], { mangle: true, compress: { passes: 2 } });
  page = page.replace(script[0], () => '<script>' + short.code + '</script>');
  fs.writeFileSync(to, page.replace(/>\s*\n\s*</g, '><'));
})().catch((e) => { console.error(e); process.exit(1); });
