#!/usr/bin/env bash
# Tab's overview in the real editor under a virtual display, on a level of
# two groups 400 km apart: Tab and Tab, and Tab and Esc, go back to the map
# as it was; the mouse over the far group names a unit on the bottom line;
# a click there centres the map on it, and a unit placed at the view's
# centre then stands where the click was (checked in the saved file).
# Usage: test_overview.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_overview.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"

e2e_setup "$BIN"
e2e_start_editor
cd "$E2E_DIR"

# The overview's top line, some 600 pixels of text at (8, 4), and no map:
# as driver conditions.
OVERVIEW="nomap lit 8 4 560 8"
# The map with the near group's unit of slot 0 at the screen centre: the
# view as it was.
AS_IT_WAS="map lit 317 237 6 6"

# --- The level: team 0 at (0, 0), (1000, 0), (0, 1000); team 5 at
# (400000, 0), (401000, 0), (400000, 1000). The rest as the editor saves it.
e2e_save_as base
e2e_wait_file base.lev || e2e_fail "F2 wrote no base.lev"
e2e_wait_map "saving base.lev"
{
  printf '6\r\n'
  e2e_liberator 0 0 0
  e2e_liberator 0 1000 0
  e2e_liberator 0 0 1000
  e2e_liberator 5 400000 0
  e2e_liberator 5 401000 0
  e2e_liberator 5 400000 1000
  tail -n +20 base.lev
} >far.lev
e2e_load far.lev
e2e_move 320 60
e2e_wait_until "far.lev shows no unit at the screen centre" $AS_IT_WAS

# --- Tab, then Tab: back to the map as it was; the same with Esc, which
# asks nothing (the next Tab would open no overview over the question).
# Tab and Esc there go back once they are let go.
e2e_key_until Tab $OVERVIEW
e2e_tap Tab $AS_IT_WAS
e2e_key_until Tab $OVERVIEW
e2e_tap Escape $AS_IT_WAS

# --- The overview again: 401250 m across 576 pixels (the units' 250 m
# counted), centred on (200500, 500) at (320, 240); the far group lies at x
# 606 to 608. Over it
# the bottom line names a unit; over nothing it is blank.
e2e_key_until Tab $OVERVIEW
e2e_drive move 100 400 limit 30 wait dark 8 468 600 8 || e2e_fail "the bottom line is not blank over nothing"
# The three marks hold (607, 240): the highest slot, "# 5 Liberator, team 5,
# (400000, 1000)", 37 characters.
e2e_drive move 607 240 limit 30 wait lit 8 468 288 8 lit 296 468 8 8 dark 304 468 300 8 ||
  e2e_fail "the bottom line does not name slot 5 of the far group"
# A click: back to the map, centred on the point under the mouse, once the
# button is let go.
e2e_drive tap button1 limit 30 wait map || e2e_fail "the click in the overview brought no map back"

# --- Mode 1, a Generals Ship at the screen centre, saved.
e2e_key a
e2e_place 320 240
e2e_save_as there
e2e_wait_file there.lev || e2e_fail "F2 wrote no there.lev"
e2e_wait_map "saving there.lev"
e2e_expect_line there.lev 1 7
got=$(e2e_line there.lev 21 | cut -d, -f17,18)
want=$(awk 'BEGIN { s = 401250 / 576; printf "%d,%d", int(200500 + 287 * s + 0.5), 500 }')
[ "$got" = "$want" ] || e2e_fail "the unit placed at the view's centre stands at ($got), not ($want)"
e2e_expect_line there.lev 20 "Generals Ship"

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "PASS: Tab's overview, its bottom line and a click to the far group in the real editor on $DISPLAY"
