// Which family draws each unit type.
#include "tools/makepictures/art.h"

void unit_scene(const frame_req& f, scene& s) {
  bool working = f.role == F_WORKING;
  if (art::ship_scene(f.type, f.phase, f.firing, working, s)) return;
  if (art::station_scene(f.type, f.phase, f.firing, s)) return;
  if (art::alien_scene(f.type, f.phase, f.firing, s)) return;
  // A type nobody drew yet: a plain hull, so the gap shows on the contact sheet.
  s.poly2({0.9, 0, -0.7, 0.6, -0.5, 0}, art::HULL);
  s.ellipse(0, 0, 0.5, 0.2, art::TEAM);
}
