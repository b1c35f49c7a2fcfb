// The menu's icon: the Generals Ship of the archive in team 0's colours,
// facing up and to the right, on a clear background, smoothed down to each
// size asked for from the archive's own sprite.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/drawme.h"
#include "render/png.h"
#include "tools/makepictures/pictures.h"

namespace {

const int ICON_TYPE = 0;              // the Generals Ship
const double ICON_HEADING = -0.7854;  // radians: up and to the right
const int CANVAS = 160;               // holds the 100-pixel ship at any heading

struct rgba {
  double r, g, b, a;
};

// The square around the drawn pixels (index 0 is the background), at least
// one pixel.
void bounds(BITMAP* b, int* x0, int* y0, int* side) {
  int l = b->w, t = b->h, r = -1, bottom = -1;
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++)
      if (getpixel(b, x, y) != 0) {
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        bottom = std::max(bottom, y);
      }
  if (r < 0) l = t = r = bottom = 0;
  *side = std::max(r - l, bottom - t) + 1;
  *x0 = l - (*side - (r - l + 1)) / 2;
  *y0 = t - (*side - (bottom - t + 1)) / 2;
}

// The picture's square (x0, y0, side) averaged down to size x size pixels:
// each pixel of the icon is the area-weighted mean of what it covers, with
// colours weighted by their opacity.
std::vector<unsigned char> resample(BITMAP* b, const RGB* pal, int x0, int y0, int side, int size) {
  std::vector<unsigned char> out((size_t)size * size * 4);
  double scale = (double)side / size;
  for (int oy = 0; oy < size; oy++)
    for (int ox = 0; ox < size; ox++) {
      rgba sum{0, 0, 0, 0};
      double area = 0;
      double fx0 = ox * scale, fx1 = fx0 + scale, fy0 = oy * scale, fy1 = fy0 + scale;
      for (int y = (int)fy0; y < fy1; y++)
        for (int x = (int)fx0; x < fx1; x++) {
          double w = (std::min<double>(x + 1, fx1) - std::max<double>(x, fx0)) *
                     (std::min<double>(y + 1, fy1) - std::max<double>(y, fy0));
          if (w <= 0) continue;
          area += w;
          int px = x0 + x, py = y0 + y;
          int c = px >= 0 && py >= 0 && px < b->w && py < b->h ? getpixel(b, px, py) : 0;
          if (c == 0) continue;
          sum.r += w * _rgb_scale_6[pal[c].r & 63];
          sum.g += w * _rgb_scale_6[pal[c].g & 63];
          sum.b += w * _rgb_scale_6[pal[c].b & 63];
          sum.a += w;
        }
      unsigned char* p = &out[((size_t)oy * size + ox) * 4];
      if (sum.a > 0) {
        p[0] = (unsigned char)(sum.r / sum.a + 0.5);
        p[1] = (unsigned char)(sum.g / sum.a + 0.5);
        p[2] = (unsigned char)(sum.b / sum.a + 0.5);
      }
      p[3] = (unsigned char)(255 * sum.a / area + 0.5);
    }
  return out;
}

}  // namespace

bool write_icons(const char* archive, const char* prefix, const std::vector<int>& sizes) {
  std::string reason;
  DATAFILE* d = load_archive(archive, &reason);
  if (!d) {
    std::fprintf(stderr, "makepictures: %s\n", reason.c_str());
    return false;
  }
  use_archive(d);
  set_color_wheel();
  BITMAP* b = create_bitmap_ex(8, CANVAS, CANVAS);
  clear_to_color(b, 0);
  objectz ship;
  ship.makeme2(builtin_unitdefs[ICON_TYPE], 0, vector(0, 0));
  ship.angle = ICON_HEADING;
  int none[SELECTION_SIZE];
  for (int& s : none) s = -1;
  drawme_at(b, ship, builtin_unitdefs, START_DATE, vector(CANVAS / 2, CANVAS / 2), none, 0, false);
  int x0, y0, side;
  bounds(b, &x0, &y0, &side);
  const RGB* pal = (const RGB*)unitpicsd[PIC_PALETTE].dat;
  bool ok = true;
  for (int size : sizes) {
    std::vector<unsigned char> icon = resample(b, pal, x0, y0, side, size);
    std::string png, path = std::string(prefix) + "-" + std::to_string(size) + ".png";
    FILE* f = nullptr;
    if (!encode_png_rgba(size, size, icon.data(), &png, &reason)) {
      std::fprintf(stderr, "makepictures: %s: %s\n", path.c_str(), reason.c_str());
      ok = false;
    } else if (!(f = std::fopen(path.c_str(), "wb")) ||
               std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
      std::fprintf(stderr, "makepictures: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
      ok = false;
    }
    if (f && std::fclose(f) != 0) ok = false;
  }
  destroy_bitmap(b);
  use_archive(nullptr);
  unload_datafile(d);
  return ok;
}
