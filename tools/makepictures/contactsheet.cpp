// One image of the whole set: a row per unit type with the base picture in
// each of the twelve team colours, then every other frame the type has.
#include <allegro.h>

#include <algorithm>

#include "core/catalogues.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/text.h"
#include "tools/makepictures/pictures.h"

namespace {
const int LABEL_W = 150;
const int GAP = 4;
const int GROUP_GAP = 16;

// Each row's extra pictures, as archive entry numbers, beyond the twelve team columns; add() stops
// at 40 and drops the rest, and w is the sprite's side in pixels.
struct sheet_row {
  int frames[40];
  int nframes;
  int w;
};

sheet_row row_frames(int type) {
  const unitpic& p = unitpics[type];
  sheet_row r{};
  // Size / 10 gives the same square side that build_archive_entries uses when it draws the frame.
  r.w = (int)(builtin_unitdefs[type].size / 10);
  auto add = [&](int e) {
    if (r.nframes < 40) r.frames[r.nframes++] = e;
  };
  picture_run runs[4];
  // Runs holds at most four, the size the caller gives picture_runs.
  int n = picture_runs(type, runs);
  for (int i = 0; i < n; i++) {
    const picture_run& run = runs[i];
    // A lone base picture is the one of the team columns; stages only where the type has them.
    if (run.kind == RUN_BASE && run.first == run.last) continue;
    if (run.kind == RUN_STAGES && !p.hasbuildanim) continue;
    for (int e = run.first; e <= run.last; e++) add(e);
  }
  return r;
}
}  // namespace

bool write_contact_sheet(const char* path, const std::vector<archive_entry>& entries) {
  RGB pal[PAL_SIZE];
  build_palette(pal);
  BITMAP* wheel = build_wheel();
  static COLOR_MAP map;
  int colors[12] = {0};
  // Draw_lit_rle_sprite's last argument picks a row of this map, which is how column k shows team
  // k's colours.
  build_team_colors(wheel, &map, colors);
  destroy_bitmap(wheel);
  COLOR_MAP* old = color_map;
  color_map = &map;

  // First pass only measures: a row is the sprite side but at least 20 pixels so both label lines
  // fit, plus a gap above and below and one for the separator; a 10-pixel sprite takes 20 + 8 + 1
  // = 29.
  int width = 0, height = 8;
  for (int t = 0; t < NUM_UNITPICS; t++) {
    sheet_row r = row_frames(t);
    int w = LABEL_W + 12 * (r.w + GAP) + GROUP_GAP + r.nframes * (r.w + GAP);
    width = std::max(width, w);
    height += std::max(r.w, 20) + 2 * GAP + 1;
  }
  BITMAP* sheet = create_bitmap_ex(8, width, height);
  clear_to_color(sheet, COLOR_BACKGROUND);
  int old_mode = current_text_mode();
  text_mode(-1);
  int y = 8;
  for (int t = 0; t < NUM_UNITPICS; t++) {
    sheet_row r = row_frames(t);
    int rh = std::max(r.w, 20);
    // The separator sits GAP above the row, inside the space the measuring pass counted.
    hline(sheet, 0, y - GAP, width - 1, R_GREY.at(4));
    textprintf(sheet, font, 4, y, COLOR_TEXT, "%d %s", t, builtin_unitdefs[t].name);
    textprintf(sheet, font, 4, y + 10, COLOR_HINT, "%d px", r.w);
    int x = LABEL_W;
    for (int k = 0; k < 12; k++) {
      // Entries past the end of the archive are skipped and leave the column empty, but its colour
      // stripe is still drawn.
      if (unitpics[t].base < (int)entries.size())
        draw_lit_rle_sprite(sheet, (RLE_SPRITE*)entries[unitpics[t].base].dat, x, y, k);
      // A two-pixel stripe of team k's colour under each column.
      rectfill(sheet, x, y + rh + 1, x + r.w - 1, y + rh + 2, colors[k]);
      x += r.w + GAP;
    }
    x += GROUP_GAP;
    for (int i = 0; i < r.nframes; i++) {
      int e = r.frames[i];
      // The extra frames all use light level 1.
      if (e < (int)entries.size()) draw_lit_rle_sprite(sheet, (RLE_SPRITE*)entries[e].dat, x, y, 1);
      x += r.w + GAP;
    }
    y += rh + 2 * GAP + 1;
  }
  // The text mode and colour map are global, so both are put back before returning.
  text_mode(old_mode);
  color_map = old;
  bool ok = save_bitmap(path, sheet, pal) == 0;
  destroy_bitmap(sheet);
  return ok;
}
