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

# Holds F8 until the editor writes a screenshot: it is back in its frame loop.
wait_for_frames() {
  rm -f scrnshot.bmp
  xdotool keydown F8
  e2e_wait_file scrnshot.bmp
  local found=$?
  xdotool keyup F8
  sleep 0.06
  return $found
}

# --- A Generals Ship placed in mode 1, selected and turned for half a second.
e2e_key a
e2e_click 3 500 380 # world (1800, 1400) -> slot 6
e2e_click 1 500 380
e2e_hold_key r 0.5

e2e_key F2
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
e2e_hold_key Delete 0.15
e2e_key F3
e2e_key Return
wait_for_frames || e2e_fail "the editor did not come back from loading turned.lev"
e2e_key F2
e2e_type again
e2e_key Return
e2e_wait_file again.lev || e2e_fail "F2 wrote no again.lev"
cmp -s again.lev turned.lev || e2e_fail "turned.lev loaded and saved again differs: $(diff <(tr -d '\r' <turned.lev) <(tr -d '\r' <again.lev))"

wait_for_frames || e2e_fail "the editor did not come back from saving again.lev"
e2e_key Escape
e2e_key y
e2e_wait 10 sh -c "! kill -0 $E2E_EDITOR_PID" || e2e_fail "the editor did not stop after Y"
E2E_EDITOR_PID=""
echo "decimal comma locale: all checks passed"
