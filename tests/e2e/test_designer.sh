#!/usr/bin/env bash
# A level designer's session with the real editor under a virtual display:
# place, select, delete and turn units; edit a unit type, a team and the date;
# place event locations and build a trigger; save, decline and accept an
# overwrite, take a screenshot, load a level back, and quit. Every file the
# editor writes is checked line by line. Usage: test_designer.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_designer.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"

e2e_setup "$BIN"
e2e_start_editor
cd "$E2E_DIR"

# A property screen or the trigger editor: E, and wait until it shows.
open_screen() { e2e_key_for_screen e; }
# Enter on "Return", and wait for the map.
leave_screen() { e2e_key_for_map Return; }


# Every line of a level file ends in CR LF.
expect_crlf() {
  local lines crlf
  lines=$(wc -l <"$1")
  crlf=$(grep -c $'\r$' "$1")
  [ "$lines" -eq "$crlf" ] || e2e_fail "$1: $crlf of $lines lines end in CR LF"
}


neg10="-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"
unset_effect="-1,0,0,0,0,0,None,0,0,0,0"

# --- A level as the editor starts: the reference for what no action changes.
e2e_save_as fresh
e2e_wait_file fresh.lev || e2e_fail "F2 wrote no fresh.lev"
e2e_wait_map "saving"
expect_crlf fresh.lev
[ "$(wc -l <fresh.lev)" -eq $((392 + 3 * 6)) ] || e2e_fail "fresh.lev has $(wc -l <fresh.lev) lines"
e2e_expect_line fresh.lev 1 6
e2e_expect_line fresh.lev 2 "Generals Ship"
e2e_expect_line fresh.lev 3 "0,1000,50000,1500,0,0,0,2000,200,0,200,2000,0,0,-1,0,0,0,0,0"

# --- Placing: mode 1, Liberator (type 2) for team 3, then Defender (type 5) for team 0.
e2e_key a
e2e_repeat 2 e2e_key period
e2e_repeat 3 e2e_key s
e2e_place 40 440 # world (-2800, 2000) -> slot 6
e2e_repeat 3 e2e_key period
e2e_repeat 3 e2e_key x
e2e_place 500 380 # world (1800, 1400) -> slot 7

# --- Selecting with a box (team 0 only: the Liberator of slot 2), deleting it.
e2e_box 190 310 250 370
e2e_key_until Delete $(e2e_no_spot 220 340)

# --- Selecting the Defender with a click and turning it: R is held until
# the Defender shows a new heading.
e2e_select 500 380 12
e2e_key_until r area 480 360 40 40

# --- The unit-type screen for type 5: new name, mass + 100, speed - 100.
open_screen
e2e_key Right
e2e_type Scout 250 50
e2e_key Return
e2e_repeat 2 e2e_key Down
e2e_key Right
e2e_key Down
e2e_key Left
e2e_repeat 14 e2e_key Down
leave_screen

# --- The teams screen for team 2: name, credits + 1000, AI Easy, side 2.
e2e_repeat 2 e2e_key a
e2e_repeat 2 e2e_key s
open_screen
e2e_key Right
e2e_type "Ceres Guard" 250 50
e2e_key Return
e2e_key Down
e2e_key Right
e2e_key Down
e2e_repeat 2 e2e_key Right
e2e_key Down
e2e_key Right
e2e_key Down # skips to Return
leave_screen

# --- The map-properties screen: place, distance, year, day, hour, second.
e2e_key a
open_screen
e2e_key Right
e2e_type Ceres 250 50
e2e_key Return
e2e_key Down
e2e_repeat 2 e2e_key Right
e2e_key Down
e2e_key Right
e2e_key Down
e2e_key Left
e2e_key Down
e2e_key Right
e2e_key Down
e2e_key Right
e2e_key Down # skips to Return
leave_screen

