#pragma once
// The full-screen editor of the 25 triggers, drawn on `screen`.
#include "core/vector.h"
#include "level/level.h"

// Edits lv's triggers; eventloc: the first of the editor's 25 event locations.
void edit_trigger(level& lv, vector* eventloc);
