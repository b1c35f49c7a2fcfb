/*
 * Ctrl+click toggles the object under the point; when toggle_selected reports the selection full,
 * a message shows.
 */
#include "editor/ctrlselect.h"

#include "editor/messages.h"
#include "input/selection.h"

void ctrl_click(editorstate& st, vector p) {
  int hit = object_at(st.edited.lv.theobjects, p);
  if (hit >= 0 && toggle_selected(st.selection.slots, hit) == TOGGLE_FULL)
    show_message(st, "Selection full: 12 units", SELECTION_FULL_SECONDS);
}
