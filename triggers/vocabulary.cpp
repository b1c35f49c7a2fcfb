#include "triggers/triggers.h"

// Placeholder: the cause and effect wordings are being written.
std::string cause_line(const t_event&) { return ""; }
std::string effect_line(int, const t_event&) { return ""; }
