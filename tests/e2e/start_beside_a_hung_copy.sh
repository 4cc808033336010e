#!/usr/bin/env bash
# A start while the running copy hangs, with the real program under Xvfb and a window manager
# (openbox): the new copy says that the other does not answer in a box the user can read (no
# splash stands over it), and starts once the box is answered.
#
#   start_beside_a_hung_copy.sh PROGRAM
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
source "$(dirname "$0")/clipboard_env.sh"

start_clipboard_env "$program" '{}' ''
first=$zpid
# The running copy hangs: it answers no request.
kill -STOP "$first"
QT_QPA_PLATFORM=xcb "$work/app/zembrix" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
box=$(window_of "$second" DIALOG) || fail "the second copy did not say that the other does not answer"
sleep 0.5
[ -z "$(windows_of "$second" SPLASH)" ] || fail "the splash stands over the box"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
sleep 0.3
xdotool key Return
main_window_of "$second" >/dev/null || fail "the second copy showed no window after the box"
kill -CONT "$first"
echo "a start beside a hung copy said so in a box that no splash hides, then started"
