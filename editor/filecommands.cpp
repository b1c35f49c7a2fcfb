#include "editor/filecommands.h"

// Placeholder: the file commands are being written.
void take_screenshot(BITMAP*) {}
bool quit_prompt(editorstate&) { return false; }
bool save_command(editorstate&) { return true; }
void load_command(editorstate&) {}
