/*
 * Maps screen pixels to world positions and back, centred on viewpos.
 */
#include "render/view.h"

#include "render/screen.h"

vector get_map_pos(vector viewpos, int x, int y) {
  return viewpos + vector(x - VIEW_CENTRE_X, y - VIEW_CENTRE_Y) * MAP_SCALE;
}

vector world_to_screen(vector viewpos, vector p) {
  // 0.1 is 1 / MAP_SCALE.
  return (p - viewpos) * 0.1 + vector(VIEW_CENTRE_X, VIEW_CENTRE_Y);
}
