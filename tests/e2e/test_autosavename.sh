#!/usr/bin/env bash
# A level the user saves as autosave.lev, across three runs of the real
# editor under a virtual display: saved and kept by the run that saved it;
# untouched by the next run's autosave when SIGTERM ends that run; loaded with
# F3 and left by a quit with Y in the third. It stays byte for byte as saved;
# the editor's own work goes to editor-autosave.lev.
# Usage: test_autosavename.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_autosavename.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"

e2e_setup "$BIN"
cd "$E2E_DIR"

same_as_saved() { cmp -s autosave.lev saved.bak || e2e_fail "$1 changed the user's autosave.lev"; }

# --- Run 1: a unit placed, saved as "autosave", quit with Y.
e2e_start_editor
e2e_key a
e2e_place 40 440
e2e_save_as autosave
e2e_wait_file autosave.lev || e2e_fail "F2 wrote no autosave.lev"
e2e_wait_map "saving"
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "quit with Y after saving"
cp autosave.lev saved.bak
[ "$(e2e_line autosave.lev 1)" = 7 ] || e2e_fail "autosave.lev holds $(e2e_line autosave.lev 1) objects, not 7"
[ -e editor-autosave.lev ] && e2e_fail "run 1 left editor-autosave.lev"

# --- Run 2: no notice for the user's level; a change, then SIGTERM.
e2e_start_editor
e2e_notice_at_start && e2e_fail "the user's autosave.lev announced as unsaved work"
e2e_key a
e2e_place 500 380
kill -s TERM "$E2E_EDITOR_PID"
e2e_expect_end 143 "SIGTERM"
same_as_saved "SIGTERM"
[ "$(e2e_line editor-autosave.lev 1)" = 7 ] || e2e_fail "SIGTERM wrote no editor-autosave.lev of 7 objects: $(ls -a)"

# --- Run 3: the notice is the editor's own file's; autosave.lev loaded with
# F3 is an ordinary level, saved as it stands; a quit with Y keeps both files.
e2e_start_editor
e2e_notice_at_start || e2e_fail "no notice of editor-autosave.lev"
e2e_load autosave.lev
e2e_wait_until "the level of autosave.lev is not shown" $(e2e_spot 40 440)
e2e_wait_until "autosave.lev loaded as unsaved work" $E2E_TITLE_PLAIN
cp editor-autosave.lev terminated.bak
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_shot && e2e_lit 150 212 232 8 && e2e_fail "'Unsaved changes will be lost.' after loading the user's level"
e2e_quit_y "quit with Y after loading autosave.lev"
same_as_saved "loading it and quitting with Y"
cmp -s editor-autosave.lev terminated.bak || e2e_fail "the earlier run's editor-autosave.lev changed"
echo "PASS: a level saved as autosave.lev is the user's in every run, on $DISPLAY"
