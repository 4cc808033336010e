#!/usr/bin/env bash
# The end of the desktop session with the real program under Xvfb and a window manager
# (openbox): SIGTERM (and SIGHUP, which a closed terminal sends) close the window as the user
# would, so what a close saves is saved (here the window's size the user changed, and the values
# not written this run kept). The program ends with exit code 0.
#
#   session_end.sh PROGRAM
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
source "$(dirname "$0")/clipboard_env.sh"

for signal in TERM HUP; do
  start_clipboard_env "$program" '{}' $'WindowWidth=I:777\nWindowHeight=I:480\nLegacyValue=S:kept\n'
  ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
  # The user makes the window larger.
  xdotool windowsize --sync "$zwin" 901 611 || fail "$signal: the window was not resized"
  for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$zwin" | grep -o '901x611')" = 901x611 ] && break
    sleep 0.1
  done
  sleep 0.5
  kill -"$signal" "$zpid"
  status=0
  for _ in $(seq 300); do kill -0 "$zpid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$zpid" 2>/dev/null && fail "$signal: the program did not end"
  wait "$zpid" 2>/dev/null || status=$?
  [ "$status" = 0 ] || fail "$signal: exit code $status"
  grep -q '^WindowWidth=I:901$' "$ini" || fail "$signal: the window's width was not saved: $(grep -i '^Window' "$ini")"
  grep -q '^WindowHeight=I:611$' "$ini" || fail "$signal: the window's height was not saved"
  grep -q '^LegacyValue=S:kept$' "$ini" || fail "$signal: a value not written this run was lost"
  echo "ok: SIG$signal saved the settings"
  stop_clipboard_env
  work=$(mktemp -d)
  pids=()
done
echo "the end of the session saves as a close does"
