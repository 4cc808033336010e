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
source tests/e2e/clipboard_env.sh
# Part numbers of plain catalogue rows, spread over the catalogue.
tr -d '\r' <"$catalogue/PARTNO_" | tail -n +2 | awk -v n="$count" 'NR % 997 == 0 && c < n { print; c++ }' >"$work/parts"

start_clipboard_env "$program" '{}' $'ProductRange=I:2\n'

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
