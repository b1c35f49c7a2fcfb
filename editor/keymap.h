#pragma once
// What the map's keys do and when: one row a key, which the frame loop's
// dispatcher (editor/frameloop.h) reads, and the short list of what runs
// every pass. A row says whether it acts once per press, every pass while
// its key is held or while it is up, under which modifiers, in which mode,
// and at which point of the pass: with the input, or while the frame is
// drawn. The dispatcher decides; a handler never reads its own key. Rows of
// one stage run in the table's order, which matters (see the comments).
//
// How the key list (F1), the README and the manual page word the keys is
// editor/keytext.h's. A new map key is a row here, a line there, and its
// handler and test.
#include <allegro.h>

#include <cstddef>

#include "editor/autosave.h"
#include "editor/checklist.h"
#include "editor/clipboard.h"
#include "editor/editing.h"
#include "editor/filecommands.h"
#include "editor/goto.h"
#include "editor/keylist.h"
#include "editor/move.h"
#include "editor/objectscreen.h"
#include "editor/overview.h"
#include "editor/quit.h"
#include "editor/scatter.h"
#include "editor/screenshot.h"
#include "editor/scroll.h"
#include "editor/stamps.h"
#include "editor/triggeroverlay.h"
#include "editor/undo.h"

enum key_when {
  ON_PRESS,    // once per press (vkey: re-armed when the key is let go)
  WHILE_HELD,  // every pass while the key is down
  WHILE_UP,    // every pass while the key is up
};

// When in the pass a row acts.
enum key_stage : int {
  WITH_INPUT,         // the input steps (frame_input), before the every-pass list
  OVER_OBJECTS,       // the frame: after the objects, before the panel
  ON_FINISHED_FRAME,  // the frame: once it is whole, before it is shown
};

// Modifier bits for a row's held and up masks.
const int CTRL = 1;
const int SHIFT = 2;
const int ANY_MODE = -1;

struct map_key {
  int key;
  key_when when;
  int mods_held;  // modifiers that must be down
  int mods_up;    // and those that must be up
  int mode;       // editing mode the row acts in; ANY_MODE in all
  key_stage stage;
  void (*run)(editorstate& st);
};

