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
sleep 1.2 # the frame counter publishes once a second

# The three lines of a Liberator of team at world (x, y).
liberator() {
  printf 'Liberator\r\n%s,250,1000,2000,2,0,0,25,50,0,50,25,0,0,-1,0,%s,%s,0,0\r\n' "$1" "$2" "$3"
  printf -- '-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,3,-1,-1\r\n' "$2" "$3" "$2" "$3" "$2" "$3" "$2" "$3" "$2" "$3"
}
# Position "x,y" of object k in a level file.
position() { e2e_line "$1" $((3 * $2 + 3)) | cut -d, -f17,18; }
# True when the last picture shows the selection circle of the Liberator at
# screen (x, y), or (with "no") shows the map without it.
circle_shown() {
  local want=1 shown=0
  [ "$3" = no ] && want=0
  [ "$(e2e_pixel $(($1 + 12)) "$2")" = "$(e2e_pixel 565 425)" ] && shown=1
  e2e_on_map && [ $shown = $want ]
}
# Waits until circle_shown X Y yes|no holds.
circle() {
  e2e_wait_shot 30 eval "e2e_shot && circle_shown $1 $2 $3" ||
    e2e_fail "the unit at ($1, $2) is ${3/yes/not} selected${4:+ after $4}"
}
# A left click at (x, y) with Ctrl held, in one go: held some 50 ms, so that
# no delay in starting a program between press and release turns it into a
# box (0.3 s held by the editor's frame time).
ctrl_click() {
  xdotool mousemove "$1" "$2" sleep 0.06 keydown Control_L sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 \
    sleep 0.1 keyup Control_L
  sleep 0.1
}
# Ctrl+click at (x, y) until the circle there is shown or not (a press missed
# by the editor is made again; one seen changes the state the check waits for).
ctrl_click_until() {
  e2e_press_until "ctrl_click $1 $2" eval "e2e_shot && circle_shown $1 $2 $3" ||
    e2e_fail "a Ctrl+click at ($1, $2) left the unit there ${3/yes/not} selected"
}
# M held while the mouse goes from (x1, y1) to (x2, y2); done once the unit
# seen at (ux, uy) shows its circle there.
move_with_m() {
  e2e_move "$1" "$2"
  xdotool keydown m
  sleep 0.4
  e2e_move $((($1 + $3) / 2)) $((($2 + $4) / 2))
  e2e_move "$3" "$4"
  circle "$5" "$6" yes "moving with M"
  xdotool keyup m
  sleep 0.3
}

# --- The fleet: slots 0 to 14, team 5, in a row at screen y 140 from x 40 to
# 600 (world y -1000); slot 15, team 0, below at (320, 390). The level's
# other parts are those the editor saves.
e2e_save_as base
e2e_wait_file base.lev || e2e_fail "F2 wrote no base.lev"
e2e_wait_map "saving base.lev"
{
  printf '16\r\n'
  for k in $(seq 0 14); do liberator 5 $((-2800 + 400 * k)) -1000; done
  liberator 0 0 1500
  tail -n +20 base.lev
} >fleet.lev
index=$(ls -f | grep '\.lev$' | grep -v '^\.' | grep -nx fleet.lev | cut -d: -f1)
e2e_key_for_text F3 200 100 40 "the load list"
e2e_repeat $((index - 1)) e2e_key Down
e2e_key Return
e2e_wait_map "loading fleet.lev"
e2e_wait_shot 30 e2e_spot_lit 600 140 || e2e_fail "fleet.lev shows no unit at (600, 140)"

# --- A box from (20, 110) to (620, 400), ended with Ctrl held: the twelve
# lowest slots of team 5, not the team 0 unit of slot 15 (also inside).
xdotool keydown Control_L
sleep 0.1
e2e_box 20 110 620 400
xdotool keyup Control_L
for k in $(seq 0 11); do circle $((40 + 40 * k)) 140 yes "the Ctrl box"; done
for k in 12 13 14; do circle $((40 + 40 * k)) 140 no "the Ctrl box"; done
circle 320 390 no "the Ctrl box"

# --- Ctrl+click on slot 13 with twelve selected: "Selection full: 12 units"
# (24 characters) at the bottom left.
full_shown() { e2e_shot && e2e_on_map && e2e_lit 10 468 192 8 && e2e_lit 194 468 8 8 && ! e2e_lit 202 468 200 8; }
e2e_press_until "ctrl_click 560 140" full_shown ||
  e2e_fail "no 'Selection full: 12 units' after a Ctrl+click with twelve selected"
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
