#include "triggers/triggers.h"

// Placeholder: the trigger model is being written.
gametrigger::gametrigger() {}
gametrigger triggers[NUM_TRIGGERS];
void reset_triggers() {}
std::string cause_line(const t_event&) { return ""; }
std::string effect_line(int, const t_event&) { return ""; }
