#pragma once
// What the file commands ask and say on the cleared screen: lines of text,
// a yes/no question, and a failure that stays until it is dismissed.

// Text on the screen from (16, y) in lines of at most 76 characters, each
// line below the last; with at_spaces a line ends at its last space that
// fits, where there is one.
void draw_lines(const char* text, int y, bool at_spaces);

// A yes/no question: waits until Y or N is held; true when Y is held.
// `both_means_yes` settles a press of both keys. An end request answers no.
bool wait_yes_no(bool both_means_yes);

// Shows a failure on a cleared screen until a key or mouse button is newly
// pressed. That key or button only dismisses the message: the message waits
// until it is let go again, so the map never sees it held.
void show_failure(const char* message);
