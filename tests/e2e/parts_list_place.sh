#!/usr/bin/env bash
# The parts-list window's place and size across five starts of the real program under Xvfb with
# a window manager (openbox): each start shows the window where the last close left it, and the
# close writes the same place and size again (nothing creeps). A place off every screen comes
# back onto the screen.
#
#   parts_list_place.sh PROGRAM
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/end_processes.sh"
trap 'end_processes "${pids[@]}"; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Kavlo" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
fail() { echo "FAIL: $*"; cat "$ini"; exit 1; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

value() { sed -n "s/^$1=I:\(-\{0,1\}[0-9]*\)\r\{0,1\}$/\1/p" "$ini"; }
# One start in screenshot mode: the program closes itself once started, saving as a close does.
start() {
  ZEMBRIX_SCREENSHOT="$work/shot.png" QT_QPA_PLATFORM=xcb timeout 120 "$program" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "start $1 did not end well"; }
}

printf 'Show_ClipBoard=S:1\nClpBrdLeft=I:300\nClpBrdTop=I:200\nClpBrdWidth=I:640\nClpBrdHeight=I:330\n' >"$ini"
for run in 1 2 3 4 5; do
  start "$run"
  grep -q '^Show_ClipBoard=S:1' "$ini" || fail "run $run: the window was not shown"
  place="$(value ClpBrdLeft),$(value ClpBrdTop) $(value ClpBrdWidth)x$(value ClpBrdHeight)"
  [ "$place" = "300,200 640x330" ] || fail "run $run: the window moved or changed its size: $place"
done

# Off every screen: the next close stores a place on the 1280 x 1024 screen.
sed -i 's/^ClpBrdLeft=.*/ClpBrdLeft=I:5000/; s/^ClpBrdTop=.*/ClpBrdTop=I:-3000/' "$ini"
start off-screen
left=$(value ClpBrdLeft)
top=$(value ClpBrdTop)
[ "$left" -ge 0 ] && [ $((left + 640)) -le 1280 ] && [ "$top" -ge 0 ] && [ $((top + 330)) -le 1024 ] ||
  fail "the window stayed off the screen: $left,$top"
echo "five starts kept the place and size; an off-screen place came back"
