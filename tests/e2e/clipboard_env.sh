# Sourced by the clipboard end-to-end test and benchmark: the real program under Xvfb with a
# window manager, its services on a local recording server, another program's window focused.
#
#   start_clipboard_env PROGRAM ANSWERS_JSON SETTINGS_LINES
# sets: work (a scratch folder, removed at exit), zpid (the program's process), zwin (its main
# window), xwin (the focused window of the other program); the server logs every request to
# "$work/requests". A script that ends in failure shows the program's output.
e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work=$(mktemp -d)
pids=()
source "$e2e_dir/end_processes.sh"
stop_clipboard_env() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -s "$work/program.log" ]; then
    echo "--- the program's output (the script ended with $status)"
    tail -n 60 "$work/program.log"
  fi
  end_processes "${pids[@]}"
  rm -rf "$work"
}
trap stop_clipboard_env EXIT

# Ends the script as failed, saying why, with a second copy's output when one was started (the
# exit shows the program's).
fail() {
  echo "FAIL: $*"
  if [ -s "$work/second.log" ]; then
    echo "--- second.log"
    cat "$work/second.log"
  fi
  exit 1
}

# The visible windows of a process whose window type (NORMAL, DIALOG, SPLASH) matches: the type
# it names first (a box names NORMAL after DIALOG, for window managers that know no dialogs).
windows_of() { # PID TYPE
  local w type
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
    type=$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null || true)
    case "${type#*= }" in
    "_NET_WM_WINDOW_TYPE_$2"*) echo "$w" ;;
    esac
  done
}

# The first visible window of that type of a process, waited for up to thirty seconds; fails
# when none shows or the process ends.
window_of() { # PID TYPE
  local w
  for _ in $(seq 300); do
    w=$(windows_of "$1" "$2" | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The main window of a process once its splash has gone, waited for up to two minutes; fails
# when it does not show or the process ends.
main_window_of() { # PID
  for _ in $(seq 1200); do
    if [ -n "$(windows_of "$1" NORMAL)" ] && [ -z "$(windows_of "$1" SPLASH)" ]; then
      windows_of "$1" NORMAL | head -1
      return 0
    fi
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

start_clipboard_env() {
  local program="$1" answers="$2" settings="$3"
  export XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_CONFIG_HOME/Kavlo" "$HOME" "$XDG_RUNTIME_DIR" "$work/app"
  chmod 700 "$XDG_RUNTIME_DIR"
  printf '%s' "$settings" >"$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
  printf '%s' "$answers" >"$work/answers.json"
  touch "$work/requests"
  /usr/bin/python3 "$e2e_dir/service_server.py" "$work/answers.json" "$work/port" "$work/requests" &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
  local port
  port=$(cat "$work/port")
  printf '[Services]\r\nApiGateway=http://127.0.0.1:%s/\r\nWebSite=http://127.0.0.1:%s/\r\n' "$port" "$port" \
    >"$work/app/AdditionalSettings.txt"
  # Beside its installation file, as the program is installed.
  cp "$program" "$work/app/zembrix"

  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
  fi
  QT_QPA_PLATFORM=xcb "$work/app/zembrix" >"$work/program.log" 2>&1 &
  zpid=$!
  pids+=($zpid)
  # The main window, once the splash has gone (the first activation frees it).
  zwin=""
  for _ in $(seq 1200); do
    local main="" splash="" w type
    for w in $(xdotool search --onlyvisible --pid "$zpid" 2>/dev/null || true); do
      type=$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null || true)
      case "$type" in
      *SPLASH*) splash="$w" ;;
      *NORMAL*) main="$w" ;;
      esac
    done
    if [ -n "$main" ] && [ -z "$splash" ]; then
      zwin="$main"
      break
    fi
    kill -0 "$zpid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
  done
  [ -n "$zwin" ] || fail "no main window"
  sleep 0.5
  xmessage -name focused "another program" &
  pids+=($!)
  xwin=$(timeout 30 xdotool search --sync --onlyvisible --classname focused | head -1)
  xdotool windowactivate --sync "$xwin" >/dev/null 2>&1 || true
}

# The start that waited for a close goes on, on the settings the close wrote (a window of
# 901x611), and owns them: its window shows with that size and no box of a problem.
expect_started_on_saved_settings() { # PID LOG
  local swin
  swin=$(main_window_of "$1") || fail "the waiting start showed no window"
  sleep 0.5
  [ -z "$(windows_of "$1" DIALOG)" ] || fail "the second copy reports a problem at its start"
  grep -q "does not answer" "$2" && fail "the second copy started without the settings"
  xdotool getwindowgeometry "$swin" | grep -q '901x611' ||
    fail "the second copy did not start with the saved size: $(xdotool getwindowgeometry "$swin")"
}
