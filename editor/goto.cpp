#include "editor/goto.h"

#include <allegro.h>

#include <cstdio>

#include "editor/messages.h"

namespace {

void go_by(editorstate& st, int dir) {
  // Before the first G the search starts beside the ends, so that G finds the
  // lowest slot and Shift+G the highest.
  int from = st.view.gone_to >= 0 ? st.view.gone_to : dir > 0 ? -1 : MAX_OBJECTS;
  int found = -1;
  for (int i = 1; i <= MAX_OBJECTS && found < 0; i++) {
    int slot = ((from + dir * i) % MAX_OBJECTS + MAX_OBJECTS) % MAX_OBJECTS;
    if (st.edited.lv.theobjects[slot].pic >= 0) found = slot;
  }
  char text[sizeof st.messages.text];
  if (found < 0) {
    show_message(st, "Nothing to go to");
    return;
  }
  const objectz& o = st.edited.lv.theobjects[found];
  st.view.gone_to = found;
  st.view.pos = o.pos;
  if (o.name[0])
    std::snprintf(text, sizeof text, "Go to: # %d %.31s, team %d", found, o.name, o.team);
  else
    std::snprintf(text, sizeof text, "Go to: # %d, team %d", found, o.team);
  show_message(st, text);
}

}  // namespace

void goto_next(editorstate& st) { go_by(st, 1); }
void goto_previous(editorstate& st) { go_by(st, -1); }
