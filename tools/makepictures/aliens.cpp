// Alien craft and structures: grown shapes and crystals in green and violet.
#include <array>

#include "tools/makepictures/art.h"

namespace art {
namespace {
using vec3 = std::array<double, 3>;

// Rotates a point by yaw about the y axis, then by tilt about the x axis; the z left over is the
// depth the facing test in solid reads.
vec3 turn(vec3 v, double yaw, double tilt) {
  double x = v[0] * std::cos(yaw) + v[2] * std::sin(yaw), z = -v[0] * std::sin(yaw) + v[2] * std::cos(yaw);
  double y = v[1] * std::cos(tilt) - z * std::sin(tilt);
  z = v[1] * std::sin(tilt) + z * std::cos(tilt);
  return {x, y, z};
}

// A convex solid seen from above, turning about its axis; faces towards the
// viewer are drawn flat-shaded, every third in team colour.
void solid(scene& s, const std::vector<vec3>& verts, const std::vector<std::array<int, 3>>& faces, double r,
           double yaw, material a, material b) {
  std::vector<vec3> v;
  // Every vertex gets the same yaw and a fixed tilt of 0.5 radians, so the solid is seen slightly
  // off its axis.
  for (const vec3& p : verts) v.push_back(turn(p, yaw, 0.5));
  int n = 0;
  for (const auto& f : faces) {
    vec3 p = v[f[0]], q = v[f[1]], w = v[f[2]];
    vec3 e1 = {q[0] - p[0], q[1] - p[1], q[2] - p[2]}, e2 = {w[0] - p[0], w[1] - p[1], w[2] - p[2]};
    vec3 nn = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    // Outward: pointing away from the centre.
    double c = (p[0] + q[0] + w[0]) * nn[0] + (p[1] + q[1] + w[1]) * nn[1] + (p[2] + q[2] + w[2]) * nn[2];
    // Three times the face centre dotted with the normal is negative when the normal points
    // inward; this holds for a convex solid around the origin, as both callers build.
    if (c < 0) nn = {-nn[0], -nn[1], -nn[2]};
    // The viewer looks down -z; screen y grows downward, so the facing test uses -z.
    if (-nn[2] <= 0) continue;
    double l = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
    // n counts only drawn faces, so which face is team coloured shifts as the yaw hides or shows
    // faces: drawn faces 0, 3, 6 and so on take TEAM, the rest a when the first vertex index is
    // odd, b when even.
    material m = n++ % 3 == 0 ? TEAM : (f[0] % 2 ? a : b);
    // Only x and y are drawn, scaled by r; depth survives only in the normal, with z negated so a
    // facing normal is positive.
    s.facet({p[0] * r, p[1] * r, q[0] * r, q[1] * r, w[0] * r, w[1] * r}, nn[0] / l, nn[1] / l, -nn[2] / l,
            m);
  }
}

void octahedron(scene& s, int phase) {
  std::vector<vec3> v = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<std::array<int, 3>> f = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                       {0, 5, 2}, {2, 5, 1}, {1, 5, 3}, {3, 5, 0}};
  s.ring(0, 0, 0.82, 0.92, material{&R_ALIEN, 0.6});
  // Yaw steps π/8 a phase, so sixteen phases make a full turn; the ring is drawn first and does
  // not turn.
  solid(s, v, f, 0.85, phase * M_PI / 8, ALIEN, PURPLE);
}

void icosahedron(scene& s, int phase) {
  // k is one over the length of (1, t, 0), and every vertex has that length, so scaling puts all
  // twelve on the unit sphere like the octahedron's.
  double t = (1 + std::sqrt(5.0)) / 2, k = 1 / std::sqrt(1 + t * t);
  std::vector<vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (vec3& p : v) p = {p[0] * k, p[1] * k, p[2] * k};
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int i = 0; i < 6; i++) {
    // Six lights 60 degrees apart on radius 0.9 circle by π/12 a phase while the solid turns by
    // π/10.
    double a = i * M_PI / 3 + phase * M_PI / 12;
    s.lights(0.9 * std::cos(a), 0.9 * std::sin(a), 0.04, green_light());
  }
  solid(s, v, f, 0.85, phase * M_PI / 10, PURPLE, ALIEN);
}

// Alien ships: a glowing core in a grown shell with curved fins.
void alien_ship(scene& s, int fins, double len, material shell, bool firing, int guns) {
  for (int i = 0; i < fins; i++) {
    // Fins spread over 1.8 radians centred on π, behind the ship: with four fins the offsets from
    // π are -0.9, -0.3, 0.3 and 0.9.
    double a = M_PI + (i - (fins - 1) / 2.0) * (1.8 / std::max(1, fins - 1));
    if (fins == 1) a = M_PI;
    double c = std::cos(a), sn = std::sin(a);
    s.poly({0.2 * c - 0.15 * sn, 0.2 * sn + 0.15 * c, 0.9 * c, 0.9 * sn, 0.2 * c + 0.15 * sn,
            0.2 * sn - 0.15 * c},
           shell, 0.1);
  }
  s.ellipse(0.05, 0, len, 0.42, shell);
  s.ellipse(0.05, 0, len * 0.7, 0.26, TEAM);
  s.ellipse(0.15, 0, len * 0.3, 0.14, ALIEN_L);
  s.lights(0.15, 0, 0.07, green_light());
  for (int i = 0; i < guns; i++) {
    // One gun sits on the axis; otherwise the first is at y -0.3 and every later one at 0.3.
    double y = guns == 1 ? 0 : (i ? 0.3 : -0.3);
    s.tube(len * 0.6, y, len + 0.15, y, 0.05, PURPLE);
    if (firing) s.lights(len + 0.2, y, 0.1, green_light());
  }
}

