/*
 * Draws two levels on one map, marks what changed between them and writes the picture as a PNG.
 * run_diff_picture reads both sides, pairs their objects with match_objects, and plans one view
 * that covers both levels. It then opens the archive and sizes a bitmap wide enough for the legend
 * as well as the map. draw_diff paints in layers: trails of moved objects, removed and current
 * sprites, pennants, and then coloured outlines and trigger-location crosses on top. count_changes
 * feeds both the legend's text and its width, while the exit code comes from diff_levels.
 */
#include "levtool/draw/diffpicture.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "level/fields.h"
#include "level/records.h"
#include "levtool/diff.h"
#include "levtool/draw/render.h"
#include "levtool/match.h"
#include "levtool/output.h"
#include "render/archive.h"
#include "render/png.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

const int OUTLINE_GAP = 3;  // pixels between a sprite's square and its outline
const int CROSS_ARM = 7;    // pixels from a cross's centre to its ends
const int TRAIL_START = 3;  // radius of the ring where a moved object's line starts
const int LEGEND_HEIGHT = 16;
const int LEGEND_MARGIN = 8;

// A slot is in use when its pic is 0 or more, the same test render uses to skip empty slots.
bool in_use(const level& lv, int slot) { return lv.theobjects[slot].pic >= 0; }

bool moved(const objectz& a, const objectz& b) { return !same_place(a.pos, b.pos); }

// Whether b differs from a in more than its position and the waypoints that
// moved along with it, as M moves them.
bool changed_otherwise(const objectz& a, const objectz& b) {
  // Copies a with b's position, and takes b's waypoint wherever a's waypoint shifted by the same
  // offset lands on it. Only a waypoint that moved differently from its object, or any other
  // field, then makes the records differ. Example: a at (0,0) with waypoint (10,0) and b at (5,0)
  // with waypoint (15,0): the waypoint does not count.
  objectz shifted = a;
  vector by = b.pos - a.pos;
  shifted.pos = b.pos;
  for (int w = 0; w < NUM_WAYPOINTS; w++)
    if (same_place(a.waypoint[w] + by, b.waypoint[w])) shifted.waypoint[w] = b.waypoint[w];
  return !same_record(object_fields, &shifted, &b);
}

struct legend_part {
  int count;
  const char* what;
  int color;
};

// The legend's fixed order is added, removed, moved, changed. legend_text and draw_legend both
// read it, so the width measured matches what is drawn.
std::vector<legend_part> legend_parts(const picture_counts& c) {
  return {{c.added, "added", DIFF_GREEN},
          {c.removed, "removed", DIFF_RED},
          {c.moved, "moved", DIFF_TRAIL},
          {c.changed, "changed", DIFF_YELLOW}};
}

// A square two pixels thick around the 1:1 sprite of o centred at pixel s.
void outline(BITMAP* b, const objectz& o, vector s, int color) {
  // Half the sprite's side is |size|/20, capped at LARGEST_PICTURE, plus the gap. Size 400 gives h
  // = 23: a 46-pixel square, with a second one a pixel outside it.
  double h = std::fmin(std::fabs(o.size) / 20, LARGEST_PICTURE) + OUTLINE_GAP;
  int x0 = (int)(s.x - h), y0 = (int)(s.y - h), x1 = (int)(s.x + h), y1 = (int)(s.y + h);
  rect(b, x0, y0, x1, y1, color);
  rect(b, x0 - 1, y0 - 1, x1 + 1, y1 + 1, color);
}

void cross(BITMAP* b, vector s, int color) {
  int x = (int)s.x, y = (int)s.y;
  for (int d = 0; d <= 1; d++) {
    // d shifts each diagonal one pixel right, so both strokes are two pixels thick.
    line(b, x - CROSS_ARM + d, y - CROSS_ARM, x + CROSS_ARM + d, y + CROSS_ARM, color);
    line(b, x - CROSS_ARM + d, y + CROSS_ARM, x + CROSS_ARM + d, y - CROSS_ARM, color);
  }
}

