#!/usr/bin/env bash
# No work lost, with the real editor under a virtual display: units placed,
# undone and redone with Ctrl+Z and Ctrl+Y; the title's "*" and the quit
# question's warning; SIGTERM writes editor-autosave.lev, the next start says
# so and loads it with F3, a clean quit removes it; killed with SIGKILL after
# an autosave minute, the level placed is in editor-autosave.lev for the next
# start.
# Usage: test_recovery.sh BIN_DIR
set -uo pipefail
BIN=$(cd "${1:?usage: test_recovery.sh BIN_DIR}" && pwd)
. "$(dirname "$0")/e2elib.sh"
[ -x "$BIN/leveleditor" ] || e2e_fail "no leveleditor in $BIN"

e2e_setup "$BIN"
cd "$E2E_DIR"

# A line at the bottom left above the notice's place, or on it.
message_shown() { e2e_lit 10 456 200 20; }

generals="0,1000,50000,1500,0,0,0,2000,200,0,200,2000,0,0,-1,0,-2800,2000,0,0"
liberator="0,250,1000,2000,2,0,0,25,50,0,50,25,0,0,-1,0,1800,1400,0,0"

# --- Placing, undoing and redoing; the changed marker and the warning.
e2e_start_editor
e2e_lit 490 10 96 8 && ! e2e_lit 594 10 8 8 || e2e_fail "the title is marked before any change"
e2e_key a
e2e_place 40 440 # Generals Ship, world (-2800, 2000), slot 6
e2e_wait_until "no '*' in the title after a placement" $E2E_TITLE_MARKED
e2e_key period period
e2e_place 500 380 # Liberator, world (1800, 1400), slot 7
# Held until the Liberator is gone; the message shows in that very picture.
e2e_key_until ctrl+z dark 497 377 6 6
message_shown || e2e_fail "no message after Ctrl+Z"
e2e_drive wait $(e2e_spot 40 440) || e2e_fail "Ctrl+Z took more than the last placement"
e2e_key_until ctrl+y lit 497 377 6 6

e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_wait_text 150 212 232 "'Unsaved changes will be lost.' under the quit question"
e2e_key_for_map n

# --- SIGTERM writes the changed level before the editor ends.
kill -s TERM "$E2E_EDITOR_PID"
e2e_expect_end 143 "SIGTERM"
[ -f editor-autosave.lev ] || e2e_fail "SIGTERM left no editor-autosave.lev: $(ls -a)"
e2e_expect_line editor-autosave.lev 1 8
e2e_expect_line editor-autosave.lev 20 "Generals Ship"
e2e_expect_line editor-autosave.lev 21 "$generals"
e2e_expect_line editor-autosave.lev 23 "Liberator"
e2e_expect_line editor-autosave.lev 24 "$liberator"
cp editor-autosave.lev terminated.bak

# --- The next start says so; F3 loads it; saved, it is the same level.
e2e_start_editor
e2e_notice_at_start || e2e_fail "no notice of editor-autosave.lev at start-up"
e2e_load editor-autosave.lev
e2e_wait_until "recovered work is not marked as unsaved" $E2E_TITLE_MARKED
e2e_wait_until "the recovered Liberator is not shown" $(e2e_spot 500 380)
e2e_save_as recovered
e2e_wait_file recovered.lev || e2e_fail "F2 wrote no recovered.lev"
e2e_wait_map "saving"
cmp -s recovered.lev terminated.bak || e2e_fail "the level loaded from editor-autosave.lev differs from it"
e2e_wait_until "the title is marked after saving" $E2E_TITLE_PLAIN

# A clean quit removes the autosave this run loaded; the level is saved, so no warning.
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_shot && e2e_lit 150 212 232 8 && e2e_fail "a warning under the quit question of a saved level"
e2e_quit_y "quit with Y"
[ -e editor-autosave.lev ] && e2e_fail "a clean quit left editor-autosave.lev"

# --- Killed outright: what the last autosave minute wrote is there.
e2e_start_editor
e2e_notice_at_start && e2e_fail "a notice without editor-autosave.lev"
e2e_key a
e2e_place 40 440
e2e_wait_file editor-autosave.lev 90 || e2e_fail "no editor-autosave.lev within 90 s of a change"
kill -s KILL "$E2E_EDITOR_PID"
wait "$E2E_EDITOR_PID" 2>/dev/null
E2E_EDITOR_PID=""
e2e_expect_line editor-autosave.lev 1 7
e2e_expect_line editor-autosave.lev 21 "$generals"
ls -a | grep -q '^\.sv' && e2e_fail "a temporary of the autosave is left: $(ls -a)"

# The next start shows the notice; a quit without loading it keeps it.
e2e_start_editor
e2e_notice_at_start || e2e_fail "no notice after SIGKILL"
cp editor-autosave.lev killed.bak
e2e_key_for_text Escape 150 200 288 "the quit prompt"
e2e_quit_y "quit with Y"
cmp -s editor-autosave.lev killed.bak || e2e_fail "a quit without loading it changed an earlier run's editor-autosave.lev"
echo "PASS: undo, redo, autosave and recovery in the real editor on $DISPLAY"
