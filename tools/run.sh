#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorkal-VN under Wine: on your X display, or on a
# private Xvfb when there is none (a screenshot is then kept in build/screenshot.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh"
source "$root/tools/gui-env.sh"
gui_env_start "$root"
trap gui_env_stop EXIT
mkdir -p "$root/build/run"
cd "$root/build/run"
echo "Starting Zorkal-VN; pictures are saved in $root/build/run/AREA"
wine "$root/build/win/app/zorkal-vn.exe" &
app=$!
if [ "${GUI_ENV_PRIVATE_X:-0}" = 1 ]; then
  sleep 5
  import -window root "$root/build/screenshot.png" && echo "Screenshot: $root/build/screenshot.png"
  echo "The program runs on the private display $DISPLAY until you press Enter or it ends."
  ( read -r _ && kill $app 2>/dev/null ) </dev/tty 2>/dev/null &
fi
wait $app
