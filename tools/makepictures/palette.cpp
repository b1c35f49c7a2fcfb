// The archive's 256 colours, the colour wheel and the mouse pointer.
#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "tools/makepictures/pictures.h"

int ramp::at(int shade) const {
  shade = std::max(0, std::min(count - 1, shade));
  return reversed ? first + count - 1 - shade : first + shade;
}

const ramp R_GREY = {1, 27, false};
const ramp R_TEAM = {TEAM_RAMPS, NUM_TEAM_SHADES, true};
const ramp R_STEEL = {152, 14, false};
const ramp R_BRONZE = {166, 12, false};
const ramp R_ROCK = {178, 14, false};
const ramp R_ALIEN = {192, 16, false};
const ramp R_PURPLE = {208, 10, false};
const ramp R_FIRE = {218, 14, false};
const ramp R_GLASS = {232, 8, false};
const ramp R_PLANT = {240, 6, false};
const ramp R_RUST = {246, 6, false};

// Twelve teams told apart by hue first and lightness second.
const unsigned char team_signature[12][3] = {
    {40, 110, 255},   // blue
    {230, 30, 30},    // red
    {40, 200, 50},    // green
    {255, 135, 0},    // orange
    {160, 70, 240},   // violet
    {0, 215, 220},    // cyan
    {255, 90, 200},   // pink
    {220, 220, 230},  // silver
    {150, 90, 40},    // brown
    {255, 190, 160},  // peach
    {0, 125, 105},    // teal
    {150, 20, 70},    // crimson
};

namespace {
struct stop {
  double t;
  int r, g, b;
};

// Allegro palettes hold 0..63 per component.
unsigned char six_bits(double v) { return (unsigned char)std::max(0L, std::min(63L, std::lround(v / 4.0))); }

// Fills count entries from first with a colour curve through the stops.
void fill(RGB* pal, int first, int count, std::initializer_list<stop> stops) {
  std::vector<stop> s(stops);
  for (int i = 0; i < count; i++) {
    double t = count > 1 ? (double)i / (count - 1) : 0;
    size_t k = 1;
    while (k < s.size() - 1 && t > s[k].t) k++;
    double u = (t - s[k - 1].t) / (s[k].t - s[k - 1].t);
    u = std::max(0.0, std::min(1.0, u));
    pal[first + i].r = six_bits(s[k - 1].r + (s[k].r - s[k - 1].r) * u);
    pal[first + i].g = six_bits(s[k - 1].g + (s[k].g - s[k - 1].g) * u);
    pal[first + i].b = six_bits(s[k - 1].b + (s[k].b - s[k - 1].b) * u);
    pal[first + i].filler = 0;
  }
}

void set(RGB* pal, int i, int r, int g, int b) { fill(pal, i, 1, {{0, r, g, b}, {1, r, g, b}}); }
}  // namespace

void build_palette(RGB* pal) {
  for (int i = 0; i < PAL_SIZE; i++) set(pal, i, 0, 0, 0);
  fill(pal, R_GREY.first, R_GREY.count, {{0, 14, 14, 16}, {1, 245, 245, 250}});
  set(pal, COLOR_MARKER, 255, 255, 0);
  set(pal, COL_FLASH, 255, 250, 200);
  set(pal, COL_GLOW, 255, 150, 40);
  set(pal, 31, 110, 200, 255);  // electron beam
  // Team ramps, light to dark, with the signature colour at row 5.
  for (int k = 0; k < 12; k++) {
    const unsigned char* c = team_signature[k];
    for (int j = 0; j < NUM_TEAM_SHADES; j++) {
      double r = c[0], g = c[1], b = c[2];
      if (j < 5) {
        double w = (5 - j) * 0.12;
        r += (255 - r) * w, g += (255 - g) * w, b += (255 - b) * w;
      } else {
        double d = 1 - (j - 5) * 0.16;
        r *= d, g *= d, b *= d;
      }
      set(pal, TEAM_RAMPS + 10 * k + j, (int)r, (int)g, (int)b);
    }
  }
  fill(pal, R_STEEL.first, R_STEEL.count, {{0, 22, 26, 34}, {0.6, 120, 135, 160}, {1, 225, 235, 250}});
  fill(pal, R_BRONZE.first, R_BRONZE.count, {{0, 40, 24, 8}, {0.6, 190, 130, 50}, {1, 255, 230, 150}});
  fill(pal, R_ROCK.first, R_ROCK.count, {{0, 24, 18, 14}, {0.5, 105, 88, 70}, {1, 215, 200, 180}});
  fill(pal, R_ALIEN.first, R_ALIEN.count, {{0, 5, 30, 15}, {0.5, 40, 190, 90}, {1, 210, 255, 200}});
  fill(pal, R_PURPLE.first, R_PURPLE.count, {{0, 30, 10, 45}, {0.6, 150, 70, 200}, {1, 240, 200, 255}});
  fill(pal, R_FIRE.first, R_FIRE.count,
       {{0, 70, 0, 0}, {0.45, 255, 40, 20}, {0.75, 255, 170, 40}, {1, 255, 255, 225}});
  fill(pal, R_GLASS.first, R_GLASS.count, {{0, 10, 40, 80}, {0.6, 60, 170, 230}, {1, 210, 250, 255}});
  fill(pal, R_PLANT.first, R_PLANT.count, {{0, 10, 50, 10}, {1, 120, 220, 90}});
  fill(pal, R_RUST.first, R_RUST.count, {{0, 50, 15, 5}, {1, 210, 110, 60}});
  set(pal, COLOR_HINT, 130, 200, 160);
  set(pal, 253, 120, 120, 130);
  set(pal, 254, 255, 60, 60);
  set(pal, COLOR_TEXT, 255, 255, 255);
}

BITMAP* build_wheel() {
  BITMAP* w = create_bitmap_ex(8, 12, NUM_TEAM_SHADES);
  for (int j = 0; j < NUM_TEAM_SHADES; j++)
    for (int k = 0; k < 12; k++) putpixel(w, k, j, TEAM_RAMPS + 10 * k + j);
  return w;
}

// An arrow pointing up and to the right: its tip is the hot spot at (25, 0).
BITMAP* build_pointer() {
  const int W = 26, H = 24;
  BITMAP* b = create_bitmap_ex(8, W, H);
  clear_to_color(b, 0);
  // Mirror image of the usual arrow, edge at x 25 going down, the slant to the left.
  int outline[] = {25, 0, 25, 18, 21, 14, 18, 21, 15, 20, 18, 13, 11, 13};
  int n = sizeof outline / sizeof outline[0] / 2;
  polygon(b, n, outline, R_GREY.at(2));
  // The inside, one pixel in from the outline.
  int inside[] = {24, 3, 24, 15, 21, 12, 18, 19, 17, 18, 20, 11, 14, 12};
  polygon(b, n, inside, COLOR_TEXT);
  line(b, 24, 2, 24, 14, COLOR_MARKER);
  // A one-pixel tip, so the hot spot is exact.
  hline(b, 0, 0, W - 1, 0);
  putpixel(b, 25, 0, COLOR_TEXT);
  return b;
}
