// A small shape renderer: pieces in the unit's own frame, lit from the upper
// left of the screen whatever the heading, so turned frames shade alike.
#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "tools/makepictures/pictures.h"

namespace {
// The part kinds that test switches on; a kind with no case there is never hit.
enum { K_ELLIPSE, K_BOX, K_POLY, K_TUBE, K_RING, K_LIGHT, K_BLOB };

// Copies the listed values into q.a from index 0 in order; slots left out stay zero because q
// starts value-initialised, so ellipse leaves a[4] at 0 while crater passes -1 there, and that
// sign is what test reads to hollow a dome.
part make(int kind, std::initializer_list<double> a, material m, profile p, double bevel) {
  part q{};
  q.kind = kind;
  int i = 0;
  for (double v : a) q.a[i++] = v;
  q.mat = m;
  q.prof = p;
  q.bevel = bevel;
  return q;
}

// Negates every odd entry, the y of each x,y pair, reflecting the outline across the x axis: {0.9,
// 0.0, 0.2, 0.55} becomes {0.9, -0.0, 0.2, -0.55}. Vertex order is kept, so the winding flips; the
// signed area in test's polygon case copes with either.
std::vector<double> mirrored(const std::vector<double>& pts) {
  std::vector<double> m(pts);
  for (size_t i = 1; i < m.size(); i += 2) m[i] = -m[i];
  return m;
}

// A surface normal in the unit's frame; test does not make it unit length, render_scene normalises
// it after turning.
struct hit {
  double nx, ny, nz;
};

// A flat top whose rim, within `bevel` of an edge, leans outward along (ex, ey).
hit bevelled(double dist, double bevel, double ex, double ey) {
  // For bevel 0.06 and dist 0.03, t is 0.5 and the normal is (0.45 ex, 0.45 ey, 0.75); at the very
  // edge t is 1 and it becomes (0.9 ex, 0.9 ey, 0.5). Zero or negative bevel gives a flat top.
  if (bevel <= 0 || dist >= bevel) return {0, 0, 1};
  double t = 1 - dist / bevel;
  return {ex * t * 0.9, ey * t * 0.9, 1 - t * 0.5};
}

// Reports whether the unit-frame point (x, y) lies in the part and fills h only when it does, so h
// means nothing after a false return.
bool test(const part& p, double x, double y, hit& h) {
  const double* a = p.a;
  switch (p.kind) {
    case K_ELLIPSE: {
      double dx = (x - a[0]) / a[2], dy = (y - a[1]) / a[3];
      double d2 = dx * dx + dy * dy;
      if (d2 > 1) return false;
      double d = std::sqrt(d2);
      // A dome uses a hemisphere normal; a negative a[4], set only by crater, flips its slope so
      // the lit side swaps and it reads as a hollow. Flat ellipses take (1 - d) times the smaller
      // radius as a rough rim distance, and the exact centre gets a flat normal so d = 0 never
      // divides.
      if (p.prof == P_DOME)
        h = a[4] < 0 ? hit{-dx, -dy, std::sqrt(1 - d2)} : hit{dx, dy, std::sqrt(1 - d2)};
      else
        h = d > 0 ? bevelled((1 - d) * std::min(a[2], a[3]), p.bevel, dx / d, dy / d) : hit{0, 0, 1};
      return true;
    }
    case K_BOX: {
      double dx = x - a[0], dy = y - a[1];
      if (std::fabs(dx) > a[2] || std::fabs(dy) > a[3]) return false;
      // A negative bevel in scene::box chose this profile; t runs from -1 to 1 across the short
      // side, and a square box takes the first branch.
      if (p.prof == P_TUBE) {
        // A cylinder along the longer side.
        if (a[2] >= a[3]) {
          double t = dy / a[3];
          h = {0, t, std::sqrt(std::max(0.0, 1 - t * t))};
        } else {
          double t = dx / a[2];
          h = {t, 0, std::sqrt(std::max(0.0, 1 - t * t))};
        }
        return true;
      }
      // ex and ey are the distances to the nearest vertical and horizontal edges, and the nearer
      // one sets which way the bevel leans: half sizes 0.5 by 0.4 with dx 0.45, dy 0 give ex 0.05,
      // ey 0.4, so it leans toward +x.
      double ex = a[2] - std::fabs(dx), ey = a[3] - std::fabs(dy);
      if (ex < ey)
        h = bevelled(ex, p.bevel, dx < 0 ? -1 : 1, 0);
      else
        h = bevelled(ey, p.bevel, 0, dy < 0 ? -1 : 1);
      return true;
    }
    case K_POLY: {
      const std::vector<double>& v = p.pts;
      int n = (int)v.size() / 2;
      // Twice the signed area by the shoelace sum; its sign s turns each edge normal outward
      // whether the points run clockwise or not.
      double area = 0;
      for (int i = 0; i < n; i++) {
        int j = (i + 1) % n;
        area += v[2 * i] * v[2 * j + 1] - v[2 * j] * v[2 * i + 1];
      }
      double s = area < 0 ? -1 : 1;
      double best = 1e9, bx = 0, by = 0;
      // A point counts as inside only if it lies behind every edge, which is the interior of a
      // convex outline; best keeps the smallest such distance and that edge's normal for the
      // bevel.
      for (int i = 0; i < n; i++) {
        int j = (i + 1) % n;
        double ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
        double len = std::sqrt(ex * ex + ey * ey);
        // A repeated vertex gives a zero-length edge with no direction, so it is skipped.
        if (len == 0) continue;
        // Outward normal of the edge and the distance inside it.
        double ox = ey / len * s, oy = -ex / len * s;
        double d = -((x - v[2 * i]) * ox + (y - v[2 * i + 1]) * oy);
        if (d < 0) return false;
        if (d < best) best = d, bx = ox, by = oy;
      }
      // scene::facet stores its normal in a[0..2] with this profile, so the whole face shades
      // alike.
      if (p.prof == P_FIXED)
        h = {p.a[0], p.a[1], p.a[2]};
      else
        h = bevelled(best, p.bevel, bx, by);
      return true;
    }
    case K_TUBE: {
      double ex = a[2] - a[0], ey = a[3] - a[1];
      double l2 = ex * ex + ey * ey;
      // Projects the point onto the segment and clamps to its ends, which rounds the caps; a
      // zero-length segment falls back to its start point, making a disc.
      double t = l2 > 0 ? ((x - a[0]) * ex + (y - a[1]) * ey) / l2 : 0;
      t = std::max(0.0, std::min(1.0, t));
      double dx = x - (a[0] + ex * t), dy = y - (a[1] + ey * t);
      double d2 = dx * dx + dy * dy;
      if (d2 > a[4] * a[4]) return false;
      double u = std::sqrt(d2) / a[4];
      double d = std::sqrt(d2);
      h = d > 0 ? hit{dx / d * u, dy / d * u, std::sqrt(1 - u * u)} : hit{0, 0, 1};
      return true;
    }
    case K_RING: {
      double dx = x - a[0], dy = y - a[1];
      double r = std::sqrt(dx * dx + dy * dy);
      if (r < a[2] || r > a[3] || r == 0) return false;
      // t runs from -1 at the inner rim through 0 midway to 1 at the outer rim: r0 0.08, r1 0.16
      // and r 0.14 give t = (0.14 - 0.12) / 0.04 = 0.5.
      double t = (r - (a[2] + a[3]) / 2) / ((a[3] - a[2]) / 2);
      h = {dx / r * t, dy / r * t, std::sqrt(std::max(0.0, 1 - t * t))};
      return true;
    }
    case K_BLOB: {
      double dx = x - a[0], dy = y - a[1];
      double th = std::atan2(dy, dx);
      // Three sine terms weighted 0.5, 0.3 and 0.2 and scaled by the roughness a[3] wobble the
      // radius, so rough 0.2 keeps it within 0.8 to 1.2 of a[2]; the phases in a[4..6] come from
      // the shape number.
      double k = 1 + a[3] * (0.5 * std::sin(2 * th + a[4]) + 0.3 * std::sin(3 * th + a[5]) +
                             0.2 * std::sin(5 * th + a[6]));
      double rr = a[2] * k;
      double d = std::sqrt(dx * dx + dy * dy) / rr;
      if (d > 1) return false;
      double len = std::sqrt(dx * dx + dy * dy);
      h = len > 0 ? hit{dx / len * d, dy / len * d, std::sqrt(std::max(0.0, 1 - d * d))} : hit{0, 0, 1};
      return true;
    }
    case K_LIGHT: {
      double dx = x - a[0], dy = y - a[1];
      // A flat disc whose colour sits in a[3]; render_scene paints it without shading.
      if (dx * dx + dy * dy > a[2] * a[2]) return false;
      h = {0, 0, 1};
      return true;
    }
  }
  return false;
}

// Smooth value noise for rough surfaces.
double hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps, so negative cells hash too; the low 16 bits give a value in [0, 1].
  unsigned n = (unsigned)x * 374761393u + (unsigned)y * 668265263u + (unsigned)seed * 2246822519u;
  n = (n ^ (n >> 13)) * 1274126177u;
  return ((n ^ (n >> 16)) & 0xffff) / 65535.0;
}

