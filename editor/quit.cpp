/*
 * Asks whether the editor should end and sets st.loop.quit on yes. The Esc key and the window's
 * close button both come through ask_quit.
 */
#include "editor/quit.h"

#include <allegro.h>

#include "editor/prompts.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "render/screen.h"
#include "render/text.h"

void quit_key(editorstate& st) { ask_quit(st); }

void quit_on_close_button(editorstate& st) {
  if (close_button_clicked()) ask_quit(st);
}

bool ask_quit(editorstate& st) {
  clear_to_color(screen, COLOR_BACKGROUND);
  textout(screen, font, "Are you sure you want to quit (y/n)?", 150, 200, COLOR_TEXT);
  if (level_changed(st)) textout(screen, font, "Unsaved changes will be lost.", 150, 212, COLOR_TEXT);
  // Y and N held together count as yes; an end request answers no.
  if (!wait_yes_no(true)) return false;
  st.loop.quit = true;
  return true;
}
