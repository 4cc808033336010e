#!/usr/bin/env bash
# Runs a test program on its own X server (Xvfb) under a window manager (openbox), so windows
# get real frames and the manager's placement rules.
#
#   with_openbox.sh PROGRAM [ARGS...]
#
# The screen is 1600 x 1000 pixels unless ZEMBRIX_OPENBOX_SCREEN gives another size (WIDTHxHEIGHT).
set -euo pipefail
if [ -z "${ZEMBRIX_OPENBOX_DISPLAY:-}" ]; then
  export ZEMBRIX_OPENBOX_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 ${ZEMBRIX_OPENBOX_SCREEN:-1600x1000}x24" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The manager is running once it names its check window on the root.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
