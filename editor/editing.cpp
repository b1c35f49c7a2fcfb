/*
 * Draws the map's panel, the placement ghost and the event markers, and carries out the map's edit
 * commands. Each command that changes the level first ends any move or turn under way, so those
 * stay steps of their own, then closes one undo step with end_step under a label.
 * mouse_select_and_place keeps its timing across passes in st.held.
 */
#include "editor/editing.h"

#include <allegro.h>

#include <cstdio>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/ctrlselect.h"
#include "editor/properties.h"
#include "editor/scatter.h"
#include "editor/triggerscreen.h"
#include "editor/undo.h"
#include "input/keys.h"
#include "input/selection.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/eventmarker.h"
#include "render/screen.h"
#include "render/text.h"
#include "render/view.h"

namespace {
const double TURN_RATE = 3.0;        // radians per second
// Held between these two times, the box corner follows the mouse; from BOX_AFTER on, the box is
// drawn and a release selects inside it.
const double BOX_ANCHOR_FROM = 0.2;  // seconds the left button is held
const double BOX_AFTER = 0.3;

// Free locations draw no marker, and F fills the lowest of them.
bool eventloc_free(vector v) { return v.x > EVENTLOC_FREE_ABOVE; }
}  // namespace

// Modes past MODE_MAP fall to default and show only the team line, which is drawn last in the
// selected team's colour.
void draw_panel(BITMAP* b, const editorstate& st) {
  switch (st.view.mode) {
    case MODE_NOTHING:
      textout(b, font, "Nothing      (A/Z)", 10, 30, COLOR_MARKER);
      break;
    case MODE_PLACE_UNIT:
      textout(b, font, "Place Unit   (A/Z)", 10, 30, COLOR_MARKER);
      textout(b, font, "Unit type    (,/.)", 10, 50, COLOR_MARKER);
      textout(b, font, "Edit         (E)", 10, 60, COLOR_HINT);
      break;
    case MODE_PLACE_EVENT:
      textout(b, font, "Place Event  (A/Z)", 10, 30, COLOR_MARKER);
      textout(b, font, "Edit Events  (E)", 10, 50, COLOR_HINT);
      break;
    case MODE_TEAMS: {
      const teamdef& t = st.edited.lv.theteams[st.view.team];
      textout(b, font, "Teams        (A/Z)", 10, 30, COLOR_MARKER);
      textout(b, font, t.name, 10, 50, COLOR_TEXT);
      textprintf(b, font, 200, 50, COLOR_TEXT, "- %d", t.credits);
      // A level file may hold any number here; only the six levels have names.
      if (in_table(t.ai, NUM_AI_LEVELS)) textout(b, font, teamainame[t.ai], 300, 50, COLOR_TEXT);
      textout(b, font, "Edit         (E)", 10, 60, COLOR_HINT);
      break;
    }
    case MODE_MAP:
      textout(b, font, "Map Props.   (A/Z)", 10, 30, COLOR_MARKER);
      textout(b, font, st.edited.lv.scalars.locationname, 10, 50, COLOR_TEXT);
      textout(b, font, "Edit         (E)", 10, 60, COLOR_HINT);
      break;
    default:
      break;
  }
  textout(b, font, "Team Selected (S/X)", 10, 40, teamcolors[st.view.team]);
}

void draw_ghost(BITMAP* b, const editorstate& st) {
  if (st.view.mode != MODE_PLACE_UNIT) return;
  const unitdef& u = st.edited.lv.unitdefs[st.view.unit_type];
  if (u.pic < 0 || u.pic >= NUM_UNITPICS) return;
  RLE_SPRITE* s = archive_sprite(unitpics[u.pic].base);
  if (!s) return;
  // Placed by the unit's size, as the map draws it, not by the picture's.
  int h = (int)(u.size / 10 * 0.5);
  // Example: size 400 gives h = 20, so the sprite's top-left corner sits 20 pixels up and left of
  // the pointer.
  draw_lit_rle_sprite(b, s, mouse_x - h, mouse_y - h, st.view.team);
}

void draw_event_markers(BITMAP* b, const editorstate& st) {
  for (int i = 0; i < NUM_EVENTLOCS; i++) {
    if (eventloc_free(st.edited.eventloc[i])) continue;
    vector s = world_to_screen(st.view.pos, st.edited.eventloc[i]);
    draw_event_marker(b, (int)s.x, (int)s.y, i);
  }
}

