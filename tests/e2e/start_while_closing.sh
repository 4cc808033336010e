#!/usr/bin/env bash
# A start while the running copy closes, with the real program under Xvfb and a window manager
# (openbox). The close is held at its save (the settings file cannot be replaced: a folder stands
# in its place, and the close asks what to do). A start in that time must neither be lost (the
# closing copy raising its window and the new one ending) nor run beside it: it says in a box that
# it waits, and once the close has saved it starts on what was saved.
#
#   start_while_closing.sh PROGRAM
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
source "$(dirname "$0")/clipboard_env.sh"

start_clipboard_env "$program" '{}' $'WindowWidth=I:777\nWindowHeight=I:480\nLegacyValue=S:kept\n'
ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
first=$zpid
# The user makes the window larger: the close saves the new size.
xdotool windowsize --sync "$zwin" 901 611 || fail "the window was not resized"
for _ in $(seq 50); do
  xdotool getwindowgeometry "$zwin" | grep -q '901x611' && break
  sleep 0.1
done
sleep 0.5

# The settings file cannot be replaced: the close asks, and waits for the answer.
mv "$ini" "$ini.kept"
mkdir "$ini"
kill -TERM "$first"
box=$(window_of "$first" DIALOG) || fail "the close did not ask about the failed save"

# The user starts the program again meanwhile.
QT_QPA_PLATFORM=xcb "$work/app/zembrix" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
sleep 6
kill -0 "$second" 2>/dev/null || fail "the start was lost: it ended while the first copy was closing"
# It says why it waits, in a box of its own, rather than waiting without a word.
[ -n "$(windows_of "$second" DIALOG)" ] || fail "the waiting start said nothing"
[ -z "$(windows_of "$second" NORMAL)" ] || fail "the second copy started beside the closing one"
kill -0 "$first" 2>/dev/null || fail "the first copy ended before its save was answered"

# The disk is mended and the user retries: the close saves and the program ends.
rmdir "$ini"
mv "$ini.kept" "$ini"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
sleep 0.3
xdotool key Return
for _ in $(seq 300); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "the first copy did not end after the retry"
status=0
wait "$first" 2>/dev/null || status=$?
[ "$status" = 0 ] || fail "the first copy ended with exit code $status"
grep -q '^WindowWidth=I:901$' "$ini" || fail "the retried save did not write the window's width"

# The waiting start goes on, on the settings the close saved, and owns them.
expect_started_on_saved_settings "$second" "$work/second.log"
echo "a start during a close waited for its save and then started on the saved settings"
