#include "render/scaledview.h"

vector to_picture(const render_view& v, vector p) {
  double inv = 1 / v.scale;  // at 10 m a pixel the very factor the editor's map uses
  return (p - v.viewpos) * inv + vector(v.cx, v.cy);
}

vector from_picture(const render_view& v, int x, int y) {
  return v.viewpos + vector(x - v.cx, y - v.cy) * v.scale;
}

void take(world_box& b, vector p) {
  if (!b.any || p.x < b.minx) b.minx = p.x;
  if (!b.any || p.x > b.maxx) b.maxx = p.x;
  if (!b.any || p.y < b.miny) b.miny = p.y;
  if (!b.any || p.y > b.maxy) b.maxy = p.y;
  b.any = true;
}