// Walks the slots upward, keeping those in use that are listed anywhere in the selection, so a
// slot listed twice counts once and the order is by slot: a selection {7, 2} gives {2, 7} and
// returns 2.
int selected_slots(const editorstate& st, int (&slots)[SELECTION_SIZE]) {
  int n = 0;
  for (int slot = 0; slot < MAX_OBJECTS && n < SELECTION_SIZE; slot++) {
    if (st.edited.lv.theobjects[slot].pic < 0) continue;
    for (int s : st.selection.slots)
      if (s == slot) {
        slots[n++] = slot;
        break;
      }
  }
  return n;
}

// Goes through the selection entries in order; only slots still in use are counted, so a duplicate
// entry counts once, and *last stays untouched when nothing is counted.
int delete_selected(editorstate& st, int* last) {
  int deleted = 0;
  for (int& slot : st.selection.slots) {
    if (slot < 0) continue;
    if (st.edited.lv.theobjects[slot].pic >= 0) {
      deleted++;
      *last = slot;
    }
    st.edited.lv.theobjects[slot].pic = -1;
    slot = -1;
  }
  return deleted;
}

void delete_key(editorstate& st) {
  // The turn so far is a step of its own; every selected object goes in one.
  end_move(st);
  end_turn(st);
  int last = -1;
  int deleted = delete_selected(st, &last);
  if (deleted > 0) {
    char label[STEP_LABEL];
    // delete_selected changes only pic, so the last deleted object's other fields are still there
    // for the label.
    units_label(label, "delete", deleted, st.edited.lv.theobjects[last]);
    end_step(st, label);
  }
}

void turn_key(editorstate& st) {
  // A move under way takes R's place. Delete wins, as its row comes first
  // and leaves nothing selected.
  if (st.held.move.on) return;
  for (int slot : st.selection.slots) {
    if (slot < 0) continue;
    objectz& o = st.edited.lv.theobjects[slot];
    // At 30 frames a second, frametime 1/30 turns each object 0.1 radians a pass.
    o.angle += TURN_RATE * st.loop.frametime;
    // The overshoot past FULL_TURN is dropped, not carried into the new heading.
    if (o.angle > FULL_TURN) o.angle = 0;
    st.held.turning = true;
  }
}

void next_mode(editorstate& st) { st.view.mode++; }
void previous_mode(editorstate& st) {
  if (st.view.mode > MODE_NOTHING) st.view.mode--;
}
void next_team(editorstate& st) {
  if (st.view.team <= NUM_TEAMS - 2) st.view.team++;
}
void previous_team(editorstate& st) {
  if (st.view.team > 0) st.view.team--;
}
void previous_type(editorstate& st) {
  if (st.view.unit_type > 0) st.view.unit_type--;
}
// The catalogue ends at its last row: '.' stops there.
void next_type(editorstate& st) {
  if (st.view.unit_type < NUM_UNITDEFS - 1) st.view.unit_type++;
}

void free_event_locations(editorstate& st) {
  end_move(st);
  end_turn(st);
  for (vector& e : st.edited.eventloc) e = vector(FREE_EVENTLOC_X, 0);
  end_step(st, "free all event locations");
}

void place_event_location(editorstate& st) {
  end_move(st);
  end_turn(st);
  // Only the lowest free location moves; with none free, nothing changes and no step is closed.
  for (int i = 0; i < NUM_EVENTLOCS; i++)
    if (eventloc_free(st.edited.eventloc[i])) {
      st.edited.eventloc[i] = get_map_pos(st.view.pos, mouse_x, mouse_y);
      char label[STEP_LABEL];
      std::snprintf(label, sizeof label, "place event location %d", i);
      end_step(st, label);
      return;
    }
}

void edit_properties_command(editorstate& st) {
  char label[STEP_LABEL];
  end_move(st);
  end_turn(st);
  // The label is picked after the screen closes, from the mode, type and team as they then are;
  // %.31s caps a name at 31 characters.
  edit_properties(st);
  // A visit that changed something is one step, named for what it edited.
  if (st.view.mode == MODE_PLACE_UNIT && in_table(st.view.unit_type, NUM_UNITDEFS))
    std::snprintf(label, sizeof label, "edit unit type %.31s", st.edited.lv.unitdefs[st.view.unit_type].name);
  else if (st.view.mode == MODE_TEAMS && in_table(st.view.team, NUM_TEAMS))
    std::snprintf(label, sizeof label, "edit team %.31s", st.edited.lv.theteams[st.view.team].name);
  else
    std::snprintf(label, sizeof label, "edit map properties");
  end_step(st, label);
}