void alien_builder(scene& s) {
  s.circle(0, 0, 0.7, ALIEN);
  s.circle(0.1, 0, 0.45, TEAM);
  s.poly2({-0.4, 0.4, -0.95, 0.7, -0.6, 0.2}, PURPLE);
  s.lights(0.2, 0, 0.2, green_light());
}

// A grown limb: tube pieces along an arc, thickest midway and tapering to
// points at both ends.
void limb(scene& s, double cx, double cy, double r, double a0, double a1, double thick, material m) {
  const int n = 10;
  for (int i = 0; i < n; i++) {
    double t0 = (double)i / n, t1 = (double)(i + 1) / n, a = a0 + (a1 - a0) * t0, b = a0 + (a1 - a0) * t1;
    // Width follows a sine of the piece's middle plus a floor of 0.025: with thick 0.2 the end
    // pieces get about 0.056 and the middle ones about 0.22.
    double w = 0.025 + thick * std::sin(M_PI * (t0 + t1) / 2);
    s.tube(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b), w, m);
  }
}

// The light fighter: a crescent open to the front, its emitter in the hollow.
void alien_one(scene& s, bool firing) {
  // The arc runs from 0.75 to 2π-0.75 through π, wrapping the back and leaving a 1.5 radian gap
  // toward +x; the team arc inside is shorter at both ends.
  limb(s, 0.1, 0, 0.6, 0.75, 2 * M_PI - 0.75, 0.2, ALIEN);
  limb(s, 0.1, 0, 0.6, 1.5, 2 * M_PI - 1.5, 0.12, TEAM);
  s.circle(-0.38, 0, 0.17, ALIEN_L);
  s.lights(-0.33, 0, 0.08, green_light());
  s.tube(-0.3, 0, 0.05, 0, 0.045, PURPLE);
  if (firing) s.lights(0.12, 0, 0.1, green_light());
}

// The miner: a bulbous hold behind two great mandibles that clasp an ore rock
// and draw it in on a green beam.
void alien_miner(scene& s) {
  // The two mandibles mirror each other across the x axis: centres at y ±0.05 and angles of
  // opposite sign.
  limb(s, 0.25, 0.05, 0.55, -0.3, -2.2, 0.1, PURPLE);
  limb(s, 0.25, -0.05, 0.55, 0.3, 2.2, 0.1, PURPLE);
  s.ellipse(-0.4, 0, 0.45, 0.4, ALIEN);
  s.ellipse(-0.45, 0, 0.3, 0.22, TEAM);
  s.circle(-0.35, 0, 0.09, ALIEN_L);
  windows(s, -0.2, 0, 0.25, 0, 4, 0.035, green_light());
  s.blob(0.52, 0, 0.3, 0.3, 4, ROCK);
  s.crater(0.58, 0.08, 0.08, ROCK);
}

// The gunship: a broad two-lobed carapace, wider than long, with three plasma
// spines ahead of its head.
void alien_two(scene& s, bool firing) {
  for (int i = -1; i <= 1; i++) {
    // Spines start at half their end offset, so the outer two splay outward; the middle one
    // reaches further, to 0.97 against 0.85.
    double y = i * 0.3, x1 = i ? 0.85 : 0.97;
    s.tube(0.35, y * 0.5, x1, y, 0.05, ALIEN_L);
    if (firing) s.lights(x1 + 0.03, y, 0.1, green_light());
  }
  s.ellipse2(-0.2, 0.38, 0.5, 0.42, PURPLE);
  s.ellipse2(-0.25, 0.4, 0.3, 0.2, TEAM);
  s.poly2({0.2, 0.75, -0.2, 0.95, -0.05, 0.7}, ALIEN);  // side spurs
  s.ellipse(0.35, 0, 0.22, 0.2, ALIEN);
  s.lights2(0.45, 0.09, 0.05, green_light());
  s.tube(-0.6, 0, 0.1, 0, 0.05, material{&R_PURPLE, 0.6});  // the seam between the lobes
}

