// The level file form of a trigger: a line of the two flags and the cause,
// then one line for each of the ten effects.
#include <ostream>

#include "level/fieldcodec.h"
#include "triggers/triggers.h"

namespace {

// The eleven fields of a cause or effect; the last one ends the line.
void save_event(std::ostream& f, const t_event& e) {
  put_int(f, e.code, FIELD_COMMA);
  for (int p : e.param) put_int(f, p, FIELD_COMMA);
  put_text(f, e.text, FIELD_COMMA);
  put_trunc(f, e.loc1.x, FIELD_COMMA);
  put_trunc(f, e.loc1.y, FIELD_COMMA);
  put_trunc(f, e.loc2.x, FIELD_COMMA);
  put_trunc(f, e.loc2.y, FIELD_LINE);
}

// Reads an event to the end of its line; false when the line holds other
// fields than those read: the reader says why.
bool load_event(fieldreader& r, t_event& e) {
  e.code = f_int_get(r);
  for (int& p : e.param) p = f_int_get(r);
  f_str_get(r, e.text, sizeof e.text);
  e.loc1.x = f_int_get(r);
  e.loc1.y = f_int_get(r);
  e.loc2.x = f_int_get(r);
  e.loc2.y = f_int_get(r);
  return f_line_done(r);
}

}  // namespace

void gametrigger::saveme(std::ostream& f) {
  put_flag(f, activated, FIELD_COMMA);
  put_flag(f, singleuse, FIELD_COMMA);
  save_event(f, cause);
  for (const t_event& e : effects) save_event(f, e);
}

// The first line holds the two flags and the cause, 13 fields; each effect
// line 11.
bool gametrigger::loadme(fieldreader& r) {
  activated = f_int_get(r) == 1;
  singleuse = f_int_get(r) == 1;
  if (!load_event(r, cause)) return false;
  for (t_event& e : effects)
    if (!load_event(r, e)) return false;
  return true;
}
