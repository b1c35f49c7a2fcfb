#include "triggers/triggers.h"

#include <cstring>

namespace {

void clear_event(t_event& e, int code) {
  e.code = code;
  for (int& p : e.param) p = 0;
  // The rest of the text zeroed too, so that two new events are equal bytes
  // (same_record compares them so first).
  std::strncpy(e.text, "None", sizeof e.text);
  e.loc1 = vector(0, 0);
  e.loc2 = vector(0, 0);
}

}  // namespace

// A new trigger is inactive; its cause is code 0 (unit 0 dies), not none.
gametrigger::gametrigger() : activated(false), singleuse(false) {
  clear_event(cause, 0);
  for (t_event& e : effects) clear_event(e, -1);
}
