#pragma once
// Everything the editor owns while it runs, in named parts: the frame loop's
// own, the level being edited, the view, the selection, the input held over
// passes, and the session's services (undo, autosave, the check's cache, the
// message lines, the clipboard). Each part is a plain value, so a screen can
// keep one and give it back whole, and two editor states share nothing.
#include "core/objectz.h"
#include "core/vector.h"
#include "editor/autosavewriter.h"
#include "editor/checkcache.h"
#include "editor/randomsequence.h"
#include "input/keys.h"
#include "level/history.h"
#include "level/level.h"

struct BITMAP;

// Editing modes, stepped with A and Z; modes above MODE_MAP have no panel.
const int MODE_NOTHING = 0;
const int MODE_PLACE_UNIT = 1;
const int MODE_PLACE_EVENT = 2;
const int MODE_TEAMS = 3;
const int MODE_MAP = 4;

const double scroll_speed = 5000.0;  // metres per second at the screen edges

// The frame loop's own: where a frame is drawn, how long one takes, and
// whether the loop goes on.
struct loop_state {
  BITMAP* backbuffer = nullptr;
  double frametime = 1.0 / 30;
  bool quit = false;       // set when the quit prompt is confirmed
  bool pass_over = false;  // set by a command after which the pass goes no further
};

// Where the map looks and what a click there makes.
struct map_view {
  vector pos;  // the world point at the screen's centre
  int mode = MODE_NOTHING;
  int unit_type = 0;  // placed next
  int team = 0;       // placed next, and shown in mode 3
  int gone_to = -1;   // slot G or Shift+G last went to, -1 before the first (editor/goto.h)
};

// The selected objects: slot numbers, -1 for an empty entry.
struct selected_objects {
  int slots[SELECTION_SIZE] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
static_assert(SELECTION_SIZE == 12, "selected_objects lists one -1 per entry");

// Objects following the mouse while M is held (editor/move.h): the slots
// taken when M went down, the pointer's world position then, and each
// object's position and five waypoints then.
struct held_move {
  bool pressed = false;  // M went down this pass: the move starts after the scrolling
  bool on = false;
  bool moved = false;  // something moved since M went down
  int count = 0;
  int slots[SELECTION_SIZE];
  vector from;
  vector start[SELECTION_SIZE][1 + NUM_WAYPOINTS];
};

// What the buttons and keys held over several passes have started.
struct held_input {
  double left_seconds = 0, right_seconds = 0;  // how long each button is held
  int box_x = 0, box_y = 0;                    // where the selection box starts
  bool turning = false;                        // objects turned under R: a step when R is let go
  held_move move;                              // M (editor/move.h)
};

// Undo (editor/undo.h): the history, once started, and the state of the
// level last saved or loaded.
struct undo_service {
  level_history history;
  level_state saved_state = NO_STATE;
};

// The line at the bottom left after an undo, a save with findings, G...,
// and the times (editor/clock.h) until which it and the autosave notice show.
struct message_lines {
  char text[96] = "";
  double until = 0;
  double notice_until = 0;
};

// The objects Ctrl+C or Ctrl+X copied (editor/clipboard.h), in slot order,
// their positions and waypoints relative to the group's centre. A copy
// holds at most a selection's worth, so it needs no memory of its own. And
// the trigger Ctrl+C copied in the trigger editor. Both last the run.
struct clipboard_copy {
  int count = 0;
  objectz objects[SELECTION_SIZE];
  bool has_trigger = false;
  gametrigger trigger;
};

const int BIGLIST_ENTRIES = 50;
const int BIGLIST_NAME = 50;  // 49 characters and the zero

// F2's and F3's names (editor/filecommands.h, editor/loadlist.h): the file
// last saved, the typed name with ".lev" appended, and the level files of
// the last listing, in directory order.
struct file_names {
  char saved[TEXTIN_MAX + 5] = "";
  char listed[BIGLIST_ENTRIES][BIGLIST_NAME];
  int count = 0;  // of listed
};

// Ctrl+Shift+V's list (editor/stamps.h): the stamp files of the last
// listing and the units each holds, -1 for one that cannot be read.
struct stamp_list {
  file_names files;
  int units[BIGLIST_ENTRIES];
};

// The scatter brush of mode 1 (editor/scatter.h): how many objects a right
// click with B held places, and the circle's radius in metres.
struct scatter_brush {
  int count = 12;
  double radius = 2000;
};

struct editorstate {
  loop_state loop;
  edited_level edited;  // the level and its event locations
  map_view view;
  scatter_brush brush;
  selected_objects selection;
  held_input held;

  undo_service undo;
  autosave_writer autosave;  // editor/autosave.h
  check_cache checks;        // editor/checklist.h
  message_lines messages;
  clipboard_copy clipboard;
  file_names files;
  stamp_list stamps;
  random_sequence random;  // seeded once at start-up (editor/startup.h)
};

// The initial state: a new level (level/level.h), empty selection, free
// event locations, view at the origin, no history. The back buffer, the
// check's cache, a write in progress and the random sequence are left as
// they are.
void init_editorstate(editorstate& st);
// The six objects the editor starts with.
void place_default_scene(editorstate& st);
