#!/usr/bin/env bash
# Triggers set by pointing at the map, in the real editor under a virtual
# display. The Liberator of slot 2 is deleted first. In the trigger editor,
# trigger 0 is activated and its cause made "If unit # 3 dies" by P and a
# click on the Constructor of slot 3; its effect 0 becomes "Order unit # 4 to
# move to location" by P and a click on the Living Station of slot 4, and L
# with a click on the empty map, which also places event location 0 there.
# T held on the map shows the cross of that place. The level is saved and
# the trigger's numbers checked in the file: the units have the numbers the
# file gives them after the deletion, 2 and 3. Usage: test_triggerpick.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_triggerpick.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"

e2e_setup "$BIN"
cd "$E2E_DIR"

# Text of N characters at (X, Y), and nothing right of it up to x = 632:
# as driver conditions.
text_of_length() {
  local x=$1 y=$2 n=$3
  echo "lit $x $y $((8 * n)) 8 lit $((x + 8 * (n - 1))) $y 8 8"
  [ $((x + 8 * n)) -ge 632 ] || echo "dark $((x + 8 * n)) $y $((632 - x - 8 * n)) 8"
}
# The trigger editor shows line LINE with N characters.
line_shown() { echo "nomap $(text_of_length 50 $((50 + 20 * $1)) "$2")"; }
# A click on the map of the picking state at (X, Y); the picking ends once
# the button is let go, and the trigger editor is back.
pick_at() {
  e2e_wait_until "no map to pick on${3:+ for $3}" map
  e2e_move "$1" "$2"
  e2e_drive tap button1 limit 30 wait nomap shot "$E2E_DIR/shot.rgb" ||
    e2e_fail "a click at ($1, $2) picked nothing${3:+ for $3}"
}

e2e_start_editor

# --- Slot 2, the Liberator at world (-1000, 1000), selected and deleted.
e2e_select 220 340 12
e2e_move 320 60
e2e_key_until Delete $(e2e_no_spot 220 340)

# --- Trigger 0 activated; P on its cause, "If unit # 0 (W/S) dies".
e2e_repeat 2 e2e_key a
e2e_key_for_screen e
e2e_key Down
e2e_key Right
e2e_key Down
e2e_wait_until "no cause 'If unit # 0 (W/S) dies'" $(line_shown 2 29)
e2e_key p
# The Constructor of slot 3 at (420, 340), 50 pixels wide.
pick_at 420 340 "the cause"
# "Cause: If unit # 3 (W/S) dies", and below "Return" what it names:
# "Unit # 3: Constructor, team 0, at (1000, 1000)".
e2e_wait_until "the cause line is not back" $(line_shown 2 29)
e2e_wait_until "the cause's unit is not named" nomap $(text_of_length 50 370 46)

# --- Effect 0: from None to code 12, "Effect 0: Order unit # 0 (W/S) to
# move to location(0, 0)" (56 characters); code 11's line has 47.
e2e_key Down
e2e_repeat 12 e2e_key Right
e2e_key_until Right $(line_shown 3 56)
e2e_key p
# The Living Station of slot 4 at (620, 240), 150 pixels wide.
pick_at 620 240 "the effect's unit"
e2e_key l
# Empty map at (200, 150): world (-1200, -900).
pick_at 200 150 "the effect's place"
# "Effect 0: Order unit # 4 (W/S) to move to location(-1200, -900)", and
# "Unit # 4: Living Station, team 3, at (3000, 0); Location (-1200, -900):
# event location # 0" on two lines, 73 and 17 characters.
e2e_wait_until "the effect's line is not back" $(line_shown 3 63)
e2e_wait_until "the effect's unit and place are not named" nomap $(text_of_length 50 370 73) $(text_of_length 50 390 17)
e2e_repeat 4 e2e_key Up
e2e_key_for_map Return

# --- T held: a cross at the new event location's foot, (200, 150), in the
# hint colour, beside the marker's pole; let go, the map as before.
e2e_move 320 60
e2e_wait_until "something at (198, 150) before T" map dark 198 150 1 1
e2e_drive limit 30 down t map lit 198 150 1 1 differ 198 150 565 425 match 202 150 198 150 \
  shot "$E2E_DIR/shot.rgb" up t || e2e_fail "T showed no cross at (200, 150)"
e2e_wait_until "the cross stayed after T was let go" map dark 198 150 1 1

# --- Saved: the units by the file's numbers, the place as picked.
e2e_save_as picked
e2e_wait_file picked.lev || e2e_fail "F2 wrote no picked.lev"
e2e_wait_map "saving"
e2e_expect_line picked.lev 1 5
e2e_expect_line picked.lev 131 "1,0,0,2,0,0,0,0,None,0,0,0,0"
e2e_expect_line picked.lev 132 "12,3,0,0,0,0,None,-1200,-900,0,0"
e2e_expect_line picked.lev 8 "Constructor"
e2e_expect_line picked.lev 11 "Living Station"

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "PASS: a trigger's units and place picked on the map in the real editor on $DISPLAY"
