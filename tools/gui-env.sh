# Sourced by tools/run.sh and tools/test.sh: a display (the user's, or a private Xvfb with a
# window manager) and a Wine prefix with one persistent wineserver. gui_env_stop ends what
# gui_env_start began.
#   ZORKAL_WINEPREFIX  prefix to use (default: build/wineprefix under the project)
#   ZORKAL_PRIVATE_X   1 forces a private Xvfb even when DISPLAY is set

GUI_ENV_PIDS=()

gui_env_start() {
  local root=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX=${ZORKAL_WINEPREFIX:-$root/build/wineprefix}
  export WINEARCH=win64
  if [ -z "${DISPLAY:-}" ] || [ "${ZORKAL_PRIVATE_X:-0}" = 1 ]; then
    local n=77
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    Xvfb :$n -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 9>&- &
    GUI_ENV_PIDS+=($!)
    export DISPLAY=:$n
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    GUI_ENV_PRIVATE_X=1
    echo "No display of yours in use: a private Xvfb runs on $DISPLAY (1280 x 1024)."
  fi
  if ! pgrep -u "$(id -u)" -x openbox >/dev/null 2>&1 || [ "${GUI_ENV_PRIVATE_X:-0}" = 1 ]; then
    openbox --sm-disable >/dev/null 2>&1 9>&- &
    GUI_ENV_PIDS+=($!)
  fi
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 </dev/null 9>&- || true
  fi
  # One persistent server: every later Wine start attaches to it and is quick. It must not
  # inherit the caller's pipes, or whoever reads them waits for it.
  wineserver -p30 </dev/null >/dev/null 2>&1 9>&- || true  # already running after wineboot
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  # Liberation Sans has Arial's metrics and Wine takes it for "Arial" by itself; "Lucida Console"
  # has no font here, so give it the monospaced Liberation Mono, as Windows' is monospaced too.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Lucida Console" /d "Liberation Mono" /f \
    </dev/null >/dev/null 2>&1 9>&- || true
}

gui_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  for pid in "${GUI_ENV_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
