/*
 * Gathers the work every input loop does per pass: polling or the test hook, the end check, frame
 * counting and re-arming keys.
 */
#include "input/inputstep.h"

#include <allegro.h>

#include "input/endrequest.h"
#include "input/frametiming.h"
#include "input/keys.h"

void (*input_step_hook)() = nullptr;

bool input_step() {
  if (input_step_hook) {
    input_step_hook();
  } else {
    if (keyboard_needs_poll()) poll_keyboard();
    if (mouse_needs_poll()) poll_mouse();
  }
  return !quit_requested();
}

bool next_pass(std::initializer_list<int> leave, double* frametime) {
  if (!input_step()) return false;
  for (int k : leave)
    if (key[k]) return false;
  FPS_loop();
  if (frametime) *frametime = FPS_to_fofs();
  // Reached only after the leave check, so a pass that ends the loop leaves the latches as they
  // were.
  clear_vkeybuf();
  return true;
}

void pass_rest(int ms) {
  if (!input_step_hook) rest(ms);
}

void wait_released(int k) {
  while (key[k] && next_pass()) pass_rest(10);
}
