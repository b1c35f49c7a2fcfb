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
check_line_shown() { e2e_on_map && text_of_length 10 468 37; }

e2e_start_editor

# --- Slot 3, the Constructor at world (1000, 1000), selected and deleted.
e2e_select 420 340 25
e2e_key Delete
e2e_move 320 60 # the pointer away from where the unit stood
e2e_wait_until "Delete left the Constructor" $(e2e_no_spot 420 340)

# --- Trigger 0: activated, "If unit # 3 dies"; trigger 1: "If unit # 5 dies".
e2e_repeat 2 e2e_key a
e2e_key_for_screen e
e2e_key Down
e2e_key Right # activated
e2e_key Down
e2e_repeat 3 e2e_key s
e2e_repeat 2 e2e_key Up
e2e_key Right # trigger 1
# Activated for a moment, so that its cause shows each step; then not again.
e2e_key Down
e2e_key Right
e2e_key Down
e2e_repeat 5 e2e_key s
e2e_key Up
e2e_key Right
e2e_repeat 2 e2e_key Up # to "Return"
e2e_key_for_map Return

# --- Saved as castle: the trigger of the emptied slot is named under
# "Saving..." for a second and a half, and the map then shows the check's
# line for a few seconds. Both are looked for from the moment Enter is
# pressed, and read in pictures taken as soon as they show.
e2e_key_for_text F2 200 100 224 "the save prompt"
e2e_type castle 200 120
e2e_drive limit 30 hold Return nomap lit 16 212 224 8 shot saving.rgb wait map shot line.rgb ||
  e2e_fail "Enter at the save prompt: no line under 'Saving...', or no map after it"
cp saving.rgb "$E2E_DIR/shot.rgb"
text_of_length 16 212 28 || e2e_fail "no 'Trigger 0 names empty slots.' under 'Saving...'"
cp line.rgb "$E2E_DIR/shot.rgb"
check_line_shown || e2e_fail "no 'castle.lev: 2 warnings (L lists them)' after the save"
e2e_wait_file castle.lev || e2e_fail "F2 wrote no castle.lev"
e2e_expect_line castle.lev 1 5
# Trigger 0's cause names unit 3, as it did; trigger 1's the Asteroid of
# slot 5, which is number 4 in the file.
e2e_expect_line castle.lev 131 "1,0,0,3,0,0,0,0,None,0,0,0,0"
e2e_expect_line castle.lev 142 "0,0,0,4,0,0,0,0,None,0,0,0,0"
e2e_expect_line castle.lev 14 "Asteroid"
# The line goes after four seconds.
e2e_wait_until "the check's line stays" map dark 10 468 300 8

# --- L: the two findings, the first highlighted and whole below the list:
# "trigger 0 (activated), cause: unit # 3 is held by no object (slot 3 is
# empty)" (77 characters) and "trigger 0 is activated but has no effect" (40).
# Held until the highlighted finding is shown whole, the last thing drawn.
e2e_key_until l nomap lit 16 408 560 8
e2e_shot
text_of_length 16 150 77 || e2e_fail "the first finding is not 77 characters long"
text_of_length 16 162 40 || e2e_fail "the second finding is not 40 characters long"
e2e_lit 16 174 616 12 && e2e_fail "more than two findings listed"
# Enter on a trigger's finding goes back to the map; the level is unchanged.
e2e_key_for_map Return
cp castle.lev castle.bak
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_shot && e2e_lit 150 212 232 8 && e2e_fail "the level counts as changed after looking at the list"
e2e_quit_y "quit with Y"
cmp -s castle.lev castle.bak || e2e_fail "castle.lev changed"
echo "PASS: unit numbers through a save, the check's line and list in the real editor on $DISPLAY"
