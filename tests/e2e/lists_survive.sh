#!/usr/bin/env bash
# The parts lists survive what a hostile day brings, with the real program under Xvfb and a
# window manager (openbox):
# - a product added to the current list through the clipboard action, then the program killed
#   (SIGKILL) a few seconds later: the next start has the line;
# - a second start with the same settings brings the running window to the front and ends; the
#   first copy's lists are intact after it closed; a start after that close still starts.
#
#   lists_survive.sh PROGRAM CATALOGUE_FOLDER
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
catalogue="$2"
source "$(dirname "$0")/clipboard_env.sh"

start_clipboard_env "$program" '{}' $'AT_Partslist=S:1\nClipboardMonitoring=S:1\n'
paste -d'|' "$catalogue/PARTNO_" "$catalogue/BTN_" | tr -d '\r' | tail -n +2 >"$work/rows"
part=$(awk -F'|' '$2 == "" && $1 !~ /^0/ { print $1; exit }' "$work/rows")
[ -n "$part" ] || fail "test data: no plain part number"
ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
list1="$XDG_CONFIG_HOME/Kavlo/PartsLists/PartsList1.ZB+"

# --- A change, then a kill a few seconds later.
printf '%s' "$part" | xclip -selection clipboard -i
# The list's file is written first, then the settings point at it: the change is kept once both
# are on disk.
kept() { [ -f "$list1" ] && grep -aq -- "$part" "$list1" && grep -q '^PartsListInFile1=S:1' "$ini"; }
for _ in $(seq 150); do kept && break; sleep 0.1; done
grep -aq -- "$part" "$list1" || fail "the added line was not kept on disk within seconds"
grep -q '^PartsListInFile1=S:1' "$ini" || fail "the settings do not point at the list's file"
kill -9 "$zpid"
wait "$zpid" 2>/dev/null || true

# A start in screenshot mode closes itself once started, saving as a close does.
screenshot_start() {
  ZEMBRIX_SCREENSHOT="$work/shot.png" QT_QPA_PLATFORM=xcb timeout 120 "$work/app/zembrix" >"$work/program.log" 2>&1 ||
    fail "$1: the start did not end well"
}
screenshot_start "restart after the kill"
grep -aq -- "$part" "$list1" || fail "the line was lost across the kill and the restart"

# --- Two copies on one settings folder.
QT_QPA_PLATFORM=xcb "$work/app/zembrix" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)
awin=""
for _ in $(seq 1200); do
  main="" splash=""
  for w in $(xdotool search --onlyvisible --pid "$first" 2>/dev/null || true); do
    case "$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null || true)" in
    *SPLASH*) splash="$w" ;;
    *NORMAL*) main="$w" ;;
    esac
  done
  if [ -n "$main" ] && [ -z "$splash" ]; then
    awin="$main"
    break
  fi
  sleep 0.1
done
[ -n "$awin" ] || fail "the first copy showed no window"
sleep 2
xdotool windowactivate --sync "$xwin" >/dev/null 2>&1 || true
sleep 0.5
started=$(date +%s)
QT_QPA_PLATFORM=xcb timeout 60 "$work/app/zembrix" >"$work/second.log" 2>&1 ||
  fail "the second copy did not end by itself"
[ $(($(date +%s) - started)) -le 20 ] || fail "the second copy took too long to end"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
for _ in $(seq 200); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$awin" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$awin" ] || fail "the first copy's window was not brought to the front"

# The first copy closes as a user closes it, with the window manager's key on its active window;
# its lists are intact. Now and then, with the machine loaded, the window manager's grab of the
# key is not in place at the moment the key comes (the program then gets Alt and F4 as plain
# keys, as its event log showed): a user presses the key again, and so does the test, once.
xdotool windowactivate --sync "$awin" >/dev/null 2>&1 || true
sleep 0.5
for press in 1 2; do
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 150); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null || break
  [ "$press" = 2 ] || echo "the window manager did not take the first Alt+F4; pressed again"
done
if kill -0 "$first" 2>/dev/null; then
  # What the first copy shows and where the key went, for the cause.
  echo "active window: $(xdotool getactivewindow 2>/dev/null || true) (the first copy's: $awin)"
  for w in $(xdotool search --onlyvisible --pid "$first" 2>/dev/null || true); do
    echo "window $w: $(xprop -id "$w" WM_NAME _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>/dev/null | tr '\n' ' ')"
  done
  if command -v gdb >/dev/null; then
    gdb -p "$first" -batch -ex "bt 40" 2>/dev/null | grep '^#' || true
  fi
  cat "$work/first.log"
  fail "the first copy did not close"
fi
grep -aq -- "$part" "$list1" || fail "the first copy's list was lost"
screenshot_start "start after the close"
grep -aq -- "$part" "$list1" || fail "the list was lost at the last start"
echo "a killed program kept its change; a second copy raised the first and ended; the lists stayed"
