#include "render/overview.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/drawme.h"
#include "render/eventmarker.h"
#include "render/screen.h"
#include "render/text.h"
#include "render/view.h"

namespace {

const int AREA_W = SCREEN_WIDTH;
const int AREA_H = OVERVIEW_BOTTOM - OVERVIEW_TOP;
const int FAR = 30000;       // pixels: what lies farther off is drawn from here
const int SCRATCH = 256;     // pixels a side of the largest sprite drawn scaled
const int BAR_PIXELS = 120;  // longest scale bar
const int BAR_RIGHT = SCREEN_WIDTH - 9;
const int BAR_Y = OVERVIEW_BOTTOM - 8;
// Metres of an object's size counted into the fit at most: half the largest
// unit type's; a size past it comes only from a level file.
const double LARGEST_HALF = 1000;

// A sprite is drawn 1:1 here, then scaled into the picture. Made on first
// use and kept for the run, so that no later picture allocates.
BITMAP* scratch = nullptr;

// Pixel of a picture coordinate; only the view's outline can lie far off.
int pixel(double v) { return (int)std::fmax(-FAR, std::fmin(FAR, v)); }

int team_colour(int team) { return in_table(team, NUM_TEAMS) ? teamcolors[team] : COLOR_TEXT; }

// The object's sprite (as the map draws it) scaled to its width at this
// scale, centred on pixel (px, py); false when it has no picture or one too
// large to scale here.
bool draw_scaled(BITMAP* b, const overview_scene& sc, int slot, double scale, int px, int py,
                 overview_mark& m) {
  const objectz& o = sc.objects[slot];
  if (!in_table(o.pic, NUM_UNITPICS) || !archive_sprite(unitpics[o.pic].base)) return false;
  double on_map = std::ceil(o.size / MAP_SCALE);  // its side on the map
  if (!(on_map >= 1 && on_map <= SCRATCH)) return false;
  int n = (int)on_map;
  if (!scratch) scratch = create_bitmap_ex(8, SCRATCH, SCRATCH);
  if (!scratch) return false;
  rectfill(scratch, 0, 0, n - 1, n - 1, 0);
  int none[SELECTION_SIZE];
  for (int& s : none) s = -1;
  objectz copy = o;  // drawing may latch its morphing flag
  drawme_at(scratch, copy, sc.unitdefs, sc.date, vector(n / 2.0, n / 2.0), none, slot, false);
  int side = (int)(n * MAP_SCALE / scale);
  m.x0 = px - side / 2;
  m.y0 = py - side / 2;
  m.x1 = m.x0 + side - 1;
  m.y1 = m.y0 + side - 1;
  masked_stretch_blit(scratch, b, 0, 0, n, n, m.x0, m.y0, side, side);
  return true;
}

void draw_scale_bar(BITMAP* b, double scale) {
  double metres = scale_bar_length(scale, BAR_PIXELS);
  int len = (int)(metres / scale);
  int x0 = BAR_RIGHT - len;
  hline(b, x0, BAR_Y, BAR_RIGHT, COLOR_TEXT);
  vline(b, x0, BAR_Y - 4, BAR_Y, COLOR_TEXT);
  vline(b, BAR_RIGHT, BAR_Y - 4, BAR_Y, COLOR_TEXT);
  char words[32];
  length_words(metres, words, sizeof words);
  textout(b, font, words, BAR_RIGHT + 1 - 8 * (int)std::strlen(words), BAR_Y - 14, COLOR_TEXT);
}

}  // namespace

