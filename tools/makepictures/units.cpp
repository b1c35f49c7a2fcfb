#include "tools/makepictures/pictures.h"

void unit_scene(int type, int phase, bool firing, scene& s) {
  (void)type, (void)phase, (void)firing;
  material team{&R_TEAM, 1}, hull{&R_GREY, 1};
  s.poly2({0.9, 0, -0.7, 0.6, -0.5, 0}, hull);
  s.ellipse(0, 0, 0.5, 0.2, team);
}
