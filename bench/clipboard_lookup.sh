#!/usr/bin/env bash
# The clipboard look-up of the real program, measured from outside (printed, never asserted):
# under Xvfb with a window manager and another program's window focused, for each of N part
# numbers of the catalogue, the time from just before xclip puts it on the clipboard until the
# main window's title (polled with xdotool) begins with it. Prints the median and the worst
# (aim: under 100 ms), and checks that a recording server behind every service got no request.
#
#   bench/clipboard_lookup.sh [program] [catalogue folder] [count]
#   (default: build/release/bin/zembrix, build/release/catalogue, 30)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/release/bin/zembrix}")"
catalogue="$(realpath "${2:-build/release/catalogue}")"
count="${3:-30}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$catalogue" "$count"
fi
here="$(pwd)"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/Kavlo" "$HOME" "$XDG_RUNTIME_DIR" "$work/app"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'ProductRange=I:2\n' >"$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
# Part numbers of plain catalogue rows, spread over the catalogue.
tr -d '\r' <"$catalogue/PARTNO_" | tail -n +2 | awk -v n="$count" 'NR % 997 == 0 && c < n { print; c++ }' >"$work/parts"

echo '{}' >"$work/answers.json"
/usr/bin/python3 "$here/tests/e2e/service_server.py" "$work/answers.json" "$work/port" "$work/requests" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
touch "$work/requests"
port=$(cat "$work/port")
printf '[Services]\r\nApiGateway=http://127.0.0.1:%s/\r\nWebSite=http://127.0.0.1:%s/\r\n' "$port" "$port" \
  >"$work/app/AdditionalSettings.txt"
cp "$program" "$work/app/zembrix"

command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & pids+=($!); sleep 0.5; }
QT_QPA_PLATFORM=xcb "$work/app/zembrix" >/dev/null 2>&1 &
zpid=$!
pids+=($zpid)
zwin=$(timeout 60 xdotool search --sync --onlyvisible --pid "$zpid" | head -1)
sleep 3 # the first activation
xmessage -name focused "another program" &
pids+=($!)
xwin=$(timeout 30 xdotool search --sync --onlyvisible --classname focused | head -1)
xdotool windowactivate --sync "$xwin" >/dev/null 2>&1 || true

: >"$work/times"
while read -r part; do
  start=$(date +%s%N)
  printf '%s' "$part" | xclip -selection clipboard -i
  found=0
  for _ in $(seq 2000); do
    if [[ "$(xdotool getwindowname "$zwin")" == "$part"* ]]; then found=1; break; fi
  done
  end=$(date +%s%N)
  [ "$found" = 1 ] || { echo "part number $part was not shown" >&2; exit 1; }
  echo $(((end - start) / 1000000)) >>"$work/times"
  sleep 1.1 # past the repeat window and the next tick
done <"$work/parts"

sort -n "$work/times" | awk '{ v[NR] = $1 } END {
  printf "clipboard to title, ms (%d part numbers): median %d  worst %d  (aim: under 100)\n", NR, v[int((NR + 1) / 2)], v[NR] }'
if [ -s "$work/requests" ]; then
  echo "the services were asked:" && cat "$work/requests"
  exit 1
fi
echo "the services got no request"
