#include "triggers/triggereditor.h"

// Placeholder: the trigger editor is being written.
void edit_trigger(vector*) {}
