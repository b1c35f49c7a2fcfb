/*
 * Renders a level to a PNG and provides the view planning, object and pennant drawing and archive
 * loading that diffpicture also uses. run_render goes through the steps in order: read the level,
 * run plan_render for the scale and picture size, then open_archive to start Allegro and load the
 * pictures. Finally it draws onto an 8-bit bitmap and encodes it with the archive's palette.
 * File-level state keeps the loaded archive and whether Allegro was started, so a later
 * open_archive replaces the archive without starting Allegro again.
 */
#include "levtool/draw/render.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>

#include "core/reason.h"
#include "core/words.h"
#include "levtool/output.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/drawme.h"
#include "render/eventmarker.h"
#include "render/png.h"
#include "render/text.h"
#include "render/view.h"
#include "triggers/vocabulary.h"

namespace {

const int EDGE = 48;           // pixels around the outermost centres, beyond half a sprite
const int LARGEST_HALF = 200;  // half sprite counted into the edge at most
const int SITE_LEFT = 100;     // a construction site stands this far left of its builder

// Calls f(trigger, location) for every location an activated trigger uses.
template <class F>
void marked_locations(const level& lv, F f) {
  vector p;
  for (int k = 0; k < NUM_TRIGGERS; k++)
    for (int e = -1; e < NUM_EFFECTS; e++)
      for (int which = 1; which <= 2; which++)
        if (marked_location(lv, k, e, which, &p)) f(k, p);
}

bool started = false;
// The archive in use. open_archive unloads it only after a new archive has loaded.
DATAFILE* archive = nullptr;

}  // namespace

bool marked_location(const level& lv, int k, int e, int which, vector* where) {
  const gametrigger& t = lv.triggers[k];
  const t_event& ev = e < 0 ? t.cause : t.effects[e];
  const event_use* use = event_use_of(e < 0, ev.code);
  // Only activated triggers count, and only as many locations as the event's use has: which 1 is
  // loc1, which 2 is loc2.
  if (!t.activated || !use || use->locations < which) return false;
  *where = which == 1 ? ev.loc1 : ev.loc2;
  return !(where->x == FREE_EVENTLOC_X && where->y == 0);  // never placed: the check says so
}

bool plan_render(const level& lv, double scale, render_view* v, std::string* reason) {
  const level* one[] = {&lv};
  return plan_render_levels(one, 1, scale, v, reason);
}

bool plan_render_levels(const level* const* levels, int n, double scale, render_view* v,
                        std::string* reason) {
  // A scale of 0 or below means fit. A given scale must be finite and at least SMALLEST_SCALE.
  if (scale > 0 && !(scale >= SMALLEST_SCALE && std::isfinite(scale)))
    return fail(reason, "the scale is metres per pixel, a number from 0.001 up, not " + num(scale));
  world_box box;
  double half = 0;
  bool builder = false;
  // The box takes the centre of every used object and every marked location of all n levels, so
  // the levels share one view. half is the largest half sprite, |size|/20.
  for (int l = 0; l < n; l++) {
    for (const objectz& o : levels[l]->theobjects) {
      if (o.pic < 0) continue;
      take(box, o.pos);
      double h = std::fabs(o.size) / 20;
      if (h > half) half = h;
      if (o.buildtime > 0 && o.building >= 0) builder = true;
    }
    marked_locations(*levels[l], [&](int, vector p) { take(box, p); });
  }
  double minx = box.minx, maxx = box.maxx, miny = box.miny, maxy = box.maxy;
  // Half 30 with a builder gives edge 48 + 30 = 78 and left 78 + 100 = 178, the extra room holding
  // construction sites.
  int edge = EDGE + (int)std::ceil(half < LARGEST_HALF ? half : LARGEST_HALF);
  int left = edge + (builder ? SITE_LEFT : 0);

  double extent = std::fmax(maxx - minx, maxy - miny);
  if (scale <= 0) {
    // Fitting picks the whole metres per pixel that fit the extent into the pixels FIT_PIXELS
    // leaves between the margins, never fewer than MAP_SCALE. A box of a single point has extent 0
    // and so gets MAP_SCALE.
    scale = std::ceil(extent / (FIT_PIXELS - left - edge));
    if (!(scale >= MAP_SCALE)) scale = MAP_SCALE;
  }
  v->scale = scale;
  // The view centre is the box's rounded middle, and each side is counted in whole pixels from it.
  // Box x from -1000 to 3000 at scale 10: centre 1000, wl 100, wr 200, so with left and edge 58
  // the width is 416 and cx is 158.
  v->viewpos = vector(std::round((minx + maxx) / 2), std::round((miny + maxy) / 2));
  double wl = std::ceil((v->viewpos.x - minx) / scale), wr = std::ceil((maxx - v->viewpos.x) / scale);
  double ht = std::ceil((v->viewpos.y - miny) / scale), hb = std::ceil((maxy - v->viewpos.y) / scale);
  double w = left + wl + wr + edge, h = edge + ht + hb + edge;
  // The negated test also rejects infinite sizes. The message caps the sizes at 1e15 before the
  // cast to long long, and need is the fit formula with LARGEST_PICTURE in place of FIT_PIXELS.
  if (!(w <= LARGEST_PICTURE && h <= LARGEST_PICTURE)) {
    double need = std::ceil(extent / (LARGEST_PICTURE - left - edge));
    return fail(reason, "at " + num(scale) + " m per pixel the picture would be " +
                            std::to_string((long long)std::fmin(w, 1e15)) + " x " +
                            std::to_string((long long)std::fmin(h, 1e15)) + " pixels; a --scale of " +
                            std::to_string((long long)need) + " or more keeps it within " +
                            std::to_string(LARGEST_PICTURE));
  }
  v->cx = left + (int)wl;
  v->cy = edge + (int)ht;
  v->w = (int)w;
  v->h = (int)h;
  return true;
}

