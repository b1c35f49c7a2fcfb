// Stations and other fixed things: yards, refineries, habitats, asteroids,
// billboards. Drawn as seen from above, never turned.
#include "tools/makepictures/art.h"

namespace art {
namespace {
// A dry dock: two long girders with a hull taking shape between them.
void shipyard(scene& s, int bays) {
  // With one bay the yard is narrow (w 0.42) and holds a single hull on the centre line; with two
  // bays it widens to 0.8 and stacks the hulls at y -0.45 and 0.45.
  double w = bays == 1 ? 0.42 : 0.8;
  for (int b = 0; b < bays; b++) {
    double cy = bays == 1 ? 0 : (b ? 0.45 : -0.45);
    // Each hull is a five-point outline with its bow at x 0.55 and a flat stern at -0.6, 0.36
    // tall, with a team-coloured box and a row of six windows along its centre.
    s.poly({0.55, cy, 0.2, cy + 0.18, -0.6, cy + 0.18, -0.6, cy - 0.18, 0.2, cy - 0.18}, STEEL_D, 0.04);
    s.box(-0.2, cy, 0.3, 0.08, TEAM_D, 0.02);
    windows(s, -0.55, cy, 0.45, cy, 6, 0.02, COL_GLOW);
  }
  double gy = bays == 1 ? 0.3 : 0.18;
  for (int side = -1; side <= 1; side += 2) {
    // Girders sit at ±w, pushed out 0.05 more with two bays so they clear the stacked hulls: one
    // bay puts them at ±0.42 and two at ±0.85, before the 0.95 scale below.
    double y = side * (w + (bays == 1 ? 0 : 0.05)) * (bays == 1 ? 1 : 1);
    (void)gy;
    s.box(0, y * 0.95, 0.9, 0.1, HULL, 0.04);
    s.box(0, y * 0.95, 0.85, 0.04, TEAM, 0.01);
    // Five struts per girder, at x -0.8, -0.4, 0, 0.4 and 0.8, reach inward from the girder
    // (y*0.95) to y*0.55.
    for (int i = 0; i < 5; i++) s.tube(-0.8 + i * 0.4, y * 0.95, -0.8 + i * 0.4, y * 0.55, 0.025, STEEL);
  }
  // A back wall at x -0.85 closes the dock, as tall as the yard is wide.
  s.box(-0.85, 0, 0.1, w, HULL_D, 0.04);
  s.box(-0.85, 0, 0.05, w * 0.6, TEAM, 0.02);
  for (int i = 0; i < 4; i++) {
    // Red lights go on the four corners: i 0 and 1 at x 0.88, i 2 and 3 at x -0.88, with even i
    // below the centre line and odd i above.
    double x = i < 2 ? 0.88 : -0.88, y = (i % 2 ? 1 : -1) * w * 0.95;
    s.lights(x, y, 0.04, red_light());
  }
}

void gunstation(scene& s, bool firing) {
  // Both octagons are turned by π/8, and the four red lights sit on the diagonals (45°, 135°, …)
  // at radius 0.8, just inside the outer plate.
  s.poly(ngon(0, 0, 0.9, 8, M_PI / 8), HULL_D, 0.1);
  s.poly(ngon(0, 0, 0.72, 8, M_PI / 8), TEAM_D, 0.06);
  for (int i = 0; i < 4; i++)
    s.lights(0.8 * std::cos(i * M_PI / 2 + M_PI / 4), 0.8 * std::sin(i * M_PI / 2 + M_PI / 4), 0.05,
             red_light());
  turret(s, 0, 0, 0.38, 0.5, -M_PI / 4, 2, firing);
}

// A wheel station: rim, spokes and hub; the wheel turns an eighth of its spoke gap a frame.
void wheel_station(scene& s, int phase, double r, int spokes, material rim) {
  // Each phase step turns the wheel by a quarter of the spoke gap: with 4 spokes the gap is π/2,
  // so one step is π/8.
  double rot = phase * (2 * M_PI / spokes) / 4;
  for (int i = 0; i < spokes; i++) {
    double a = rot + i * 2 * M_PI / spokes;
    // Spokes run from the hub edge at radius 0.2 out to the rim radius r.
    s.tube(0.2 * std::cos(a), 0.2 * std::sin(a), r * std::cos(a), r * std::sin(a), 0.05, STEEL);
  }
  s.ring(0, 0, r - 0.16, r, rim);
  s.ring(0, 0, r - 0.11, r - 0.05, PLANT);
  // Twice as many lights as spokes, offset half a light gap so they fall between the spokes, sit
  // in the middle of the rim band at r - 0.08.
  for (int i = 0; i < spokes * 2; i++) {
    double a = rot + (i + 0.5) * M_PI / spokes;
    s.lights((r - 0.08) * std::cos(a), (r - 0.08) * std::sin(a), 0.02, window_col());
  }
  s.circle(0, 0, 0.25, HULL);
  s.circle(0, 0, 0.16, TEAM);
  s.lights(0, 0, 0.05, COL_GLOW);
}

void refinery(scene& s, material body, material trim, int phase) {
  s.box(0, 0.1, 0.85, 0.6, body, 0.06);
  s.circle2(-0.45, 0.3, 0.26, STEEL);  // tanks
  s.circle(0.1, 0.3, 0.26, STEEL);
  s.box(0.5, -0.25, 0.3, 0.35, DARK, 0.04);  // smelter
  // The smelter glow alternates between two fire shades on odd and even phases.
  s.lights(0.5, -0.25, 0.2, R_FIRE.at(8 + phase % 2));
  s.lights(0.5, -0.25, 0.1, COL_FLASH);
  s.box(0.0, 0.72, 0.8, 0.08, trim, 0.02);
  s.box(-0.2, -0.1, 0.6, 0.06, trim, 0.02);
  s.tube(-0.85, -0.55, 0.2, -0.55, 0.05, BRONZE);
  s.tube(0.6, 0.3, 0.85, 0.3, 0.05, BRONZE);
  s.circle(0.75, 0.75, 0.12, STEEL_D);  // chimney
  s.lights(0.75, 0.75, 0.06, DARK.r->at(1));
}

// The pirates' refinery: a lopsided heap of scrap plates round an open
// crucible, mismatched tanks hung off it and a crane arm reaching for ore.
void pirate_refinery(scene& s, int phase) {
  s.blob(-0.05, 0.05, 0.62, 0.28, 3, RUST);
  s.poly({-0.2, -0.55, 0.3, -0.85, 0.55, -0.5, 0.1, -0.3}, RUST_L);  // a bolted-on wing
  for (int i = 0; i < 5; i++) {
    // The five plates fan out from 1.9 to 4.1 radians, so they cover only part of the heap's edge.
    // Each is a triangle with its base at radius 0.62, 0.09 radians to either side, and its point
    // at 0.9.
    double a = 1.9 + i * 0.55;
    s.poly({0.62 * std::cos(a - 0.09), 0.62 * std::sin(a - 0.09), 0.9 * std::cos(a), 0.9 * std::sin(a),
            0.62 * std::cos(a + 0.09), 0.62 * std::sin(a + 0.09)},
           STEEL_D);
  }
  s.circle(-0.55, 0.55, 0.22, STEEL);  // tanks of three sizes
  s.circle(0.55, 0.5, 0.3, HULL_D);
  s.circle(0.55, 0.5, 0.13, STEEL);
  s.circle(-0.45, -0.5, 0.15, STEEL_D);
  s.tube(0.3, -0.6, 0.85, -0.85, 0.05, STEEL);  // crane
  s.poly({0.8, -0.95, 0.97, -0.8, 0.85, -0.72}, STEEL_D);
  s.box(-0.35, 0.05, 0.12, 0.3, TEAM, 0.03);
  s.box(0.2, 0.28, 0.22, 0.08, TEAM, 0.03);
  s.circle(0.05, -0.05, 0.3, DARK);  // the crucible
  // As in refinery, the crucible's glow alternates between two shades with the parity of phase.
  s.lights(0.05, -0.05, 0.22, R_FIRE.at(8 + phase % 2));
  s.lights(0.05, -0.05, 0.11, COL_FLASH);
}

void asteroid(scene& s, double r, int seed) {
  // The noise and seed are set on the scene and stay set after return, so shapes drawn afterwards
  // by callers such as belt_depot and mega_depot run with them too.
  s.noise = 0.05;
  s.seed = seed;
  s.blob(0, 0, r, 0.22, seed, ROCK);
  for (int i = 0; i < 5; i++) {
    // Crater centres lie between 0.25r and 0.61r from the middle and their radii between 0.1r and
    // 0.18r, all fixed by the seed. With seed 1, crater 0 has angle 1.3, distance 0.37r and radius
    // 0.14r.
    double a = seed * 1.3 + i * 2.4, d = r * (0.25 + 0.12 * ((i * 7 + seed) % 4));
    s.crater(d * std::cos(a), d * std::sin(a), r * (0.1 + 0.04 * ((i + seed) % 3)), ROCK);
  }
}

void communications(scene& s, int phase) {
  s.box(0, 0, 0.25, 0.25, HULL, 0.06);
  s.tube(0, 0, 0.7, -0.6, 0.04, STEEL);
  s.tube(0, 0, -0.7, 0.7, 0.04, STEEL);
  s.ellipse(-0.45, 0.45, 0.4, 0.4, STEEL, P_DOME);  // the big dish
  s.circle(-0.45, 0.45, 0.3, HULL_L);
  s.circle(-0.45, 0.45, 0.08, TEAM);
  s.ellipse(0.55, -0.45, 0.22, 0.22, HULL);
  s.circle(0.55, -0.45, 0.08, TEAM);
  s.box(0, 0, 0.15, 0.15, TEAM, 0.03);
  // A blinking red light sits at the far end of the lower-right arm.
  blink(s, 0.85, -0.75, 0.05, phase, 0, red_light());
}

void habitat(scene& s, double r, int phase) {
  s.circle(0, 0, r, GLASS);
  s.circle(0, 0, r * 0.85, PLANT);
  for (int i = 0; i < 6; i++) {
    // Six pods sit at half the radius, 60° apart, and turn by π/12 each phase step. Odd pods are
    // HULL_L and even ones use the R_PLANT material.
    double a = i * M_PI / 3 + phase * M_PI / 12;
    s.circle(r * 0.5 * std::cos(a), r * 0.5 * std::sin(a), r * 0.15,
             (i % 2) ? HULL_L : material{&R_PLANT, 0.8});
  }
  // The team ring lies outside the glass, from r to r + 0.08; with the r of 0.85 used for type 28
  // it reaches 0.93.
  s.ring(0, 0, r, r + 0.08, TEAM);
  s.circle(0, 0, r * 0.25, HULL);
  s.lights(0, 0, r * 0.1, COL_GLOW);
}

// The largest habitat: a ring of green land around a glass hub, turning.
void giant_habitat(scene& s, int phase) {
  // Spokes, lakes and lights all turn together by π/8 per phase step. Four spokes end at 0.75,
  // inside the hull ring that spans 0.62 to 0.95.
  double rot = phase * M_PI / 8;
  for (int i = 0; i < 4; i++) {
    double a = rot + i * M_PI / 2;
    s.tube(0, 0, 0.75 * std::cos(a), 0.75 * std::sin(a), 0.07, STEEL);
  }
  s.ring(0, 0, 0.62, 0.95, HULL);
  s.ring(0, 0, 0.68, 0.89, PLANT);
  for (int i = 0; i < 8; i++) {
    // Eight lakes fall between the spokes, π/8 off them, at radius 0.785, the middle of the green
    // band from 0.68 to 0.89. The window lights sit near the outer edge at 0.93.
    double a = rot + (i + 0.5) * M_PI / 4;
    s.circle(0.785 * std::cos(a), 0.785 * std::sin(a), 0.06, GLASS);  // lakes
    s.lights(0.93 * std::cos(a), 0.93 * std::sin(a), 0.02, window_col());
  }
  s.ring(0, 0, 0.58, 0.63, TEAM);
  s.circle(0, 0, 0.3, GLASS);
  s.circle(0, 0, 0.2, TEAM);
  s.lights(0, 0, 0.07, COL_FLASH);
}

void slave_depot(scene& s) {
  s.box(0, 0, 0.85, 0.85, RUST, 0.06);
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++)
      s.box(-0.54 + i * 0.36, -0.54 + j * 0.36, 0.14, 0.14, (i + j) % 3 ? DARK : TEAM, 0.03);
  // The red lights run along y 0, in the gap between the two middle rows of cells.
  for (int i = 0; i < 4; i++) s.lights(-0.54 + i * 0.36, 0, 0.03, red_light());
  s.box(0, 0, 0.2, 0.2, TEAM, 0.05);
  s.lights(0, 0, 0.07, red_light());
}

void fusion_reactor(scene& s, int phase) {
  s.poly(ngon(0, 0, 0.92, 6, 0), HULL_D, 0.08);
  s.ring(0, 0, 0.4, 0.75, STEEL);
  s.ring(0, 0, 0.5, 0.65, material{&R_FIRE, 0.4});
  // The innermost fire band takes value 1.3 on even phases and 1.4 on odd ones.
  s.ring(0, 0, 0.55, 0.6, material{&R_FIRE, 1.3 + 0.1 * (phase % 2)});
  for (int i = 0; i < 6; i++) {
    // The six team markers are turned π/6 from the hexagon's angle and sit at 0.58, inside the
    // steel ring that spans 0.4 to 0.75.
    double a = i * M_PI / 3 + M_PI / 6;
    s.box(0.58 * std::cos(a), 0.58 * std::sin(a), 0.08, 0.08, TEAM, 0.03);
  }
  s.circle(0, 0, 0.3, HULL);
  s.circle(0, 0, 0.15, TEAM);
}

void power_relay(scene& s) {
  for (int i = 0; i < 4; i++) {
    double a = i * M_PI / 2;
    s.tube(0, 0, 0.75 * std::cos(a), 0.75 * std::sin(a), 0.06, STEEL);
    s.circle(0.8 * std::cos(a), 0.8 * std::sin(a), 0.13, HULL);
    s.lights(0.8 * std::cos(a), 0.8 * std::sin(a), 0.06, R_GLASS.at(7));
  }
  s.poly(ngon(0, 0, 0.35, 4, M_PI / 4), HULL, 0.06);
  s.poly(ngon(0, 0, 0.2, 4, M_PI / 4), TEAM, 0.03);
  s.lights(0, 0, 0.07, COLOR_MARKER);
}

void great_senate(scene& s, int phase) {
  s.poly(ngon(0, 0, 0.95, 8, M_PI / 8), HULL_L, 0.06);
  s.poly(ngon(0, 0, 0.8, 8, M_PI / 8), TEAM_D, 0.04);
  // Sixteen columns, π/8 apart, stand at radius 0.72, just inside the team octagon of radius 0.8.
  for (int i = 0; i < 16; i++) {  // colonnade
    double a = i * M_PI / 8;
    s.circle(0.72 * std::cos(a), 0.72 * std::sin(a), 0.045, HULL_L);
  }
  s.circle(0, 0, 0.55, HULL);
  s.circle(0, 0, 0.45, BRONZE);  // the golden dome
  s.circle(0, 0, 0.12, TEAM);
  for (int i = 0; i < 3; i++) {
    // Three small turrets stand 120° apart at radius 0.88, the first at -π/2.
    double a = i * 2 * M_PI / 3 - M_PI / 2;
    turret(s, 0.88 * std::cos(a), 0.88 * std::sin(a), 0.08, 0.1, a, 1, false);
  }
  (void)phase;
}

void local_capital(scene& s) {
  s.box(0, 0.1, 0.8, 0.6, HULL, 0.06);
  s.box(0, 0.1, 0.7, 0.08, TEAM, 0.02);
  s.circle(0, 0.1, 0.35, BRONZE);
  s.circle(0, 0.1, 0.12, TEAM);
  s.box2(-0.65, 0.45, 0.15, 0.15, HULL_L, 0.05);
  s.box2(0.65, 0.45, 0.15, 0.15, HULL_L, 0.05);
  s.box(0, -0.7, 0.4, 0.12, STEEL, 0.03);  // landing pad
  s.lights(0, -0.7, 0.05, COL_GLOW);
}

void cargo_hold(scene& s) {
  s.box(0, 0, 0.9, 0.9, STEEL_D, 0.04);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      s.box(-0.55 + i * 0.55, -0.55 + j * 0.55, 0.24, 0.22,
            (i * 3 + j) % 4 == 0 ? TEAM : ((i + j) % 2 ? BRONZE : RUST_L), 0.05);
  s.tube(-0.9, 0, 0.9, 0, 0.03, HULL_L);
  s.tube(0, -0.9, 0, 0.9, 0.03, HULL_L);
}

void guard_point(scene& s, bool firing) {
  s.poly(ngon(0, 0, 0.95, 3, -M_PI / 2), HULL_D, 0.12);
  s.poly(ngon(0, 0, 0.6, 3, -M_PI / 2), TEAM, 0.08);
  s.circle(0, 0, 0.25, HULL);
  for (int i = 0; i < 3; i++) {
    // The turrets use the same angles as the triangle's start angle and step, at radius 0.62, and
    // each gets its own position angle a.
    double a = -M_PI / 2 + i * 2 * M_PI / 3;
    turret(s, 0.62 * std::cos(a), 0.62 * std::sin(a), 0.13, 0.18, a, 2, firing);
  }
}

// Depots and habitats dug into asteroids.
void belt_depot(scene& s, int phase) {
  // The rock is drawn first with seed 4, which also leaves that seed and noise on the scene for
  // the buildings drawn after it.
  asteroid(s, 0.8, 4);
  s.box(0.1, 0, 0.45, 0.35, BRONZE, 0.05);
  s.box(0.1, 0, 0.35, 0.1, TEAM, 0.02);
  s.box(-0.45, 0.35, 0.22, 0.22, STEEL, 0.04);  // hangar
  s.box(-0.45, 0.35, 0.15, 0.15, DARK, 0.02);
  blink(s, -0.45, 0.35, 0.04, phase, 0, COL_GLOW);
  s.circle(0.3, -0.45, 0.15, GLASS);
}

void belt_habitat(scene& s, double r, int seed) {
  asteroid(s, r, seed);
  // Every size and position here is scaled by r, so the domes keep their places on rocks of any
  // radius.
  s.circle(0.1 * r, -0.2 * r, 0.35 * r, GLASS);
  s.circle(0.1 * r, -0.2 * r, 0.25 * r, PLANT);
  s.circle(-0.4 * r, 0.35 * r, 0.22 * r, GLASS);
  s.ring(0.1 * r, -0.2 * r, 0.35 * r, 0.42 * r, TEAM);
  s.box(0.45 * r, 0.45 * r, 0.15 * r, 0.1 * r, TEAM, 0.02);
  windows(s, -0.6 * r, 0.0, 0.6 * r, 0.6 * r, 6, 0.025, window_col());
}

void mine(scene& s, int phase) {
  // The spikes creep round and the warning light swells and fades.
  for (int i = 0; i < 8; i++) {
    // The eight spikes, π/4 apart, creep by π/16 per phase step, a quarter of their gap.
    double a = i * M_PI / 4 + phase * M_PI / 16;
    s.tube(0, 0, 0.9 * std::cos(a), 0.9 * std::sin(a), 0.08, STEEL);
  }
  s.circle(0, 0, 0.6, HULL_D);
  s.circle(0, 0, 0.35, TEAM);
  // The fire shade index grows by 3 each phase step: 2, 5, 8 for phases 0, 1, 2.
  s.lights(0, 0, 0.2, R_FIRE.at(2 + phase * 3));
}

// A laboratory: hexagonal modules with lights that run round.
void tech_bay(scene& s, int phase, material core) {
  for (int i = 0; i < 6; i++) {
    double a = i * M_PI / 3;
    s.poly(ngon(0.6 * std::cos(a), 0.6 * std::sin(a), 0.28, 6, 0), i % 2 ? HULL : HULL_L, 0.06);
    // A module lights up with the marker colour when its index equals phase or phase + 3. For
    // phases 0 to 2 that lights two opposite modules; from phase 3 on, phase + 3 is past the last
    // index, so only one module lights.
    s.lights(0.6 * std::cos(a), 0.6 * std::sin(a), 0.06,
             i == phase || i == phase + 3 ? COLOR_MARKER : window_col());
  }
  s.poly(ngon(0, 0, 0.38, 6, 0), TEAM, 0.06);
  s.circle(0, 0, 0.2, core);
}

void pirate_base(scene& s, bool firing) {
  s.blob(0, 0, 0.6, 0.3, 7, RUST);
  s.box(-0.5, -0.3, 0.35, 0.25, RUST_L, 0.05);
  s.box(0.45, 0.35, 0.4, 0.22, STEEL_D, 0.05);
  s.circle(0.4, -0.5, 0.3, RUST);
  s.box(-0.2, 0.55, 0.3, 0.15, HULL_D, 0.04);
  for (int i = 0; i < 6; i++) {
    double a = i * M_PI / 3 + 0.3;
    // Six spikes, 60° apart and turned by 0.3 radians, each with its base at 0.7 and its point at
    // 0.97.
    s.poly({0.7 * std::cos(a - 0.1), 0.7 * std::sin(a - 0.1), 0.97 * std::cos(a), 0.97 * std::sin(a),
            0.7 * std::cos(a + 0.1), 0.7 * std::sin(a + 0.1)},
           STEEL);
  }
  s.circle(0, 0, 0.3, TEAM);
  s.circle(0, 0, 0.15, HULL_L);
  s.lights2(0.03, 0.04, 0.03, red_light());
  // The two turrets are placed on the centres of the RUST_L box at (-0.5, -0.3) and the STEEL_D
  // box at (0.45, 0.35) drawn above.
  turret(s, -0.5, -0.3, 0.13, 0.25, -2.4, 2, firing, RUST_L);
  turret(s, 0.45, 0.35, 0.13, 0.25, 0.6, 2, firing, RUST_L);
}

void minigunner(scene& s, bool firing) {
  s.poly(ngon(0, 0, 0.85, 6, 0), STEEL_D, 0.08);
  s.poly(ngon(0, 0, 0.65, 6, 0), TEAM_D, 0.05);
  // Two gatling clusters, four thin barrels each.
  turret(s, 0, 0.22, 0.28, 0.55, -M_PI / 2, 4, firing);
  s.circle(0, -0.35, 0.18, HULL);
}

void fixed_turret(scene& s, bool firing) {
  s.box(0, 0, 0.75, 0.75, HULL_D, 0.1);
  s.box(0, 0, 0.6, 0.6, TEAM_D, 0.05);
  turret(s, 0, 0, 0.35, 0.5, -M_PI / 4, 3, firing);
}

// The fusion lab: a glowing reactor chamber in a square hall.
void fusion_tech(scene& s) {
  s.box(0, 0, 0.9, 0.7, HULL, 0.06);
  s.box(0, 0, 0.8, 0.08, TEAM, 0.02);
  s.circle(-0.35, 0, 0.35, STEEL);
  s.circle(-0.35, 0, 0.22, material{&R_FIRE, 1.2});
  s.lights(-0.35, 0, 0.1, COL_FLASH);
  s.box(0.45, -0.35, 0.3, 0.2, HULL_L, 0.05);
  s.box(0.45, 0.35, 0.3, 0.2, HULL_L, 0.05);
  windows(s, 0.25, -0.35, 0.65, -0.35, 4, 0.03, window_col());
  windows(s, 0.25, 0.35, 0.65, 0.35, 4, 0.03, window_col());
}

void quantum_tech(scene& s, int phase) {
  s.poly(ngon(0, 0, 0.95, 4, M_PI / 4), HULL_D, 0.08);
  s.poly(ngon(0, 0, 0.75, 4, M_PI / 4), TEAM_D, 0.05);
  s.ring(0, 0, 0.4, 0.55, STEEL);
  for (int i = 0; i < 4; i++) {
    double a = i * M_PI / 2 + phase * M_PI / 8;
    s.circle(0.475 * std::cos(a), 0.475 * std::sin(a), 0.07, TEAM);
  }
  s.circle(0, 0, 0.33, material{&R_PURPLE, 0.5});
  s.lights(0, 0, 0.12 + 0.05 * (phase % 2 ? 1 : phase / 2), R_PURPLE.at(8));
  s.lights(0, 0, 0.06, COLOR_TEXT);
}

// Four billboards: screens of different shapes with their own bright motif.
void billboard(scene& s, int which) {
  s.tube(0, 0.55, 0, 0.95, 0.05, STEEL);  // mast
  s.circle(0, 0.9, 0.08, HULL);
  // Values 0 to 2 choose their own screen, and any other value falls to the tall fourth screen.
  switch (which) {
    case 0:
      s.box(0, -0.1, 0.9, 0.55, STEEL_D, 0.04);
      s.box(0, -0.1, 0.82, 0.47, TEAM, 0.0);
      // Three slanted glowing bars, each moved 0.5 to the right of the last.
      for (int i = 0; i < 3; i++)
        s.glow({-0.7 + i * 0.5, 0.25, -0.5 + i * 0.5, -0.45, -0.35 + i * 0.5, -0.45, -0.55 + i * 0.5, 0.25},
               COLOR_MARKER);
      break;
    case 1:
      s.circle(0, -0.2, 0.72, STEEL_D, P_FLAT);
      s.circle(0, -0.2, 0.64, TEAM, P_FLAT);
      s.ring(0, -0.2, 0.3, 0.42, GLASS);
      s.lights(0, -0.2, 0.15, COL_FLASH);
      break;
    case 2:
      s.poly(ngon(0, -0.2, 0.8, 3, -M_PI / 2), STEEL_D, 0.05);
      s.poly(ngon(0, -0.15, 0.62, 3, -M_PI / 2), TEAM, 0.0);
      // The glowing triangle has the opposite start angle (π/2) to its frame (-π/2).
      s.glow(ngon(0, -0.05, 0.25, 3, M_PI / 2), R_FIRE.at(10));
      break;
    default:
      s.box(0, -0.3, 0.55, 0.62, STEEL_D, 0.04);
      s.box(0, -0.3, 0.47, 0.54, TEAM, 0.0);
      for (int i = 0; i < 4; i++)
        s.box(-0.1 + (i % 2) * 0.15, -0.65 + i * 0.2, 0.3 - (i % 2) * 0.1, 0.05, HULL_L, 0.0);
      s.lights(0.3, -0.75, 0.08, R_GLASS.at(7));
      break;
  }
}

void mall(scene& s, int phase) {
  s.poly(ngon(0, 0, 0.95, 8, M_PI / 8), HULL_L, 0.06);
  s.box(0, 0, 0.6, 0.6, GLASS, 0.06);  // glass roof
  s.tube(-0.6, 0, 0.6, 0, 0.03, HULL);
  s.tube(0, -0.6, 0, 0.6, 0.03, HULL);
  s.ring(0, 0, 0.7, 0.78, TEAM);
  for (int i = 0; i < 12; i++) {
    double a = i * M_PI / 6;
    // Every third light, counting from (i + phase), takes the marker colour, so the marked lights
    // step round by one light each phase step. The rest alternate purple on odd i and fire on even
    // i.
    s.lights(0.86 * std::cos(a), 0.86 * std::sin(a), 0.04,
             (i + phase) % 3 == 0 ? COLOR_MARKER : (i % 2 ? R_PURPLE.at(8) : R_FIRE.at(9)));
  }
}

void mega_depot(scene& s, int phase) {
  // The yard is drawn after the rock with seed 8, so it runs under the noise and seed that
  // asteroid left set.
  asteroid(s, 0.9, 8);
  shipyard(s, 1);
  s.circle(0.6, 0.6, 0.15, GLASS);
  blink(s, 0.0, 0.0, 0.03, phase, 0, COL_GLOW);
}
}  // namespace