# --- Event locations 0 and 1 in mode 2, then trigger 0 in the trigger editor.
e2e_repeat 2 e2e_key z
e2e_move 400 200 # world (800, -400)
e2e_key f
e2e_move 150 420 # world (-1700, 1800)
e2e_key f
e2e_move 320 300
open_screen
e2e_key Down
e2e_key Right # activated
e2e_key Down
e2e_repeat 5 e2e_key Right # cause 5: team reaches point
e2e_repeat 3 e2e_key s     # team 3
e2e_key 0              # loc1 = event location 0
e2e_shift_key 1        # loc2 = event location 1
e2e_key Down
e2e_repeat 9 e2e_key Right # effect 0: display message
e2e_key y
e2e_type "Hold the line" 50 110
e2e_key Return
e2e_key Down
e2e_repeat 4 e2e_key Right # effect 1: create unit
e2e_key s              # team 1
e2e_repeat 2 e2e_key d     # type 2
e2e_key 1              # at event location 1
e2e_repeat 9 e2e_key Down
e2e_key Right # single use
e2e_key Down
leave_screen

# --- Saving the whole level.
e2e_save_as mission
e2e_wait_file mission.lev || e2e_fail "F2 wrote no mission.lev"
e2e_wait_map "saving"
expect_crlf mission.lev
# What mission.lev must hold: fresh.lev with the session's changes.
mapfile -t F < <(tr -d '\r' <fresh.lev)
[ "$(e2e_line mission.lev 1)" = 7 ] || e2e_fail "mission.lev holds $(e2e_line mission.lev 1) objects, not 7"
defender=$(e2e_line mission.lev 21)
angle=$(echo "$defender" | cut -d, -f10)
# How far depends on the frame time the editor measured; turned it must be,
# and within the one turn the heading keeps to.
awk -v a="$angle" 'BEGIN { exit !(a > 0 && a <= 6.283185317958) }' || e2e_fail "R held, the heading is $angle"
E=(7)
for k in 0 1 3 4 5; do E+=("${F[@]:$((1 + 3 * k)):3}"); done # slot 2 deleted
E+=("Liberator" "3,250,1000,2000,2,0,0,25,50,0,50,25,0,0,-1,0,-2800,2000,0,0"
  "$neg10,-2800,2000,-2800,2000,-2800,2000,-2800,2000,-2800,2000,3,-1,-1")
E+=("Defender" "0,250,1000,4000,5,0,0,25,50,$angle,50,25,0,0,-1,0,1800,1400,0,0"
  "$neg10,1800,1400,1800,1400,1800,1400,1800,1400,1800,1400,0,-1,-1")
rest=("${F[@]:19}") # catalogue, teams, date, place, triggers, last lines
rest[5]="Scout,5,250,1100,3900,0,0,50,25,0,-1,-1,$neg10,50"
rest[102]="Ceres Guard,951000,2,2"
[ "${rest[112]}" = "0,14,64,2318" ] || e2e_fail "fresh date line: ${rest[112]}"
rest[112]="1,15,63,2319"
[ "${rest[113]}" = ",1000," ] || e2e_fail "fresh location line: ${rest[113]}"
rest[113]="Ceres,1002,"
rest[114]="1,1,5,3,0,0,0,0,None,800,-400,-1700,1800"
rest[115]="8,0,0,0,0,0,Hold the line,0,0,0,0"
rest[116]="3,1,2,0,0,0,None,-1700,1800,0,0"
E+=("${rest[@]}")
printf '%s\n' "${E[@]}" >expected.txt
tr -d '\r' <mission.lev | diff expected.txt - >mission.diff || e2e_fail "mission.lev differs: $(cat mission.diff)"

# --- Saving under the same name again, declining the overwrite.
cp mission.lev first.bak
e2e_save_as mission
e2e_wait_text 100 150 96 "the overwrite question"
e2e_key_for_map n
cmp -s mission.lev first.bak || e2e_fail "N to the overwrite question changed mission.lev"
e2e_editor_running || e2e_fail "the editor stopped after N"

