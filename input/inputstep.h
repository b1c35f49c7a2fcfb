#pragma once
#include <initializer_list>

// Every loop that reads the keyboard or mouse (the frame loop and each modal
// screen) calls next_pass() once per pass, which calls input_step(). In the program it only polls what
// Allegro needs polled; a test installs a hook that plays back scripted key
// and mouse states and the frame rate, so any screen can be driven pass by pass.

extern void (*input_step_hook)();

// False once the editor has been asked to end (input/endrequest.h): the loop
// then leaves at once, taking nothing from that pass.
bool input_step();

// The steps every loop takes once per pass, in one place so that no loop can
// forget one: input_step; then, unless the editor was asked to end or a key
// of `leave` is held, count the pass as a frame, set *frametime (when given)
// to the seconds a frame takes at the measured rate, and re-arm the keys that
// were let go. False when the loop is to end: asked to end (quit_requested()
// tells), or a `leave` key held, a pass the loop leaves before counting it.
bool next_pass(std::initializer_list<int> leave = {}, double* frametime = nullptr);

// A pause of the given length between passes of a prompt; skipped while a
// hook drives the input.
void pass_rest(int ms);

// Passes until key k is let go (or the editor is asked to end), so that a
// screen left with it does not hand it to the loop below (Esc would ask to
// quit on the map).
void wait_released(int k);
