#include "editor/properties.h"

// Placeholder: the property screens are being written.
void edit_properties(editorstate&) {}
