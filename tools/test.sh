#!/usr/bin/env bash
# Runs every test: native unit tests, then the Windows tests and the end-to-end tests under Wine on
# a private Xvfb with a window manager. Fails when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh"

ctest --test-dir "$root/build/native" --output-on-failure -j"$(nproc)"

export ZORKAL_PRIVATE_X=1
export ZORKAL_WINEPREFIX="$root/build/wineprefix-test"
rm -rf "$ZORKAL_WINEPREFIX"
source "$root/tools/gui-env.sh"
gui_env_start "$root"
trap gui_env_stop EXIT
# The GUI tests share the screen, the focus and the foreground: one at a time.
ctest --test-dir "$root/build/win" --output-on-failure -j1 --timeout 300
