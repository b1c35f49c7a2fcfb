#include "render/drawme.h"

#include <allegro.h>

#include <cmath>

#include "render/archive.h"
#include "render/screen.h"
#include "render/text.h"
#include "render/view.h"

namespace {
const double HEADING_PI = 3.141592658979;  // slightly above pi: a full turn stays in 0..7
const double SITE_DISTANCE = 105;          // metres from waypoint 0 that count as at the site

// Remainder of a truncating division, moved into 0..n-1 so that values that
// only a level file can bring (negative angle, date or cost) still pick a
// picture of the object's own run.
int wrap(int v, int n) {
  int r = v % n;
  return r < 0 ? r + n : r;
}

// The integer part of v, modulo n, moved into 0..n-1. The remainder is taken
// in doubles first: a heading, date or build time from a level file can be
// far beyond what an int holds, and converting that directly is undefined.
int wrap_part(double v, int n) { return wrap((int)std::fmod(v, n), n); }

// The slot number in decimal, as "%d" writes it; formatting 500 labels a
// frame through printf shows in the frame time.
const char* slot_text(int v, char (&out)[12]) {
  char* p = out + 11;
  *p = 0;
  unsigned u = v < 0 ? 0u - (unsigned)v : (unsigned)v;
  do *--p = (char)('0' + u % 10);
  while (u /= 10);
  if (v < 0) *--p = '-';
  return p;
}

// Allegro's circle and sprite routines take time in proportion to the size
// asked, not to what shows: a selection circle of a huge object from a level
// file would cost seconds. These tests skip only what cannot put a single
// pixel inside b's clipping rectangle, so whatever shows is drawn as before.

// A circle outline of radius r lies within a pixel or two of r from its
// centre; the margin keeps every circle that could show.
bool circle_touches(const BITMAP* b, int x, int y, int r) {
  if (r < 0) return true;  // Allegro draws next to nothing for these: left to it
  double left = b->cl, top = b->ct, right = b->cr - 1, bottom = b->cb - 1;
  double nx = x < left ? left - x : x > right ? x - right : 0;
  double ny = y < top ? top - y : y > bottom ? y - bottom : 0;
  double fx = std::fmax(std::fabs(x - left), std::fabs(x - right));
  double fy = std::fmax(std::fabs(y - top), std::fabs(y - bottom));
  double outer = r + 2.0, inner = r - 2.0;
  if (nx * nx + ny * ny > outer * outer) return false;               // wholly outside
  if (inner > 0 && fx * fx + fy * fy < inner * inner) return false;  // the screen inside the ring
  return true;
}

bool sprite_touches(const BITMAP* b, int x, int y, const RLE_SPRITE* s) {
  return (long long)x + s->w > b->cl && x < b->cr && (long long)y + s->h > b->ct && y < b->cb;
}

// Sprite n in the colours of team; a missing entry draws nothing. A team past
// the twelve (only a level file brings one) is drawn too: Allegro keeps the
// light level inside the colour map, whose rows past the teams change nothing.
void draw_team_sprite(BITMAP* b, int n, double x, double y, int team) {
  RLE_SPRITE* s = archive_sprite(n);
  if (s && sprite_touches(b, (int)x, (int)y, s)) draw_lit_rle_sprite(b, s, (int)x, (int)y, team);
}

// Which quarter of the build has elapsed, from the built type's cost.
int build_stage(double buildtime, int cost) {
  double whole = (double)(cost / 20);
  if (whole == 0) return 0;
  return wrap_part(buildtime * 4 / whole, 4);
}
}  // namespace

bool drawme(BITMAP* b, objectz& o, const unitdef* unitdefs, const gdate& date, vector viewpos,
            const int* selection, int slot, bool label) {
  vector s = world_to_screen(viewpos, o.pos);
  // Measured from a point 40 pixels above the view centre.
  double dx = s.x - VIEW_CENTRE_X, dy = s.y - (VIEW_CENTRE_Y - 40);
  if (std::sqrt(dx * dx + dy * dy) > 1000) return false;
  return drawme_at(b, o, unitdefs, date, s, selection, slot, label);
}

bool drawme_at(BITMAP* b, objectz& o, const unitdef* unitdefs, const gdate& date, vector s,
               const int* selection, int slot, bool label) {
  int radius = (int)(o.size * 0.5 / 10);
  bool circle_shows = circle_touches(b, (int)s.x, (int)s.y, radius);
  for (int i = 0; i < SELECTION_SIZE; i++)
    if (selection[i] == slot && circle_shows) circle(b, (int)s.x, (int)s.y, radius, COLOR_MARKER);

  bool at_site = (o.pos - o.waypoint[0]).v_mag() < SITE_DISTANCE;
  const unitdef* built = in_table(o.building, NUM_UNITDEFS) ? &unitdefs[o.building] : nullptr;
  const unitpic* builtpic = built && in_table(built->pic, NUM_UNITPICS) ? &unitpics[built->pic] : nullptr;
  if (o.buildtime > 0 && builtpic) {
    double h = built->size / 10 * 0.5;
    int stage = builtpic->buildanim + build_stage(o.buildtime, built->cost);
    if (o.special != SPECIAL_MORPHS && built->speed == 0 && at_site)
      draw_team_sprite(b, stage, s.x - 100 - h, s.y - h, o.team);
    if (o.special == SPECIAL_MORPHS && builtpic->hasbuildanim) {
      draw_team_sprite(b, stage, s.x - h, s.y - h, o.team);
      o.morphing = true;
    }
  }

  double h = o.size / 10 * 0.5;
  s = s - vector(h, h);
  if (o.morphing) return false;

  if (in_table(o.pic, NUM_UNITPICS)) {
    const unitpic& p = unitpics[o.pic];
    int f = p.base;
    if (p.firing != p.base && in_table(o.weapons[0], NUM_WEAPONS) &&
        o.reload[0] > unitweapons[o.weapons[0]].reload - 0.2)
      f = p.firing;
    if (p.animlast != p.base) f += wrap_part(date.sec * 8, p.animlast - p.base + 1);
    if (p.turns) f += wrap_part(o.angle * 4 / HEADING_PI, 8);
    if (o.buildtime > 0 && p.working != p.base && at_site && o.special != SPECIAL_MORPHS)
      f = p.working + wrap_part(o.buildtime * 4, 4);
    draw_team_sprite(b, f, s.x, s.y, o.team);
  }
  if (label) {
    char digits[12];
    textout(b, font, slot_text(slot, digits), (int)s.x, (int)s.y, COLOR_MARKER);
  }
  return true;
}
