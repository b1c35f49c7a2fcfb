#include "editor/startup.h"

#include <allegro.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <ctime>

#include "editor/autosave.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "input/frametiming.h"
#include "level/savefile.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/screen.h"
#include "render/text.h"

namespace {
// ALSA's reports while Allegro looks for a sound card. Without one it would
// print a handful of lines at every start, for sounds the editor never plays.
void ignore_alsa_report(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

DATAFILE* soundsd = nullptr;
bool sounds_on = true;
int globalvolume = 180;

bool load_pictures(const char* path, std::string* message) {
  DATAFILE* d = load_archive(path, message);
  if (!d) return false;
  use_archive(d);
  return true;
}

void load_sounds(const char* path) {
  std::string why;
  if (exists(path) && (soundsd = load_checked_datafile(path, &why)) != nullptr) {
    set_volume(globalvolume, globalvolume);
    return;
  }
  // Never played: a missing or damaged one is left out rather than stopping the editor.
  if (!why.empty()) std::fprintf(stderr, "leveleditor: %s; not loaded\n", why.c_str());
  sounds_on = false;
}

bool start_editor(editorstate& st, std::string* message) {
  text_mode(-1);
  // Allegro's start-up installs handlers for these that abort from inside the
  // signal; they are held back until the editor's own, which only note the
  // request, are in place. The threads Allegro starts keep them held.
  hold_quit_signals();
  int started = allegro_init();
  install_quit_signals();
  // A save past the file size limit then fails and says so.
  ignore_file_size_signal();
  if (started != 0) {
    // Under X this fails when no display can be opened, and Allegro says nothing.
    *message = std::string("cannot start Allegro for the 640x480 8-bit graphics mode: ") +
               (allegro_error[0] ? allegro_error : "no display could be opened");
    return false;
  }
  install_keyboard();
  install_mouse();
  install_timer();
  // No sound card is normal: the editor plays nothing, and the search says
  // nothing. ALSA's own reporting comes back after it.
  snd_lib_error_set_handler(ignore_alsa_report);
  install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
  snd_lib_error_set_handler(nullptr);
  install_FPS_counter();
  set_color_depth(8);
  if (set_gfx_mode(GFX_AUTODETECT, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) != 0) {
    *message = std::string("cannot set the 640x480 8-bit graphics mode: ") + allegro_error;
    return false;
  }
  set_close_button_callback(note_close_button);
  st.loop.backbuffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!st.loop.backbuffer) {
    *message = "cannot create the 640x480 back buffer";
    return false;
  }
  clear_to_color(st.loop.backbuffer, COLOR_BACKGROUND);
  if (!load_pictures("pictures.dat", message)) return false;
  set_palette((RGB*)unitpicsd[PIC_PALETTE].dat);
  set_color_wheel();
  load_sounds("sounds.dat");

  BITMAP* backbuffer = st.loop.backbuffer;
  init_editorstate(st);
  st.loop.backbuffer = backbuffer;
  // The one seeding of the session's random sequence.
  seed_random(st.random, (uint64_t)std::time(nullptr));
  place_default_scene(st);
  start_undo(st);
  start_autosave(st);
  return true;
}

void stop_editor(editorstate& st) {
  if (screen) clear_to_color(screen, COLOR_BACKGROUND);
  if (st.loop.backbuffer) destroy_bitmap(st.loop.backbuffer);
  st.loop.backbuffer = nullptr;
  if (unitpicsd) unload_datafile(unitpicsd);
  use_archive(nullptr);
  if (soundsd) unload_datafile(soundsd);
  soundsd = nullptr;
  allegro_exit();
}
