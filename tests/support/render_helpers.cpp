/*
 * Builds an in-memory datafile and frees it. An array of owned records hangs on the DAT_END entry,
 * so free_test_archive releases each entry by the type it had when made, even after
 * break_test_entry has retyped it. Also provides checks on 8-bit bitmaps: pixel equality, text
 * drawn in Allegro's font, lit-pixel counts, glyph-by-glyph reading and single-colour rows.
 */
#include "tests/support/render_helpers.h"

#include <allegro.h>

#include "render/archive.h"

namespace {
// Entries that this helper allocated, so they can be freed whatever their type became.
struct owned {
  void* dat;
  int type;
};
}  // namespace

DATAFILE* make_test_archive(int count, int side) {
  // count + 1 entries, value-initialised; the extra one becomes the end marker.
  DATAFILE* d = new DATAFILE[count + 1]();
  owned* keep = new owned[count];
  for (int n = 0; n < count; n++) {
    if (n == PIC_COLORWHEEL) {
      BITMAP* wheel = create_bitmap_ex(8, 12, 10);
      clear_to_color(wheel, 0);
      d[n].dat = wheel;
      d[n].type = DAT_BITMAP;
    } else if (n == PIC_PALETTE) {
      RGB* pal = new RGB[PAL_SIZE];
      for (int i = 0; i < PAL_SIZE; i++)
        pal[i] = RGB{(unsigned char)(i / 4), (unsigned char)(i / 4), (unsigned char)(i / 4), 0};
      d[n].dat = pal;
      d[n].type = DAT_PALETTE;
    } else {
      BITMAP* b = create_bitmap_ex(8, side, side);
      clear_to_color(b, test_color(n));
      // The sprite is made from a temporary bitmap, which is then destroyed. Where n is a multiple
      // of 256, test_color gives 0, so that sprite is fully transparent.
      d[n].dat = get_rle_sprite(b);
      d[n].type = DAT_RLE_SPRITE;
      destroy_bitmap(b);
    }
    keep[n] = {d[n].dat, d[n].type};
  }
  d[count].type = DAT_END;
  d[count].dat = keep;  // the end marker's data is never read by Allegro's walkers
  return d;
}

void break_test_entry(DATAFILE* d, int n) { d[n].type = DAT_DATA; }

void free_test_archive(DATAFILE* d) {
  if (!d) return;
  int count = archive_size(d);
  // Reads back the owned records that make_test_archive left in the end marker's data.
  owned* keep = (owned*)d[count].dat;
  for (int n = 0; n < count; n++) {
    if (keep[n].type == DAT_BITMAP)
      destroy_bitmap((BITMAP*)keep[n].dat);
    else if (keep[n].type == DAT_PALETTE)
      delete[](RGB*) keep[n].dat;
    else
      destroy_rle_sprite((RLE_SPRITE*)keep[n].dat);
  }
  delete[] keep;
  delete[] d;
}

void identity_color_map(COLOR_MAP* map) {
  for (int t = 0; t < PAL_SIZE; t++)
    for (int c = 0; c < PAL_SIZE; c++) map->data[t][c] = (unsigned char)c;
}

bool same_pixels(BITMAP* a, BITMAP* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++)
      if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
  return true;
}

testing::AssertionResult shows_text(BITMAP* b, const std::string& s, int x, int y, int c) {
  // Draws s in colour 1 on a black reference bitmap. Each lit reference pixel must then have
  // colour c on b at the same offset. Pixels between glyphs are not checked.
  int w = text_length(font, s.c_str()), h = text_height(font);
  BITMAP* ref = create_bitmap_ex(8, w, h);
  clear_to_color(ref, 0);
  textout_ex(ref, font, s.c_str(), 0, 0, 1, -1);
  int glyph = 0, wrong = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      if (getpixel(ref, i, j) == 1) {
        glyph++;
        if (getpixel(b, x + i, y + j) != c) wrong++;
      }
  destroy_bitmap(ref);
  // Text that lights no pixel, such as "", counts as a failure.
  if (glyph > 0 && wrong == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << s << "\" at (" << x << ", " << y << ") in colour " << c
                                     << ": " << wrong << " of " << glyph << " glyph pixels differ";
}

int lit_pixels(BITMAP* b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++)
      if (getpixel(b, i, j) > 0) n++;
  return n;
}

namespace {
// The character whose glyph covers exactly the lit pixels of the 8x8 cell at (x, y).
char glyph_at(BITMAP* b, int x, int y) {
  // The scratch cell is made once and kept for every later call.
  static BITMAP* cell = nullptr;
  if (!cell) cell = create_bitmap_ex(8, 8, 8);
  bool lit = false;
  for (int dy = 0; dy < 8; dy++)
    for (int dx = 0; dx < 8; dx++) lit = lit || getpixel(b, x + dx, y + dy) != 0;
  if (!lit) return ' ';
  // Tries printable ASCII from 33 to 126 and compares only whether each pixel is lit, so the text
  // colour does not matter. The first character that matches wins.
  for (int c = 33; c < 127; c++) {
    char s[2] = {(char)c, 0};
    clear_to_color(cell, 0);
    textout_ex(cell, font, s, 0, 0, 1, 0);
    bool same = true;
    for (int dy = 0; dy < 8 && same; dy++)
      for (int dx = 0; dx < 8 && same; dx++)
        same = (getpixel(cell, dx, dy) != 0) == (getpixel(b, x + dx, y + dy) != 0);
    if (same) return (char)c;
  }
  return '?';
}
}  // namespace

std::string shown_at(BITMAP* b, int x, int y, int x_end) {
  std::string s;
  // Reads only whole cells before x_end: for example, x = 0 and x_end = 20 read two cells.
  for (; x + 8 <= x_end; x += 8) s += glyph_at(b, x, y);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Colour 0 is background. The scan runs from x to the right edge of b and returns -2 as soon as a
// second colour appears.
int one_colour(BITMAP* b, int x, int y, int h) {
  int found = -1;
  for (int row = y; row < y + h; row++)
    for (int col = x; col < b->w; col++) {
      int p = getpixel(b, col, row);
      if (p == 0) continue;
      if (found >= 0 && p != found) return -2;
      found = p;
    }
  return found;
}