// The singularity launcher grown alien: a dark core ringed with crystal
// shards, two swept horns trailing behind.
void alien_qsl(scene& s) {
  limb(s, -0.85, 0.05, 0.75, 0.3, 1.35, 0.12, ALIEN);
  limb(s, -0.85, -0.05, 0.75, -0.3, -1.35, 0.12, ALIEN);
  for (int i = 0; i < 6; i++) {
    // Six shards at 30, 90, 150 degrees and so on around (0.15, 0), each a triangle with its tip
    // at 0.78 and a base 0.24 wide at 0.4.
    double a = i * M_PI / 3 + M_PI / 6, c = std::cos(a), sn = std::sin(a);
    s.poly({0.15 + 0.78 * c, 0.78 * sn, 0.15 + 0.4 * c - 0.12 * sn, 0.4 * sn + 0.12 * c,
            0.15 + 0.4 * c + 0.12 * sn, 0.4 * sn - 0.12 * c},
           i % 2 ? PURPLE : ALIEN_L, 0.1);
  }
  s.circle(-0.35, 0, 0.26, ALIEN);
  s.circle(-0.4, 0, 0.15, TEAM);
  s.circle(0.15, 0, 0.42, TEAM);
  s.circle(0.15, 0, 0.32, material{&R_PURPLE, 0.35});
  s.lights(0.15, 0, 0.16, R_PURPLE.at(9));
  s.lights(0.15, 0, 0.06, COLOR_TEXT);
}

void alien_gunner(scene& s, int phase) {
  for (int i = 0; i < 5; i++) {
    // Five spokes 72 degrees apart turn π/10 a phase; with an odd count, spokes 4 and 0 are both
    // purple and sit side by side.
    double a = i * 2 * M_PI / 5 + phase * M_PI / 10;
    s.tube(0, 0, 0.85 * std::cos(a), 0.85 * std::sin(a), 0.12, i % 2 ? ALIEN : PURPLE);
  }
  s.circle(0, 0, 0.5, ALIEN);
  s.circle(0, 0, 0.35, TEAM);
  s.lights(0, 0, 0.12 + 0.05 * (phase % 2), green_light());
}

void alien_tower(scene& s, int phase) {
  // Hexagons of radius 0.95, 0.70 and 0.45 turn π/12 a phase, the middle one the other way.
  for (int k = 0; k < 3; k++)
    s.poly(ngon(0, 0, 0.95 - k * 0.25, 6, phase * M_PI / 12 * (k % 2 ? -1 : 1)),
           k == 1 ? TEAM : (k ? ALIEN_L : PURPLE), 0.1);
  s.lights(0, 0, 0.12, (phase % 2) ? green_light() : COLOR_TEXT);
}

void alien_shipyard(scene& s, int phase) {
  for (int i = 0; i < 3; i++) {
    double a = i * 2 * M_PI / 3 + phase * M_PI / 18;
    s.poly({0.95 * std::cos(a - 0.5), 0.95 * std::sin(a - 0.5), 0.95 * std::cos(a + 0.5),
            0.95 * std::sin(a + 0.5), 0.6 * std::cos(a + 0.4), 0.6 * std::sin(a + 0.4),
            0.6 * std::cos(a - 0.4), 0.6 * std::sin(a - 0.4)},
           i % 2 ? ALIEN : PURPLE, 0.08);
    // The petal whose index equals phase modulo 3 takes COLOR_TEXT, so the highlight moves one
    // petal a phase.
    s.lights(0.78 * std::cos(a), 0.78 * std::sin(a), 0.05, (i == phase % 3) ? COLOR_TEXT : green_light());
  }
  s.ring(0, 0, 0.45, 0.58, TEAM);
  s.circle(0, 0, 0.3, material{&R_ALIEN, 0.5});
  // The centre light grows 0.03 a phase: 0.1 at phase 0, 0.22 at phase 4.
  s.lights(0, 0, 0.1 + 0.03 * phase, green_light());
}
}  // namespace

// Picks the painter for a type number and draws into s; a type with no case draws nothing and
// returns false.
bool alien_scene(int type, int phase, bool firing, scene& s) {
  switch (type) {
    case 72:
      alien_builder(s);
      break;
    case 73:
      alien_gunner(s, phase);
      break;
    case 74:
      alien_tower(s, phase);
      break;
    case 75:
      alien_shipyard(s, phase);
      break;
    case 78:
      alien_one(s, firing);
      break;
    case 79:
      alien_miner(s);
      break;
    case 80:
      alien_two(s, firing);
      break;
    case 81:
      alien_ship(s, 4, 0.75, ALIEN, firing, 2);
      s.ring(0.05, 0, 0.55, 0.62, PURPLE);
      break;
    case 82:
      octahedron(s, phase);
      break;
    case 83:
      alien_ship(s, 5, 0.8, PURPLE, firing, 2);
      s.circle2(-0.2, 0.55, 0.15, ALIEN);
      break;
    case 84:
      icosahedron(s, phase);
      break;
    case 85:
      alien_qsl(s);
      break;
    case 86:
      alien_ship(s, 2, 0.5, PURPLE, firing, 0);
      s.tube(0.2, 0, 0.95, 0, 0.12, ALIEN);  // graviton gun barrel
      s.ring(0.8, 0, 0.1, 0.2, PURPLE);
      break;
    default:
      return false;
  }
  return true;
}
}  // namespace art
