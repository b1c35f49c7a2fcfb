#pragma once
// A picture archive built in memory, so that drawing can be tested without
// the real art: entry n is a solid square RLE sprite of colour test_color(n).

#include <allegro.h>  // COLOR_MAP cannot be declared ahead
#include <gtest/gtest.h>

#include <string>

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

// Every pixel of the glyphs of s, drawn in Allegro's font with its top left
// at (x, y), has colour c on b.
testing::AssertionResult shows_text(BITMAP* b, const std::string& s, int x, int y, int c);
// The text shown in Allegro's font in the 8x8 cells from (x, y) up to x_end,
// read back glyph by glyph, trailing blanks cut: ' ' for an empty cell, '?'
// for one that holds no glyph. A test sees exactly the characters on the
// screen, leftovers of an earlier text included.
std::string shown_at(BITMAP* b, int x, int y, int x_end);
// Pixels of the w x h area at (x, y) of b that are not colour 0.
int lit_pixels(BITMAP* b, int x, int y, int w, int h);
// The one colour not 0 in the rows y to y + h - 1 of b from x to its right
// edge: -1 when there is none, -2 when there are several.
int one_colour(BITMAP* b, int x, int y, int h);
