#pragma once
// Pictures as PNG bytes, for levtool's map and the menu's icon.
#include <string>

struct BITMAP;
struct RGB;

// An 8-bit PNG of b with the archive's palette (Allegro's 6-bit values
// scaled as Allegro shows them).
bool encode_png(BITMAP* b, const RGB* palette, std::string* out, std::string* reason);

// A PNG of w x h pixels of four bytes each, red, green, blue and alpha, row
// after row.
bool encode_png_rgba(int w, int h, const unsigned char* rgba, std::string* out, std::string* reason);
