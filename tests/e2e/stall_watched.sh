#!/usr/bin/env bash
# Runs one end-to-end script with the program's stall watch on (ZEMBRIX_STALL_MS) and fails when
# any run of the program in it noted a stall: every stretch of that many milliseconds or more in
# which the window took no user input, each printed with its length, command and stack.
#
#   tests/e2e/stall_watched.sh <threshold ms> <script> [arguments...]
set -uo pipefail
threshold="$1"
shift
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
ZEMBRIX_STALL_MS="$threshold" ZEMBRIX_STALL_LOG="$log" "$@"
status=$?
if [ -s "$log" ]; then
  echo "The window stalled (no user input for ${threshold} ms or more):"
  cat "$log"
  exit 1
fi
exit "$status"
