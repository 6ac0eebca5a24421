#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those that are missing).
# Usage: scripts/setup.sh [package ...]   (extra packages on top of the build set)
set -euo pipefail
packages=(g++ cmake make libsdl2-dev libgtest-dev xvfb xdotool x11-utils "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
