#!/usr/bin/env bash
# The real editor in a German locale, whose decimal point is a comma. Allegro's
# keyboard set-up switches the editor to the user's locale, after which the C
# library writes 1.5 as "1,5". A unit turned to a fractional heading must still
# be written with a full stop, its line keeping its 20 fields, and the level
# must load and save back to the same bytes, those the C locale writes. Usage: test_locale.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_locale.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"

# The test locale is built beside the binaries; the system's stay as they are.
export LOCPATH=$BIN/locale
{ export LC_ALL=de_DE.UTF-8; } 2>/dev/null # bash itself reads LOCPATH too late
[ "$(locale -k decimal_point 2>/dev/null)" = 'decimal_point=","' ] ||
  e2e_fail "no de_DE.UTF-8 locale with a decimal comma in $LOCPATH"

e2e_setup "$BIN"
e2e_start_editor
cd "$E2E_DIR"
sleep 1.2 # the frame counter publishes once a second

# fields FILE LINE: the number of comma-separated fields of that line.
fields() { e2e_line "$1" "$2" | awk -F, '{ print NF }'; }

# A picture of the display once it shows the map, taken by the X server:
# the editor's own screenshot (F8) would slow its frames, and the frame time
# of the next second would turn a short click into a box. The mouse pointer
# waits away from the unit, off the screen's edges.
shot() {
  e2e_move 300 200
  e2e_wait_shot 30 e2e_map_shown
}

# The colours of the rectangle (x0, y0)-(x1, y1) of the picture, row by
# row, as one checksum.
region() {
  local y
  for ((y = $2; y <= $4; y++)); do
    od -An -tu1 -v -j $(((y * 640 + $1) * 3)) -N $((($3 - $1 + 1) * 3)) "$E2E_DIR/shot.rgb"
  done | md5sum
}

# retry N CHECK ACTION...: does ACTION until a screenshot passes CHECK, at
# most N times; a busy machine may run a pass too slow to see a short press.
retry() {
  local n=$1 check=$2 i
  shift 2
  for ((i = 0; i < n; i++)); do
    "$@"
    shot || return 1
    $check && return 0
  done
  return 1
}

# The unit goes to world (1800, 1400), screen (500, 380); its selection
# circle of 50 pixels passes through (550, 380), drawn in the marker colour
# of the minimap frame.
mode_changed() { [ "$(region 10 30 160 37)" != "$mode0" ]; }
unit_shown() { [ "$(region 470 350 530 410)" != "$empty" ]; }
selected() { [ "$(e2e_pixel 550 380)" = "$(e2e_pixel 565 425)" ]; }
turned() { [ "$(region 460 340 540 420)" != "$heading0" ]; }
unit_gone() { [ "$(region 470 350 530 410)" = "$empty" ]; }

# --- A Generals Ship placed in mode 1, selected and turned for half a second.
shot || e2e_fail "the editor showed no map"
mode0=$(region 10 30 160 37)
empty=$(region 470 350 530 410)
retry 5 mode_changed e2e_key a || e2e_fail "A did not step to mode 1"
retry 5 unit_shown e2e_click 3 500 380 || e2e_fail "the right button placed no unit"
selected && e2e_fail "the unit shows a selection circle before it is selected"
heading0=$(region 460 340 540 420)
retry 10 selected e2e_click 1 500 380 || e2e_fail "clicking the unit did not select it"
retry 5 turned e2e_hold_key r 0.5 || e2e_fail "R did not turn the unit"

e2e_hold_key F2 0.3
e2e_type turned
e2e_key Return
e2e_wait_file turned.lev || e2e_fail "F2 wrote no turned.lev"
[ "$(wc -l <turned.lev)" -eq $((392 + 3 * 7)) ] || e2e_fail "turned.lev has $(wc -l <turned.lev) lines"
for k in 0 1 2 3 4 5 6; do
  [ "$(fields turned.lev $((3 + 3 * k)))" -eq 20 ] ||
    e2e_fail "object $k: $(fields turned.lev $((3 + 3 * k))) fields where 20 were expected: $(e2e_line turned.lev $((3 + 3 * k)))"
done
heading=$(e2e_line turned.lev 21 | cut -d, -f10)
[[ "$heading" =~ ^[0-9]+\.[0-9]+$ ]] || e2e_fail "the turned unit's heading is written as '$heading'"
[ "$(e2e_line turned.lev 21 | cut -d, -f17,18)" = "1800,1400" ] || e2e_fail "the turned unit's line: $(e2e_line turned.lev 21)"

# --- The unit deleted, then the level loaded back and saved again: the unit
# is back, heading and all. On a slow machine a minute may have passed, and
# the delete written to editor-autosave.lev beside it: turned.lev is picked by its
# place in the folder listing, once a write has had time to end.
retry 5 unit_gone e2e_hold_key Delete 0.15 || e2e_fail "Delete did not remove the unit"
sleep 0.5
index=$(ls -f | grep '\.lev$' | grep -v '^\.' | grep -nx turned.lev | cut -d: -f1)
[ -n "$index" ] || e2e_fail "turned.lev is not in the folder listing"
e2e_hold_key F3 0.3
for ((i = 1; i < index; i++)); do e2e_hold_key Down 0.15; done
e2e_hold_key Return 0.3
retry 5 unit_shown true || e2e_fail "the unit is not back after loading turned.lev"
e2e_hold_key F2 0.3
e2e_type again
e2e_key Return
e2e_wait_file again.lev || e2e_fail "F2 wrote no again.lev"
cmp -s again.lev turned.lev || e2e_fail "turned.lev loaded and saved again differs: $(diff <(tr -d '\r' <turned.lev) <(tr -d '\r' <again.lev))"

# The same level read and written in the C locale (by levtool, through its
# JSON form) gives the very bytes the editor wrote under the comma locale.
LC_ALL=C "$BIN/levtool" export turned.lev -o turned.json || e2e_fail "levtool could not read turned.lev in the C locale"
LC_ALL=C "$BIN/levtool" import turned.json -o c-locale.lev || e2e_fail "levtool could not write c-locale.lev"
cmp -s c-locale.lev turned.lev || e2e_fail "the C locale writes this level otherwise: $(diff <(tr -d '\r' <turned.lev) <(tr -d '\r' <c-locale.lev))"

shot || e2e_fail "the editor did not come back from saving again.lev"
e2e_hold_key Escape 0.3
e2e_hold_key y 0.3
e2e_wait 10 sh -c "! kill -0 $E2E_EDITOR_PID" || e2e_fail "the editor did not stop after Y"
E2E_EDITOR_PID=""
echo "decimal comma locale: all checks passed"
