/*
 * Names each record by a kind and an index, finds changed records by asking differs about every
 * index of every kind, and packs each changed one into a step's bytes behind a three-byte header.
 * history_end_step lists the changes with find_changes, stores the shadow's old bytes in the step
 * and copies the level's new ones into the shadow. Undo and redo walk those headers in
 * swap_records, exchanging bytes with the level and copying the result into the shadow, so after
 * each call the shadow equals the level. Every call but history_start returns early until
 * history_start has made the shadow.
 */
#include "level/history.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "level/records.h"

namespace {

// The order here indexes kind_count and kind_size and orders the records in a step; REC_EVENTLOC,
// last, is the default case of record and differs.
enum record_kind : unsigned char {
  REC_OBJECT,
  REC_UNITDEF,
  REC_TEAM,
  REC_SCALARS,
  REC_TRIGGER,
  REC_EVENTLOC
};
const int NUM_KINDS = 6;
const int kind_count[NUM_KINDS] = {MAX_OBJECTS, NUM_UNITDEFS, NUM_TEAMS, 1, NUM_TRIGGERS, NUM_EVENTLOCS};
const size_t kind_size[NUM_KINDS] = {sizeof(objectz),       sizeof(unitdef),     sizeof(teamdef),
                                     sizeof(level_scalars), sizeof(gametrigger), sizeof(vector)};
// The most records one step can hold, which sizes shadow->changed; the swap buffer takes
// MAX_RECORD_SIZE so a record of any kind fits in it.
const int MAX_RECORDS = MAX_OBJECTS + NUM_UNITDEFS + NUM_TEAMS + 1 + NUM_TRIGGERS + NUM_EVENTLOCS;
const size_t MAX_RECORD_SIZE = std::max({sizeof(objectz), sizeof(unitdef), sizeof(teamdef),
                                         sizeof(level_scalars), sizeof(gametrigger), sizeof(vector)});
// Before each stored record: its kind and its index in two bytes.
const size_t HEADER = 3;

// An index is written in two bytes of a step's header, so no kind may hold more than 65536
// records.
struct record_ref {
  unsigned char kind;
  unsigned short index;
};

}  // namespace

struct level_shadow {
  edited_level ed;  // as the last step left it
  // Kept here so that finding and swapping records allocates nothing.
  record_ref changed[MAX_RECORDS];
  unsigned char swap[MAX_RECORD_SIZE];
};

level_history::level_history() = default;
level_history::~level_history() = default;
level_history::level_history(level_history&&) noexcept = default;
level_history& level_history::operator=(level_history&&) noexcept = default;

namespace {

// The record r of ed: the level's own or the shadow's.
const void* record(const edited_level& ed, record_ref r) {
  switch (r.kind) {
    case REC_OBJECT:
      return &ed.lv.theobjects[r.index];
    case REC_UNITDEF:
      return &ed.lv.unitdefs[r.index];
    case REC_TEAM:
      return &ed.lv.theteams[r.index];
    case REC_SCALARS:
      return &ed.lv.scalars;
    case REC_TRIGGER:
      return &ed.lv.triggers[r.index];
    default:
      return &ed.eventloc[r.index];
  }
}

void* record(edited_level& ed, record_ref r) {
  return const_cast<void*>(record(static_cast<const edited_level&>(ed), r));
}

// Compares with each kind's equality function from records.h, not byte by byte.
bool differs(const level_history& h, const edited_level& ed, record_ref r) {
  const edited_level& s = h.shadow->ed;
  const level& lv = ed.lv;
  int i = r.index;
  switch (r.kind) {
    case REC_OBJECT:
      return !same_object(lv.theobjects[i], s.lv.theobjects[i]);
    case REC_UNITDEF:
      return !same_unitdef(lv.unitdefs[i], s.lv.unitdefs[i]);
    case REC_TEAM:
      return !same_team(lv.theteams[i], s.lv.theteams[i]);
    case REC_SCALARS:
      return !same_scalars(lv.scalars, s.lv.scalars);
    case REC_TRIGGER:
      return !same_trigger(lv.triggers[i], s.lv.triggers[i]);
    default:
      return !same_place(ed.eventloc[i], s.eventloc[i]);
  }
}

// Records that differ from the shadow, listed in shadow->changed; their count.
int find_changes(const level_history& h, const edited_level& ed) {
  int n = 0;
  for (int kind = 0; kind < NUM_KINDS; kind++)
    for (int i = 0; i < kind_count[kind]; i++) {
      // Records are listed by kind and then by index, and a step's data keeps that order.
      record_ref r = {(unsigned char)kind, (unsigned short)i};
      if (differs(h, ed, r)) h.shadow->changed[n++] = r;
    }
  return n;
}

// Swaps each stored record of the step with the level's own, and takes the
// level's new record into the shadow.
void swap_records(level_history& h, edited_level& ed, history_step& s) {
  // Through tmp: stored takes the live bytes while the old stored bytes go into the level and into
  // the shadow, so the shadow again equals the level.
  unsigned char* tmp = h.shadow->swap;
  size_t at = 0;
  while (at < s.data.size()) {
    // The index is read low byte first, as history_end_step writes it: index 300 is stored as 44,
    // then 1.
    record_ref r = {s.data[at], (unsigned short)(s.data[at + 1] | s.data[at + 2] << 8)};
    unsigned char* stored = &s.data[at + HEADER];
    size_t n = kind_size[r.kind];
    std::memcpy(tmp, stored, n);
    void* live = record(ed, r);
    std::memcpy(stored, live, n);
    std::memcpy(live, tmp, n);
    std::memcpy(record(h.shadow->ed, r), tmp, n);
    at += HEADER + n;
  }
}

}  // namespace

