#!/usr/bin/env bash
# Starts the real editor under a virtual display in a temporary folder that
# holds pictures.dat, checks that it opens its window and draws its frame,
# and stops it. Also checks that without pictures.dat it stops with a
# one-line message naming the file. Usage: test_window.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_window.sh BIN_DIR}" && pwd)

. "$(dirname "$0")/e2elib.sh"
fail() { e2e_fail "$@"; }
wait_for() { e2e_wait "$@"; }
for tool in xwininfo import convert; do
  command -v $tool >/dev/null || fail "$tool is not installed"
done
[ -x "$BIN/leveleditor" ] || fail "no leveleditor in $BIN"
e2e_setup "$BIN"
WORK=$E2E_DIR
EDITOR_PID=""
stop_editor() { [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null; e2e_cleanup; }
trap stop_editor EXIT

# Without the archive: a message naming the file, a non-zero exit, no hang.
mkdir "$WORK/empty"
(cd "$WORK/empty" && exec "$BIN/leveleditor" >"$WORK/empty.out" 2>"$WORK/empty.err") &
EDITOR_PID=$!
wait_for 15 sh -c "! kill -0 $EDITOR_PID" || fail "the editor without pictures.dat did not stop"
wait "$EDITOR_PID"
status=$?
EDITOR_PID=""
[ "$status" -ne 0 ] || fail "the editor without pictures.dat exited with status 0"
grep -v '^ALSA' "$WORK/empty.err" | grep -q 'pictures.dat' || fail "no message naming pictures.dat: $(cat "$WORK/empty.err")"
[ "$(grep -vc '^ALSA' "$WORK/empty.err")" -eq 1 ] || fail "the message is not one line: $(cat "$WORK/empty.err")"

# With the archive: a window, and the frame drawn into it.
mkdir "$WORK/run"
cp "$BIN/pictures.dat" "$WORK/run/"
(cd "$WORK/run" && exec "$BIN/leveleditor" >"$WORK/editor.log" 2>&1) &
EDITOR_PID=$!
has_window() { xwininfo -root -children | grep -q '"leveleditor"'; }
wait_for 15 has_window || fail "the editor opened no window"

pixel() { convert "$WORK/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
# Fraction of non-black pixels in a W x H area at (X, Y).
lit() { convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -threshold 0 -format "%[fx:mean]" info:; }
drawn() {
  import -window root "$WORK/shot.png" 2>/dev/null || return 1
  local marker
  marker=$(pixel 565 425)
  # The minimap frame in the marker colour, with black on either side of its edge.
  [ "$marker" != "srgb(0,0,0)" ] && [ "$(pixel 625 455)" = "$marker" ] &&
    [ "$(pixel 564 425)" = "srgb(0,0,0)" ] && [ "$(pixel 566 425)" = "srgb(0,0,0)" ] || return 1
  # The title at (490, 10) and the unit of slot 1 around (420, 240).
  awk "BEGIN { exit !($(lit 490 10 96 8) > 0.1 && $(lit 390 210 60 60) > 0.05) }"
}
wait_for 15 drawn || fail "the editor's frame was not drawn (see $WORK/shot.png)"
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor stopped by itself: $(cat "$WORK/editor.log")"

# Esc and Y end it the way a user does; if that does not, it is stopped by its id.
if command -v xdotool >/dev/null; then
  for k in Escape y; do
    xdotool keydown $k
    sleep 0.1
    xdotool keyup $k
    sleep 0.1
  done
fi
if ! wait_for 5 sh -c "! kill -0 $EDITOR_PID"; then
  echo "note: the quit prompt did not end the editor; stopping it by its id" >&2
  kill "$EDITOR_PID"
  wait_for 10 sh -c "! kill -0 $EDITOR_PID" || fail "the editor did not stop"
fi
wait "$EDITOR_PID" 2>/dev/null
EDITOR_PID=""
echo "PASS: window opened and drawn on $DISPLAY"