void draw_level(const level& lv, const render_view& v, bool labels, BITMAP* b) {
  text_mode(-1);
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (lv.theobjects[i].pic >= 0) draw_object(lv, i, v, labels, b);
  draw_pennants(lv, v, b);
}

void draw_object(const level& lv, int slot, const render_view& v, bool label, BITMAP* b) {
  // A selection of all -1 entries, so no object is drawn as selected.
  int none[SELECTION_SIZE];
  for (int& s : none) s = -1;
  objectz o = lv.theobjects[slot];  // drawing may latch its morphing flag
  drawme_at(b, o, lv.unitdefs, lv.scalars.gamedate, to_picture(v, o.pos), none, slot, label);
}

void draw_pennants(const level& lv, const render_view& v, BITMAP* b) {
  marked_locations(lv, [&](int k, vector p) {
    vector s = to_picture(v, p);
    draw_event_marker(b, (int)s.x, (int)s.y, k);
  });
}

bool open_archive(const std::string& path, std::string* reason) {
  // Allegro is started at most once, with SYSTEM_NONE, and is not started here when a system
  // driver is already installed.
  if (!started && !system_driver) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return fail(reason, "cannot start Allegro");
    started = true;
  }
  std::string chosen = path;
  if (chosen.empty()) {
    chosen = "pictures.dat";
    // With no path given, pictures.dat in the current folder comes first, then one beside the
    // running program, then ../share/leveleditor/pictures.dat next to the program's folder.
    if (::access(chosen.c_str(), F_OK) != 0) {
      // Beside levtool in a build folder; installed, where the package puts it.
      char self[PATH_MAX];
      // readlink does not end the text with a null, so one byte is kept free for it. dir keeps the
      // trailing slash.
      ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
      chosen.clear();
      if (n > 0) {
        self[n] = 0;
        std::string dir(self, std::string(self).rfind('/') + 1);
        for (const char* place : {"pictures.dat", "../share/leveleditor/pictures.dat"})
          if (chosen.empty() && ::access((dir + place).c_str(), F_OK) == 0) chosen = dir + place;
      }
      if (chosen.empty())
        return fail(
            reason,
            "no pictures.dat in the current folder, beside levtool or installed with it; give one with "
            "--archive PATH");
    }
  }
  // A path that was given is checked here too, so an unreadable file is reported with the system's
  // reason before any load.
  if (::access(chosen.c_str(), R_OK) != 0)
    return fail(reason, chosen + ": cannot open the file: " + std::strerror(errno));
  std::string why;
  DATAFILE* d = load_archive(chosen.c_str(), &why);
  if (!d) return fail(reason, why);
  note_input(chosen.c_str());
  // On any earlier failure the old archive stays in use, because it is freed only after the new
  // one has loaded.
  if (archive) unload_datafile(archive);
  archive = d;
  use_archive(d);
  set_color_wheel();
  return true;
}

int run_render(const std::string& file, const render_options& opt, std::ostream& out, std::ostream& err) {
  auto lv = std::make_unique<level>();
  if (!read_level_for(file, *lv, err)) return 2;
  std::string reason;
  render_view v;
  if (!plan_render(*lv, opt.scale, &v, &reason)) {
    err << "levtool: " << file << ": " << reason << "\n";
    return 2;
  }
  if (!open_archive(opt.archive, &reason)) {
    err << "levtool: " << reason << "\n";
    return 2;
  }
  BITMAP* b = create_bitmap_ex(8, v.w, v.h);
  if (!b) {
    err << "levtool: cannot make a picture of " << v.w << " x " << v.h << " pixels\n";
    return 2;
  }
  clear_to_color(b, 0);
  draw_level(*lv, v, opt.labels, b);
  std::string png;
  bool ok = encode_png(b, (const RGB*)unitpicsd[PIC_PALETTE].dat, &png, &reason);
  // Freed before ok is tested, so the bitmap is released on both the failing and the succeeding
  // path.
  destroy_bitmap(b);
  if (!ok || !put_output(opt.output, png, out, &reason)) {
    err << "levtool: " << opt.output << ": " << reason << "\n";
    return 2;
  }
  return 0;
}
