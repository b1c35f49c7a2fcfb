/*
 * init_editorstate resets each part of the state to its defaults, except the back buffer, the
 * check cache and the random sequence; place_default_scene puts six starting objects into slots 0
 * to 5.
 */
#include "editor/editorstate.h"

void init_editorstate(editorstate& st) {
  // Kept across the reset, since a fresh loop_state sets it to nullptr.
  BITMAP* backbuffer = st.loop.backbuffer;
  st.loop = loop_state();
  st.loop.backbuffer = backbuffer;
  start_level(st.edited.lv);
  for (vector& e : st.edited.eventloc) e = vector(FREE_EVENTLOC_X, 0);
  st.view = map_view();
  st.brush = scatter_brush();
  st.selection = selected_objects();
  st.held = held_input();
  st.undo = undo_service();
  st.autosave.on = false;
  st.autosave.last_at = 0;
  st.autosave.written = NO_STATE;
  st.autosave.file = AUTOSAVE_NOT_OURS;
  st.messages = message_lines();
  st.clipboard.count = 0;
  st.clipboard.has_trigger = false;
  st.files.saved[0] = 0;
  st.files.count = 0;
  st.stamps.files.count = 0;
}

void place_default_scene(editorstate& st) {
  struct start {
    int type, team;
    double x, y;
  };
  static const start scene[6] = {{0, 0, 0, 0},       {1, 3, 1000, 0}, {2, 0, -1000, 1000},
                                 {3, 0, 1000, 1000}, {7, 3, 3000, 0}, {11, 0, -5000, 0}};
  // Entry i goes into slot i, overwriting whatever it held; type 11 means unitdefs needs at least
  // twelve rows.
  for (int i = 0; i < 6; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[scene[i].type], scene[i].team,
                                       vector(scene[i].x, scene[i].y));
}
