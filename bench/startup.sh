#!/usr/bin/env bash
# Start-up of the real program, measured from outside (printed, never asserted): ten runs on the
# offscreen platform, each from exec to the end of the first activation, and the resident set
# the process reached. The program, started with ZEMBRIX_SCREENSHOT, says on one line that its
# first activation has ended, and saves its window 1.5 s later; the time of the first line is
# the figure. A build that does not print that line is timed by the second less the 1.5 s (that
# figure also holds the one grab of the window).
#
#   bench/startup.sh [program] [runs]     (default: build/release/bin/zembrix, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/bin/zembrix}"
runs="${2:-10}"
wait_ms=1500

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for ((i = 1; i <= runs; ++i)); do
  start=$(date +%s%N)
  QT_QPA_PLATFORM=offscreen ZEMBRIX_SCREENSHOT="$work/shot.png" \
    /usr/bin/time -f '%M' -o "$work/rss" "$program" 2>/dev/null |
    while IFS= read -r line; do
      case "$line" in
      "First activation ended") date +%s%N >"$work/ended" ;;
      "Screenshot saved"*) date +%s%N >"$work/end" ;;
      esac
    done
  if [ ! -s "$work/end" ]; then
    echo "run $i: the program ended without reaching the end of its first activation" >&2
    exit 1
  fi
  if [ -s "$work/ended" ]; then
    echo $(( ($(cat "$work/ended") - start) / 1000000 )) >>"$work/times"
  else
    echo $(( ($(cat "$work/end") - start) / 1000000 - wait_ms )) >>"$work/times"
  fi
  echo $(( $(cat "$work/rss") / 1024 )) >>"$work/rsses"
  rm -f "$work/end" "$work/ended"
done

summary() { # min median max of one number a line
  sort -n "$1" | awk '{ v[NR] = $1 } END { printf "min %d  median %d  max %d", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
echo "start to the end of the first activation, ms ($runs runs): $(summary "$work/times")"
echo "peak resident set, MiB ($runs runs):                     $(summary "$work/rsses")"
