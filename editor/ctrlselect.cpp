#include "editor/ctrlselect.h"

#include "editor/undo.h"
#include "input/selection.h"

void ctrl_click(editorstate& st, vector p) {
  int hit = -1;
  for (int slot = MAX_OBJECTS - 1; slot >= 0 && hit < 0; slot--)
    if (st.lv.theobjects[slot].pic >= 0 && hits(st.lv.theobjects[slot], p)) hit = slot;
  if (hit >= 0 && toggle_selected(st.selection, hit) == TOGGLE_FULL)
    show_message(st, "Selection full: 12 units", SELECTION_FULL_SECONDS);
}
