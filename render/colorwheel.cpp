#include "render/colorwheel.h"

#include <allegro.h>

#include "render/archive.h"

int teamcolors[NUM_TEAMS];

namespace {
// Lives for the whole run: Allegro keeps only a pointer to it.
COLOR_MAP team_map;
}  // namespace

void build_team_colors(BITMAP* wheel, COLOR_MAP* map, int colors[NUM_TEAMS]) {
  for (int t = 0; t < PAL_SIZE; t++)
    for (int c = 0; c < PAL_SIZE; c++) map->data[t][c] = (unsigned char)c;
  if (!wheel) return;
  // A small wheel gives only the rows and teams it has pixels for.
  int rows = wheel->h < numofcolorc ? wheel->h : numofcolorc;
  int teams = wheel->w < NUM_TEAMS ? wheel->w : NUM_TEAMS;
  for (int c = 0; c < PAL_SIZE; c++)
    for (int j = 0; j < rows; j++)
      if (getpixel(wheel, 0, j) == c)
        for (int k = 0; k < teams; k++) map->data[k][c] = (unsigned char)getpixel(wheel, k, j);
  if (wheel->h > 5)
    for (int k = 0; k < teams; k++) colors[k] = getpixel(wheel, k, 5);
}

void set_color_wheel() {
  BITMAP* wheel = nullptr;
  if (unitpicsd && PIC_COLORWHEEL < archive_size(unitpicsd) && unitpicsd[PIC_COLORWHEEL].type == DAT_BITMAP)
    wheel = (BITMAP*)unitpicsd[PIC_COLORWHEEL].dat;
  build_team_colors(wheel, &team_map, teamcolors);
  color_map = &team_map;
}
