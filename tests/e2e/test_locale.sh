#!/usr/bin/env bash
# The real editor in a German locale, whose decimal point is a comma. Allegro's
# keyboard set-up switches the editor to the user's locale, after which the C
# library writes 1.5 as "1,5". A unit turned to a fractional heading must still
# be written with a full stop, its line keeping its 20 fields, and the level
# must load and save back to the same bytes. Usage: test_locale.sh BIN_DIR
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

# Holds F8 until the editor writes a screenshot of a frame drawn after the
# input before it: the editor is in its frame loop and has seen that input.
# The mouse pointer waits away from the unit, off the screen's edges.
shot() {
  e2e_move 300 200
  rm -f scrnshot.bmp
  xdotool keydown F8
  e2e_wait_file scrnshot.bmp
  local found=$?
  xdotool keyup F8
  sleep 0.06
  return $found
}

# The palette indices of the rectangle (x0, y0)-(x1, y1) of the screenshot,
# row by row, as one checksum.
region() {
  local off w h
  off=$(od -An -tu4 -j10 -N4 scrnshot.bmp | tr -d ' ')
  w=$(od -An -td4 -j18 -N4 scrnshot.bmp | tr -d ' ')
  h=$(od -An -td4 -j22 -N4 scrnshot.bmp | tr -d ' ')
  od -An -tu1 -v -w"$(((w + 3) / 4 * 4))" -j"$off" scrnshot.bmp |
    awk -v h="$h" -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" '
      { y = h - NR; if (y >= y0 && y <= y1) for (x = x0; x <= x1; x++) printf "%s ", $(x + 1) }' |
    md5sum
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
# circle of 50 pixels passes through (550, 380).
mode_changed() { [ "$(region 10 30 160 37)" != "$mode0" ]; }
unit_shown() { [ "$(region 470 350 530 410)" != "$empty" ]; }
selected() { e2e_bmp_indices scrnshot.bmp 546 370 554 390 | grep -qx 28; }
turned() { [ "$(region 460 340 540 420)" != "$heading0" ]; }
unit_gone() { [ "$(region 470 350 530 410)" = "$empty" ]; }

# --- A Generals Ship placed in mode 1, selected and turned for half a second.
shot || e2e_fail "the editor wrote no screenshot"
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

# --- The unit deleted, then the level loaded back (the only one in the
# folder) and saved again: the unit is back, heading and all.
retry 5 unit_gone e2e_hold_key Delete 0.15 || e2e_fail "Delete did not remove the unit"
e2e_hold_key F3 0.3
e2e_hold_key Return 0.3
retry 5 unit_shown true || e2e_fail "the unit is not back after loading turned.lev"
e2e_hold_key F2 0.3
e2e_type again
e2e_key Return
e2e_wait_file again.lev || e2e_fail "F2 wrote no again.lev"
cmp -s again.lev turned.lev || e2e_fail "turned.lev loaded and saved again differs: $(diff <(tr -d '\r' <turned.lev) <(tr -d '\r' <again.lev))"

shot || e2e_fail "the editor did not come back from saving again.lev"
e2e_hold_key Escape 0.3
e2e_hold_key y 0.3
e2e_wait 10 sh -c "! kill -0 $E2E_EDITOR_PID" || e2e_fail "the editor did not stop after Y"
E2E_EDITOR_PID=""
echo "decimal comma locale: all checks passed"
