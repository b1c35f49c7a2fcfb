#pragma once
// A picture archive built in memory, so that drawing can be tested without
// the real art: entry n is a solid square RLE sprite of colour test_color(n).

#include <allegro.h>  // COLOR_MAP cannot be declared ahead

// Colour of the test sprite at entry n (0 is transparent in a sprite).
inline int test_color(int n) { return n % 256; }

// Entries 0..count-1: each a side x side RLE sprite of test_color(n), except
// entry 2 (an 8-bit 12x10 colour wheel bitmap) and entry 20 (a grey palette).
DATAFILE* make_test_archive(int count, int side);
// Turns entry n into something that is not a sprite.
void break_test_entry(DATAFILE* d, int n);
void free_test_archive(DATAFILE* d);

// True when the two bitmaps hold the same pixels.
bool same_pixels(BITMAP* a, BITMAP* b);

// A colour map whose every row draws each colour unchanged.
void identity_color_map(COLOR_MAP* map);