void edit_triggers_command(editorstate& st) {
  end_move(st);
  end_turn(st);
  edit_trigger(st);
  end_step(st, "edit triggers");
}

// Order matters: a box release is checked before left_seconds is reset, and held_before is read
// before the hold grows.
void mouse_select_and_place(editorstate& st) {
  bool left = mouse_b & 1, right = mouse_b & 2;

  // left_seconds still holds the finished hold here, as it is reset only further down; the box
  // replaces the selection rather than adding to it.
  if (!left && st.held.left_seconds >= BOX_AFTER) {
    for (int& s : st.selection.slots) s = -1;
    // The anchor is kept in screen pixels and becomes a world point only at release.
    vector a = get_map_pos(st.view.pos, st.held.box_x, st.held.box_y);
    vector b = get_map_pos(st.view.pos, mouse_x, mouse_y);
    // Ended with Ctrl held, the box takes every team's objects.
    int team = ctrl_held() ? EVERY_TEAM : 0;
    for (int slot = 0; slot < MAX_OBJECTS; slot++)
      if (st.edited.lv.theobjects[slot].pic >= 0)
        boxselectme(st.edited.lv.theobjects[slot], a, b, team, st.selection.slots, slot);
  }

  double held_before = st.held.left_seconds;
  if (left) {
    vector p = get_map_pos(st.view.pos, mouse_x, mouse_y);
    if (ctrl_held()) {
      // Once per press: the first pass of the press only.
      if (held_before == 0) ctrl_click(st, p);
    } else {
      // A plain click offers each in-use object to selectme at team 0, on every pass the button is
      // down.
      for (int slot = 0; slot < MAX_OBJECTS; slot++)
        if (st.edited.lv.theobjects[slot].pic >= 0)
          selectme(st.edited.lv.theobjects[slot], p, 0, st.selection.slots, slot);
    }
    st.held.left_seconds += st.loop.frametime;
  } else {
    st.held.left_seconds = 0;
  }

  // A frame slower than a tenth of a second can jump over the anchor window;
  // the box then starts where the mouse is, not at an old anchor.
  bool jumped = held_before <= BOX_ANCHOR_FROM && st.held.left_seconds >= BOX_AFTER;
  // With 0.07 s frames the hold reads 0.21 and 0.28 inside the window, so the anchor is the mouse
  // at 0.28 s and the box shows from 0.35 s; with held_before 0.15 and a 0.2 s frame the hold
  // jumps to 0.35, and jumped anchors it at the mouse now.
  if ((st.held.left_seconds > BOX_ANCHOR_FROM && st.held.left_seconds < BOX_AFTER) || jumped) {
    st.held.box_x = mouse_x;
    st.held.box_y = mouse_y;
  }
  if (st.held.left_seconds >= BOX_AFTER)
    rect(st.loop.backbuffer, st.held.box_x, st.held.box_y, mouse_x, mouse_y, COLOR_MARKER);

  // right_seconds is 0 only on a press's first pass, so one press places once; outside mode 1 the
  // press is still timed.
  if (right && st.held.right_seconds <= 0) {
    // B held: the scatter brush places a group instead of one unit.
    if (st.view.mode == MODE_PLACE_UNIT && key[KEY_B]) {
      scatter_at_mouse(st);
    } else if (st.view.mode == MODE_PLACE_UNIT) {
      // The lowest free slot takes the unit; with none free, nothing is placed and no move or turn
      // is ended.
      for (int slot = 0; slot < MAX_OBJECTS; slot++)
        if (st.edited.lv.theobjects[slot].pic < 0) {
          end_move(st);
          end_turn(st);
          st.edited.lv.theobjects[slot].makeme2(st.edited.lv.unitdefs[st.view.unit_type], st.view.team,
                                                get_map_pos(st.view.pos, mouse_x, mouse_y));
          char label[STEP_LABEL];
          if (st.edited.lv.theobjects[slot].name[0])
            std::snprintf(label, sizeof label, "place %.31s", st.edited.lv.theobjects[slot].name);
          else
            std::snprintf(label, sizeof label, "place unit type %d", st.view.unit_type);
          end_step(st, label);
          break;
        }
    }
    st.held.right_seconds += st.loop.frametime;
  } else if (right) {
    st.held.right_seconds += st.loop.frametime;
  } else if (st.held.right_seconds > 0) {
    // Reset when the button is up, so the next press starts with a first pass again.
    st.held.right_seconds = 0;
  }
}
