/*
 * Draws the map's title and message line: the title gains an asterisk while the level is changed,
 * and the message and the autosave notice each show until their own deadline on editor_clock.
 */
#include "editor/mapstatus.h"

#include <allegro.h>

#include "editor/autosave.h"
#include "editor/clock.h"
#include "editor/undo.h"
#include "render/screen.h"
#include "render/text.h"

namespace {
const int MESSAGE_X = 10;
const int BOTTOM_LINE_Y = 468;  // below the minimap's frame
const int LINE_ABOVE_Y = 456;
}  // namespace

void draw_title(BITMAP* b, const editorstate& st) {
  textout(b, font, level_changed(st) ? "Level Editor *" : "Level Editor", 490, 10, COLOR_MARKER);
}

void draw_messages(BITMAP* b, const editorstate& st) {
  double now = editor_clock();
  bool notice = now < st.messages.notice_until;
  if (notice) textout(b, font, autosave_notice, MESSAGE_X, BOTTOM_LINE_Y, COLOR_HINT);
  // While the notice holds the bottom line, the message moves up one line; an empty message draws
  // nothing.
  if (now < st.messages.until && st.messages.text[0])
    textout(b, font, st.messages.text, MESSAGE_X, notice ? LINE_ABOVE_Y : BOTTOM_LINE_Y, COLOR_HINT);
}
