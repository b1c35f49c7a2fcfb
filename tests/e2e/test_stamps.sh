#!/usr/bin/env bash
# The scatter brush and stamps in the real editor under a virtual display.
# Mode 1, Liberators of team 2: B held shows the brush, ] makes its count 13,
# a right click with B held scatters them; the saved level holds 13 more
# Liberators of team 2 inside the circle, every pair at least 250 m apart;
# Ctrl+Z takes them all away. Then three objects of teams 0 and 3 are saved
# as the stamp "station" with Ctrl+Shift+C, another level is loaded with F3,
# and the stamp is pasted there with Ctrl+Shift+V; the stamp and the saved
# level are checked line by line.
# Usage: test_stamps.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_stamps.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"

e2e_setup "$BIN"
e2e_start_editor
cd "$E2E_DIR"

# The objects of a level file from record FIRST (0-based) on, one line each:
# name|team|type picture|x|y.
objects_from() {
  tr -d '\r' <"$1" | awk -v first="$2" -F, '
    NR == 1 { n = $1; next }
    (NR - 2) % 3 == 0 { name = $0; next }
    (NR - 2) % 3 == 1 { k = (NR - 2 - 1) / 3; if (k >= first && k < n) print name "|" $1 "|" $5 "|" $17 "|" $18 }'
}

# --- Mode 1, unit type 2 (Liberator, 250 m), team 2; the pointer at (320,
# 400), the world point (0, 1600), where the ghost shows each change.
e2e_move 320 400
e2e_key a period period s s

# --- B held: the brush's line on the panel and its circle of 2000 m, 200
# pixels, round the pointer; ] makes the count 13; a right click scatters.
e2e_map_second
e2e_drive down b limit 10 wait lit 10 70 480 8 lit 517 397 6 6 shot "$E2E_DIR/shot.rgb" \
  hold bracketright area 82 70 16 8 \
  hold button3 \
  up b wait dark 10 70 480 8 shot "$E2E_DIR/shot.rgb" || e2e_fail "the brush did not show or scatter"

e2e_save_as scattered
e2e_wait_file scattered.lev || e2e_fail "F2 wrote no scattered.lev"
e2e_wait_map "saving"
e2e_expect_line scattered.lev 1 19
objects_from scattered.lev 0 >all.txt
awk -F'|' '
  { x[NR] = $4; y[NR] = $5; name[NR] = $1; team[NR] = $2; pic[NR] = $3 }
  END {
    bad = 0
    for (i = 7; i <= NR; i++) {
      if (name[i] != "Liberator" || team[i] != 2 || pic[i] != 2) { print "object " i ": " name[i] ", team " team[i]; bad = 1 }
      if (sqrt(x[i] ^ 2 + (y[i] - 1600) ^ 2) > 2000.2) { print "object " i " outside the circle"; bad = 1 }
      # Positions are written with six digits: a margin for their rounding.
      for (j = 1; j < i; j++)
        if (sqrt((x[i] - x[j]) ^ 2 + (y[i] - y[j]) ^ 2) < 249.8) { print "objects " j " and " i " closer than 250 m"; bad = 1 }
    }
    exit bad
  }' all.txt >spacing.txt || e2e_fail "the scatter: $(cat spacing.txt)"

# --- Ctrl+Z: the scatter is one step; the level is as it began.
e2e_ctrl_key z
e2e_save_as undone
e2e_wait_file undone.lev || e2e_fail "F2 wrote no undone.lev"
e2e_wait_map "saving"
e2e_expect_line undone.lev 1 6

# Another level to paste into: this one with its first object renamed.
sed '2s/Generals Ship/Flagship/' undone.lev >other.lev

# --- The stamp: the Generals Ship at (320, 240), team 0, then with Ctrl the
# Slave Ship (420, 240) and the Living Station (620, 240), team 3: their
# centre is the world point (1500, 0). Each selection circle (a twentieth of
# the unit's size) is looked for where no other unit's picture covers it.
e2e_key z # mode 0: no ghost under the pointer
e2e_map_second
e2e_drive move 320 240 limit 5 hold button1 map match 320 190 565 425 frames 2 ||
  e2e_fail "the Generals Ship was not selected"
e2e_map_second
e2e_drive move 420 240 limit 5 hold ctrl+button1 map match 470 240 565 425 frames 2 ||
  e2e_fail "the Slave Ship was not added to the selection"
e2e_map_second
e2e_drive move 620 240 limit 5 hold ctrl+button1 map match 620 315 565 425 frames 2 ||
  e2e_fail "the Living Station was not added to the selection"
e2e_key_for_text ctrl+shift+c 200 100 224 "the stamp's name prompt"
e2e_type station 200 120
e2e_key Return
e2e_wait_file stamps/station.lev || e2e_fail "Ctrl+Shift+C wrote no stamps/station.lev"
e2e_wait_map "saving the stamp"
e2e_expect_line stamps/station.lev 1 3
objects_from stamps/station.lev 0 >stamp.txt
printf '%s\n' "Generals Ship|0|0|-1500|0" "Slave Ship|3|1|-500|0" "Living Station|3|7|1500|0" >expected.txt
diff expected.txt stamp.txt >stamp.diff || e2e_fail "the stamp's objects: $(cat stamp.diff)"
# Beside its objects a stamp holds a new level's, as a level saved at once would.
[ "$(wc -l <stamps/station.lev)" -eq $((392 + 3 * 3)) ] ||
  e2e_fail "stamps/station.lev has $(wc -l <stamps/station.lev) lines"

# --- F3: other.lev; Ctrl+Shift+V at (320, 400), the world point (0, 1600).
e2e_load other.lev
e2e_move 320 400
e2e_key_for_text ctrl+shift+v 200 100 96 "the stamp list"
e2e_key Return
e2e_wait_map "pasting the stamp"
e2e_save_as pasted
e2e_wait_file pasted.lev || e2e_fail "F2 wrote no pasted.lev"
e2e_wait_map "saving"
e2e_expect_line pasted.lev 1 9
e2e_expect_line pasted.lev 2 Flagship
objects_from pasted.lev 6 >pasted.txt
printf '%s\n' "Generals Ship|0|0|-1500|1600" "Slave Ship|3|1|-500|1600" "Living Station|3|7|1500|1600" >expected.txt
diff expected.txt pasted.txt >pasted.diff || e2e_fail "the pasted stamp: $(cat pasted.diff)"
# Their values and waypoints: the original records, moved by (-1500, 1600).
for k in 0 1 4; do
  tr -d '\r' <undone.lev | sed -n "$((3 + 3 * k)),$((4 + 3 * k))p"
done | awk -F, -v OFS=, 'NR % 2 == 1 { $17 += -1500; $18 += 1600 } NR % 2 == 0 { for (i = 11; i <= 20; i += 2) { $i += -1500; $(i + 1) += 1600 } } 1' >expected.txt
for k in 6 7 8; do
  tr -d '\r' <pasted.lev | sed -n "$((3 + 3 * k)),$((4 + 3 * k))p"
done >got.txt
diff expected.txt got.txt >values.diff || e2e_fail "the pasted values: $(cat values.diff)"

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "scatter and stamps: all checks passed"
