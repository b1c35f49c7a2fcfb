#pragma once
// The pennant that marks an event location on the map.

struct BITMAP;

// Pole up from pixel (x, y), a pennant at its top and "#number" beside it, in
// the marker colour.
void draw_event_marker(BITMAP* b, int x, int y, int number);

// The same as a small flag for a picture at a smaller scale: a pole of 10
// pixels, a small pennant and the bare number.
void draw_event_flag(BITMAP* b, int x, int y, int number);
