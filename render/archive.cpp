#include "render/archive.h"

#include <allegro.h>

#include "core/catalogues.h"

DATAFILE* unitpicsd = nullptr;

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
  if (!unitpicsd || n < 0 || n >= unitpicsd_count) return nullptr;
  if (unitpicsd[n].type != DAT_RLE_SPRITE) return nullptr;
  return (RLE_SPRITE*)unitpicsd[n].dat;
}

int picture_runs(int row, picture_run out[4]) {
  const unitpic& p = unitpics[row];
  int idle = p.animlast != p.base ? p.animlast - p.base : 0;
  int heading = p.turns ? 7 : 0;
  int n = 0;
  out[n++] = {p.base, p.base + idle + heading, RUN_BASE};
  if (p.firing != p.base) out[n++] = {p.firing, p.firing + idle + heading, RUN_FIRING};
  if (p.working != p.base) out[n++] = {p.working, p.working + 3, RUN_WORKING};
  out[n++] = {p.buildanim, p.buildanim + 3, RUN_STAGES};
  return n;
}

namespace {
bool check_entry(const DATAFILE* d, int count, int n, int type, const char* what, std::string* reason) {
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

namespace {

const int MAX_NESTING = 8;

bool bad(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
  return false;
}

// Bytes a pixel of a bitmap of this colour depth takes, 0 for no depth Allegro knows.
long pixel_bytes(int bits) {
  switch (bits) {
    case 8:
      return 1;
    case 15:
    case 16:
      return 2;
    case 24:
      return 3;
    case 32:
    case -32:
      return 4;
    default:
      return 0;
  }
}

// Passes over n bytes of f; false when the file ends first.
bool pass_over(PACKFILE* f, long n) {
  char buf[4096];
  while (n > 0) {
    long step = n < (long)sizeof buf ? n : (long)sizeof buf;
    if (pack_fread(buf, step, f) != step) return false;
    n -= step;
  }
  return true;
}

bool walk_objects(PACKFILE* f, long count, int depth, std::string* reason);

bool walk_object(PACKFILE* f, int depth, std::string* reason) {
  long type = pack_mgetl(f);
  while (type == DAT_PROPERTY) {
    pack_mgetl(f);
    long size = pack_mgetl(f);
    if (pack_feof(f) || size < 0 || !pass_over(f, size))
      return bad(reason, "an object property is cut short");
    type = pack_mgetl(f);
  }
  long stored = pack_mgetl(f), unpacked = pack_mgetl(f);
  if (pack_feof(f) || stored < 0) return bad(reason, "an object header is cut short");
  if (unpacked < 0) {
    // Compressed by itself: Allegro unpacks it within its stored size.
    if (!pass_over(f, stored)) return bad(reason, "an object's data is cut short");
    return true;
  }
  long head = 0, need = 0;
  if (type == DAT_FILE) {
    long count = pack_mgetl(f);
    if (pack_feof(f) || count < 0) return bad(reason, "a nested datafile is cut short");
    if (depth >= MAX_NESTING) return bad(reason, "datafiles nested too deep");
    return walk_objects(f, count, depth + 1, reason);
  }
  if (type == DAT_RLE_SPRITE || type == DAT_BITMAP) {
    int bits = (short)pack_mgetw(f);
    long w = pack_mgetw(f), h = pack_mgetw(f);
    head = 6;
    if (pack_feof(f) || !pixel_bytes(bits) || w < 0 || h < 0)
      return bad(reason, "a picture header is damaged");
    if (type == DAT_RLE_SPRITE) {
      need = pack_mgetl(f);
      head += 4;
      if (pack_feof(f)) return bad(reason, "an object's data is cut short");
      if (need < 0) return bad(reason, "a sprite's size is damaged");
    } else {
      need = w * h * pixel_bytes(bits);
    }
    if (head + need > stored) return bad(reason, "a picture is larger than its object");
  }
  if (!pass_over(f, stored - head)) return bad(reason, "an object's data is cut short");
  return true;
}

bool walk_objects(PACKFILE* f, long count, int depth, std::string* reason) {
  for (long i = 0; i < count; i++)
    if (!walk_object(f, depth, reason)) return false;
  return true;
}

}  // namespace

bool check_archive_file(const char* path, std::string* reason) {
  PACKFILE* f = pack_fopen(path, F_READ_PACKED);
  if (!f) return bad(reason, "cannot be opened as an Allegro datafile");
  bool ok = pack_mgetl(f) == DAT_MAGIC || bad(reason, "is not an Allegro datafile");
  if (ok) {
    long count = pack_mgetl(f);
    ok = (!pack_feof(f) && count >= 0) || bad(reason, "is cut short");
    if (ok) ok = walk_objects(f, count, 0, reason);
  }
  pack_fclose(f);
  return ok;
}
