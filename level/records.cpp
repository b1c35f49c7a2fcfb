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

}  // namespace

bool same_place(const vector& a, const vector& b) { return same_double(a.x, b.x) && same_double(a.y, b.y); }

bool same_record(const record_desc& d, const void* a, const void* b) {
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    for (int k = 0; k < f.count; k++) {
      const void* x = entry(a, f, k);
      const void* y = entry(b, f, k);
      bool same = true;
      switch (f.kind) {
        case FIELD_INT:
          same = *(const int*)x == *(const int*)y;
          break;
        case FIELD_FLAG:
          same = *(const bool*)x == *(const bool*)y;
          break;
        case FIELD_TEXT:
          same = std::strncmp((const char*)x, (const char*)y, f.size) == 0;
          break;
        case FIELD_WHOLE:
        case FIELD_DECIMAL:
        case FIELD_SINGLE:
          same = same_double(*(const double*)x, *(const double*)y);
          break;
        case FIELD_POINT:
          same = same_place(*(const vector*)x, *(const vector*)y);
          break;
        case FIELD_RECORD:
          same = same_record(*f.record, x, y);
          break;
      }
      if (!same) return false;
    }
  }
  return true;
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
