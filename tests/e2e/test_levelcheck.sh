#!/usr/bin/env bash
# The level check in the real editor under a virtual display: a unit is
# deleted while trigger 0 names it and trigger 1 names a unit after it. The
# save writes trigger 1 with its unit's new number and trigger 0 as it was,
# says which trigger names an empty slot, and leaves the line "castle.lev:
# 2 warnings (L lists them)" on the map; L lists the two findings, Enter
# goes back to the map. Usage: test_levelcheck.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_levelcheck.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"

e2e_setup "$BIN"
cd "$E2E_DIR"


# Text of N characters at (X, Y), and nothing right of it up to x = 632.
text_of_length() {
  local x=$1 y=$2 n=$3
  e2e_lit "$x" "$y" $((8 * n)) 8 && e2e_lit $((x + 8 * (n - 1))) "$y" 8 8 &&
    ! e2e_lit $((x + 8 * n)) "$y" $((632 - x - 8 * n)) 8
}
# The line after the save: 37 characters at the bottom left of the map.
check_line_shown() { e2e_shot && e2e_on_map && text_of_length 10 468 37; }

e2e_start_editor
sleep 1.2 # the frame counter publishes once a second

# --- Slot 3, the Constructor at world (1000, 1000), selected and deleted.
e2e_select 420 340 25
e2e_hold_key Delete 0.15
e2e_move 320 60 # the pointer away from where the unit stood
e2e_wait_shot 10 eval 'e2e_shot && e2e_on_map && ! e2e_lit 417 337 6 6' || e2e_fail "Delete left the Constructor"

# --- Trigger 0: activated, "If unit # 3 dies"; trigger 1: "If unit # 5 dies".
e2e_repeat 2 e2e_key a
e2e_key_for_screen e
e2e_key Down
e2e_key Right # activated
e2e_key Down
e2e_repeat 3 e2e_key s
e2e_repeat 2 e2e_key Up
e2e_key Right # trigger 1
e2e_repeat 2 e2e_key Down
e2e_repeat 5 e2e_key s
e2e_repeat 3 e2e_key Up # to "Return"
e2e_key_for_map Return

# --- Saved as castle: the trigger of the deleted unit is named under
# "Saving...", and the map then shows the check's line.
e2e_key_for_text F2 200 100 224 "the save prompt"
e2e_type castle 200 120
e2e_key Return
e2e_wait_shot 30 eval 'e2e_shot && ! e2e_on_map && text_of_length 16 212 28' ||
  e2e_fail "no 'Trigger 0 names empty slots.' under 'Saving...'"
e2e_wait_shot 30 check_line_shown || e2e_fail "no 'castle.lev: 2 warnings (L lists them)' after the save"
e2e_wait_file castle.lev || e2e_fail "F2 wrote no castle.lev"
e2e_expect_line castle.lev 1 5
# Trigger 0's cause names unit 3, as it did; trigger 1's the Asteroid of
# slot 5, which is number 4 in the file.
e2e_expect_line castle.lev 131 "1,0,0,3,0,0,0,0,None,0,0,0,0"
e2e_expect_line castle.lev 142 "0,0,0,4,0,0,0,0,None,0,0,0,0"
e2e_expect_line castle.lev 14 "Asteroid"
# The line goes after four seconds.
e2e_wait_shot 30 eval 'e2e_shot && e2e_on_map && ! e2e_lit 10 468 300 8' || e2e_fail "the check's line stays"

# --- L: the two findings, the first highlighted and whole below the list:
# "trigger 0 (activated), cause: unit # 3 is held by no object (slot 3 is
# empty)" (77 characters) and "trigger 0 is activated but has no effect" (40).
e2e_key_for_text l 200 100 96 "the level check"
text_of_length 16 150 77 || e2e_fail "the first finding is not 77 characters long"
text_of_length 16 162 40 || e2e_fail "the second finding is not 40 characters long"
e2e_lit 16 174 616 12 && e2e_fail "more than two findings listed"
e2e_lit 16 408 560 8 || e2e_fail "the highlighted finding is not shown whole below the list"
# Enter on a trigger's finding goes back to the map; the level is unchanged.
e2e_key_for_map Return
cp castle.lev castle.bak
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_lit 150 212 232 8 && e2e_fail "the level counts as changed after looking at the list"
e2e_quit_y "quit with Y"
cmp -s castle.lev castle.bak || e2e_fail "castle.lev changed"
echo "PASS: unit numbers through a save, the check's line and list in the real editor on $DISPLAY"
