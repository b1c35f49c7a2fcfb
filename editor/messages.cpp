/*
 * Copies the text into the message line, cut to its buffer, and sets when it disappears.
 */
#include "editor/messages.h"

#include <cstdio>

#include "editor/clock.h"

void show_message(editorstate& st, const char* text, double seconds) {
  std::snprintf(st.messages.text, sizeof st.messages.text, "%s", text);
  st.messages.until = editor_clock() + seconds;
}
