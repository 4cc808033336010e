#!/usr/bin/env bash
# Starts the real program twice under Xvfb in screenshot mode (it saves its main window once
# start-up is done, then closes itself as a user would). Checks exit code 0, the screenshot,
# that the close wrote the window size it started with, and that the second start keeps the
# installation id the first one made.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Kavlo" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
printf 'WindowWidth=I:777\nWindowHeight=I:480\nLegacyValue=S:kept\n' > "$ini"

for run in 1 2; do
  shot="$work/shot$run.png"
  ZEMBRIX_SCREENSHOT="$shot" timeout 120 "$program"
  [ -s "$shot" ] || { echo "run $run: no screenshot"; exit 1; }
  grep -q '^GUID=S:[0-9A-F]\{8\}$' "$ini" || { echo "run $run: no installation id"; cat "$ini"; exit 1; }
  grep -q '^WindowWidth=I:777$' "$ini" || { echo "run $run: window width not kept"; cat "$ini"; exit 1; }
  grep -q '^LegacyValue=S:kept$' "$ini" || { echo "run $run: a value not written this run was lost"; exit 1; }
  id=$(grep '^GUID=' "$ini")
  if [ "$run" = 1 ]; then first_id="$id"; elif [ "$id" != "$first_id" ]; then echo "the id changed"; exit 1; fi
done
echo "two starts: exit code 0, screenshot, settings kept"
