#include "triggers/triggers.h"

// Placeholder: the trigger records are being written.
gametrigger::gametrigger() {}
gametrigger triggers[NUM_TRIGGERS];
void reset_triggers() {}
