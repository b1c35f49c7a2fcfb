/*
 * Draws event markers with Allegro lines and text in the marker colour: a 40-pixel pennant
 * labelled "#number", or a 10-pixel flag with the bare number.
 */
#include "render/eventmarker.h"

#include <allegro.h>

#include "render/screen.h"
#include "render/text.h"

void draw_event_marker(BITMAP* b, int x, int y, int number) {
  line(b, x, y, x, y - 40, COLOR_MARKER);
  line(b, x, y - 40, x + 30, y - 30, COLOR_MARKER);
  line(b, x + 30, y - 30, x, y - 20, COLOR_MARKER);
  textprintf(b, font, x + 2, y - 34, COLOR_MARKER, "#%d", number);
}

// The number starts 8 pixels right of the pole, clear of the pennant's 6-pixel tip.
void draw_event_flag(BITMAP* b, int x, int y, int number) {
  line(b, x, y, x, y - 10, COLOR_MARKER);
  line(b, x, y - 10, x + 6, y - 7, COLOR_MARKER);
  line(b, x + 6, y - 7, x, y - 4, COLOR_MARKER);
  textprintf(b, font, x + 8, y - 12, COLOR_MARKER, "%d", number);
}
