#pragma once
// Scripted input: each entry is what the keyboard, mouse and frame counter
// hold during one pass of whatever loop runs. Loops call input_step() once
// per pass; it applies the next entry. Asking for more passes than scripted
// throws script_exhausted, so a loop that never returns fails the test.
#include <string>
#include <vector>

struct scripted_pass {
  std::vector<int> keys;  // held during the pass; all others up
  int mx = 320, my = 240;
  int buttons = 0;            // mouse_b
  int fps = 50;               // gameFPS published for the pass
  int signal = 0;             // a signal that asks the editor to end as the pass begins
  bool close_button = false;  // the window's close button clicked as the pass begins
};

struct script_exhausted {};

using passes = std::vector<scripted_pass>;
// The passes of a, then those of b.
passes operator+(passes a, const passes& b);
// One press of the keys, then a pass with everything up so the next press counts.
passes tap(std::vector<int> keys);
// n such presses of the keys.
passes taps(std::vector<int> keys, int n);
// The passes of p, n times over.
passes repeat(int n, const passes& p);

// Keys held, mouse at the centre, nothing pressed otherwise.
scripted_pass press(std::vector<int> keys);
// Nothing held.
scripted_pass idle();
// Nothing held; the editor asked to end by signal sig.
scripted_pass ending(int sig);
// Nothing held; the window's close button clicked.
scripted_pass close_click();
// Mouse at (x, y) with buttons, and keys held.
scripted_pass at(int x, int y, int buttons = 0, std::vector<int> keys = {});
// Passes that type text as textin reads it: each character pressed in one
// pass and released in the next (Shift held for capitals).
std::vector<scripted_pass> typing(const std::string& text);

// Starts playing the passes (installs the input hook).
void script_play(passes script);
// Appends passes to the running script.
void script_add(passes more);
// Passes not yet played.
size_t script_remaining();
// Removes the hook.
void script_stop();
