#!/usr/bin/env bash
# Ending the real editor from outside, under a virtual display: SIGTERM,
# SIGINT and SIGHUP end it within a bounded time with status 128 + the signal
# and nothing from Allegro's own signal handling ("Shutting down Allegro",
# "Aborted"), from the map, from a text prompt, and during start-up; the
# window's close button asks the quit question as Esc does.
# Usage: test_ending.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_ending.sh BIN_DIR}" && pwd)

. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"
[ -x "$BIN/closewindow" ] || e2e_fail "no closewindow in $BIN"
e2e_setup "$BIN"
cd "$E2E_DIR"

# expect_end SIGNAL WHEN: the editor ends within 30 s with status 128 + the
# signal number and no line of Allegro's signal handling.
expect_end() {
  local sig=$1 when=$2
  e2e_expect_end $((128 + $(kill -l "$sig"))) "SIG$sig $when"
  if grep -E 'Shutting down Allegro|Aborted|Segmentation' editor.log; then
    e2e_fail "SIG$sig $when: $(cat editor.log)"
  fi
}

for sig in TERM INT HUP; do
  e2e_start_editor
  kill -s "$sig" "$E2E_EDITOR_PID"
  expect_end "$sig" "on the map"
done

# Inside a text prompt: the editor ends and writes nothing.
e2e_start_editor
e2e_key_for_text F2 200 100 224 "the save prompt"
e2e_type ha 200 120
kill -s TERM "$E2E_EDITOR_PID"
expect_end TERM "in the save prompt"
ls ./*.lev .lev 2>/dev/null && e2e_fail "a level file was written: $(ls)"

# During start-up, at several moments: before the editor's own handlers are in
# place the signal is held back, never handled by Allegro's. The pause is
# the moment tested, not a wait for something to happen.
for delay in 0.05 0.2 0.5; do
  (exec $E2E_NICE "$E2E_BIN/leveleditor" >editor.log 2>&1) &
  E2E_EDITOR_PID=$!
  sleep "$delay"
  kill -s TERM "$E2E_EDITOR_PID"
  expect_end TERM "$delay s after start"
done

# The close button: the quit question, N goes on editing, Y ends with status 0.
e2e_start_editor
"$E2E_BIN/closewindow" leveleditor >/dev/null || e2e_fail "no window named leveleditor takes WM_DELETE_WINDOW"
e2e_wait_text 150 200 288 "the close button"
e2e_key_for_map n
e2e_editor_running || e2e_fail "the editor stopped after N"
"$E2E_BIN/closewindow" leveleditor >/dev/null || e2e_fail "the window is gone"
e2e_wait_text 150 200 288 "the close button"
e2e_quit_y "the close button and Y"
echo "PASS: signals and the close button end the editor cleanly on $DISPLAY"
