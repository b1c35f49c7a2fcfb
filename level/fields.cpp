#include "level/fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/records.h"
#include "triggers/triggers.h"

namespace {

// Field m of record T, of kind k with entries of type (or size of) E, the
// file-th of the record in the file, ending a line when end is true.
#define FIELD(T, m, k, E, file, end) \
  field_desc { #m, k, offsetof(T, m), (int)(sizeof(T::m) / sizeof(E)), sizeof(E), file, end, nullptr, 0 }
#define TEXT_FIELD(T, m, file, end) FIELD(T, m, FIELD_TEXT, T::m, file, end)
#define RECORD_FIELD(T, m, E, desc, file, end)                                                        \
  field_desc {                                                                                        \
#m, FIELD_RECORD, offsetof(T, m), (int)(sizeof(T::m) / sizeof(E)), sizeof(E), file, end, &desc, 0 \
  }
#define TABLE_FIELD(T, m, E, row, file, end)                                                           \
  field_desc {                                                                                         \
#m, FIELD_INT, offsetof(T, m), (int)(sizeof(T::m) / sizeof(E)), sizeof(E), file, end, nullptr, row \
  }

const bool END = true;

template <size_t N>
constexpr record_desc describe(const field_desc (&f)[N]) {
  static_assert(N <= MAX_RECORD_FIELDS, "a record has at most MAX_RECORD_FIELDS fields");
  record_desc d{f, (int)N, {}};
  for (size_t i = 0; i < N; i++) d.order[f[i].file] = (int)i;
  return d;
}

// Every place in the file's order is taken by exactly one field.
template <size_t N>
constexpr bool file_order_whole(const field_desc (&f)[N]) {
  for (size_t place = 0; place < N; place++) {
    int holders = 0;
    for (size_t i = 0; i < N; i++) holders += f[i].file == (int)place;
    if (holders != 1) return false;
  }
  return true;
}

constexpr field_desc object_list[] = {
    TEXT_FIELD(objectz, name, 0, END),
    FIELD(objectz, team, FIELD_INT, int, 1, false),
    FIELD(objectz, size, FIELD_DECIMAL, double, 2, false),
    FIELD(objectz, mass, FIELD_DECIMAL, double, 3, false),
    FIELD(objectz, speed, FIELD_DECIMAL, double, 4, false),
    FIELD(objectz, pic, FIELD_INT, int, 5, false),
    FIELD(objectz, special, FIELD_INT, int, 6, false),
    FIELD(objectz, flag, FIELD_FLAG, bool, 7, false),
    FIELD(objectz, crewmax, FIELD_INT, int, 8, false),
    FIELD(objectz, maxhp, FIELD_INT, int, 9, false),
    FIELD(objectz, pos, FIELD_POINT, vector, 17, false),
    FIELD(objectz, vel, FIELD_POINT, vector, 18, END),
    FIELD(objectz, angle, FIELD_SINGLE, double, 10, false),
    FIELD(objectz, hp, FIELD_WHOLE, double, 11, false),
    FIELD(objectz, crew, FIELD_INT, int, 12, false),
    FIELD(objectz, credits, FIELD_WHOLE, double, 13, false),
    FIELD(objectz, order, FIELD_INT, int, 14, false),
    FIELD(objectz, building, FIELD_INT, int, 15, false),
    FIELD(objectz, buildtime, FIELD_WHOLE, double, 16, false),
    FIELD(objectz, weapons, FIELD_INT, int, 21, END),
    FIELD(objectz, builds, FIELD_INT, int, 19, false),
    FIELD(objectz, waypoint, FIELD_POINT, vector, 20, false),
};

constexpr field_desc unitdef_list[] = {
    TEXT_FIELD(unitdef, name, 0, false),
    FIELD(unitdef, pic, FIELD_INT, int, 1, false),
    FIELD(unitdef, size, FIELD_DECIMAL, double, 2, false),
    FIELD(unitdef, mass, FIELD_SINGLE, double, 3, false),
    FIELD(unitdef, speed, FIELD_SINGLE, double, 4, false),
    FIELD(unitdef, special, FIELD_INT, int, 5, false),
    FIELD(unitdef, flag, FIELD_FLAG, bool, 6, false),
    FIELD(unitdef, health, FIELD_INT, int, 7, false),
    FIELD(unitdef, crew, FIELD_INT, int, 8, false),
    FIELD(unitdef, cost, FIELD_INT, int, 11, END),
    FIELD(unitdef, weapons, FIELD_INT, int, 9, false),
    FIELD(unitdef, builds, FIELD_INT, int, 10, false),
};

constexpr field_desc team_list[] = {
    TEXT_FIELD(teamdef, name, 0, false),
    FIELD(teamdef, credits, FIELD_INT, int, 1, false),
    FIELD(teamdef, ai, FIELD_INT, int, 2, false),
    FIELD(teamdef, side, FIELD_INT, int, 3, END),
};

constexpr field_desc event_list[] = {
    FIELD(t_event, code, FIELD_INT, int, 0, false),
    FIELD(t_event, param, FIELD_INT, int, 1, false),
    TEXT_FIELD(t_event, text, 2, false),
    FIELD(t_event, loc1, FIELD_POINT, vector, 3, false),
    FIELD(t_event, loc2, FIELD_POINT, vector, 4, END),
};

constexpr field_desc date_list[] = {
    FIELD(gdate, sec, FIELD_WHOLE, double, 0, false),
    FIELD(gdate, hour, FIELD_INT, int, 1, false),
    FIELD(gdate, day, FIELD_INT, int, 2, false),
    FIELD(gdate, year, FIELD_INT, int, 3, END),
};

constexpr field_desc place_list[] = {
    TEXT_FIELD(level_scalars, locationname, 0, false),
    FIELD(level_scalars, distfromsun, FIELD_INT, int, 1, false),
    TEXT_FIELD(level_scalars, nextlevel, 2, END),
};

constexpr field_desc mission_list[] = {
    TABLE_FIELD(level_scalars, planet_alliances, int, 3, 0, false),
    TEXT_FIELD(level_scalars, missionname, 1, false),
    FIELD(level_scalars, ss_location, FIELD_INT, int, 2, false),
    FIELD(level_scalars, planetbk_num, FIELD_INT, int, 3, END),
};

static_assert(file_order_whole(object_list) && file_order_whole(unitdef_list) &&
                  file_order_whole(team_list) && file_order_whole(event_list) &&
                  file_order_whole(date_list) && file_order_whole(place_list) &&
                  file_order_whole(mission_list),
              "each field has a place of its own in the file");

}  // namespace

constexpr record_desc object_fields = describe(object_list);
constexpr record_desc unitdef_fields = describe(unitdef_list);
constexpr record_desc team_fields = describe(team_list);
constexpr record_desc event_fields = describe(event_list);
constexpr record_desc date_fields = describe(date_list);
constexpr record_desc place_fields = describe(place_list);
constexpr record_desc mission_fields = describe(mission_list);

namespace {
// The effects come after the flags and the cause; each event ends its own line.
constexpr field_desc trigger_list[] = {
    FIELD(gametrigger, activated, FIELD_FLAG, bool, 0, false),
    RECORD_FIELD(gametrigger, cause, t_event, event_fields, 2, false),
    RECORD_FIELD(gametrigger, effects, t_event, event_fields, 3, false),
    FIELD(gametrigger, singleuse, FIELD_FLAG, bool, 1, false),
};
static_assert(file_order_whole(trigger_list), "each field has a place of its own in the file");
}  // namespace

constexpr record_desc trigger_fields = describe(trigger_list);

const field_desc* find_field(const record_desc& d, const char* name) {
  for (int i = 0; i < d.n; i++)
    if (std::strcmp(d.fields[i].name, name) == 0) return &d.fields[i];
  return nullptr;
}

namespace {
int entry_width(const field_desc& f) {
  if (f.kind == FIELD_POINT) return 2;
  if (f.kind == FIELD_RECORD) return file_width(*f.record);
  return 1;
}
}  // namespace

int file_width(const record_desc& d) {
  int n = 0;
  for (int i = 0; i < d.n; i++) n += d.fields[i].count * entry_width(d.fields[i]);
  return n;
}

int file_position(const record_desc& d, const char* name, int k) {
  int at = 0;
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[d.order[i]];
    if (std::strcmp(f.name, name) == 0) return at + k * entry_width(f);
    at += f.count * entry_width(f);
  }
  std::fprintf(stderr, "file_position: no field named %s\n", name);
  std::abort();
}
