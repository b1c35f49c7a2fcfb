/*
 * Holds the unit picture archive, an Allegro datafile, in unitpicsd. use_archive counts its
 * entries once, so that archive_sprite can check indexes against that count. load_archive reads a
 * file through load_checked_datafile, whose bytes are checked first, and then check_archive
 * confirms that every entry the picture rows use has the expected type. picture_runs gives the
 * range of entries each row uses.
 */
#include "render/archive.h"

#include <allegro.h>

#include "core/catalogues.h"
#include "render/datafilecheck.h"

DATAFILE* unitpicsd = nullptr;

// Counts the entries before the DAT_END marker; a null archive counts 0.
int archive_size(const DATAFILE* d) {
  int n = 0;
  if (d)
    while (d[n].type != DAT_END) n++;
  return n;
}

namespace {
int unitpicsd_count = 0;  // entries of unitpicsd, counted once when it is set
}

void use_archive(DATAFILE* d) {
  unitpicsd = d;
  unitpicsd_count = archive_size(d);
}

RLE_SPRITE* archive_sprite(int n) {
  // A null pointer comes back until use_archive has been given an archive, and also for any index
  // outside it.
  if (!unitpicsd || n < 0 || n >= unitpicsd_count) return nullptr;
  if (unitpicsd[n].type != DAT_RLE_SPRITE) return nullptr;
  return (RLE_SPRITE*)unitpicsd[n].dat;
}

int picture_runs(int row, picture_run out[4]) {
  const unitpic& p = unitpics[row];
  // For example, base 100, animlast 103 and turns give idle 3 and heading 7, so the base run is
  // entries 100 to 110.
  int idle = p.animlast != p.base ? p.animlast - p.base : 0;
  int heading = p.turns ? 7 : 0;
  int n = 0;
  out[n++] = {p.base, p.base + idle + heading, RUN_BASE};
  // A firing run is listed only when it differs from the base, and it is as long as the base run.
  if (p.firing != p.base) out[n++] = {p.firing, p.firing + idle + heading, RUN_FIRING};
  if (p.working != p.base) out[n++] = {p.working, p.working + 3, RUN_WORKING};
  // The build stages are always listed, so a row yields 2 to 4 runs.
  out[n++] = {p.buildanim, p.buildanim + 3, RUN_STAGES};
  return n;
}

namespace {
bool check_entry(const DATAFILE* d, int count, int n, int type, const char* what, std::string* reason) {
  // n is compared with count before d[n] is read, so a short archive reports "is missing".
  if (n < count && d[n].type == type) return true;
  if (reason) {
    *reason = "entry " + std::to_string(n) + " (" + what + ") ";
    *reason += n < count ? "has the wrong type" : "is missing";
  }
  return false;
}
}  // namespace

bool check_archive(const DATAFILE* d, std::string* reason) {
  int count = archive_size(d);
  if (!check_entry(d, count, PIC_COLORWHEEL, DAT_BITMAP, "colour wheel", reason)) return false;
  if (!check_entry(d, count, PIC_PALETTE, DAT_PALETTE, "palette", reason)) return false;
  if (!check_entry(d, count, PIC_POINTER, DAT_RLE_SPRITE, "mouse pointer", reason)) return false;
  for (int row = 0; row < NUM_UNITPICS; row++) {
    picture_run runs[4];
    int n = picture_runs(row, runs);
    for (int i = 0; i < n; i++)
      for (int e = runs[i].first; e <= runs[i].last; e++)
        if (!check_entry(d, count, e, DAT_RLE_SPRITE, "unit picture", reason)) return false;
  }
  return true;
}

DATAFILE* load_checked_datafile(const char* path, std::string* reason) {
  // Allegro's loader trusts every size in the file: a cut-short datafile
  // would crash inside it, so the bytes are checked first.
  std::string why;
  // A file that does not exist skips this check and fails in load_datafile instead.
  if (exists(path) && !check_datafile_file(path, &why)) {
    *reason = std::string(path) + ": " + why;
    return nullptr;
  }
  DATAFILE* d = load_datafile(path);
  if (!d) *reason = std::string(path) + ": cannot be read as an Allegro datafile (missing or damaged)";
  return d;
}

DATAFILE* load_archive(const char* path, std::string* reason) {
  DATAFILE* d = load_checked_datafile(path, reason);
  if (!d) return nullptr;
  std::string why;
  if (!check_archive(d, &why)) {
    // A loaded archive that fails the check is unloaded before the null return.
    unload_datafile(d);
    *reason = std::string(path) + ": " + why;
    return nullptr;
  }
  return d;
}
