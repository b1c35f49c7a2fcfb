#include "input/inputstep.h"

#include <allegro.h>

void (*input_step_hook)() = nullptr;

void input_step() {
  if (input_step_hook) {
    input_step_hook();
    return;
  }
  if (keyboard_needs_poll()) poll_keyboard();
  if (mouse_needs_poll()) poll_mouse();
}

void pass_rest(int ms) {
  if (!input_step_hook) rest(ms);
}
