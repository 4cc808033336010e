#!/usr/bin/env bash
# The real program under Xvfb with a window manager (openbox), another program's window
# (xmessage) focused and the services on a local server: texts copied with xclip are found and
# shown (the title begins with the part number), the server sees each stage's request, the window
# asks for attention and is raised to the top without taking the focus. Texts that find nothing
# change nothing; an order id whose material finds nothing shows no product.
#
#   clipboard_lookup.sh PROGRAM CATALOGUE_FOLDER
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="$1"
catalogue="$2"
source "$(dirname "$0")/clipboard_env.sh"

# Rows of the embedded catalogue: part number, type code, article kind.
paste -d'|' "$catalogue/PARTNO_" "$catalogue/TYPE_" "$catalogue/BTN_" | tr -d '\r' | tail -n +2 >"$work/rows"
plain=$(awk -F'|' '$3 == "" && $2 !~ /[X…]/ && $1 !~ /^0/ { print; exit }' "$work/rows")
plain2=$(awk -F'|' '$3 == "" && $2 !~ /[X…]/ && $1 !~ /^0/ { n++ } n == 2 { print; exit }' "$work/rows")
stroke=$(awk -F'|' '$3 == "X" && $2 ~ /-    -/ { print; exit }' "$work/rows")
placeholder=$(awk -F'|' '$3 == "" && $2 ~ /-X-/ { print; exit }' "$work/rows")
configurable=$(awk -F'|' '$3 == "F" { print; exit }' "$work/rows")
configurable2=$(awk -F'|' '$3 == "F" { n++ } n == 2 { print; exit }' "$work/rows")
part() { echo "${1%%|*}"; }
typecode() { local rest="${1#*|}"; echo "${rest%%|*}"; }
key=3F7K9M2P4QQ # a product key with its check character

items() { # material, order code 1
  printf '<Items><Item_Kavlo><MatNo>%s</MatNo><SAP_Configuration><OrderCode_01>%s</OrderCode_01><OrderCode_02></OrderCode_02></SAP_Configuration></Item_Kavlo></Items>' "$1" "$2"
}
answers=$(cat <<JSON
{"orderid": {"C9081-5": "$(items "$(part "$configurable2")" "VTUG-20-C")",
             "C9081-6": "$(items "$(part "$plain" | cut -c1-4)" "")"},
 "mis": {"VTUG-10-B|AB-5": "$(part "$configurable")", "VTUG-20-C|": "$(part "$configurable2")"},
 "backend": {"$key": "$(part "$plain2")"}}
JSON
)
[ -n "$plain" ] && [ -n "$plain2" ] && [ -n "$stroke" ] && [ -n "$placeholder" ] && [ -n "$configurable2" ] ||
  fail "test data: rows missing in the catalogue"
# The order id's material number must only begin a catalogue one.
tr -d '\r' <"$catalogue/PARTNO_" | grep -qx "$(part "$plain" | cut -c1-4)" && fail "test data: the short material exists"

start_clipboard_env "$program" "$answers" $'ProductRange=I:2\nMNU_BringToFrontNotFocused=S:1\n'

focus_other() {
  xdotool windowactivate --sync "$zwin" >/dev/null 2>&1 || true
  xdotool windowactivate --sync "$xwin" >/dev/null 2>&1 || true
  sleep 0.3
}
attention() { xprop -id "$zwin" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
copy() { printf '%s' "$1" | xclip -selection clipboard -i; }
# The service requests the server saw; the product pictures the window fetches are not counted.
service_requests() { grep -v '/media/catalog/' "$work/requests" || true; }
requests() { service_requests | wc -l; }

focus_other
title0=$(xdotool getwindowname "$zwin")

# --- Before any hit: nothing found, nothing changes.
copy "QQQQ-NOTHING"
sleep 1.5
[ "$(xdotool getwindowname "$zwin")" = "$title0" ] || fail "a text nothing finds changed the title"
attention && fail "a text nothing finds asked for attention"
copy "C9081-6"
for _ in $(seq 100); do grep -q 'C9081-6' "$work/requests" && break; sleep 0.05; done
sleep 1.5
# Its material is searched exactly: the part number it begins is not found, no product is shown
# and the title names none.
title=$(xdotool getwindowname "$zwin")
[[ "$title" != "$(part "$plain" | cut -c1-4)"* ]] || fail "an order id of a material that only begins a part number found '$title'"
[[ "$title" == Zembrix* ]] || fail "an order id that found nothing left the title '$title'"
attention && fail "the order id that found nothing asked for attention"

# --- Hits: text, expected part number, the request the stage makes (a pattern, or "-").
check() {
  local text="$1" expected="$2" request="$3" before
  before=$(requests)
  focus_other
  copy "$text"
  local title=""
  for _ in $(seq 1000); do
    title=$(xdotool getwindowname "$zwin")
    [[ "$title" == "$expected"* ]] && break
    sleep 0.01
  done
  [[ "$title" == "$expected"* ]] || fail "$(printf '%q' "$text"): title '$title', not $expected"
  if [ "$request" = "-" ]; then
    [ "$(requests)" = "$before" ] || fail "$(printf '%q' "$text"): unexpected request $(service_requests | tail -1)"
  else
    service_requests | tail -n +$((before + 1)) | grep -q -- "$request" ||
      fail "$(printf '%q' "$text"): the server did not see $request"
  fi
  for _ in $(seq 100); do attention && break; sleep 0.02; done
  attention || fail "$(printf '%q' "$text"): no _NET_WM_STATE_DEMANDS_ATTENTION"
  local stacking top
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
  top=$(printf '0x%x' "$zwin")
  [[ "$stacking" =~ ${top}$ ]] || fail "$(printf '%q' "$text"): not on top ($stacking, window $top)"
  [ "$(xdotool getactivewindow)" = "$xwin" ] || fail "$(printf '%q' "$text"): the other program lost the focus"
  echo "ok: $(printf '%q' "$text") -> $expected"
}

check "0$(part "$plain")" "$(part "$plain")" "-"
check "$(printf 'ABC\t%s' "$(part "$plain2")")" "$(part "$plain2")" "-"
check "$(typecode "$stroke" | sed 's/-    -/-150-/')" "$(part "$stroke")" "-"
check "$(printf 'VTUG-10-B\r\nAB-5')" "$(part "$configurable")" "<Part1>VTUG-10-B</Part1> *<Part2>AB-5</Part2>"
check "$key" "$(part "$plain2")" "partsLegacyXml?item1=$key"
check "C9081-5" "$(part "$configurable2")" "<Part1>VTUG-20-C</Part1>"
check "$(typecode "$placeholder" | sed 's/-X-/-*-/')" "$(part "$placeholder")" "-"
echo "every copied text was found and shown"