# --- One more unit, in the slot freed by the delete: the edited type 5 for team 2.
e2e_key z # mode 1
e2e_place 560 150 # world (2400, -900) -> slot 2

# --- A screenshot of this frame: F8 held until the file is there.
e2e_move 300 420
e2e_key_until F8 file scrnshot.bmp
e2e_wait_file scrnshot.bmp || e2e_fail "F8 wrote no scrnshot.bmp"
[ "$(od -An -td4 -j18 -N4 scrnshot.bmp | tr -d ' ')" -eq 640 ] || e2e_fail "screenshot is not 640 wide"
[ "$(od -An -td2 -j28 -N2 scrnshot.bmp | tr -d ' ')" -eq 8 ] || e2e_fail "screenshot is not 8-bit"
title=$(e2e_bmp_indices scrnshot.bmp 490 10 585 17 | tr '\n' ' ')
[ "$title" = "0 28 " ] || e2e_fail "title pixels: $title"
[ "$(e2e_bmp_indices scrnshot.bmp 10 30 153 37 | tr '\n' ' ')" = "0 28 " ] || e2e_fail "mode line is not in colour 28"
[ "$(e2e_bmp_indices scrnshot.bmp 10 60 137 67 | tr '\n' ' ')" = "0 252 " ] || e2e_fail "key hint is not in colour 252"
label=$(e2e_bmp_indices scrnshot.bmp 10 40 161 47 | grep -vx 0)
[ "$(echo "$label" | wc -l)" -eq 1 ] || e2e_fail "the team label has several colours: $label"
for edge in "565 395 625 395" "565 455 625 455" "565 395 565 455" "625 395 625 455"; do
  [ "$(e2e_bmp_indices scrnshot.bmp $edge)" = 28 ] || e2e_fail "minimap frame edge $edge is not all colour 28"
done
e2e_bmp_indices scrnshot.bmp 566 396 624 454 | grep -qx "$label" || e2e_fail "no team 2 dot in the minimap"
e2e_bmp_indices scrnshot.bmp 548 138 572 162 | grep -qx "$label" || e2e_fail "the team 2 unit shows no team 2 colour"
e2e_bmp_indices scrnshot.bmp 488 368 512 392 | grep -qx "$label" && e2e_fail "the team 0 unit shows team 2's colour"

# --- Saving again, accepting the overwrite.
e2e_save_as mission
e2e_wait_text 100 150 96 "the overwrite question"
e2e_key y
e2e_wait 30 sh -c "! cmp -s mission.lev first.bak" || e2e_fail "Y to the overwrite question did not rewrite mission.lev"
e2e_wait_file mission.lev
e2e_wait_map "saving"
E[0]=8
E=("${E[@]:0:7}" "Scout" "2,250,1100,3900,5,0,0,25,50,0,50,25,0,0,-1,0,2400,-900,0,0"
  "$neg10,2400,-900,2400,-900,2400,-900,2400,-900,2400,-900,0,-1,-1" "${E[@]:7}")
printf '%s\n' "${E[@]}" >expected.txt
tr -d '\r' <mission.lev | diff expected.txt - >mission.diff || e2e_fail "mission.lev differs: $(cat mission.diff)"

# --- Loading fresh.lev from the list (in directory order) and saving it again unchanged.
e2e_load fresh.lev
e2e_save_as reload
e2e_wait_file reload.lev || e2e_fail "F2 wrote no reload.lev"
e2e_wait_map "saving"
cmp -s reload.lev fresh.lev || e2e_fail "a level loaded and saved again differs from the file loaded"

# --- Esc: N keeps editing, Y ends the program.
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_key_for_map n
e2e_editor_running || e2e_fail "the editor stopped after N to the quit prompt"
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
echo "designer session: all checks passed"
