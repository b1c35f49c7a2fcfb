#!/usr/bin/env bash
# The map's object commands in the real editor under a virtual display: a
# unit moved with M held, copied with Ctrl+C and pasted twice with Ctrl+V,
# one copy's own values set on the object screen (O), Shift+G to that copy
# and a paste at the screen centre, the key list (F1) left with Esc; then
# the level is saved and its objects checked line by line.
# Usage: test_objectcommands.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_objectcommands.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"

e2e_setup "$BIN"
e2e_start_editor
cd "$E2E_DIR"

# Waits until the selection circle of a 250 m unit centred at (x, y) shows.
circle_at() {
  e2e_wait_until "no selection circle around ($1, $2)${3:+ after $3}" match $(($1 + 12)) "$2" 565 425
}
# The three lines of a Liberator (type 2) at (x, y): name, values, and the
# buildable types, five waypoints at its place and weapons.
liberator() {
  local name=$1 team=$2 angle=$3 hp=$4 x=$5 y=$6
  echo "$name"
  echo "$team,250,1000,2000,2,0,0,25,50,$angle,$hp,25,0,0,-1,0,$x,$y,0,0"
  echo "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,$x,$y,$x,$y,$x,$y,$x,$y,$x,$y,3,-1,-1"
}

# --- M held: the Liberator of slot 2, at (220, 340), follows the mouse 50 px
# right and 40 px up: world (-1000, 1000) -> (-500, 600). M itself shows
# nothing: the pointer is first moved one pixel, and the top of the unit's
# circle (above the pointer) moving with it shows that M was seen. Should
# it not, M is let go where the pointer is, which moves nothing, and the
# move begins again.
e2e_select 220 340 12
moved=""
for try in 1 2 3; do
  e2e_move 220 340
  if e2e_drive down m after 300 limit 5 move 221 340 area 205 326 32 5 move 245 320 move 270 300 \
    limit 30 wait match 282 300 565 425 up m; then
    moved=yes
    break
  fi
done
[ -n "$moved" ] || e2e_fail "the unit did not follow the pointer with M held"

# --- Ctrl+C (its message at the bottom left shows it was seen), then Ctrl+V
# at (100, 100) -> slot 6 at (-2200, -1400) and at (150, 100) -> slot 7 at
# (-1700, -1400), each selected as it is pasted.
e2e_key_until ctrl+c area 10 456 300 20
e2e_move 100 100
e2e_ctrl_key v
circle_at 100 100 "the first paste"
e2e_move 150 100
e2e_ctrl_key v
circle_at 150 100 "the second paste"

# --- O on slot 7: name "Wing Two", team 2, hit points - 5, heading + 45
# degrees, x + 1000 m, y + 10 m.
e2e_key_for_screen o
e2e_key Right
e2e_type "Wing Two" 250 50
e2e_key Return
e2e_key Down
e2e_key Right Right Down Left Down Down Down
e2e_shift_key Right
e2e_key Down
e2e_shift_key Right
e2e_key Down Right Down # from the last value line to "Return"
e2e_key_for_map Return

# --- Shift+G: the view goes to the highest slot in use, 7, now at
# (-700, -1390), which then stands at the screen centre; a paste there.
e2e_move 320 240
e2e_shift_key g
circle_at 320 240 "Shift+G"
e2e_ctrl_key v

# --- F1 shows the keys; Esc goes back to the map, not to the quit question.
# The list waits until Esc is let go: the map shows only then.
e2e_key_for_text F1 16 16 200 "the key list"
e2e_tap Escape map

# --- Saving, and the objects in the file.
e2e_save_as hands
e2e_wait_file hands.lev || e2e_fail "F2 wrote no hands.lev"
e2e_wait_map "saving"
[ "$(wc -l <hands.lev)" -eq $((392 + 3 * 9)) ] || e2e_fail "hands.lev has $(wc -l <hands.lev) lines"
e2e_expect_line hands.lev 1 9
{
  liberator Liberator 0 0 50 -500 600
} >expected.txt
sed -n 8,10p hands.lev | tr -d '\r' | diff expected.txt - >slot2.diff || e2e_fail "slot 2 moved wrongly: $(cat slot2.diff)"
{
  liberator Liberator 0 0 50 -2200 -1400
  liberator "Wing Two" 2 0.785398 45 -700 -1390
  liberator Liberator 0 0 50 -700 -1390
} >expected.txt
sed -n 20,28p hands.lev | tr -d '\r' | diff expected.txt - >pasted.diff || e2e_fail "the pasted objects differ: $(cat pasted.diff)"
e2e_expect_line hands.lev 2 "Generals Ship"
e2e_expect_line hands.lev 5 "Slave Ship"

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "object commands: all checks passed"
