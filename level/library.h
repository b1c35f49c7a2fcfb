#pragma once
// The level library's one header: what a program needs to read, check,
// compare and write levels with no window (levtool, and a binding for
// another language). It links as the `level` library, which brings `core`
// and `triggers`; nothing of it draws or starts Allegro. Undo history and
// the editor's session are not part of it; JSON is levtool's.
//
//   level           the value: 500 world slots, unit types, teams, the
//                   single values and 25 triggers; start_level (level.h)
//   level_text      the bytes of its level file; read_level_text and
//                   load_level_text read them back (levelfile.h)
//   load_level      a level file by name; replace_file writes bytes safely
//                   (levelfile.h, savefile.h)
//   lint_level      the check's rules and findings, given the fields read
//                   (check.h, rawfields.h)
//   same_object ... equality of records (records.h)
//   cause_line ...  the triggers' wordings (triggers/triggers.h)
#include "level/check.h"
#include "level/level.h"
#include "level/levelfile.h"
#include "level/rawfields.h"
#include "level/records.h"
#include "level/savefile.h"
#include "triggers/triggers.h"
