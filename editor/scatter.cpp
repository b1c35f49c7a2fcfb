/*
 * Places random units of one type on a disc, each at least the type's size away from every object
 * near the disc, including those placed before it. scatter_at_mouse runs this at the mouse,
 * records one undo step and reports when fewer fit. The other functions draw the brush and keep
 * its count and radius within their bounds.
 */
#include "editor/scatter.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>

#include "core/catalogues.h"
#include "editor/editing.h"
#include "editor/messages.h"
#include "editor/undo.h"
#include "render/screen.h"
#include "render/text.h"
#include "render/view.h"

namespace {

const int BRUSH_LINE_Y = 70;  // the panel's line below "Edit (E)"

double squared_distance(vector a, vector b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

bool clear_of(vector p, const vector* others, int n, double spacing2) {
  for (int i = 0; i < n; i++)
    if (squared_distance(p, others[i]) < spacing2) return false;
  return true;
}

}  // namespace

scatter_result scatter_units(level& lv, random_sequence& r, int type, int team, vector centre, double radius,
                             int count) {
  scatter_result out;
  if (count > SCATTER_COUNT_MAX) count = SCATTER_COUNT_MAX;
  const unitdef& u = lv.unitdefs[type];
  double spacing = u.size, spacing2 = spacing * spacing;
  // Only objects that can come within the spacing of the circle are looked
  // at for each position drawn: at most the world's, then the new ones.
  vector near[MAX_OBJECTS + SCATTER_COUNT_MAX];
  int n_near = 0;
  // An object farther than radius + spacing from the centre cannot come within spacing of any
  // point on the disc, so it is left out of near.
  double reach = radius + spacing;
  for (const objectz& o : lv.theobjects)
    if (o.pic >= 0 && squared_distance(o.pos, centre) <= reach * reach) near[n_near++] = o.pos;

  int next_slot = 0;
  // Rejected draws use up tries as well, so a crowded disc ends after count * SCATTER_TRIES_EACH
  // draws.
  for (int tries = 0; out.placed < count && tries < count * SCATTER_TRIES_EACH; tries++) {
    // Evenly over the disc: the distance goes as the root of a uniform draw.
    double d = radius * std::sqrt(next_random(r));
    double a = FULL_TURN * next_random(r);
    vector p(centre.x + d * std::cos(a), centre.y + d * std::sin(a));
    if (!clear_of(p, near, n_near, spacing2)) continue;
    while (next_slot < MAX_OBJECTS && lv.theobjects[next_slot].pic >= 0) next_slot++;
    if (next_slot == MAX_OBJECTS) {
      out.world_full = true;
      break;
    }
    objectz& o = lv.theobjects[next_slot];
    o.makeme2(u, team, p);
    o.angle = FULL_TURN * next_random(r);
    // Later draws then keep their distance from this unit too.
    near[n_near++] = p;
    out.slots[out.placed++] = next_slot;
  }
  return out;
}

void scatter_at_mouse(editorstate& st) {
  end_move(st);
  end_turn(st);
  scatter_result done =
      scatter_units(st.edited.lv, st.random, st.view.unit_type, st.view.team,
                    get_map_pos(st.view.pos, mouse_x, mouse_y), st.brush.radius, st.brush.count);
  // When nothing was placed because the world is full, there is no undo step and no message.
  if (done.placed == 0 && done.world_full) return;
  if (done.placed > 0) {
    char label[STEP_LABEL];
    units_label(label, "scatter", done.placed, st.edited.lv.theobjects[done.slots[0]]);
    end_step(st, label);
  }
  if (done.placed < st.brush.count) {
    char text[sizeof st.messages.text];
    std::snprintf(text, sizeof text, "Scattered %d of %d units: %s", done.placed, st.brush.count,
                  done.world_full ? "the world is full" : "no more fit");
    show_message(st, text);
  }
}

void draw_scatter_brush(editorstate& st) {
  BITMAP* b = st.loop.backbuffer;
  int r = (int)(st.brush.radius / MAP_SCALE);
  // The circle costs by its size, seen or not: one that goes round the
  // whole screen is not drawn.
  double far_x = max_val(mouse_x, SCREEN_WIDTH - 1 - mouse_x),
         far_y = max_val(mouse_y, SCREEN_HEIGHT - 1 - mouse_y);
  // A circle larger than the distance to the farthest screen corner lies wholly outside the
  // screen, so it is skipped.
  if (r * (double)r <= far_x * far_x + far_y * far_y) circle(b, mouse_x, mouse_y, r, COLOR_HINT);
  textprintf(b, font, 10, BRUSH_LINE_Y, COLOR_HINT,
             "Scatter: %d units, radius %d m ([ ] count, Shift+[ ] radius)", st.brush.count,
             (int)st.brush.radius);
}

void fewer_scattered(editorstate& st) {
  if (st.brush.count > SCATTER_COUNT_MIN) st.brush.count--;
}
void more_scattered(editorstate& st) {
  if (st.brush.count < SCATTER_COUNT_MAX) st.brush.count++;
}
// Halving and doubling stop at the radius bounds.
void smaller_scatter(editorstate& st) { st.brush.radius = max_val(SCATTER_RADIUS_MIN, st.brush.radius / 2); }
void larger_scatter(editorstate& st) { st.brush.radius = min_val(SCATTER_RADIUS_MAX, st.brush.radius * 2); }
