#!/usr/bin/env bash
# Ctrl with the left button in the real editor under a virtual display: a
# fleet of 15 team 5 units is boxed with Ctrl held (the first twelve by slot
# are selected, no team 0 unit outside the box), a Ctrl+click on a thirteenth
# says the selection is full, M moves the twelve; a Ctrl+click takes one out
# and another puts one in, and M moves that selection. The level saved then
# holds every unit where the moves put it. Usage: test_anyteam.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_anyteam.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"

e2e_setup "$BIN"
e2e_start_editor
cd "$E2E_DIR"

# Position "x,y" of object k in a level file.
position() { e2e_line "$1" $((3 * $2 + 3)) | cut -d, -f17,18; }
# The selection circle of the Liberator at screen (x, y), its rightmost
# pixel in the marker colour, shown on the map or (with "no") not: as
# driver conditions.
circle_cond() {
  if [ "$3" = no ]; then
    echo "map differ $(($1 + 12)) $2 565 425"
  else
    echo "map match $(($1 + 12)) $2 565 425"
  fi
}
# Checks the last picture: the circle at (x, y) shown or (with "no") not.
circle() {
  local shown=0 want=1
  [ "$3" = no ] && want=0
  [ "$(e2e_pixel $(($1 + 12)) "$2")" = "$(e2e_pixel 565 425)" ] && shown=1
  [ $shown = $want ] || e2e_fail "the unit at ($1, $2) is ${3/yes/not} selected${4:+ after $4}"
}
# Ctrl+click at (x, y), held until the circle there is shown or not; after
# the release (a press held over 0.3 s of the editor's frame time would be a
# box, which selects anew) the circle is looked at again. A Ctrl+click
# changes the selection once per press, so it is never made twice.
ctrl_click_until() {
  e2e_map_second
  e2e_drive move "$1" "$2" limit 5 hold ctrl+button1 $(circle_cond "$1" "$2" "$3") frames 2 \
    shot "$E2E_DIR/shot.rgb" || e2e_fail "a Ctrl+click at ($1, $2) left the unit there ${3/yes/not} selected"
  circle "$1" "$2" "$3" "a Ctrl+click at ($1, $2)"
}
# M held while the mouse goes from (x1, y1) to (x2, y2); done once the unit
# that ends at (ux, uy) shows its circle there. M itself shows nothing: the
# pointer is first moved one pixel down, and the top of that unit's circle
# moving with it shows that M was seen. Should it not, M is let go where the
# pointer is, which moves nothing, and the move begins again.
move_with_m() {
  local x1=$1 y1=$2 x2=$3 y2=$4 ux=$5 uy=$6 try
  local oy=$((uy - y2 + y1))
  for try in 1 2 3; do
    e2e_move "$x1" "$y1"
    if e2e_drive down m after 300 limit 5 move "$x1" $((y1 + 1)) area $((ux - 16)) $((oy - 14)) 32 5 \
      move "$x2" $(((y1 + y2) / 2)) move "$x2" "$y2" \
      limit 30 wait $(circle_cond "$ux" "$uy" yes) up m shot "$E2E_DIR/shot.rgb"; then
      return 0
    fi
  done
  e2e_fail "the unit ending at ($ux, $uy) did not follow the pointer with M held"
}

# --- The fleet: slots 0 to 14, team 5, in a row at screen y 140 from x 40 to
# 600 (world y -1000); slot 15, team 0, below at (320, 390). The level's
# other parts are those the editor saves.
e2e_save_as base
e2e_wait_file base.lev || e2e_fail "F2 wrote no base.lev"
e2e_wait_map "saving base.lev"
{
  printf '16\r\n'
  for k in $(seq 0 14); do e2e_liberator 5 $((-2800 + 400 * k)) -1000; done
  e2e_liberator 0 0 1500
  tail -n +20 base.lev
} >fleet.lev
e2e_load fleet.lev
e2e_move 320 60
e2e_wait_until "fleet.lev shows no unit at (600, 140)" $(e2e_spot 600 140)

# --- A box from (20, 110) to (620, 400), ended with Ctrl held: the twelve
# lowest slots of team 5, not the team 0 unit of slot 15 (also inside).
e2e_box 20 110 620 400 ctrl+button1
e2e_move 320 60
e2e_wait_until "the Ctrl box selected nothing" $(circle_cond 40 140 yes)
for k in $(seq 0 11); do circle $((40 + 40 * k)) 140 yes "the Ctrl box"; done
for k in 12 13 14; do circle $((40 + 40 * k)) 140 no "the Ctrl box"; done
circle 320 390 no "the Ctrl box"

# --- Ctrl+click on slot 13 with twelve selected: "Selection full: 12 units"
# (24 characters) at the bottom left.
e2e_map_second
e2e_drive move 560 140 limit 5 hold ctrl+button1 map lit 10 468 192 8 lit 194 468 8 8 dark 202 468 200 8 \
  shot "$E2E_DIR/shot.rgb" || e2e_fail "no 'Selection full: 12 units' after a Ctrl+click with twelve selected"
circle 560 140 no "a Ctrl+click with twelve selected"
circle 40 140 yes "a Ctrl+click with twelve selected"

# --- M: the twelve go 100 pixels (1000 m) down.
move_with_m 320 250 320 350 40 240

# --- Ctrl+click takes slot 0 out and puts slot 13 in; M moves those
# selected 50 pixels (500 m) up.
ctrl_click_until 40 240 no
circle 80 240 yes "a Ctrl+click on another unit"
ctrl_click_until 560 140 yes
circle 80 240 yes "a Ctrl+click on slot 13"
move_with_m 320 300 320 250 560 90

e2e_save_as moved
e2e_wait_file moved.lev || e2e_fail "F2 wrote no moved.lev"
e2e_wait_map "saving moved.lev"
e2e_expect_line moved.lev 1 16
for k in $(seq 0 15); do
  case $k in
    0) want="-2800,0" ;;
    1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11) want="$((-2800 + 400 * k)),-500" ;;
    13) want="2400,-1500" ;;
    15) want="0,1500" ;;
    *) want="$((-2800 + 400 * k)),-1000" ;;
  esac
  got=$(position moved.lev "$k")
  [ "$got" = "$want" ] || e2e_fail "object $k stands at ($got), not ($want)"
done
e2e_expect_line moved.lev 3 "5,250,1000,2000,2,0,0,25,50,0,50,25,0,0,-1,0,-2800,0,0,0"

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "PASS: Ctrl+box, Ctrl+click and M on a team 5 fleet in the real editor on $DISPLAY"
