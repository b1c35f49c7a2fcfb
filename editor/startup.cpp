#include "editor/startup.h"

#include <allegro.h>

#include "core/textmode.h"
#include "editor/frametiming.h"
#include "render/archive.h"
#include "render/colorwheel.h"

DATAFILE* soundsd = nullptr;
bool sounds_on = true;
int globalvolume = 180;

bool load_pictures(const char* path, std::string* message) {
  DATAFILE* d = load_datafile(path);
  if (!d) {
    *message = std::string(path) + ": cannot be read as an Allegro datafile (missing or damaged)";
    return false;
  }
  std::string reason;
  if (!check_archive(d, &reason)) {
    unload_datafile(d);
    *message = std::string(path) + ": " + reason;
    return false;
  }
  use_archive(d);
  return true;
}

bool start_editor(editorstate& st, std::string* message) {
  text_mode(-1);
  if (allegro_init() != 0) {
    // Under X this fails when no display can be opened, and Allegro says nothing.
    *message = std::string("cannot start Allegro for the 640x480 8-bit graphics mode: ") +
               (allegro_error[0] ? allegro_error : "no display could be opened");
    return false;
  }
  install_keyboard();
  install_mouse();
  install_timer();
  // No sound card is normal: the editor plays nothing.
  install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
  install_FPS_counter();
  set_color_depth(8);
  if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) {
    *message = std::string("cannot set the 640x480 8-bit graphics mode: ") + allegro_error;
    return false;
  }
  st.backbuffer = create_bitmap(640, 480);
  if (!st.backbuffer) {
    *message = "cannot create the 640x480 back buffer";
    return false;
  }
  clear_to_color(st.backbuffer, 0);
  if (!load_pictures("pictures.dat", message)) return false;
  set_palette((RGB*)unitpicsd[PIC_PALETTE].dat);
  set_color_wheel();
  if (exists("sounds.dat") && (soundsd = load_datafile("sounds.dat")) != nullptr)
    set_volume(globalvolume, globalvolume);
  else
    sounds_on = false;

  BITMAP* backbuffer = st.backbuffer;
  init_editorstate(st);
  st.backbuffer = backbuffer;
  place_default_scene(st);
  return true;
}

void stop_editor(editorstate& st) {
  if (screen) clear_to_color(screen, 0);
  if (st.backbuffer) destroy_bitmap(st.backbuffer);
  st.backbuffer = nullptr;
  if (unitpicsd) unload_datafile(unitpicsd);
  use_archive(nullptr);
  if (soundsd) unload_datafile(soundsd);
  soundsd = nullptr;
  allegro_exit();
}
