#pragma once
// Everything the editor owns while it runs.
#include "core/objectz.h"
#include "core/vector.h"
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

// Whose autosave file (editor/autosave.h) the working folder holds, if any.
enum autosave_owner {
  AUTOSAVE_NOT_OURS,  // none, or an earlier run's not loaded: written over when due, kept at a quit
  AUTOSAVE_OURS,      // written or loaded by this run: written again, removed by a quit with Y
};

// Objects following the mouse while M is held (editor/move.h): the slots
// taken when M went down, the pointer's world position then, and each
// object's position and five waypoints then.
struct held_move {
  bool on = false;
  bool moved = false;  // something moved since M went down
  int count = 0;
  int slots[SELECTION_SIZE];
  vector from;
  vector start[SELECTION_SIZE][1 + NUM_WAYPOINTS];
};

// The objects Ctrl+C or Ctrl+X copied (editor/clipboard.h), in slot order,
// their positions and waypoints relative to the group's centre. A copy
// holds at most a selection's worth, so it needs no memory of its own.
struct copied_objects {
  int count = 0;
  objectz objects[SELECTION_SIZE];
};

struct editorstate {
  BITMAP* backbuffer = nullptr;
  level lv;  // the level being edited
  vector viewpos;
  int selection[SELECTION_SIZE];
  vector eventloc[NUM_EVENTLOCS];
  int editmode = MODE_NOTHING;
  int seltype = 0;  // unit type placed next
  int selteam = 0;
  double frametime = 1.0 / 30;
  double lefthold = 0, righthold = 0;
  int boxstart_x = 0, boxstart_y = 0;
  bool quit = false;       // set when the quit prompt is confirmed
  bool pass_over = false;  // set by a command after which the frame loop's pass goes no further

  // Undo (editor/undo.h): the history, once started, and the states of the
  // level last saved or loaded and last autosaved.
  level_history* history = nullptr;
  level_state saved_state = NO_STATE;
  level_state autosaved_state = NO_STATE;
  bool turning = false;  // objects turned under R: a step when R is let go
  // The line after an undo or redo, and the times (editor/clock.h) until
  // which it and the autosave notice show.
  char message[96] = "";
  double message_until = 0;
  double notice_until = 0;

  // Autosave (editor/autosave.h), once started: the clock when it last
  // wrote, or started; whose autosave file is in the working folder.
  bool autosaving = false;
  double autosave_at = 0;
  autosave_owner autosave_file = AUTOSAVE_NOT_OURS;

  held_move move;       // M (editor/move.h)
  copied_objects copy;  // Ctrl+C, Ctrl+X, Ctrl+V (editor/clipboard.h)
  int gone_to = -1;     // slot G or Shift+G last went to, -1 before the first (editor/goto.h)
  // The trigger Ctrl+C copied in the trigger editor, for the rest of the run.
  bool trigger_copied = false;
  gametrigger copied_trigger;
};

// The initial state: a new level (level/level.h), empty selection, free
// event locations, view at the origin. The back buffer is left to the caller.
void init_editorstate(editorstate& st);
// The six objects the editor starts with.
void place_default_scene(editorstate& st);
