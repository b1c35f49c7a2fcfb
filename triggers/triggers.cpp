#include "triggers/triggers.h"

#include <cstring>
#include <ostream>

#include "level/fieldcodec.h"

namespace {

void clear_event(t_event& e, int code) {
  e.code = code;
  for (int& p : e.param) p = 0;
  std::strcpy(e.text, "None");
  e.loc1 = vector(0, 0);
  e.loc2 = vector(0, 0);
}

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

// False when the line does not hold `fields` fields: the reader says why.
bool load_event(fieldreader& r, t_event& e, int fields) {
  e.code = f_int_get(r);
  for (int& p : e.param) p = f_int_get(r);
  f_str_get(r, e.text, sizeof e.text);
  e.loc1.x = f_int_get(r);
  e.loc1.y = f_int_get(r);
  e.loc2.x = f_int_get(r);
  e.loc2.y = f_int_get(r);
  return f_line_done(r, fields);
}

}  // namespace

// A new trigger is inactive; its cause is code 0 (unit 0 dies), not none.
gametrigger::gametrigger() : activated(false), singleuse(false) {
  clear_event(cause, 0);
  for (t_event& e : effects) clear_event(e, -1);
}

gametrigger triggers[NUM_TRIGGERS];

void reset_triggers() {
  for (gametrigger& t : triggers) t = gametrigger();
}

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
  if (!load_event(r, cause, 13)) return false;
  for (t_event& e : effects)
    if (!load_event(r, e, 11)) return false;
  return true;
}
