#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only those that are missing.
set -euo pipefail
# fonts-liberation: Liberation Sans has Arial's metrics, so texts measure as on Windows.
packages=(cmake make g++ g++-mingw-w64-x86-64 mingw-w64-tools wine wine64 xvfb xauth xdotool
          x11-utils imagemagick openbox fonts-liberation googletest libgtest-dev libbenchmark-dev
          python3 procps util-linux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
