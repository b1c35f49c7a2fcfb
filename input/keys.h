#pragma once
// Single-report keys, typed characters and the modal line entry.
#include <string>

struct BITMAP;

const int NUM_KEY_LATCHES = 120;
const int TEXTIN_MAX = 29;  // characters a line entry takes

// 1 while the current press of a key has been reported by vkey.
extern unsigned char keyspressed[NUM_KEY_LATCHES];

// Either Shift key held.
bool shift_held();
// Either Ctrl key held.
bool ctrl_held();
// True once per press of key k.
bool vkey(int k);
// Re-arms the latches of keys that are up; once per pass, before polling.
void clear_vkeybuf();
// Printable characters newly pressed, at most four.
std::string keyspushed();
// Removes the last character in place.
std::string& del_one2(std::string& s);
// Modal entry of one line at (x, y) of b, returned when Enter is down, or
// when the editor is asked to end (the caller then drops what was typed).
std::string textin(BITMAP* b, const std::string& initial, int x, int y, int color);