void history_start(level_history& h, const edited_level& ed) {
  if (!h.shadow) h.shadow = std::make_unique<level_shadow>();
  h.shadow->ed = ed;
  h.steps.clear();
  h.position = 0;
  // A restart gets a fresh state, so the level from before it never compares equal to the level
  // after it.
  h.base_state = h.next_state++;
}

bool history_started(const level_history& h) { return h.shadow != nullptr; }

bool history_end_step(level_history& h, const edited_level& ed, const char* label) {
  if (!history_started(h)) return false;
  int n = find_changes(h, ed);
  if (n == 0) return false;

  // The cut comes before the new step is built: at position 3 of 5 steps, steps 4 and 5 go and the
  // new step becomes step 4.
  h.steps.erase(h.steps.begin() + (long)h.position, h.steps.end());
  history_step s;
  std::snprintf(s.label, sizeof s.label, "%s", label);
  s.state = h.next_state++;
  s.records = n;
  s.objects = 0;
  size_t total = 0;
  // The data is sized first so that it is resized once; each record takes HEADER bytes plus its
  // kind's size.
  for (int k = 0; k < n; k++) total += HEADER + kind_size[h.shadow->changed[k].kind];
  s.data.resize(total);
  size_t at = 0;
  for (int k = 0; k < n; k++) {
    record_ref r = h.shadow->changed[k];
    if (r.kind == REC_OBJECT) s.objects++;
    s.data[at] = r.kind;
    s.data[at + 1] = (unsigned char)(r.index & 0xff);
    s.data[at + 2] = (unsigned char)(r.index >> 8);
    // The shadow's copy is the record as it was before the step; it goes into the step, then the
    // shadow takes the level's record for the next comparison.
    void* before = record(h.shadow->ed, r);
    std::memcpy(&s.data[at + HEADER], before, kind_size[r.kind]);
    std::memcpy(before, record(ed, r), kind_size[r.kind]);
    at += HEADER + kind_size[r.kind];
  }
  h.steps.push_back(std::move(s));
  h.position++;
  // Dropping the oldest step moves base_state to the state it ended in, so position 0 still names
  // the level the oldest kept step starts from.
  while (h.steps.size() > HISTORY_STEPS) {
    h.base_state = h.steps.front().state;
    h.steps.pop_front();
    h.position--;
  }
  return true;
}

bool history_pending(const level_history& h, const edited_level& ed) {
  if (!history_started(h)) return false;
  for (int kind = 0; kind < NUM_KINDS; kind++)
    for (int i = 0; i < kind_count[kind]; i++)
      if (differs(h, ed, {(unsigned char)kind, (unsigned short)i})) return true;
  return false;
}

int history_pending_objects(const level_history& h, const edited_level& ed, int* first) {
  if (!history_started(h)) return 0;
  int n = 0;
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (!same_object(ed.lv.theobjects[i], h.shadow->ed.lv.theobjects[i]) && n++ == 0 && first) *first = i;
  return n;
}

const history_step* history_undo(level_history& h, edited_level& ed) {
  if (!history_started(h) || h.position == 0) return nullptr;
  history_step& s = h.steps[--h.position];
  swap_records(h, ed, s);
  return &s;
}

const history_step* history_redo(level_history& h, edited_level& ed) {
  if (!history_started(h) || h.position == h.steps.size()) return nullptr;
  history_step& s = h.steps[h.position++];
  swap_records(h, ed, s);
  return &s;
}

level_state history_state(const level_history& h) {
  if (!history_started(h)) return NO_STATE;
  // After two steps and one undo, position is 1, so this gives the first step's state.
  return h.position == 0 ? h.base_state : h.steps[h.position - 1].state;
}

size_t step_bytes(const history_step& s) { return sizeof s + s.data.capacity(); }

size_t history_bytes(const level_history& h) {
  size_t n = 0;
  for (const history_step& s : h.steps) n += step_bytes(s);
  return n;
}
