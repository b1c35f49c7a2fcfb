// Ships that turn: warships, builders, miners, transports, pirate and belt
// craft. Drawn facing +x; the renderer turns them.
#include "tools/makepictures/art.h"

namespace art {
namespace {
// Small craft (25 px) stay bold: a few big pieces.
void liberator(scene& s) {
  // Only the upper half is listed, from the nose at (0.9, 0) round to (-0.5, 0); poly2 adds the
  // mirror, so the hull is two convex halves meeting on the x axis.
  s.poly2({0.9, 0.0, 0.2, 0.55, -0.7, 0.6, -0.5, 0.0}, HULL);
  // The claws run at y 0.3 and -0.3 and reach past the nose to x 0.95.
  s.tube2(0.4, 0.3, 0.95, 0.3, 0.1, STEEL);  // boarding claws
  // The team diamond is already symmetric, so it is drawn once with poly over both hull halves.
  s.poly({0.75, 0, 0.1, 0.3, -0.4, 0.0, 0.1, -0.3}, TEAM);
  engine(s, -0.6, 0, 0.2);
}

void defender(scene& s) {
  // The wings go first so the hull halves added after lie over their roots.
  s.poly2({0.3, 0.1, -0.2, 0.9, -0.55, 0.85, -0.35, 0.1}, TEAM);
  s.poly2({0.95, 0.0, 0.2, 0.25, -0.7, 0.25, -0.7, 0.0}, HULL);
  s.ellipse(0.35, 0, 0.22, 0.14, GLASS);
  engine(s, -0.7, 0, 0.18);
}

void heavy_fighter(scene& s) {
  s.poly2({0.6, 0.2, -0.1, 0.95, -0.6, 0.95, -0.4, 0.2}, HULL_D);
  // A bevel of -1 gives the pods a cylinder shade along their long x side.
  s.box2(0.2, 0.55, 0.45, 0.12, STEEL, -1);  // gun pods
  s.poly2({0.9, 0.0, 0.3, 0.32, -0.8, 0.35, -0.8, 0.0}, TEAM);
  s.ellipse(0.3, 0, 0.25, 0.15, GLASS);
  engine2(s, -0.75, 0.2, 0.16);
}

void small_pirate(scene& s) {
  // An asymmetric six-point outline, so poly is used with no mirror.
  s.poly({0.9, -0.1, 0.3, 0.7, -0.3, 0.8, -0.8, 0.3, -0.7, -0.5, 0.0, -0.75}, RUST);
  s.poly({0.6, 0.0, 0.0, 0.45, -0.5, 0.1, -0.1, -0.45}, TEAM);
  s.tube(0.2, -0.5, 0.95, -0.5, 0.09, STEEL);
  s.tube(0.1, 0.55, 0.8, 0.55, 0.09, STEEL);
  engine(s, -0.75, -0.1, 0.2);
}

void thief(scene& s) {
  s.poly2({0.95, 0.0, 0.0, 0.35, -0.8, 0.8, -0.5, 0.0}, DARK);
  s.poly2({0.7, 0.0, 0.0, 0.2, -0.5, 0.45, -0.35, 0.0}, TEAM_D);
  s.ellipse(0.25, 0, 0.2, 0.1, GLASS);
  // The light's colour is entry 8 of the purple ramp.
  s.lights(-0.5, 0, 0.12, R_PURPLE.at(8));
}

// A long arrowhead flagship with a team spine and turret row.
void generals_ship(scene& s, bool firing) {
  // Hull halves come first; the fins, their team tips, the spine and the deck box stack on top in
  // call order, and firing is only passed through to turret.
  s.poly2({0.95, 0.0, 0.5, 0.2, -0.2, 0.45, -0.75, 0.5, -0.85, 0.0}, HULL);
  s.poly2({-0.1, 0.42, -0.55, 0.85, -0.8, 0.85, -0.7, 0.45}, STEEL);  // fins
  s.poly2({-0.45, 0.75, -0.6, 0.82, -0.78, 0.82, -0.72, 0.7}, TEAM);
  s.poly2({0.85, 0.0, 0.45, 0.08, -0.6, 0.12, -0.6, 0.0}, TEAM);
  s.box(-0.3, 0, 0.2, 0.16, HULL_L, 0.05);
  s.ellipse(-0.25, 0, 0.12, 0.1, GLASS);
  turret(s, 0.35, 0.2, 0.09, 0.15, 0, 2, firing);
  turret(s, 0.35, -0.2, 0.09, 0.15, 0, 2, firing);
  turret(s, 0.05, 0.0, 0.1, 0.2, 0, 2, firing);
  engine2(s, -0.85, 0.28, 0.09);
  engine(s, -0.88, 0, 0.11);
  windows(s, 0.6, 0.12, -0.1, 0.3, 5, 0.025, window_col());
  windows(s, 0.6, -0.12, -0.1, -0.3, 5, 0.025, window_col());
}

// A squat hauler whose back half is racks of prisoner pods.
void slave_ship(scene& s) {
  s.box(-0.2, 0, 0.65, 0.5, RUST, 0.05);
  // A 4 by 3 checkerboard of pods: x at -0.7, -0.42, -0.14 and 0.14, y at -0.32, 0 and 0.32, with
  // (i + j) % 2 alternating the two team shades.
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 3; j++)
      s.box(-0.7 + i * 0.28, -0.32 + j * 0.32, 0.11, 0.12, (i + j) % 2 ? TEAM : TEAM_D, 0.04);
  s.poly({0.95, 0, 0.5, 0.35, 0.45, -0.35}, HULL_D);
  s.box(0.55, 0, 0.15, 0.35, HULL, 0.05);
  s.lights(0.7, 0, 0.08, red_light());
  engine2(s, -0.88, 0.3, 0.1);
  engine(s, -0.88, 0, 0.1);
  s.tube2(-0.85, 0.55, 0.45, 0.55, 0.05, STEEL_D);
}

// The builder: a boxy tug with a crane arm in front; working swings the arm and welds.
void constructor(scene& s, int phase, bool working) {
  s.box(-0.2, 0, 0.5, 0.4, HULL, 0.06);
  s.box(-0.2, 0, 0.45, 0.12, TEAM, 0.03);
  s.box2(-0.25, 0.5, 0.4, 0.12, TEAM_D, 0.04);
  engine2(s, -0.75, 0.5, 0.13);
  s.ellipse(0.2, 0, 0.16, 0.16, GLASS);
  // sw is the arm's swing in radians: phase 0 gives -0.525, putting ex, ey at about (0.78, -0.25);
  // when not working sw is 0 and the arm reaches straight ahead to (0.85, 0).
  double sw = working ? (phase - 1.5) * 0.35 : 0;
  double ex = 0.35 + 0.5 * std::cos(sw), ey = 0.5 * std::sin(sw);
  // The upper arm runs from the shoulder at (0.3, 0.25) to (ex, ey + 0.25), and the forearm angles
  // from there 0.2 back down.
  s.tube(0.3, 0.25, ex, ey + 0.25, 0.07, STEEL);
  s.tube(ex, ey + 0.25, ex + 0.15, ey + 0.05, 0.06, STEEL);
  // The shoulder disc comes after both tubes so it covers their joined ends.
  s.circle(0.3, 0.25, 0.1, HULL_D);
  if (working) {
    // The weld glow sits just past the forearm tip and its radius alternates 0.1 and 0.14 with
    // phase parity; the smaller flash added after lies on top of it.
    s.lights(ex + 0.17, ey, 0.1 + 0.04 * (phase % 2), COL_GLOW);
    s.lights(ex + 0.17, ey, 0.05, COL_FLASH);
    // The three sparks step along x as (i + phase) % 3 shifts with each phase.
    for (int i = 0; i < 3; i++)
      s.lights(ex + 0.2 + 0.1 * ((i + phase) % 3), ey - 0.2 + 0.15 * i, 0.025, COLOR_MARKER);
  }
}

void belt_builder(scene& s, int phase, bool working) {
  s.blob(-0.25, 0, 0.55, 0.2, 5, ROCK);
  s.box(-0.1, 0, 0.45, 0.25, BRONZE, 0.06);
  s.box(-0.1, 0, 0.4, 0.09, TEAM, 0.03);
  engine2(s, -0.8, 0.25, 0.12);
  double sw = working ? (phase - 1.5) * 0.3 : 0;
  // side -1 and 1 mirror the two arms; multiplying sw by side swings them in opposite senses so
  // they open and close together.
  for (int side = -1; side <= 1; side += 2) {
    double ex = 0.4 + 0.45 * std::cos(sw * side), ey = side * (0.3 + 0.45 * std::sin(sw * side) * 0.5);
    s.tube(0.25, side * 0.2, ex, ey, 0.06, BRONZE);
    s.circle(ex, ey, 0.07, STEEL);
    // The side -1 arm welds on even phases and the other on odd ones, since side > 0 adds 1 before
    // the parity test.
    if (working && (phase + (side > 0)) % 2 == 0) {
      s.lights(ex + 0.1, ey, 0.1, COL_GLOW);
      s.lights(ex + 0.1, ey, 0.05, COL_FLASH);
    }
  }
  s.ellipse(0.25, 0, 0.12, 0.12, GLASS);
}

// Miners: a drill cone in front of an ore hopper.
void miner(scene& s, material body, material trim) {
  s.box(-0.2, 0, 0.5, 0.45, body, 0.07);
  // The dark hopper lies over the body and the ore blob over the hopper, in call order.
  s.box(-0.25, 0, 0.35, 0.3, DARK, 0.02);  // hopper
  s.blob(-0.25, 0, 0.22, 0.3, 3, ROCK);
  s.box2(-0.2, 0.42, 0.5, 0.08, trim, 0.02);
  s.poly({0.95, 0, 0.35, 0.38, 0.35, -0.38}, BRONZE);
  // Ribs at x 0.4, 0.57 and 0.74, each 0.2 shorter than the last, stay inside the narrowing cone:
  // at x 0.74 the cone is about 0.13 high on each side and the rib 0.1.
  for (int i = 0; i < 3; i++)
    s.tube(0.4 + i * 0.17, -0.3 + i * 0.1, 0.4 + i * 0.17, 0.3 - i * 0.1, 0.025, DARK);
  // The steel collar covers the cone's base at x 0.35.
  s.box(0.3, 0, 0.08, 0.4, STEEL, 0.02);
  engine2(s, -0.75, 0.25, 0.13);
}

// The pirate miner: a patched, lopsided scrap hull that saws ore loose with a
// toothed disc on one side and grabs it with a claw on the other.
void pirate_miner(scene& s) {
  s.poly({0.35, -0.55, 0.5, 0.35, -0.1, 0.7, -0.75, 0.45, -0.85, -0.2, -0.35, -0.7}, RUST);
  // Each spike moves 0.3 back along x and 0.06 lower.
  for (int i = 0; i < 3; i++)  // spikes along the flank
    s.poly(
        {-0.65 + i * 0.3, 0.52 - i * 0.06, -0.55 + i * 0.3, 0.85 - i * 0.06, -0.45 + i * 0.3, 0.6 - i * 0.06},
        STEEL_D);
  s.box(-0.4, 0.05, 0.28, 0.3, DARK, 0.02);  // open ore bin
  // Shapes 2 and 6 give the two ore lumps different outlines.
  s.blob(-0.45, -0.05, 0.14, 0.35, 2, ROCK);
  s.blob(-0.3, 0.17, 0.1, 0.35, 6, ROCK);
  s.poly({0.1, -0.2, 0.3, 0.25, -0.05, 0.45, -0.15, -0.3}, TEAM);
  s.box(0.0, -0.55, 0.18, 0.09, RUST_L, 0.03);  // patch
  s.tube(0.25, 0.4, 0.75, 0.55, 0.06, STEEL);   // claw arm
  s.poly({0.7, 0.45, 0.97, 0.4, 0.8, 0.6}, STEEL_D);
  s.poly({0.7, 0.65, 0.95, 0.72, 0.8, 0.5}, STEEL_D);
  // The saw: a toothed disc on a short boom.
  s.tube(0.2, -0.2, 0.55, -0.3, 0.07, STEEL_D);
  // Ten teeth at 36 degree steps; each tip is at radius 0.42 and the base corners at 0.28, offset
  // +0.4 and -0.2 radians, so every tooth leans the same way like a saw's.
  for (int i = 0; i < 10; i++) {
    double a = i * M_PI / 5, c = std::cos(a), sn = std::sin(a);
    s.poly({0.6 + 0.42 * c, -0.3 + 0.42 * sn, 0.6 + 0.28 * std::cos(a + 0.4), -0.3 + 0.28 * std::sin(a + 0.4),
            0.6 + 0.28 * std::cos(a - 0.2), -0.3 + 0.28 * std::sin(a - 0.2)},
           STEEL, 0.02);
  }
  // The disc of radius 0.3 comes after the teeth and covers their inner bases, leaving only the
  // points; the hub goes on top.
  s.circle(0.6, -0.3, 0.3, STEEL);
  s.circle(0.6, -0.3, 0.1, HULL_D);
  engine(s, -0.8, 0.1, 0.14);
  engine(s, -0.75, -0.35, 0.1);
}

// The pirate flagship: a long gun deck behind an iron ram, broadside
// sponsons, a spiked outrigger and the captain's skull on the bridge.
void pirate_flagship(scene& s, bool firing) {
  s.poly({0.75, -0.05, 0.35, 0.4, -0.6, 0.45, -0.92, 0.25, -0.92, -0.3, -0.5, -0.42, 0.35, -0.35}, RUST);
  s.poly({0.97, 0.0, 0.65, 0.18, 0.6, -0.2}, STEEL);                    // the ram
  s.box2(-0.15, 0.5, 0.28, 0.12, RUST_L, 0.03);                         // sponsons
  s.poly({-0.35, -0.4, -0.1, -0.85, -0.55, -0.8, -0.8, -0.4}, RUST_L);  // outrigger
  // Three spikes hang below the outrigger, 0.2 apart from x -0.7.
  for (int i = 0; i < 3; i++)
    s.poly({-0.7 + i * 0.2, -0.78, -0.62 + i * 0.2, -0.97, -0.54 + i * 0.2, -0.78}, STEEL_D);
  s.box(0.1, 0.2, 0.35, 0.1, TEAM, 0.03);
  s.box(0.1, -0.2, 0.35, 0.1, TEAM, 0.03);
  s.box(0.45, 0.05, 0.1, 0.08, STEEL_D, 0.03);  // patch
  turret(s, -0.15, 0.5, 0.1, 0.22, M_PI / 2, 2, firing, RUST_L);
  turret(s, -0.15, -0.5, 0.1, 0.22, -M_PI / 2, 2, firing, RUST_L);
  turret(s, 0.45, 0.2, 0.08, 0.2, 0.3, 1, firing, RUST_L);
  // The skull: dome, jaw and two red eyes.
  s.box(-0.58, 0, 0.08, 0.12, HULL_L, 0.03);
  s.circle(-0.4, 0, 0.17, HULL_L);
  s.lights2(-0.38, 0.07, 0.045, red_light());
  s.box(-0.6, 0, 0.04, 0.02, DARK, 0);
  engine2(s, -0.95, 0.15, 0.1);
}

void needle(scene& s) {
  s.poly2({0.97, 0.0, 0.3, 0.12, -0.7, 0.16, -0.8, 0.0}, HULL_L);
  s.poly2({-0.3, 0.12, -0.75, 0.45, -0.85, 0.42, -0.7, 0.1}, TEAM);
  s.poly({0.75, 0, 0.2, 0.06, -0.5, 0.0, 0.2, -0.06}, TEAM_D);
  s.ellipse(0.2, 0, 0.14, 0.07, GLASS);
  engine(s, -0.85, 0, 0.12);
}

void stinger(scene& s) {
  s.ellipse(-0.1, 0, 0.45, 0.32, HULL);
  // The tail bends at (-0.8, 0.35) where its two tubes meet, and the sting triangle caps the
  // second tube.
  s.tube(-0.45, 0, -0.8, 0.35, 0.09, TEAM_D);  // the curled tail
  s.tube(-0.8, 0.35, -0.45, 0.7, 0.08, TEAM_D);
  s.poly({-0.45, 0.6, -0.2, 0.72, -0.45, 0.82}, STEEL);
  // Pincer arms run out to (0.85, ±0.45) and poly2 puts a jaw on each tip.
  s.tube2(0.25, 0.25, 0.85, 0.45, 0.08, STEEL);  // pincers
  s.poly2({0.85, 0.35, 0.95, 0.2, 0.7, 0.3}, STEEL);
  s.ellipse(0.0, 0, 0.3, 0.2, TEAM);
  s.ellipse(0.28, 0, 0.12, 0.1, GLASS);
  engine2(s, -0.5, 0.22, 0.08);
}

void ostrich(scene& s, bool firing) {
  s.ellipse(-0.3, 0, 0.55, 0.45, HULL);
  s.ellipse(-0.35, 0, 0.4, 0.3, TEAM);
  // The head ellipse is added after the neck and covers its end.
  s.tube(-0.05, 0, 0.55, 0, 0.1, STEEL);  // the long neck
  s.ellipse(0.62, 0, 0.18, 0.14, HULL_L);
  s.ellipse(0.68, 0, 0.08, 0.06, GLASS);
  turret(s, -0.3, 0.28, 0.11, 0.2, 0.4, 1, firing);
  turret(s, -0.3, -0.28, 0.11, 0.2, -0.4, 1, firing);
  engine2(s, -0.85, 0.2, 0.1);
}

// A solar pylon: panels either side of a glowing core.
void power_node(scene& s) {
  s.box2(0, 0.6, 0.3, 0.3, GLASS, 0.02);
  // Three thin dark lines run the height of each panel at x -0.15, 0 and 0.15, mirrored by tube2.
  for (int i = -1; i <= 1; i++) s.tube2(i * 0.15, 0.32, i * 0.15, 0.88, 0.015, DARK);
  s.tube(0, -0.35, 0, 0.35, 0.05, STEEL);
  s.poly(ngon(0, 0, 0.35, 4, 0), HULL);
  s.poly(ngon(0, 0, 0.22, 4, 0), TEAM);
  s.lights(0, 0, 0.1, COLOR_MARKER);
  // A short boom ends in a red light at x 0.8.
  s.tube(0.3, 0, 0.75, 0, 0.04, STEEL);
  s.lights(0.8, 0, 0.06, red_light());
}

void train_car(scene& s) {
  s.box(0, 0, 0.75, 0.45, HULL_D, 0.05);
  // Three cars at x -0.45, 0 and 0.45, the middle one team-coloured.
  for (int i = 0; i < 3; i++) s.box(-0.45 + i * 0.45, 0, 0.19, 0.38, i == 1 ? TEAM : STEEL, 0.05);
  s.tube(0.75, 0, 0.95, 0, 0.07, STEEL);  // couplers
  s.tube(-0.95, 0, -0.75, 0, 0.07, STEEL);
  s.lights(0.72, 0.35, 0.05, red_light());
  s.lights(0.72, -0.35, 0.05, red_light());
}

void transport(scene& s) {
  s.ellipse(-0.05, 0, 0.8, 0.48, HULL);
  s.ellipse(-0.1, 0, 0.6, 0.18, TEAM);
  s.ellipse(0.55, 0, 0.2, 0.18, GLASS);
  windows(s, -0.5, 0.32, 0.35, 0.32, 6, 0.035, window_col());
  windows(s, -0.5, -0.32, 0.35, -0.32, 6, 0.035, window_col());
  engine2(s, -0.8, 0.22, 0.11);
}

void light_frigate(scene& s, bool firing) {
  s.poly2({0.95, 0.0, 0.4, 0.15, -0.7, 0.2, -0.75, 0.0}, HULL);
  s.tube2(-0.75, 0.45, 0.2, 0.45, 0.12, STEEL);  // nacelles
  // A thinner, shorter team tube inside each nacelle reads as a stripe.
  s.tube2(-0.7, 0.45, 0.1, 0.45, 0.06, TEAM);
  s.poly2({0.0, 0.15, -0.2, 0.42, -0.45, 0.42, -0.4, 0.15}, HULL_D);
  s.poly({0.8, 0, 0.35, 0.07, -0.55, 0.07, -0.55, -0.07, 0.35, -0.07}, TEAM);
  turret(s, 0.25, 0, 0.1, 0.2, 0, 1, firing);
  s.ellipse(-0.3, 0, 0.1, 0.08, GLASS);
  engine2(s, -0.85, 0.45, 0.1);
}

// A carrier: flight deck with landing lights and an off-centre bridge tower.
void command_ship(scene& s, bool firing) {
  s.poly2({0.95, 0.0, 0.7, 0.45, -0.8, 0.5, -0.9, 0.0}, HULL);
  s.box(0.0, 0.05, 0.75, 0.22, DARK, 0.02);  // deck
  // Nine lights along the deck get COL_GLOW where other ships pass window_col().
  windows(s, -0.6, 0.05, 0.6, 0.05, 9, 0.02, COL_GLOW);
  s.box2(-0.1, 0.4, 0.6, 0.05, TEAM, 0.02);
  // The bridge sits at y -0.33 only, so it uses box rather than box2.
  s.box(-0.2, -0.33, 0.25, 0.1, HULL_L, 0.04);  // bridge
  s.ellipse(-0.1, -0.33, 0.07, 0.06, GLASS);
  s.box(-0.35, -0.33, 0.08, 0.08, TEAM, 0.03);
  turret(s, 0.55, -0.3, 0.08, 0.15, 0, 2, firing);
  turret(s, 0.55, 0.35, 0.08, 0.15, 0, 2, firing);
  engine2(s, -0.9, 0.3, 0.09);
  engine(s, -0.92, 0, 0.1);
}

// Four blades around a hub: a throwing star.
void ninja_star(scene& s, bool firing) {
  for (int i = 0; i < 4; i++) {
    // Blades point at 45, 135, 225 and 315 degrees; each base has a corner at radius 0.32 half a
    // radian ahead and one at 0.25 half a radian behind, skewing every blade the same way round.
    double a = i * M_PI / 2 + M_PI / 4, c = std::cos(a), sn = std::sin(a);
    double p = a + 0.5, q = a - 0.5;
    s.poly(
        {0.95 * c, 0.95 * sn, 0.32 * std::cos(p), 0.32 * std::sin(p), 0.25 * std::cos(q), 0.25 * std::sin(q)},
        i % 2 ? HULL : STEEL);
    s.poly({0.7 * c, 0.7 * sn, 0.3 * std::cos(p), 0.3 * std::sin(p), 0.3 * std::cos(a), 0.3 * std::sin(a)},
           TEAM);
  }
  // The hub covers the blades' inner ends.
  s.circle(0, 0, 0.32, HULL_D);
  turret(s, 0, 0, 0.16, 0.22, 0, 1, firing);
}

void heavy_frigate(scene& s, bool firing) {
  // A dark outer hull with a lighter inner hull laid over it.
  s.poly2({0.95, 0.0, 0.55, 0.3, -0.3, 0.45, -0.85, 0.4, -0.9, 0.0}, HULL_D);
  s.poly2({0.7, 0.0, 0.4, 0.22, -0.6, 0.3, -0.7, 0.0}, HULL);
  s.box2(-0.1, 0.5, 0.5, 0.1, TEAM, 0.03);
  s.box(-0.15, 0, 0.35, 0.07, TEAM_D, 0.02);
  turret(s, 0.45, 0.0, 0.1, 0.25, 0, 2, firing);
  turret(s, 0.1, 0.2, 0.09, 0.2, 0, 2, firing);
  turret(s, 0.1, -0.2, 0.09, 0.2, 0, 2, firing);
  turret(s, -0.3, 0.0, 0.11, 0.2, 0, 1, firing);
  engine2(s, -0.9, 0.2, 0.1);
  engine2(s, -0.88, 0.4, 0.07);
}

void repair_ship(scene& s) {
  s.ellipse(-0.1, 0, 0.6, 0.45, HULL_L);
  s.box(-0.1, 0, 0.45, 0.1, TEAM, 0.02);
  s.box(-0.1, 0, 0.1, 0.35, TEAM, 0.02);
  s.tube2(0.3, 0.3, 0.8, 0.5, 0.07, STEEL);  // repair arms
  // The bronze discs sit on the mirrored arm tips at (0.8, ±0.5).
  s.circle2(0.82, 0.5, 0.09, BRONZE);
  s.ellipse(0.45, 0, 0.14, 0.12, GLASS);
  engine2(s, -0.7, 0.25, 0.1);
}

void cargo_ship(scene& s) {
  s.tube(-0.8, 0, 0.7, 0, 0.08, STEEL);  // the spine
  // Four container pairs at x -0.6, -0.27, 0.06 and 0.39 and y ±0.3, alternating bronze and team.
  for (int i = 0; i < 4; i++) s.box2(-0.6 + i * 0.33, 0.3, 0.14, 0.2, i % 2 ? TEAM : BRONZE, 0.04);
  s.box(0.75, 0, 0.18, 0.22, HULL, 0.05);
  s.ellipse(0.85, 0, 0.07, 0.12, GLASS);
  engine2(s, -0.85, 0.15, 0.1);
}

void rock_ship(scene& s, bool firing) {
  s.blob(0, 0, 0.7, 0.18, 9, ROCK);
  // crater passes -1 as a[4], so these domes shade as hollows in the rock.
  s.crater(0.2, 0.25, 0.15, ROCK);
  s.crater(-0.3, -0.2, 0.12, ROCK);
  s.box(-0.15, 0, 0.3, 0.09, TEAM, 0.02);
  turret(s, 0.35, 0.2, 0.09, 0.18, 0, 1, firing);
  turret(s, 0.35, -0.2, 0.09, 0.18, 0, 1, firing);
  engine2(s, -0.75, 0.25, 0.12);
}

void mine_layer(scene& s) {
  s.box(0.1, 0, 0.6, 0.35, HULL, 0.06);
  s.poly({0.95, 0, 0.65, 0.3, 0.65, -0.3}, HULL_D);
  s.box(0.2, 0, 0.4, 0.08, TEAM, 0.02);
  // Three mine pairs at x -0.25, 0 and 0.25 and y ±0.55, the middle pair in TEAM_D.
  for (int i = 0; i < 3; i++) s.circle2(-0.25 + i * 0.25, 0.55, 0.12, i == 1 ? TEAM_D : STEEL);
  s.box(-0.6, 0, 0.15, 0.3, DARK, 0.03);  // the drop bay
  s.lights(-0.6, 0, 0.08, red_light());
  engine2(s, -0.85, 0.25, 0.1);
}

void biohazard(scene& s) {
  s.ellipse(-0.1, 0, 0.65, 0.35, HULL_D);
  for (int i = 0; i < 3; i++) s.circle2(-0.45 + i * 0.35, 0.5, 0.16, ALIEN);
  s.ellipse(-0.1, 0, 0.4, 0.2, TEAM);
  s.circle(0.1, 0, 0.12, ALIEN_L);
  s.tube(0.45, 0, 0.9, 0, 0.08, STEEL);
  s.lights(0.92, 0, 0.07, green_light());
  engine2(s, -0.75, 0.15, 0.1);
}

void tow_ship(scene& s) {
  s.box(-0.25, 0, 0.45, 0.38, HULL, 0.07);
  s.box(-0.25, 0, 0.4, 0.15, TEAM, 0.03);
  engine(s, -0.75, 0, 0.3);             // one big engine for hauling
  s.tube(0.2, 0, 0.65, 0, 0.05, DARK);  // tow line
  // The line's rounded end at x 0.7 meets the ring, whose outer edge reaches x 0.62; only the band
  // between radii 0.08 and 0.16 is solid, so the ring's centre shows what lies beneath.
  s.ring(0.78, 0, 0.08, 0.16, STEEL);
  s.ellipse(0.1, 0, 0.1, 0.1, GLASS);
}

// Pirates: rusty patched hulls, jagged outlines, team-painted plates.
void pirate(scene& s, int grade, bool firing) {
  // k grows with grade: 0.82, 0.89 and 0.96 for grades 1 to 3, stretching the outline; the nose
  // sits at 0.95 k + 0.05.
  double k = 0.75 + grade * 0.07;
  s.poly({0.95 * k + 0.05, 0.05, 0.3, 0.7 * k, -0.5, 0.8 * k, -0.85, 0.4, -0.7, -0.6 * k, 0.1, -0.75 * k},
         RUST);
  s.poly({0.6, 0.0, 0.1, 0.45 * k, -0.55, 0.35, -0.4, -0.4 * k, 0.2, -0.4}, HULL_D);
  s.poly({0.45, 0.0, 0.0, 0.3, -0.4, 0.05, 0.0, -0.25}, TEAM);
  s.box(-0.2, 0.55 * k, 0.2, 0.1, STEEL, 0.03);  // patches
  s.box(0.2, -0.55 * k, 0.12, 0.08, RUST_L, 0.03);
  for (int i = 0; i < 3; i++)
    s.poly({-0.3 + i * 0.3, 0.7 * k, -0.2 + i * 0.3, 0.95 * k, -0.1 + i * 0.3, 0.7 * k}, STEEL_D);
  // Turrets add up by grade: one at grade 1, two at grade 2, and at grade 3 a third plus a rear
  // rust triangle.
  if (grade >= 1) turret(s, 0.3, 0.35, 0.1, 0.2, 0.2, 2, firing, RUST_L);
  if (grade >= 2) turret(s, 0.3, -0.35, 0.1, 0.2, -0.2, 2, firing, RUST_L);
  if (grade >= 3) {
    turret(s, -0.3, 0.0, 0.13, 0.25, 0, 2, firing, RUST_L);
    s.poly({-0.6, 0.5, -0.9, 0.75, -0.55, 0.8}, RUST_L);
  }
  s.ellipse(0.55, 0, 0.1, 0.08, GLASS);
  engine(s, -0.8, 0.15, 0.12);
  engine(s, -0.75, -0.35, 0.09);
}

void mobile_turret(scene& s, bool firing) {
  s.box(-0.1, 0, 0.55, 0.5, STEEL_D, 0.06);
  // The skids at y ±0.55 overlap the base box's edges and lie over it; four light pairs then run
  // along them.
  s.box2(-0.1, 0.55, 0.6, 0.14, DARK, 0.03);  // thruster skids
  for (int i = 0; i < 4; i++) s.lights2(-0.55 + i * 0.3, 0.55, 0.04, COL_GLOW);
  s.box(-0.1, 0, 0.45, 0.38, HULL, 0.05);
  turret(s, 0.05, 0, 0.26, 0.4, 0, 2, firing);
}

void science_ship(scene& s) {
  s.ellipse(-0.1, 0, 0.65, 0.3, HULL_L);
  // The ring circles the hub; the crossed team boxes and the hub disc added after lie over it.
  s.ring(-0.2, 0, 0.42, 0.52, STEEL);
  s.box(-0.2, 0, 0.45, 0.06, TEAM, 0.02);
  s.box(-0.2, 0, 0.06, 0.45, TEAM, 0.02);
  s.circle(-0.2, 0, 0.14, HULL);
  s.lights(-0.2, 0, 0.07, R_GLASS.at(7));
  // The only dome-profiled ellipse here, so the dish shades as a bulge.
  s.ellipse(0.7, 0, 0.15, 0.28, STEEL, P_DOME);  // the sensor dish
  s.ellipse(0.72, 0, 0.07, 0.16, GLASS);
  engine2(s, -0.75, 0.15, 0.09);
}

void nuke(scene& s) {
  // bevel -1 makes the body a cylinder shaded across its short y side.
  s.box(-0.05, 0, 0.7, 0.16, HULL_L, -1);
  s.poly({0.95, 0, 0.65, 0.16, 0.65, -0.16}, TEAM);
  s.poly2({-0.45, 0.15, -0.8, 0.5, -0.8, 0.15}, TEAM_D);
  // An inline material on the fire ramp with gain 1.1 lifts the disc above the usual shading.
  s.circle(0.15, 0, 0.12, material{&R_FIRE, 1.1});  // warning disc
  s.lights(0.15, 0, 0.05, R_GREY.at(2));
  engine(s, -0.8, 0, 0.12);
}

// The singularity launcher: a ship built around a great ring with a dark core.
void qsl(scene& s, material body, material ringm) {
  s.poly2({0.3, 0.2, -0.6, 0.45, -0.85, 0.3, -0.8, 0.0}, body);
  // The ring spans radii 0.32 to 0.55, and the disc of radius 0.3 fills most of its hole with a
  // purple material at gain 0.4, so the core reads dark under the two lights.
  s.ring(0.35, 0, 0.32, 0.55, ringm);
  s.circle(0.35, 0, 0.3, material{&R_PURPLE, 0.4});
  s.lights(0.35, 0, 0.15, R_PURPLE.at(9));
  s.lights(0.35, 0, 0.06, COLOR_TEXT);
  s.box2(-0.45, 0.3, 0.25, 0.07, TEAM, 0.02);
  s.box(-0.5, 0, 0.3, 0.1, TEAM_D, 0.02);
  engine2(s, -0.85, 0.2, 0.09);
}

void crew_ship(scene& s) {
  s.box(-0.05, 0, 0.75, 0.35, HULL_L, -1);
  s.ellipse(0.7, 0, 0.25, 0.35, HULL_L);
  s.box(-0.1, 0, 0.6, 0.08, TEAM, 0.02);
  // Two rows of 12 windows at y ±0.22.
  for (int row = 0; row < 2; row++) {
    double y = row ? 0.22 : -0.22;
    windows(s, -0.65, y, 0.6, y, 12, 0.03, window_col());
  }
  s.ellipse(0.82, 0, 0.08, 0.2, GLASS);
  engine2(s, -0.85, 0.2, 0.12);
}

void it_ship(scene& s, bool firing) {
  s.poly2({0.95, 0.0, 0.3, 0.4, -0.6, 0.45, -0.8, 0.0}, HULL_L);
  // A glass canopy half lies over each hull half.
  s.poly2({0.7, 0.0, 0.25, 0.25, -0.35, 0.25, -0.25, 0.0}, GLASS);
  s.box2(-0.3, 0.5, 0.35, 0.08, TEAM, 0.02);
  s.box(-0.55, 0, 0.2, 0.1, TEAM_D, 0.02);
  turret(s, 0.1, 0.0, 0.1, 0.25, 0, 1, firing);
  engine2(s, -0.82, 0.3, 0.1);
}

void bill_drone(scene& s, int seed) {
  s.box(-0.35, 0, 0.3, 0.2, HULL, 0.05);
  engine(s, -0.7, 0, 0.12);
  s.tube(-0.1, 0, 0.25, 0, 0.04, STEEL);
  s.box(0.45, 0, 0.2, 0.8, STEEL_D, 0.03);  // screen frame, side on to the direction of travel
  s.box(0.45, 0, 0.15, 0.72, TEAM, 0.0);
  // Lights at y -0.55, -0.18, 0.19 and 0.56 on the screen; (i + seed) % 2 swaps their two colours
  // with each seed so they blink in turn.
  for (int i = 0; i < 4; i++)
    s.lights(0.45, -0.55 + i * 0.37, 0.08, (i + seed) % 2 ? COLOR_MARKER : R_GLASS.at(7));
}

void belt_flagship(scene& s, bool firing) {
  // Shape 11 picks this blob's outline; the bronze prow halves and team bands lie over the rock.
  s.blob(-0.1, 0, 0.75, 0.15, 11, ROCK);
  s.poly2({0.95, 0.0, 0.4, 0.3, -0.3, 0.35, -0.2, 0.0}, BRONZE);
  s.box(-0.2, 0, 0.5, 0.12, TEAM, 0.03);
  s.box2(-0.3, 0.5, 0.3, 0.08, TEAM_D, 0.02);
  turret(s, 0.3, 0.0, 0.12, 0.25, 0, 2, firing, BRONZE);
  turret(s, -0.2, 0.35, 0.1, 0.2, 0, 2, firing, BRONZE);
  turret(s, -0.2, -0.35, 0.1, 0.2, 0, 2, firing, BRONZE);
  engine2(s, -0.85, 0.3, 0.11);
}
}  // namespace

