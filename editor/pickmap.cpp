#include "editor/pickmap.h"

#include <allegro.h>

#include <cstdio>

#include "editor/frameloop.h"
#include "editor/goto.h"
#include "editor/scroll.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "input/selection.h"
#include "render/screen.h"
#include "render/text.h"
#include "render/view.h"

namespace {

const int FOOT_REACH = 6;  // pixels around a marker's foot that take it

// What the picking changes of the map's own state and gives back, whole:
// the view (its mode, what G last went to), the selection and the message
// line (G's lines).
struct kept_map {
  map_view view;
  selected_objects selection;
  message_lines messages;
};

kept_map keep(const editorstate& st) { return {st.view, st.selection, st.messages}; }

void give_back(editorstate& st, const kept_map& k) {
  st.view = k.view;
  st.selection = k.selection;
  st.messages = k.messages;
}

// The picking's passes: the map drawn with the panel's lines replaced, then
// its keys. click(st) is asked at each new press of the left button and
// says whether it picked; the picking then ends once the button is let go,
// so the press reaches nothing else. True when something was picked.
template <class Click>
bool run_pick(editorstate& st, const pick_panel& panel, Click click) {
  int screen_text_mode = current_text_mode();
  text_mode(-1);  // the map's text is drawn as in the frame loop
  bool was_down = mouse_b & 1, picked = false;
  for (;;) {
    compose_frame(st, &panel);
    show_frame(st);
    if (!next_pass({}, &st.loop.frametime)) break;
    bool down = mouse_b & 1;
    if (picked) {
      if (!down) break;
      continue;
    }
    if (key[KEY_ESC]) {
      // Waited out, or leaving the trigger editor would ask to quit.
      wait_released(KEY_ESC);
      break;
    }
    if (key[KEY_UP]) scroll_up(st);
    if (key[KEY_DOWN]) scroll_down(st);
    if (key[KEY_LEFT]) scroll_left(st);
    if (key[KEY_RIGHT]) scroll_right(st);
    if (vkey(KEY_G)) shift_held() ? goto_previous(st) : goto_next(st);
    if (down && !was_down) picked = click(st);
    was_down = down;
    scroll_at_edges(st);
  }
  text_mode(screen_text_mode);
  return picked;
}

// Pixel (mx, my) lies within reach of the foot of a marker at (x, y), or on
// its pennant, the triangle (x, y - 40), (x + 30, y - 30), (x, y - 20); a
// pixel of its drawn edges counts.
bool on_marker(int mx, int my, int x, int y) {
  int dx = mx - x, dy = my - y;
  if (dx * dx + dy * dy <= FOOT_REACH * FOOT_REACH) return true;
  return dx >= 0 && dx <= 30 && 3 * (dy + 40) >= dx - 2 && 3 * (-20 - dy) >= dx - 2;
}

// The event location whose marker is under the mouse (the one drawn on top:
// the highest number), -1 for none.
int marker_under_mouse(const editorstate& st) {
  for (int i = NUM_EVENTLOCS - 1; i >= 0; i--) {
    if (st.edited.eventloc[i].x > EVENTLOC_FREE_ABOVE) continue;
    vector s = world_to_screen(st.view.pos, st.edited.eventloc[i]);
    if (!(s.x > -100 && s.x < SCREEN_WIDTH + 100 && s.y > -100 && s.y < SCREEN_HEIGHT + 100)) continue;
    if (on_marker(mouse_x, mouse_y, (int)s.x, (int)s.y)) return i;
  }
  return -1;
}

}  // namespace

bool pick_unit(editorstate& st, const char* row, int now, int* slot) {
  kept_map kept = keep(st);
  for (int& s : st.selection.slots) s = -1;
  if (in_table(now, MAX_OBJECTS) && st.edited.lv.theobjects[now].pic >= 0) {
    st.selection.slots[0] = now;
    st.view.pos = st.edited.lv.theobjects[now].pos;
  }
  char what[64];
  std::snprintf(what, sizeof what, "Pick unit for %s", row);
  pick_panel panel = {what, "Click a unit, Esc: back"};
  bool picked = run_pick(st, panel, [slot](editorstate& s) {
    int hit = object_at(s.edited.lv.theobjects, get_map_pos(s.view.pos, mouse_x, mouse_y));
    if (hit < 0) return false;
    *slot = hit;
    return true;
  });
  give_back(st, kept);
  return picked;
}

bool pick_location(editorstate& st, const char* row, vector now, vector* picked) {
  kept_map kept = keep(st);
  for (int& s : st.selection.slots) s = -1;
  if (now.x <= EVENTLOC_FREE_ABOVE) st.view.pos = now;
  char what[64];
  std::snprintf(what, sizeof what, "Pick location for %s", row);
  pick_panel panel = {what, "Click a place or marker, Esc: back"};
  bool done = run_pick(st, panel, [picked](editorstate& s) {
    int marker = marker_under_mouse(s);
    if (marker >= 0) {
      *picked = s.edited.eventloc[marker];
      return true;
    }
    *picked = get_map_pos(s.view.pos, mouse_x, mouse_y);
    // Placed as F places one, so that it shows and other triggers can take it.
    for (vector& e : s.edited.eventloc)
      if (e.x > EVENTLOC_FREE_ABOVE) {
        e = *picked;
        break;
      }
    return true;
  });
  give_back(st, kept);
  return done;
}
