#pragma once
// The pennant that marks an event location on the map.

struct BITMAP;

// Pole up from pixel (x, y), a pennant at its top and "#number" beside it, in
// the marker colour.
void draw_event_marker(BITMAP* b, int x, int y, int number);
