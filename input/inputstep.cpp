#include "input/inputstep.h"

#include <allegro.h>

#include "input/endrequest.h"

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

void pass_rest(int ms) {
  if (!input_step_hook) rest(ms);
}