double noise(double x, double y, int seed) {
  int xi = (int)std::floor(x), yi = (int)std::floor(y);
  double fx = x - xi, fy = y - yi;
  // Smoothstep weights 3f^2 - 2f^3 blend the four corner hashes so the slope is flat at cell
  // borders; std::floor keeps negative coordinates in the right cell.
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  double a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
  double c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
}  // namespace

void scene::circle(double x, double y, double r, material m, profile p) { ellipse(x, y, r, r, m, p); }
void scene::ellipse(double x, double y, double rx, double ry, material m, profile p) {
  parts.push_back(make(K_ELLIPSE, {x, y, rx, ry}, m, p, 0.06));
}
void scene::box(double x, double y, double hx, double hy, material m, double bevel) {
  // A negative bevel switches the box to a cylinder profile.
  parts.push_back(make(K_BOX, {x, y, hx, hy}, m, bevel < 0 ? P_TUBE : P_FLAT, bevel));
}
void scene::poly(std::vector<double> pts, material m, double bevel) {
  part q = make(K_POLY, {}, m, P_FLAT, bevel);
  q.pts = std::move(pts);
  parts.push_back(q);
}
void scene::tube(double x0, double y0, double x1, double y1, double r, material m) {
  // test ignores the profile for tube and ring kinds; their normals come from their own geometry.
  parts.push_back(make(K_TUBE, {x0, y0, x1, y1, r}, m, P_TUBE, 0));
}
void scene::ring(double x, double y, double r0, double r1, material m) {
  parts.push_back(make(K_RING, {x, y, r0, r1}, m, P_TUBE, 0));
}
void scene::blob(double x, double y, double r, double rough, int shape, material m) {
  parts.push_back(
      make(K_BLOB, {x, y, r, rough, shape * 1.7, shape * 2.9 + 1, shape * 0.7 + 2}, m, P_DOME, 0));
}
void scene::crater(double x, double y, double r, material m) {
  parts.push_back(make(K_ELLIPSE, {x, y, r, r, -1}, m, P_DOME, 0));
}
void scene::lights(double x, double y, double r, int colour) {
  // The material has no ramp; P_GLOW makes render_scene paint colour a[3] and never look the ramp
  // up.
  parts.push_back(make(K_LIGHT, {x, y, r, (double)colour}, {nullptr, 1}, P_GLOW, 0));
}
void scene::facet(std::vector<double> pts, double nx, double ny, double nz, material m) {
  part q = make(K_POLY, {nx, ny, nz}, m, P_FIXED, 0);
  q.pts = std::move(pts);
  parts.push_back(q);
}
void scene::glow(std::vector<double> pts, int colour) {
  part q = make(K_POLY, {0, 0, 0, (double)colour}, {nullptr, 1}, P_GLOW, 0);
  q.pts = std::move(pts);
  parts.push_back(q);
}
void scene::poly2(std::vector<double> pts, material m, double bevel) {
  // poly takes its vector by value, so pts is still whole when mirrored reads it.
  poly(pts, m, bevel);
  poly(mirrored(pts), m, bevel);
}
void scene::circle2(double x, double y, double r, material m, profile p) {
  circle(x, y, r, m, p);
  // A piece on the axis is not repeated, since its mirror would land on itself.
  if (y != 0) circle(x, -y, r, m, p);
}
void scene::ellipse2(double x, double y, double rx, double ry, material m, profile p) {
  ellipse(x, y, rx, ry, m, p);
  if (y != 0) ellipse(x, -y, rx, ry, m, p);
}
void scene::box2(double x, double y, double hx, double hy, material m, double bevel) {
  box(x, y, hx, hy, m, bevel);
  if (y != 0) box(x, -y, hx, hy, m, bevel);
}
void scene::tube2(double x0, double y0, double x1, double y1, double r, material m) {
  tube(x0, y0, x1, y1, r, m);
  tube(x0, -y0, x1, -y1, r, m);
}
void scene::lights2(double x, double y, double r, int colour) {
  lights(x, y, r, colour);
  if (y != 0) lights(x, -y, r, colour);
}

