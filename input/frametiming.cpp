/*
 * FPS_loop counts frames into FPS_tick; a one-second Allegro timer moves that count into gameFPS
 * and restarts it.
 */
#include "input/frametiming.h"

#include <allegro.h>

volatile int FPS_tick = 0;
volatile int gameFPS = 30;

namespace {
double last_frametime = 1.0 / 30;
}

void FPS_counter() {
  gameFPS = FPS_tick;
  FPS_tick = 0;
}
END_OF_FUNCTION(FPS_counter)

void install_FPS_counter() {
  FPS_tick = 0;
  gameFPS = 30;
  LOCK_VARIABLE(FPS_tick);
  LOCK_VARIABLE(gameFPS);
  LOCK_FUNCTION(FPS_counter);
  install_int(FPS_counter, 1000);
}

void FPS_loop() { FPS_tick = FPS_tick + 1; }

double FPS_to_fofs() {
  int fps = gameFPS;
  // A rate of 0 keeps the previous frame time instead of dividing by zero.
  if (fps > 0) last_frametime = 1.0 / fps;
  return last_frametime;
}
