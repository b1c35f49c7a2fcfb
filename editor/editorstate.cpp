#include "editor/editorstate.h"

void init_editorstate(editorstate& st) {
  start_level(st.lv);
  st.viewpos = vector(0, 0);
  for (int& s : st.selection) s = -1;
  for (vector& e : st.eventloc) e = vector(FREE_EVENTLOC_X, 0);
  st.editmode = MODE_NOTHING;
  st.seltype = st.selteam = 0;
  st.frametime = 1.0 / 30;
  st.lefthold = st.righthold = 0;
  st.boxstart_x = st.boxstart_y = 0;
  st.quit = false;
  st.pass_over = false;
  st.history = nullptr;
  st.saved_state = st.autosaved_state = NO_STATE;
  st.turning = false;
  st.message[0] = 0;
  st.message_until = 0;
  st.notice_until = 0;
  st.autosaving = false;
  st.autosave_at = 0;
  st.autosave_file = AUTOSAVE_NOT_OURS;
  st.move = held_move();
  st.copy.count = 0;
  st.gone_to = -1;
  st.trigger_copied = false;
}

void place_default_scene(editorstate& st) {
  struct start {
    int type, team;
    double x, y;
  };
  static const start scene[6] = {{0, 0, 0, 0},       {1, 3, 1000, 0}, {2, 0, -1000, 1000},
                                 {3, 0, 1000, 1000}, {7, 3, 3000, 0}, {11, 0, -5000, 0}};
  for (int i = 0; i < 6; i++)
    st.lv.theobjects[i].makeme2(st.lv.unitdefs[scene[i].type], scene[i].team, vector(scene[i].x, scene[i].y));
}