void render_scene(const scene& s, BITMAP* b) {
  // Only the width is read and the grids are w by w, so the picture is square.
  int w = b->w;
  double R = w / 2.0;
  double ca = std::cos(s.angle), sa = std::sin(s.angle);
  // Light from the upper left of the screen, a little in front.
  double lx = -0.55, ly = -0.65, lz = 0.75;
  // The light and the half-vector between it and a viewer along +z are normalised once; the
  // half-vector drives the highlight.
  double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= ll, ly /= ll, lz /= ll;
  double hx = lx, hy = ly, hz = lz + 1;
  double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl, hy /= hl, hz /= hl;

  // owner keeps the topmost part's index per pixel, -1 for none, and light its brightness; the
  // second pass needs every owner set before it compares neighbours.
  std::vector<int> owner(w * w, -1);
  std::vector<double> light(w * w, 0);
  for (int py = 0; py < w; py++)
    for (int px = 0; px < w; px++) {
      // Pixel centres map to u, v in (-1, 1); turning by -angle puts them in the unit's frame, and
      // the normal is turned back by +angle below, so the light stays put on screen.
      double u = (px + 0.5 - R) / R, v = (py + 0.5 - R) / R;
      double x = u * ca + v * sa, y = -u * sa + v * ca;
      // Parts added later lie on top, so the search runs from the last part down and stops at the
      // first hit.
      for (int i = (int)s.parts.size() - 1; i >= 0; i--) {
        hit h;
        if (!test(s.parts[i], x, y, h)) continue;
        if (s.noise > 0 && s.parts[i].mat.r == &R_ROCK) {
          // Roughen the surface by tilting the normal along the noise slope.
          double f = 6.0, e = 0.05;
          double n0 = noise(x * f, y * f, s.seed);
          h.nx += (noise((x + e) * f, y * f, s.seed) - n0) / e * s.noise;
          h.ny += (noise(x * f, (y + e) * f, s.seed) - n0) / e * s.noise;
        }
        // Turn the normal from the unit's frame to the screen's.
        double sx = h.nx * ca - h.ny * sa, sy = h.nx * sa + h.ny * ca, sz = h.nz;
        // Bevel, fixed and noisy normals are not unit length, so the turned normal is normalised
        // before the dot products.
        double nl = std::sqrt(sx * sx + sy * sy + sz * sz);
        sx /= nl, sy /= nl, sz /= nl;
        double diff = std::max(0.0, sx * lx + sy * ly + sz * lz);
        double shine = std::pow(std::max(0.0, sx * hx + sy * hy + sz * hz), 24);
        owner[py * w + px] = i;
        // A flat normal (0, 0, 1) gets diff about 0.66 and shine about 0.11, so light is about
        // 0.68.
        light[py * w + px] = 0.16 + 0.72 * diff + 0.45 * shine;
        break;
      }
    }
  for (int py = 0; py < w; py++)
    for (int px = 0; px < w; px++) {
      int i = owner[py * w + px];
      if (i < 0) {
        putpixel(b, px, py, 0);
        continue;
      }
      const part& p = s.parts[i];
      if (p.prof == P_GLOW) {
        putpixel(b, px, py, (int)p.a[3]);
        continue;
      }
      double l = light[py * w + px] * p.mat.gain;
      // A seam where a piece lying on top begins, so the pieces read apart.
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; k++) {
        int qx = px + dx[k], qy = py + dy[k];
        if (qx < 0 || qy < 0 || qx >= w || qy >= w) continue;
        int o = owner[qy * w + qx];
        // A 4-neighbour owned by a later, non-glow part lies on this one, so this pixel is
        // darkened by 0.72, once only.
        if (o > i && s.parts[o].prof != P_GLOW) {
          l *= 0.72;
          break;
        }
      }
      int n = p.mat.r->count;
      // Brightness times gain picks a ramp entry: 0.684 with gain 1 and 10 entries gives
      // lround(6.16) = 6.
      int shade = (int)std::lround(l * (n - 1));
      putpixel(b, px, py, p.mat.r->at(shade));
    }
}
