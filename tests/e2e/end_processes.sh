# Sourced by the end-to-end tests: ends the processes they started.
#
#   end_processes PID...
# sends each SIGTERM and waits until it has ended: the program then closes as at the end of a
# session and saves into the test's scratch folder, which may only be removed after that. One
# that has not ended within ten seconds is killed.
end_processes() {
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
