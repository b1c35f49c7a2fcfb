#pragma once
// Frame counting: every loop that redraws or polls counts its passes, a
// timer publishes the count once a second, and movement is scaled by the
// seconds one frame takes at that rate.

extern volatile int FPS_tick;
extern volatile int gameFPS;

void install_FPS_counter();
void FPS_counter();
void FPS_loop();
// Seconds per frame at the last measured rate; after a second with no frame
// counted it keeps the last finite value.
double FPS_to_fofs();
