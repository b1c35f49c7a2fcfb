#include "render/minimap.h"

#include <allegro.h>

#include "core/catalogues.h"
#include "render/colorwheel.h"

const int minimap_x = 595;
const int minimap_y = 425;

bool drawminimap(BITMAP* b, const objectz& o, const teamdef* theteams, vector viewpos, int viewteam,
                 bool showall) {
  if (!showall) {
    // A team outside the table has no side to compare: it counts as another side.
    bool same_side = in_table(o.team, NUM_TEAMS) && in_table(viewteam, NUM_TEAMS) &&
                     theteams[o.team].side == theteams[viewteam].side;
    if (!same_side && o.special != SPECIAL_ASTEROID) return false;
  }
  vector d = o.pos - viewpos;
  if (d.x > -30000 && d.x < 30000 && d.y > -37500 && d.y < 37500 && o.pic >= 0 && in_table(o.team, NUM_TEAMS))
    // The offset is truncated, not the sum, so the centre column takes 999 metres either side.
    circle(b, minimap_x + (int)(d.x * 0.001), minimap_y + (int)(d.y * 0.001), 1, teamcolors[o.team]);
  return true;
}
