#pragma once
// Materials and fittings shared by the drawings of the unit families.
#include <cmath>

#include "tools/makepictures/pictures.h"

namespace art {
const material TEAM{&R_TEAM, 1.0}, TEAM_D{&R_TEAM, 0.75}, HULL{&R_GREY, 1.0}, HULL_L{&R_GREY, 1.2},
    HULL_D{&R_GREY, 0.7}, DARK{&R_GREY, 0.45}, STEEL{&R_STEEL, 1.0}, STEEL_D{&R_STEEL, 0.7},
    BRONZE{&R_BRONZE, 1.0}, ROCK{&R_ROCK, 1.0}, ALIEN{&R_ALIEN, 1.0}, ALIEN_L{&R_ALIEN, 1.25},
    PURPLE{&R_PURPLE, 1.0}, GLASS{&R_GLASS, 1.15}, PLANT{&R_PLANT, 1.1}, RUST{&R_RUST, 1.0},
    RUST_L{&R_RUST, 1.25};

inline int window_col() { return R_GLASS.at(6); }
inline int red_light() { return R_FIRE.at(6); }
inline int green_light() { return R_ALIEN.at(12); }

// A nozzle with its glow, pointing backwards (-x).
inline void engine(scene& s, double x, double y, double r) {
  s.box(x, y, r * 0.9, r, STEEL_D, 0.02);
  s.lights(x - r * 0.9, y, r * 0.75, COL_GLOW);
  s.lights(x - r * 0.9, y, r * 0.4, COL_FLASH);
}
inline void engine2(scene& s, double x, double y, double r) {
  engine(s, x, y, r);
  engine(s, x, -y, r);
}

// A turret on a dome, barrels pointing along `dir` (radians in the unit's frame).
inline void turret(scene& s, double x, double y, double r, double len, double dir, int barrels, bool firing,
                   material body = HULL) {
  double c = std::cos(dir), sn = std::sin(dir);
  double bw = r * 0.22;
  for (int i = 0; i < barrels; i++) {
    double off = (i - (barrels - 1) / 2.0) * bw * 2.2;
    double ox = -sn * off, oy = c * off;
    s.tube(x + ox, y + oy, x + ox + c * (r + len), y + oy + sn * (r + len), bw, STEEL);
    if (firing) {
      double fx = x + ox + c * (r + len + bw * 2.5), fy = y + oy + sn * (r + len + bw * 2.5);
      s.lights(fx, fy, bw * 3.2, COL_GLOW);
      s.lights(fx, fy, bw * 1.9, COL_FLASH);
    }
  }
  s.circle(x, y, r, body);
  s.circle(x - r * 0.15, y, r * 0.45, TEAM);
}

// A row of lit windows.
inline void windows(scene& s, double x0, double y0, double x1, double y1, int n, double r, int colour) {
  for (int i = 0; i < n; i++) {
    double t = n > 1 ? (double)i / (n - 1) : 0.5;
    s.lights(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, colour);
  }
}

// A blinking light: lit on the frames where (phase + offset) is even.
inline void blink(scene& s, double x, double y, double r, int phase, int offset, int colour) {
  s.lights(x, y, r, (phase + offset) % 2 == 0 ? colour : R_GREY.at(6));
}

// A regular polygon's corners.
inline std::vector<double> ngon(double x, double y, double r, int n, double rot) {
  std::vector<double> v;
  for (int i = 0; i < n; i++) {
    double a = rot + i * 2 * M_PI / n;
    v.push_back(x + r * std::cos(a));
    v.push_back(y + r * std::sin(a));
  }
  return v;
}

// Each returns false for a type it does not draw.
bool ship_scene(int type, int phase, bool firing, bool working, scene& s);
bool station_scene(int type, int phase, bool firing, scene& s);
bool alien_scene(int type, int phase, bool firing, scene& s);
}  // namespace art
