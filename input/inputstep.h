#pragma once
// Every loop that reads the keyboard or mouse (the frame loop and each modal
// screen) calls input_step() once per pass. In the program it only polls what
// Allegro needs polled; a test installs a hook that plays back scripted key
// and mouse states and the frame rate, so any screen can be driven pass by pass.

extern void (*input_step_hook)();

// False once the editor has been asked to end (input/endrequest.h): the loop
// then leaves at once, taking nothing from that pass.
bool input_step();

// A pause of the given length between passes of a prompt; skipped while a
// hook drives the input.
void pass_rest(int ms);
