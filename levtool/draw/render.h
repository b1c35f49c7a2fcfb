#pragma once
// levtool render: the whole map in one picture, drawn with the editor's own
// sprite code.
#include <iosfwd>
#include <string>

#include "levtool/drawing.h"
#include "levtool/level.h"
#include "render/scaledview.h"

struct BITMAP;
struct RGB;

const int FIT_PIXELS = 2048;        // the default picture fits in this many pixels a side
const int LARGEST_PICTURE = 16384;  // pixels a side that --scale may ask for

// The view that shows every object and marked location of lv. scale 0 fits
// them into FIT_PIXELS (never closer than the editor's 10 m per pixel); a
// scale below SMALLEST_SCALE is refused.
bool plan_render(const level& lv, double scale, render_view* v, std::string* reason);
// The same for the n levels on one map: every object and marked location of
// each.
bool plan_render_levels(const level* const* levels, int n, double scale, render_view* v, std::string* reason);

// Whether location `which` (1 or 2) of event e (-1 the cause, else an
// effect) of trigger k is marked on the map (the trigger is activated, the
// event's code uses the location, and it has been placed), and where.
bool marked_location(const level& lv, int k, int e, int which, vector* where);

// Draws lv into b (an 8-bit bitmap of the view's size, cleared by the
// caller): each object as drawme draws it, 1:1 sprites in team colours,
// slot labels when asked, and the editor's event pennant at every location
// an activated trigger uses, labelled with the trigger's number.
void draw_level(const level& lv, const render_view& v, bool labels, BITMAP* b);
// draw_level's parts: the object of a slot in use, and the pennants.
void draw_object(const level& lv, int slot, const render_view& v, bool label, BITMAP* b);
void draw_pennants(const level& lv, const render_view& v, BITMAP* b);

// Starts Allegro without a display and loads the picture archive: path, or
// else pictures.dat in the current folder, then beside the program. The
// archive counts as an input: nothing is written over it.
bool open_archive(const std::string& path, std::string* reason);

struct render_options {
  std::string output;
  double scale = 0;
  bool labels = false;
  std::string archive;
};

// Writes the picture to opt.output; "-" is out.
int run_render(const std::string& file, const render_options& opt, std::ostream& out, std::ostream& err);
