#!/usr/bin/env bash
# Starts the real editor under a virtual display: without pictures.dat, or
# with one cut short, it stops with a one-line message naming the file; with a
# damaged sounds.dat it says so in one line and starts; without one it writes
# nothing at all, on this machine without a sound card too; with the archive
# it draws its frame, turns and scrolls by the same frame time, and quits on
# Esc and Y. Usage: test_window.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_window.sh BIN_DIR}" && pwd)

. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"
e2e_setup "$BIN"
WORK=$E2E_DIR

# Runs the editor in folder $1 (which must stop by itself) and checks it
# stopped with status 1 and one line naming pictures.dat.
expect_refused() {
  local dir=$1 what=$2 pid status
  (cd "$dir" && exec "$BIN/leveleditor" >"$dir/out" 2>"$dir/err") &
  pid=$!
  e2e_wait 60 sh -c "! kill -0 $pid" || e2e_fail "the editor with $what did not stop"
  wait "$pid"
  status=$?
  [ "$status" -eq 1 ] || e2e_fail "the editor with $what exited with status $status: $(cat "$dir/err")"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || e2e_fail "with $what the message is not one line: $(cat "$dir/err")"
  grep -q '^leveleditor: pictures.dat: ' "$dir/err" || e2e_fail "with $what no message naming pictures.dat: $(cat "$dir/err")"
}

mkdir "$WORK/empty"
expect_refused "$WORK/empty" "no pictures.dat"
# Cut short, the archive used to crash Allegro's loader (status 139).
for bytes in 50000 300000; do
  mkdir "$WORK/cut$bytes"
  head -c $bytes "$BIN/pictures.dat" >"$WORK/cut$bytes/pictures.dat"
  expect_refused "$WORK/cut$bytes" "pictures.dat cut at $bytes bytes"
  grep -q 'cut short' "$WORK/cut$bytes/err" || e2e_fail "cut at $bytes: $(cat "$WORK/cut$bytes/err")"
done

# A damaged sounds.dat, which the editor never plays: one line, and it starts.
head -c 300000 "$BIN/pictures.dat" >"$WORK/sounds.dat"
e2e_start_editor
[ "$(wc -l <"$WORK/editor.log")" -eq 1 ] || e2e_fail "damaged sounds.dat: $(cat "$WORK/editor.log")"
grep -q '^leveleditor: sounds.dat: damaged' "$WORK/editor.log" || e2e_fail "no line naming sounds.dat: $(cat "$WORK/editor.log")"
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y with a damaged sounds.dat"

# Without sounds.dat the editor says nothing, from start to end: not even
# the sound library's lines on a machine without a sound card.
rm "$WORK/sounds.dat"
e2e_start_editor
[ -s "$WORK/editor.log" ] && e2e_fail "the editor wrote at start-up: $(cat "$WORK/editor.log")"

# The frame: the minimap frame (checked by e2e_start_editor), the title at
# (490, 10) and the unit of slot 1 around (420, 240).
e2e_lit 490 10 96 8 || e2e_fail "no title"
e2e_lit 400 230 40 20 || e2e_fail "no unit of slot 1"

# Turning and scrolling both follow the frame time the editor measured, pass
# by pass: holding R inside a hold of the Right arrow turns a unit by at most
# 3 radians for every 5000 metres scrolled, whatever that frame time was.
# Slot 3, a constructor of 500 m, is the one turned. Right is held until the
# map has scrolled, R inside it for 0.3 s and two frames at least.
# Placing a unit at the screen centre afterwards shows how far the view went.
e2e_select 420 340 25
e2e_drive down Right down r after 300 up r up Right || e2e_fail "the map did not scroll with Right held"
e2e_key a
e2e_place 320 240
e2e_save_as turn
e2e_wait_file "$WORK/turn.lev" || e2e_fail "F2 wrote no turn.lev"
e2e_wait_map "saving"
[ "$(e2e_line "$WORK/turn.lev" 1)" = 7 ] || e2e_fail "turn.lev holds $(e2e_line "$WORK/turn.lev" 1) objects, not 7"
angle=$(e2e_line "$WORK/turn.lev" 12 | cut -d, -f10)
scrolled=$(e2e_line "$WORK/turn.lev" 21 | cut -d, -f17)
awk -v a="$angle" -v x="$scrolled" 'BEGIN {
  if (x <= 0) exit 1
  bound = 3 * (x + 1) / 5000
  if (bound >= 6.283185317958) { print "note: the turn went past a full circle; only its range is checked" > "/dev/stderr"; exit !(a >= 0 && a <= 6.283185317958) }
  exit !(a > 0 && a <= bound + 1e-5)
}' || e2e_fail "scrolled $scrolled m while turning $angle rad: the turn should be more than 0 and at most 3/5000 of it"

# Esc and Y end it the way a user does, and nothing was written on the way.
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "Esc and Y"
[ -s "$WORK/editor.log" ] && e2e_fail "the editor wrote: $(cat "$WORK/editor.log")"
echo "PASS: refused damaged archives, started quietly, drew the frame, turned with the scroll, quit on $DISPLAY"
