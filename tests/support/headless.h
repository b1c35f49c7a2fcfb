#pragma once
// Allegro without a display: memory bitmaps, datafiles, the built-in font,
// and key[] / mouse_* as plain globals the tests set.

struct BITMAP;

void start_headless_allegro();

// Path of the built picture archive (bin/pictures.dat beside the tests).
const char* built_archive_path();

// A cleared 8-bit memory bitmap; freed by the caller with destroy_bitmap.
BITMAP* blank_bitmap(int w = 640, int h = 480);

// A cleared memory bitmap standing in for Allegro's screen while it lives;
// the screen it stood in for is put back when it goes.
class memory_screen {
 public:
  memory_screen();
  ~memory_screen();
  memory_screen(const memory_screen&) = delete;
  memory_screen& operator=(const memory_screen&) = delete;

 private:
  BITMAP* replaced;
};

// Puts the input and drawing globals (key latches, keys, mouse, frame rate,
// text mode, input hook, end requests) back to their start values.
void reset_globals();
