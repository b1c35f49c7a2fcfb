// Which picture goes at which position of the archive, and the drawing of
// each: the wheel, the palette, the pointer, the unit frames and placeholders.
#include <allegro.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/catalogues.h"
#include "render/archive.h"
#include "tools/makepictures/pictures.h"

namespace {
struct slot {
  bool used = false;
  bool weak = false;  // only a construction run of a type that never shows it
  frame_req req{};
};

void claim(std::vector<slot>& s, int e, frame_req r, bool weak) {
  if ((int)s.size() <= e) s.resize(e + 1);
  if (s[e].used && !s[e].weak) return;  // the first own picture keeps its place
  if (s[e].used && weak) return;
  s[e].used = true;
  s[e].weak = weak;
  s[e].req = r;
}

// Every reachable entry with the frame it shows. Heading and idle frames never
// share a row in the table, so an offset into a run is one or the other.
std::vector<slot> plan() {
  std::vector<slot> s;
  // Construction stages after every own picture, so they never push one out.
  for (int pass = 0; pass < 2; pass++)
    for (int row = 0; row < NUM_UNITPICS; row++) {
      const unitpic& p = unitpics[row];
      picture_run runs[4];
      int n = picture_runs(row, runs);
      for (int i = 0; i < n; i++) {
        const picture_run& run = runs[i];
        if ((run.kind == RUN_STAGES) != (pass == 1)) continue;
        for (int e = run.first, o = 0; e <= run.last; e++, o++) {
          int heading = p.turns ? o % 8 : 0, step = p.turns ? 0 : o;
          switch (run.kind) {
            case RUN_BASE:
              claim(s, e, {row, p.turns ? F_HEADING : F_IDLE, heading, step, false}, false);
              break;
            case RUN_FIRING:
              claim(s, e, {row, F_FIRING, heading, step, true}, false);
              break;
            case RUN_WORKING:
              claim(s, e, {row, F_WORKING, 0, o, false}, false);
              break;
            case RUN_STAGES:
              claim(s, e, {row, F_STAGE, 0, o, false}, !p.hasbuildanim);
              break;
          }
        }
      }
    }
  return s;
}

const char* role_tag(frame_role r) {
  switch (r) {
    case F_HEADING:
      return "H";
    case F_IDLE:
      return "I";
    case F_FIRING:
      return "F";
    case F_WORKING:
      return "W";
    case F_STAGE:
      return "S";
  }
  return "";
}

void name_entry(archive_entry& e, const frame_req& r) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s_%s%d", builtin_unitdefs[r.type].name, role_tag(r.role),
                r.role == F_HEADING || r.role == F_FIRING ? r.heading : r.phase);
  int n = 0;
  for (const char* c = buf; *c && n < 39; c++)
    e.name[n++] = std::isalnum((unsigned char)*c) ? std::toupper(*c) : '_';
  e.name[n] = 0;
}

RLE_SPRITE* placeholder() {
  BITMAP* b = create_bitmap_ex(8, 1, 1);
  clear_to_color(b, 0);
  RLE_SPRITE* s = get_rle_sprite(b);
  destroy_bitmap(b);
  return s;
}
}  // namespace

void draw_unit(const frame_req& f, BITMAP* b) {
  scene s;
  unit_scene(f, s);
  s.angle = f.role == F_HEADING || f.role == F_FIRING ? f.heading * M_PI / 4 : 0;
  render_scene(s, b);
  if (f.role != F_STAGE) return;
  // Under construction: the lower part finished, girders and the bare frame
  // above it, and welding sparks along the line where the work stands.
  int w = b->w;
  double done = (f.phase + 1) / 5.0;
  int line_y = (int)(w * (1 - done));
  int step = std::max(4, w / 7);
  for (int y = 0; y < w; y++)
    for (int x = 0; x < w; x++) {
      int c = getpixel(b, x, y);
      if (!c || y >= line_y) continue;
      bool edge = x == 0 || y == 0 || x == w - 1 || !getpixel(b, x - 1, y) || !getpixel(b, x + 1, y) ||
                  !getpixel(b, x, y - 1) || (y + 1 < w && !getpixel(b, x, y + 1));
      bool girder = x % step == 0 || y % step == 0 || (x + y) % (2 * step) == 0;
      putpixel(b, x, y, edge ? R_STEEL.at(9) : girder ? R_STEEL.at(5) : 0);
    }
  for (int x = 0; x < w; x++) {
    int c = getpixel(b, x, line_y);
    if (c && (x * 7 + f.phase * 3) % 5 == 0)
      putpixel(b, x, line_y, (x / 3 + f.phase) % 2 ? COL_FLASH : COLOR_MARKER);
  }
}

std::vector<archive_entry> build_archive_entries() {
  std::vector<slot> s = plan();
  std::vector<archive_entry> out(s.size());
  for (size_t e = 0; e < s.size(); e++) {
    archive_entry& a = out[e];
    a.name[0] = 0;
    if (e == PIC_COLORWHEEL) {
      a.type = DAT_BITMAP;
      a.dat = build_wheel();
      std::strcpy(a.name, "COLOR_WHEEL");
    } else if (e == PIC_PALETTE) {
      RGB* pal = new RGB[PAL_SIZE];
      build_palette(pal);
      a.type = DAT_PALETTE;
      a.dat = pal;
      std::strcpy(a.name, "PALETTE");
    } else if (e == PIC_POINTER) {
      BITMAP* b = build_pointer();
      a.type = DAT_RLE_SPRITE;
      a.dat = get_rle_sprite(b);
      destroy_bitmap(b);
      std::strcpy(a.name, "POINTER");
    } else if (s[e].used) {
      const frame_req& r = s[e].req;
      int w = (int)(builtin_unitdefs[r.type].size / 10);
      BITMAP* b = create_bitmap_ex(8, w, w);
      clear_to_color(b, 0);
      draw_unit(r, b);
      a.type = DAT_RLE_SPRITE;
      a.dat = get_rle_sprite(b);
      destroy_bitmap(b);
      name_entry(a, r);
    } else {
      a.type = DAT_RLE_SPRITE;
      a.dat = placeholder();
      std::snprintf(a.name, sizeof a.name, "UNUSED_%d", (int)e);
    }
  }
  return out;
}

void free_archive_entries(std::vector<archive_entry>& entries) {
  for (archive_entry& e : entries) {
    if (e.type == DAT_BITMAP) destroy_bitmap((BITMAP*)e.dat);
    if (e.type == DAT_RLE_SPRITE) destroy_rle_sprite((RLE_SPRITE*)e.dat);
    if (e.type == DAT_PALETTE) delete[](RGB*) e.dat;
  }
  entries.clear();
}
