/*
 * Moves the view by scroll_speed times the last frame's time, so the distance covered each second
 * is the same at any frame rate.
 */
#include "editor/scroll.h"

#include <allegro.h>

#include "render/screen.h"

namespace {
double step(const editorstate& st) { return scroll_speed * st.loop.frametime; }
}  // namespace

void scroll_up(editorstate& st) { st.view.pos.y -= step(st); }
void scroll_down(editorstate& st) { st.view.pos.y += step(st); }
void scroll_left(editorstate& st) { st.view.pos.x -= step(st); }
void scroll_right(editorstate& st) { st.view.pos.x += step(st); }

// Each axis is tested on its own, so a mouse in a corner scrolls diagonally.
void scroll_at_edges(editorstate& st) {
  if (mouse_x <= EDGE_NEAR) scroll_left(st);
  if (mouse_x > EDGE_RIGHT) scroll_right(st);
  if (mouse_y <= EDGE_NEAR) scroll_up(st);
  if (mouse_y > EDGE_BOTTOM) scroll_down(st);
}
