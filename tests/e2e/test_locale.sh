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

# fields FILE LINE: the number of comma-separated fields of that line.
fields() { e2e_line "$1" "$2" | awk -F, '{ print NF }'; }

# The colours of the rectangle (x0, y0)-(x1, y1) of the last picture, row by
# row, as one checksum.
region() {
  local y
  for ((y = $2; y <= $4; y++)); do
    od -An -tu1 -v -j $(((y * 640 + $1) * 3)) -N $((($3 - $1 + 1) * 3)) "$E2E_DIR/shot.rgb"
  done | md5sum
}
# A picture of the map with the pointer away from the unit, off the
# screen's edges: taken by the X server, since the editor's own screenshot
# (F8) would slow its frames.
shot() {
  e2e_move 300 200
  e2e_wait_map
}

# The unit goes to world (1800, 1400), screen (500, 380); its selection
# circle of 50 pixels passes through (550, 380), drawn in the marker colour
# of the minimap frame.
selected() { [ "$(e2e_pixel 550 380)" = "$(e2e_pixel 565 425)" ]; }
unit_shown() { [ "$(region 470 350 530 410)" != "$empty" ]; }

# --- A Generals Ship placed in mode 1, selected and turned: R is held until
# the unit shows a new heading.
shot
empty=$(region 470 350 530 410)
e2e_key a
e2e_place 500 380
shot
selected && e2e_fail "the unit shows a selection circle before it is selected"
e2e_select 500 380 50
e2e_key_until r area 460 340 80 30

e2e_save_as turned
e2e_wait_file turned.lev || e2e_fail "F2 wrote no turned.lev"
e2e_wait_map "saving"
[ "$(wc -l <turned.lev)" -eq $((392 + 3 * 7)) ] || e2e_fail "turned.lev has $(wc -l <turned.lev) lines"
for k in 0 1 2 3 4 5 6; do
  [ "$(fields turned.lev $((3 + 3 * k)))" -eq 20 ] ||
    e2e_fail "object $k: $(fields turned.lev $((3 + 3 * k))) fields where 20 were expected: $(e2e_line turned.lev $((3 + 3 * k)))"
done
heading=$(e2e_line turned.lev 21 | cut -d, -f10)
[[ "$heading" =~ ^[0-9]+\.[0-9]+$ ]] || e2e_fail "the turned unit's heading is written as '$heading'"
[ "$(e2e_line turned.lev 21 | cut -d, -f17,18)" = "1800,1400" ] || e2e_fail "the turned unit's line: $(e2e_line turned.lev 21)"

# --- The unit deleted, then the level loaded back and saved again: the unit
# is back, heading and all.
e2e_key Delete
shot
unit_shown && e2e_fail "Delete did not remove the unit"
e2e_load turned.lev
shot
unit_shown || e2e_fail "the unit is not back after loading turned.lev"
e2e_save_as again
e2e_wait_file again.lev || e2e_fail "F2 wrote no again.lev"
e2e_wait_map "saving again.lev"
cmp -s again.lev turned.lev || e2e_fail "turned.lev loaded and saved again differs: $(diff <(tr -d '\r' <turned.lev) <(tr -d '\r' <again.lev))"

# The same level read and written in the C locale (by levtool, through its
# JSON form) gives the very bytes the editor wrote under the comma locale.
LC_ALL=C "$BIN/levtool" export turned.lev -o turned.json || e2e_fail "levtool could not read turned.lev in the C locale"
LC_ALL=C "$BIN/levtool" import turned.json -o c-locale.lev || e2e_fail "levtool could not write c-locale.lev"
cmp -s c-locale.lev turned.lev || e2e_fail "the C locale writes this level otherwise: $(diff <(tr -d '\r' <turned.lev) <(tr -d '\r' <c-locale.lev))"

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "decimal comma locale: all checks passed"
