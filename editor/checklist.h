#pragma once
// The level check in the editor: the findings of the level as a save writes
// it, the line a save with findings leaves at the bottom left, and the list
// that L opens. Objects are named by their world slots, as the map labels
// them, and so are the unit numbers of triggers. Nothing here runs per frame.
#include <string>
#include <vector>

#include "editor/editorstate.h"
#include "level/check.h"

const double CHECK_MESSAGE_SECONDS = 4;  // by editor_clock (editor/clock.h)

// The findings of every rule for the level st holds, whose file is bytes
// (level_text of that level), kept in st's check cache. Valid until the
// next check of st.
const std::vector<finding>& check_level(editorstate& st, const std::string& bytes);

// After bytes were saved as name: when the check finds anything, the line
// "castle.lev: 2 warnings (L lists them)" at the bottom left.
void check_after_save(editorstate& st, const char* name, const std::string& bytes);

// L on the map: the findings of the level as it is now, one a line; Up and
// Down pick one, Esc goes back. Enter on a finding that concerns an object or
// a location centres the view on it and goes back (selecting the object).
// With no findings the list says "No warnings" until Esc or Enter.
void check_list_command(editorstate& st);
