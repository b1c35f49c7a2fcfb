#include "level/records.h"

#include <cstdint>
#include <cstring>

#include "level/fields.h"

namespace {

bool same_double(double a, double b) {
  uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// A point's bits are those of its two numbers, with nothing between them.
static_assert(sizeof(vector) == 2 * sizeof(double), "vector holds x and y alone");

}  // namespace

bool same_place(const vector& a, const vector& b) { return same_double(a.x, b.x) && same_double(a.y, b.y); }

bool same_record(const record_desc& d, const void* a, const void* b) {
  // Numbers and points are the same when their bits are (same_double), so
  // the fields of numbers that lie next to each other are compared as one
  // run of bytes: [from, to), not compared yet.
  size_t from = 0, to = 0;
  auto same_run = [&]() {
    bool same = to == from || std::memcmp((const char*)a + from, (const char*)b + from, to - from) == 0;
    from = to = 0;
    return same;
  };
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    if (f.kind != FIELD_TEXT && f.kind != FIELD_RECORD) {
      size_t begin = f.offset, end = f.offset + f.size * f.count;
      if (to == from || begin != to) {
        if (!same_run()) return false;
        from = begin;
      }
      to = end;
      continue;
    }
    if (!same_run()) return false;
    // Equal bytes are equal fields, whatever they hold: most records of a
    // level (its untouched triggers) are as new, and this spares the walk.
    if (f.kind == FIELD_RECORD && std::memcmp(entry(a, f, 0), entry(b, f, 0), f.size * f.count) == 0)
      continue;
    for (int k = 0; k < f.count; k++) {
      const void* x = entry(a, f, k);
      const void* y = entry(b, f, k);
      if (f.kind == FIELD_TEXT ? std::strncmp((const char*)x, (const char*)y, f.size) != 0
                               : !same_record(*f.record, x, y))
        return false;
    }
  }
  return same_run();
}

// Beside the fields a file holds, the game-time values; the morphing flag is
// left out: drawing a morphing builder sets it, which is no edit of the
// level, and no level file holds it.
bool same_object(const objectz& a, const objectz& b) {
  if (!same_record(object_fields, &a, &b) || a.buildcount != b.buildcount || a.attacker != b.attacker ||
      a.reserved1 != b.reserved1 || a.reserved2 != b.reserved2)
    return false;
  for (int i = 0; i < 3; i++)
    if (!same_double(a.reload[i], b.reload[i])) return false;
  return true;
}

bool same_unitdef(const unitdef& a, const unitdef& b) { return same_record(unitdef_fields, &a, &b); }

bool same_team(const teamdef& a, const teamdef& b) {
  return same_record(team_fields, &a, &b) && a.aiplan == b.aiplan && a.aiquota == b.aiquota;
}

bool same_trigger(const gametrigger& a, const gametrigger& b) { return same_record(trigger_fields, &a, &b); }

bool same_scalars(const level_scalars& a, const level_scalars& b) {
  return same_record(date_fields, &a.gamedate, &b.gamedate) && same_record(place_fields, &a, &b) &&
         same_record(mission_fields, &a, &b);
}