// clang-format off
inline constexpr map_key map_keys[] = {
    {KEY_UP,    WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, scroll_up},
    {KEY_DOWN,  WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, scroll_down},
    {KEY_LEFT,  WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, scroll_left},
    {KEY_RIGHT, WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, scroll_right},
    {KEY_A,     ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, next_mode},
    {KEY_Z,     ON_PRESS,   0,            CTRL,  ANY_MODE,         WITH_INPUT, previous_mode},
    {KEY_S,     ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, next_team},
    {KEY_X,     ON_PRESS,   0,            CTRL,  ANY_MODE,         WITH_INPUT, previous_team},
    {KEY_COMMA, ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, previous_type},
    {KEY_STOP,  ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, next_type},
    // Delete first: it leaves nothing selected, so R turns nothing that pass.
    {KEY_DEL,   WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, delete_key},
    {KEY_R,     WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, turn_key},
    {KEY_R,     WHILE_UP,   0,            0,     ANY_MODE,         WITH_INPUT, end_turn},
    // After R, which a move under way stops until M's release ends it.
    {KEY_M,     ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, press_move},
    {KEY_M,     WHILE_UP,   0,            0,     ANY_MODE,         WITH_INPUT, end_move},
    {KEY_C,     ON_PRESS,   CTRL,         SHIFT, ANY_MODE,         WITH_INPUT, copy_command},
    {KEY_X,     ON_PRESS,   CTRL,         0,     ANY_MODE,         WITH_INPUT, cut_command},
    {KEY_V,     ON_PRESS,   CTRL,         SHIFT, ANY_MODE,         WITH_INPUT, paste_command},
    {KEY_C,     ON_PRESS,   CTRL | SHIFT, 0,     ANY_MODE,         WITH_INPUT, save_stamp_command},
    {KEY_V,     ON_PRESS,   CTRL | SHIFT, 0,     ANY_MODE,         WITH_INPUT, paste_stamp_command},
    {KEY_O,     ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, object_screen_command},
    {KEY_G,     ON_PRESS,   0,            SHIFT, ANY_MODE,         WITH_INPUT, goto_next},
    {KEY_G,     ON_PRESS,   SHIFT,        0,     ANY_MODE,         WITH_INPUT, goto_previous},
    {KEY_TAB,   ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, show_overview},
    {KEY_F,     ON_PRESS,   0,            SHIFT, ANY_MODE,         WITH_INPUT, place_event_location},
    {KEY_F,     ON_PRESS,   SHIFT,        0,     ANY_MODE,         WITH_INPUT, free_event_locations},
    {KEY_L,     ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, check_list_command},
    {KEY_Z,     ON_PRESS,   CTRL,         SHIFT, ANY_MODE,         WITH_INPUT, undo_key},
    {KEY_Z,     ON_PRESS,   CTRL | SHIFT, 0,     ANY_MODE,         WITH_INPUT, redo_key},
    {KEY_Y,     ON_PRESS,   CTRL,         0,     ANY_MODE,         WITH_INPUT, redo_key},
    {KEY_F1,    ON_PRESS,   0,            0,     ANY_MODE,         WITH_INPUT, show_key_list},
    {KEY_F2,    WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, save_key},
    {KEY_F3,    WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, load_command},
    // The scatter brush (B held, drawn below; its click is the mouse's).
    {KEY_OPENBRACE,  ON_PRESS, 0,     SHIFT, MODE_PLACE_UNIT,  WITH_INPUT, fewer_scattered},
    {KEY_CLOSEBRACE, ON_PRESS, 0,     SHIFT, MODE_PLACE_UNIT,  WITH_INPUT, more_scattered},
    {KEY_OPENBRACE,  ON_PRESS, SHIFT, 0,     MODE_PLACE_UNIT,  WITH_INPUT, smaller_scatter},
    {KEY_CLOSEBRACE, ON_PRESS, SHIFT, 0,     MODE_PLACE_UNIT,  WITH_INPUT, larger_scatter},
    {KEY_E,     WHILE_HELD, 0,            0,     MODE_PLACE_UNIT,  WITH_INPUT, edit_properties_command},
    {KEY_E,     WHILE_HELD, 0,            0,     MODE_PLACE_EVENT, WITH_INPUT, edit_triggers_command},
    {KEY_E,     WHILE_HELD, 0,            0,     MODE_TEAMS,       WITH_INPUT, edit_properties_command},
    {KEY_E,     WHILE_HELD, 0,            0,     MODE_MAP,         WITH_INPUT, edit_properties_command},
    // After the keys that open a screen, so that Esc waited out there is not
    // taken for the question.
    {KEY_ESC,   WHILE_HELD, 0,            0,     ANY_MODE,         WITH_INPUT, quit_key},
    {KEY_T,     WHILE_HELD, 0,            0,     ANY_MODE,         OVER_OBJECTS, trigger_overlay_key},
    {KEY_B,     WHILE_HELD, 0,            0,     MODE_PLACE_UNIT,  OVER_OBJECTS, draw_scatter_brush},
    // Taken before the back buffer is cleared, so the file holds this very frame.
    {KEY_F8,    WHILE_HELD, 0,            0,     ANY_MODE,         ON_FINISHED_FRAME, screenshot_key},
};

// Every pass, after the keys, in this order: the close button asked about as
// soon as a screen it was clicked in is left; the mouse; the screen edges;
// the move, after every scroll so that what moves stays under the pointer;
// the autosave.
inline constexpr void (*every_pass[])(editorstate& st) = {
    quit_on_close_button, mouse_select_and_place, scroll_at_edges, move_selection, autosave_tick,
};
// clang-format on
