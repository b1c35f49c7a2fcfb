#pragma once
// Text on the screen: the one text background mode of the program (the map
// frame draws text transparently, the full-screen screens draw it on an
// opaque colour 0), and the scenario's date.
#include "core/teams.h"

struct BITMAP;
struct FONT;

// -1: transparent; 0 or more: opaque in that colour.
void text_mode(int mode);
int current_text_mode();

// Allegro's textout_ex with the current background.
void textout(BITMAP* b, const FONT* f, const char* s, int x, int y, int color);
void textprintf(BITMAP* b, const FONT* f, int x, int y, int color, const char* fmt, ...)
    __attribute__((format(printf, 6, 7)));

// The date as format_date gives it, at (x, y) in colour c.
void disp_date(BITMAP* b, gdate d, int x, int y, int c);
