#!/usr/bin/env bash
# The program's start measured against its floor (printed, never asserted): the real program
# and a bare Qt program with the same first widgets (bench/bare_window.cpp), in the same run and
# in turns, on the X server (Xvfb when there is no display) and on the offscreen platform. Each
# run is timed from exec to the end of the first activation, and its peak resident set up to
# that moment is read (the screenshot's grab of the window that follows, which loads fonts and
# holds a copy of the window, is not the start's). Both programs, started with
# ZEMBRIX_SCREENSHOT, say on one line that their first activation has ended and save their
# window 1.5 s later; the time of the first line is the figure. A build of the program that does not print that line is timed by the second less the
# 1.5 s (that figure also holds the one grab of the window). One start of each program per
# platform comes first and is not counted (the settings file made, the files in the page cache).
#
#   bench/startup.sh [program] [runs] [bare program]
#   (default: build/release/bin/zembrix, 10, zembrix_bare_window beside the program, built
#   when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/bin/zembrix}"
runs="${2:-10}"
bare="${3:-$(dirname "$program")/zembrix_bare_window}"
wait_ms=1500

if [ ! -x "$bare" ]; then
  cmake --build "$(dirname "$(dirname "$bare")")" --target zembrix_bare_window >/dev/null
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$runs" "$bare"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Both programs start as for a returning user with settings of their own, never the caller's.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

# One start: appends the time to $work/<name>.<platform>.times and the peak RSS (MiB) to .rss.
start_once() { # name program platform [counted]
  local name="$1" exe="$2" platform="$3" counted="${4:-yes}" start
  rm -f "$work/end" "$work/ended" "$work/hwm"
  start=$(date +%s%N)
  QT_QPA_PLATFORM="$platform" ZEMBRIX_SCREENSHOT="$work/shot.png" \
    /usr/bin/time -f '%M' -o "$work/rss" "$exe" 2>/dev/null |
    while IFS= read -r line; do
      case "$line" in
      "First activation ended")
        date +%s%N >"$work/ended"
        # The program is the newest process whose command line starts with its path.
        pid="$(pgrep -n -f "^$exe( |\$)" || true)"
        [ -n "$pid" ] && awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" >"$work/hwm" 2>/dev/null
        ;;
      "Screenshot saved"* | "Could not save"*) date +%s%N >"$work/end" ;;
      esac
    done
  if [ ! -s "$work/end" ]; then
    echo "$name on $platform: the program ended without reaching the end of its first activation" >&2
    exit 1
  fi
  [ "$counted" = yes ] || return 0
  if [ -s "$work/ended" ]; then
    echo $((($(cat "$work/ended") - start) / 1000000)) >>"$work/$name.$platform.times"
  else
    echo $((($(cat "$work/end") - start) / 1000000 - wait_ms)) >>"$work/$name.$platform.times"
  fi
  # The peak at the end of the first activation; a build that does not say when that is gives
  # the peak of the whole run.
  local peak
  peak="$(cat "$work/hwm" 2>/dev/null || true)"
  [ -n "$peak" ] || peak="$(tail -n 1 "$work/rss")"
  echo $((peak / 1024)) >>"$work/$name.$platform.rss"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
summary() { # min median max of one number a line
  sort -n "$1" | awk '{ v[NR] = $1 } END { printf "min %5d  median %5d  max %5d", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

for platform in xcb offscreen; do
  start_once program "$program" "$platform" no
  start_once bare "$bare" "$platform" no
  for ((i = 1; i <= runs; ++i)); do
    # In turns, each first every other run, so that neither meets the quieter moments.
    if ((i % 2)); then
      start_once program "$program" "$platform"
      start_once bare "$bare" "$platform"
    else
      start_once bare "$bare" "$platform"
      start_once program "$program" "$platform"
    fi
  done
  shown="$platform"
  [ "$platform" = xcb ] && shown="X server ($DISPLAY)"
  echo "$shown, $runs runs each, alternating:"
  echo "  start to the end of the first activation, ms"
  echo "    program  $(summary "$work/program.$platform.times")"
  echo "    bare Qt  $(summary "$work/bare.$platform.times")"
  echo "    ratio of the medians: $(ratio "$(median "$work/program.$platform.times")" "$(median "$work/bare.$platform.times")")"
  echo "  peak resident set, MiB"
  echo "    program  $(summary "$work/program.$platform.rss")"
  echo "    bare Qt  $(summary "$work/bare.$platform.rss")"
  echo "    ratio of the medians: $(ratio "$(median "$work/program.$platform.rss")" "$(median "$work/bare.$platform.rss")")"
done