// Maps a unit type number to its builder, which appends parts to s; an unlisted type returns false
// and adds nothing. phase reaches only the constructor, belt builder and bill drone, and working
// only the first two.
bool ship_scene(int type, int phase, bool firing, bool working, scene& s) {
  switch (type) {
    case 0:
      generals_ship(s, firing);
      break;
    case 1:
      slave_ship(s);
      break;
    case 2:
      liberator(s);
      break;
    case 3:
      constructor(s, phase, working);
      break;
    case 5:
      defender(s);
      break;
    case 8:
      // The shared miner body with hull and team materials.
      miner(s, HULL, TEAM);
      break;
    case 12:
      needle(s);
      break;
    case 13:
      stinger(s);
      break;
    case 14:
      ostrich(s, firing);
      break;
    case 15:
      power_node(s);
      break;
    case 16:
      train_car(s);
      break;
    case 19:
      transport(s);
      break;
    case 21:
      light_frigate(s, firing);
      break;
    case 22:
      command_ship(s, firing);
      break;
    case 23:
      ninja_star(s, firing);
      break;
    case 24:
      heavy_frigate(s, firing);
      break;
    case 29:
      repair_ship(s);
      break;
    case 34:
      cargo_ship(s);
      break;
    case 39:
      rock_ship(s, firing);
      break;
    case 40:
      mine_layer(s);
      break;
    case 42:
      heavy_fighter(s);
      break;
    case 43:
      biohazard(s);
      break;
    case 45:
      tow_ship(s);
      break;
    case 46:
      small_pirate(s);
      break;
    case 47:
      // Types 47, 48 and 49 are pirate grades 1, 2 and 3.
      pirate(s, 1, firing);
      break;
    case 48:
      pirate(s, 2, firing);
      break;
    case 49:
      pirate(s, 3, firing);
      break;
    case 52:
      mobile_turret(s, firing);
      break;
    case 54:
      science_ship(s);
      break;
    case 55:
      nuke(s);
      break;
    case 58:
      qsl(s, HULL, STEEL);
      break;
    case 59:
      crew_ship(s);
      break;
    case 60:
      pirate_flagship(s, firing);
      break;
    case 61:
      thief(s);
      break;
    case 62:
      it_ship(s, firing);
      break;
    case 63:
      // phase doubles as the drone's blink seed.
      bill_drone(s, phase);
      break;
    case 69:
      belt_flagship(s, firing);
      break;
    case 70:
      belt_builder(s, phase, working);
      break;
    case 77:
      pirate_miner(s);
      break;
    default:
      return false;
  }
  return true;
}
}  // namespace art