void draw_diff(const level& a, const level& b, const object_match& m, const render_view& v, BITMAP* pic) {
  text_mode(-1);
  // Where the moved objects came from, under every sprite.
  for (int s = 0; s < MAX_OBJECTS; s++) {
    int from = m.in_a[s];
    if (from < 0 || !moved(a.theobjects[from], b.theobjects[s])) continue;
    vector p = to_picture(v, a.theobjects[from].pos), q = to_picture(v, b.theobjects[s].pos);
    line(pic, (int)p.x, (int)p.y, (int)q.x, (int)q.y, DIFF_TRAIL);
    circle(pic, (int)p.x, (int)p.y, TRAIL_START, DIFF_TRAIL);
  }
  // Removed objects are drawn from a, since b no longer holds them. Every object of b is drawn
  // afterwards, so b's sprites lie over a's.
  for (int s = 0; s < MAX_OBJECTS; s++)
    if (in_use(a, s) && m.in_b[s] < 0) draw_object(a, s, v, false, pic);
  for (int s = 0; s < MAX_OBJECTS; s++)
    if (in_use(b, s)) draw_object(b, s, v, false, pic);
  draw_pennants(b, v, pic);

  // Outlines come after all sprites so no sprite hides them: red around removed objects at their
  // old place, green around added ones, yellow around paired objects that changed_otherwise.
  for (int s = 0; s < MAX_OBJECTS; s++)
    if (in_use(a, s) && m.in_b[s] < 0)
      outline(pic, a.theobjects[s], to_picture(v, a.theobjects[s].pos), DIFF_RED);
  for (int s = 0; s < MAX_OBJECTS; s++) {
    if (!in_use(b, s)) continue;
    const objectz& o = b.theobjects[s];
    int from = m.in_a[s];
    if (from < 0)
      outline(pic, o, to_picture(v, o.pos), DIFF_GREEN);
    else if (changed_otherwise(a.theobjects[from], o))
      outline(pic, o, to_picture(v, o.pos), DIFF_YELLOW);
  }

  for (int k = 0; k < NUM_TRIGGERS; k++)
    for (int e = -1; e < NUM_EFFECTS; e++)
      for (int which = 1; which <= 2; which++) {
        vector pa, pb;
        bool ina = marked_location(a, k, e, which, &pa), inb = marked_location(b, k, e, which, &pb);
        // A location used in only one level gets a single cross. One used in both levels gets a
        // red and a green cross only when its place moved.
        if (ina == inb && (!ina || same_place(pa, pb))) continue;
        if (ina) cross(pic, to_picture(v, pa), DIFF_RED);
        if (inb) cross(pic, to_picture(v, pb), DIFF_GREEN);
      }
}

void draw_legend(BITMAP* pic, const picture_counts& c, int y) {
  int x = LEGEND_MARGIN;
  bool first = true;
  for (const legend_part& p : legend_parts(c)) {
    if (!first) {
      textout(pic, font, ", ", x, y, COLOR_TEXT);
      x += text_length(font, ", ");
    }
    first = false;
    std::string s = std::to_string(p.count) + " " + p.what;
    textout(pic, font, s.c_str(), x, y, p.color);
    x += text_length(font, s.c_str());
  }
}

}  // namespace

picture_counts count_changes(const level& a, const level& b, const object_match& m) {
  picture_counts c;
  for (const object_pair& p : m.order) {
    if (p.b < 0) {
      c.removed++;
    } else if (p.a < 0) {
      c.added++;
    } else {
      c.moved += moved(a.theobjects[p.a], b.theobjects[p.b]);
      c.changed += changed_otherwise(a.theobjects[p.a], b.theobjects[p.b]);
    }
  }
  return c;
}

std::string legend_text(const picture_counts& c) {
  std::string s;
  for (const legend_part& p : legend_parts(c))
    s += (s.empty() ? "" : ", ") + std::to_string(p.count) + " " + p.what;
  return s;
}

int run_diff_picture(const std::string& a, const std::string& b, const picture_options& opt,
                     std::ostream& err) {
  auto la = std::make_unique<level>();
  auto lb = std::make_unique<level>();
  if (!read_diff_side(a, *la, err) || !read_diff_side(b, *lb, err)) return 2;
  auto m = std::make_unique<object_match>();
  match_objects(*la, *lb, *m);
  const level* both[] = {la.get(), lb.get()};
  render_view v;
  std::string reason;
  if (!plan_render_levels(both, 2, opt.scale, &v, &reason)) {
    err << "levtool: " << a << " and " << b << ": " << reason << "\n";
    return 2;
  }
  if (!open_archive(opt.archive, &reason)) {
    err << "levtool: " << reason << "\n";
    return 2;
  }
  picture_counts counts = count_changes(*la, *lb, *m);
  // The picture is widened when the legend text plus its two margins is wider than the map.
  // text_length measures with Allegro's font, and it runs here after open_archive.
  int w = std::max(v.w, 2 * LEGEND_MARGIN + text_length(font, legend_text(counts).c_str()));
  BITMAP* pic = create_bitmap_ex(8, w, v.h + LEGEND_HEIGHT);
  if (!pic) {
    err << "levtool: cannot make a picture of " << w << " x " << v.h + LEGEND_HEIGHT << " pixels\n";
    return 2;
  }
  clear_to_color(pic, 0);
  draw_diff(*la, *lb, *m, v, pic);
  // Centres the legend text in the strip below the map: with a text height of 8, the text starts 4
  // pixels under the map.
  draw_legend(pic, counts, v.h + (LEGEND_HEIGHT - text_height(font)) / 2);
  std::string png;
  // The DIFF_ colours are indexes into the archive's palette, so the PNG is encoded with that
  // palette. The bitmap is freed before ok is tested.
  bool ok = encode_png(pic, (const RGB*)unitpicsd[PIC_PALETTE].dat, &png, &reason);
  destroy_bitmap(pic);
  if (!ok || !write_output(opt.output.c_str(), png, &reason)) {
    err << "levtool: " << opt.output << ": " << reason << "\n";
    return 2;
  }
  // The report is thrown away: diff_levels runs only for its answer, so the exit code matches
  // diff's 0 or 1.
  std::ostringstream report;
  return diff_levels(*la, *lb, report) ? 1 : 0;
}
