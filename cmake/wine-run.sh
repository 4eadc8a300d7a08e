#!/bin/sh
# Runs a Windows program under Wine for ctest; the caller (tools/test.sh) has started Xvfb and a
# persistent wineserver for WINEPREFIX, so every run here is quick.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
