#pragma once
// Shared parts of the picture tool: the palette's colour ramps, the shape
// renderer, and the drawing of every unit type.
#include <vector>

#include "render/screen.h"

struct BITMAP;
struct RGB;

// ---- palette -------------------------------------------------------------

// A run of palette entries from dark (shade 0) to light.
struct ramp {
  int first;
  int count;
  bool reversed;  // stored light to dark (the team source ramp)
  int at(int shade) const;
};

// Besides the editor's palette roles (render/screen.h):
const int COL_FLASH = 29;   // hot white-yellow, muzzle flashes
const int COL_GLOW = 30;    // orange engine glow
const int TEAM_RAMPS = 32;  // team k's ramp starts at 32 + 10 k, light first
const int NUM_TEAM_SHADES = 10;

extern const ramp R_GREY, R_STEEL, R_BRONZE, R_ROCK, R_ALIEN, R_PURPLE, R_FIRE, R_GLASS, R_PLANT, R_RUST,
    R_TEAM;

// The 8-bit RGB colour of each team's signature (row 5 of its ramp).
extern const unsigned char team_signature[12][3];

void build_palette(RGB* pal);
// 12 by 10: column 0 the source ramp, column k team k's ramp.
BITMAP* build_wheel();
BITMAP* build_pointer();

// ---- shapes --------------------------------------------------------------

// Surface profile of a part, for its shading.
enum profile { P_FLAT, P_DOME, P_TUBE, P_GLOW, P_FIXED };

struct material {
  const ramp* r;
  double gain;  // brightness multiplier
};

// One piece of a picture in the unit's own frame: x forward, y to the
// right, 1 = half the picture's width.
struct part {
  int kind;  // shape kind, see shapes.cpp
  double a[8];
  std::vector<double> pts;  // polygon corners x0,y0,x1,y1,...
  profile prof;
  material mat;
  double bevel;
};

struct scene {
  std::vector<part> parts;
  double angle = 0;  // heading: local +x turned this far clockwise on screen
  double noise = 0;  // surface roughness (rock)
  int seed = 0;

  void circle(double x, double y, double r, material m, profile p = P_DOME);
  void ellipse(double x, double y, double rx, double ry, material m, profile p = P_DOME);
  void box(double x, double y, double hx, double hy, material m, double bevel = 0.08);
  void poly(std::vector<double> pts, material m, double bevel = 0.08);
  void tube(double x0, double y0, double x1, double y1, double r, material m);
  void ring(double x, double y, double r0, double r1, material m);
  // The part and its mirror image across the x axis.
  void poly2(std::vector<double> pts, material m, double bevel = 0.08);
  void circle2(double x, double y, double r, material m, profile p = P_DOME);
  void box2(double x, double y, double hx, double hy, material m, double bevel = 0.08);
  void tube2(double x0, double y0, double x1, double y1, double r, material m);
  void ellipse2(double x, double y, double rx, double ry, material m, profile p = P_DOME);
  void lights(double x, double y, double r, int colour);  // emissive dot
  // A flat polygon facing (nx, ny, nz) in the unit's frame (z towards the viewer).
  void facet(std::vector<double> pts, double nx, double ny, double nz, material m);
  // A lumpy round rock, its outline set by seed; a bowl sunk into a surface.
  void blob(double x, double y, double r, double rough, int shape, material m);
  void crater(double x, double y, double r, material m);
  // An emissive polygon of one colour.
  void glow(std::vector<double> pts, int colour);
  void lights2(double x, double y, double r, int colour);
};

// Renders the scene into a w by w 8-bit bitmap, colour 0 where nothing is.
void render_scene(const scene& s, BITMAP* b);

// ---- the unit types ------------------------------------------------------

// What a frame of a unit type shows.
enum frame_role { F_HEADING, F_IDLE, F_FIRING, F_WORKING, F_STAGE };

struct frame_req {
  int type;
  frame_role role;
  int heading;  // 0..7
  int phase;    // idle, working or construction frame number
  bool firing;
};

// Draws the frame into a size/10 square 8-bit bitmap (cleared to 0).
void draw_unit(const frame_req& f, BITMAP* b);
// Builds the scene of the frame, before any construction-stage effect.
void unit_scene(const frame_req& f, scene& s);

// ---- archive -------------------------------------------------------------

struct archive_entry {
  int type;  // DAT_BITMAP, DAT_PALETTE or DAT_RLE_SPRITE
  void* dat;
  char name[40];
};

// Every entry of pictures.dat in position order.
std::vector<archive_entry> build_archive_entries();
void free_archive_entries(std::vector<archive_entry>& e);
bool write_datafile(const char* path, const std::vector<archive_entry>& entries);
bool write_contact_sheet(const char* path, const std::vector<archive_entry>& entries);

// The menu's icon drawn from the archive at path: PREFIX-SIZE.png for each size.
bool write_icons(const char* archive, const char* prefix, const std::vector<int>& sizes);
