#!/usr/bin/env bash
# A start while the running copy closes on a slow disk, with the real program under Xvfb and a
# window manager (openbox). Every sync of the closing copy's files takes seconds (strace holds
# each fsync), so its close stands behind the box of a held write. A start in that time must
# neither raise the window that goes and end, nor run beside the close: it says in a box that it
# waits, and once the close has written everything it starts on what was written.
#
#   start_while_a_slow_disk_closes.sh PROGRAM
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
source "$(dirname "$0")/clipboard_env.sh"

# The leak checker cannot run in a process under strace: the first copy checks none (the second
# copy and the other tests do).
asan_options="${ASAN_OPTIONS:-}"
export ASAN_OPTIONS="${asan_options:+$asan_options:}detect_leaks=0"
start_clipboard_env "$program" '{}' $'WindowWidth=I:777\nWindowHeight=I:480\nLegacyValue=S:kept\n'
export ASAN_OPTIONS="$asan_options"
ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
first=$zpid
# The user makes the window larger: the close saves the new size.
xdotool windowsize --sync "$zwin" 901 611 || fail "the window was not resized"
for _ in $(seq 50); do
  xdotool getwindowgeometry "$zwin" | grep -q '901x611' && break
  sleep 0.1
done
sleep 0.5

# From now on each sync of the first copy's files takes six seconds, as on a busy disk.
strace -f -qq -o "$work/syncs" -p "$first" -e trace=fsync -e inject=fsync:delay_exit=6000000 &
tracer=$!
pids+=($tracer)
sleep 1
if ! kill -0 "$tracer" 2>/dev/null; then
  # A machine that forbids tracing another process cannot hold the syncs: the test is skipped.
  echo "SKIP: strace could not attach to the program"
  exit 77
fi
kill -TERM "$first"
box=$(window_of "$first" DIALOG) || fail "the close showed no box while its write waited for the disk"

# The user starts the program again meanwhile.
QT_QPA_PLATFORM=xcb "$work/app/zembrix" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
for _ in $(seq 200); do
  [ -n "$(windows_of "$second" DIALOG)" ] && break
  kill -0 "$second" 2>/dev/null || fail "the start was lost: it ended while the first copy was closing"
  kill -0 "$first" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$first" 2>/dev/null || fail "the close ended before the second start could be watched (the disk was not slow)"
kill -0 "$second" 2>/dev/null || fail "the start was lost: it ended while the first copy was closing"
# It says why it waits, in a box of its own, rather than waiting without a word.
[ -n "$(windows_of "$second" DIALOG)" ] || fail "the waiting start said nothing"
[ -z "$(windows_of "$second" NORMAL)" ] || fail "the second copy started beside the closing one"

# The close ends by itself once the disk has written everything.
for _ in $(seq 1200); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "the first copy did not end after its writes"
status=0
wait "$first" 2>/dev/null || status=$?
[ "$status" = 0 ] || fail "the first copy ended with exit code $status"
grep -q '^WindowWidth=I:901$' "$ini" || fail "the close did not write the window's width"
grep -q '^LegacyValue=S:kept$' "$ini" || fail "the close lost a value it did not know"

# The waiting start goes on, on the settings the close wrote, and owns them.
expect_started_on_saved_settings "$second" "$work/second.log"
echo "a start during a close held by a slow disk ($(grep -c fsync "$work/syncs") syncs) waited for its writes and then started on them"