render_view fit_overview(const overview_scene& sc) {
  world_box box;
  for (int slot = 0; slot < MAX_OBJECTS; slot++) {
    const objectz& o = sc.objects[slot];
    if (o.pic < 0) continue;
    // The whole object, so that a sprite near the edge shows whole too.
    double h = o.size > 0 ? std::fmin(o.size / 2, LARGEST_HALF) : 0;
    take(box, o.pos - vector(h, h));
    take(box, o.pos + vector(h, h));
  }
  for (int k = 0; k < sc.nlocs; k++) take(box, sc.locs[k]);
  if (!box.any) {
    // The view and a view's width and height on every side of it.
    vector half(1.5 * SCREEN_WIDTH * MAP_SCALE, 1.5 * SCREEN_HEIGHT * MAP_SCALE);
    take(box, sc.viewpos - half);
    take(box, sc.viewpos + half);
  }
  double inner = 1 - 2 * OVERVIEW_MARGIN;
  double scale =
      std::fmax((box.maxx - box.minx) / (inner * AREA_W), (box.maxy - box.miny) / (inner * AREA_H));
  render_view v;
  v.scale = scale >= OVERVIEW_CLOSEST ? scale : OVERVIEW_CLOSEST;
  v.viewpos = vector((box.minx + box.maxx) / 2, (box.miny + box.maxy) / 2);
  v.cx = AREA_W / 2;
  v.cy = OVERVIEW_TOP + AREA_H / 2;
  v.w = SCREEN_WIDTH;
  v.h = SCREEN_HEIGHT;
  return v;
}

void draw_overview(BITMAP* b, const overview_scene& sc, overview& ov) {
  ov.view = fit_overview(sc);
  const render_view& v = ov.view;
  int cl, ct, cr, cb;
  get_clip_rect(b, &cl, &ct, &cr, &cb);
  set_clip_rect(b, 0, OVERVIEW_TOP, SCREEN_WIDTH - 1, OVERVIEW_BOTTOM - 1);
  for (int slot = 0; slot < MAX_OBJECTS; slot++) {
    const objectz& o = sc.objects[slot];
    overview_mark& m = ov.marks[slot];
    m.shown = o.pic >= 0;
    if (!m.shown) continue;
    vector s = to_picture(v, o.pos);
    int px = pixel(s.x), py = pixel(s.y);
    double w = o.size / v.scale;  // its width at this scale
    if (w >= SPRITE_FROM && draw_scaled(b, sc, slot, v.scale, px, py, m)) continue;
    int side = w >= MARK_SIDE ? (int)std::fmin(w, FAR) : MARK_SIDE;
    m.x0 = px - side / 2;
    m.y0 = py - side / 2;
    m.x1 = m.x0 + side - 1;
    m.y1 = m.y0 + side - 1;
    rectfill(b, m.x0, m.y0, m.x1, m.y1, team_colour(o.team));
  }
  // The map's view: 640 x 480 pixels of 10 metres.
  vector half(VIEW_CENTRE_X * MAP_SCALE, VIEW_CENTRE_Y * MAP_SCALE);
  vector a = to_picture(v, sc.viewpos - half), c = to_picture(v, sc.viewpos + half);
  rect(b, pixel(a.x), pixel(a.y), pixel(c.x), pixel(c.y), COLOR_MARKER);
  for (int k = 0; k < sc.nlocs; k++) {
    vector s = to_picture(v, sc.locs[k]);
    draw_event_flag(b, pixel(s.x), pixel(s.y), sc.locnums[k]);
  }
  draw_scale_bar(b, v.scale);
  set_clip_rect(b, cl, ct, cr, cb);
}

int overview_mark_at(const overview& ov, int x, int y) {
  if (y < OVERVIEW_TOP || y >= OVERVIEW_BOTTOM) return -1;
  for (int slot = MAX_OBJECTS - 1; slot >= 0; slot--) {
    const overview_mark& m = ov.marks[slot];
    if (m.shown && x >= m.x0 && x <= m.x1 && y >= m.y0 && y <= m.y1) return slot;
  }
  return -1;
}

double scale_bar_length(double scale, int max_pixels) {
  double most = scale * max_pixels;
  double power = std::pow(10, std::floor(std::log10(most)));
  if (power * 10 <= most) power *= 10;  // log10 a hair below a whole power
  for (double f : {5.0, 2.0, 1.0})
    if (f * power <= most) return f * power;
  return power / 2;  // log10 a hair above: 5 of the power below
}

void length_words(double metres, char* out, size_t cap) {
  if (metres >= 1000)
    std::snprintf(out, cap, "%.0f km", metres / 1000);
  else
    std::snprintf(out, cap, "%.0f m", metres);
}
