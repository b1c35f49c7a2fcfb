/*
 * Holds the program's one text background setting and draws all text through Allegro's textout_ex
 * with it.
 */
#include "render/text.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

namespace {
int text_background = -1;
}

// Any negative mode becomes -1, the value textout_ex takes to mean transparent.
void text_mode(int mode) { text_background = mode < 0 ? -1 : mode; }

int current_text_mode() { return text_background; }

void textout(BITMAP* b, const FONT* f, const char* s, int x, int y, int color) {
  textout_ex(b, f, s, x, y, color, text_background);
}

void textprintf(BITMAP* b, const FONT* f, int x, int y, int color, const char* fmt, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  // Formatted text longer than 255 characters is cut off there.
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  textout(b, f, buf, x, y, color);
}

void disp_date(BITMAP* b, gdate d, int x, int y, int c) {
  char buf[64];
  format_date(buf, sizeof buf, d);
  textout(b, font, buf, x, y, c);
}
