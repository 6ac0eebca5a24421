#!/usr/bin/env bash
# The web edition's figures for the README, in one run: the site's size
# compressed, and in headless Chromium (tests/web/measure_web.js) the first
# picture, a click's latency, the processor use with a task running and the
# memory. About a minute and a half.
# Usage: scripts/measure_web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh chromium python3
scripts/build_web.sh >/dev/null
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock.json)
fi

site=build-web/site
echo "the site, file by file: bytes, with gzip -9, with brotli when there is one"
total=0
total_gz=0
for f in "$site"/*; do
  gz=$(gzip -9c "$f" | wc -c)
  br=""
  command -v brotli >/dev/null && br=", $(brotli -c -q 11 "$f" | wc -c)"
  total=$((total + $(stat -c %s "$f")))
  total_gz=$((total_gz + gz))
  echo "  $(basename "$f"): $(stat -c %s "$f"), $gz$br"
done
echo "  in all: $total, $total_gz with gzip -9"

server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null' EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server -b 127.0.0.1 -d "$site" "$port" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node tests/web/measure_web.js "http://127.0.0.1:$port/"