bool station_scene(int type, int phase, bool firing, scene& s) {
  // Any type without a case here returns false and draws nothing, so unit_scene can pass it to the
  // next family. Some drawers serve several types with their own parameters: types 10, 11 and 38
  // are asteroids with different radii and seeds, and 36 and 37 are two belt habitats.
  switch (type) {
    case 4:
      shipyard(s, 1);
      break;
    case 6:
      gunstation(s, firing);
      break;
    case 7:
      wheel_station(s, phase, 0.95, 4, HULL);
      break;
    case 9:
      refinery(s, HULL, TEAM, phase);
      break;
    case 10:
      asteroid(s, 0.8, 1);
      break;
    case 11:
      asteroid(s, 0.75, 2);
      break;
    case 17:
      communications(s, phase);
      break;
    case 18:
      shipyard(s, 2);
      break;
    case 20:
      giant_habitat(s, phase);
      break;
    case 25:
      slave_depot(s);
      break;
    case 26:
      fusion_reactor(s, phase);
      break;
    case 27:
      power_relay(s);
      break;
    case 28:
      habitat(s, 0.85, phase);
      break;
    case 30:
      great_senate(s, phase);
      break;
    case 31:
      local_capital(s);
      break;
    case 32:
      cargo_hold(s);
      break;
    case 33:
      guard_point(s, firing);
      break;
    case 35:
      belt_depot(s, phase);
      break;
    case 36:
      belt_habitat(s, 0.85, 5);
      break;
    case 37:
      belt_habitat(s, 0.9, 6);
      break;
    case 38:
      asteroid(s, 0.85, 3);
      break;
    case 41:
      mine(s, phase);
      break;
    case 44:
      tech_bay(s, phase, GLASS);
      break;
    case 50:
      pirate_base(s, firing);
      break;
    case 51:
      minigunner(s, firing);
      break;
    case 53:
      fixed_turret(s, firing);
      break;
    case 56:
      fusion_tech(s);
      break;
    case 57:
      quantum_tech(s, phase);
      break;
    case 64:
      billboard(s, 0);
      break;
    case 65:
      billboard(s, 1);
      break;
    case 66:
      billboard(s, 2);
      break;
    case 67:
      billboard(s, 3);
      break;
    case 68:
      mall(s, phase);
      break;
    case 71:
      mega_depot(s, phase);
      break;
    case 76:
      pirate_refinery(s, phase);
      break;
    default:
      return false;
  }
  return true;
}
}  // namespace art
