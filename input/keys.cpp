#include "input/keys.h"

#include <allegro.h>

#include <cstdio>

#include "input/inputstep.h"
#include "render/text.h"

unsigned char keyspressed[NUM_KEY_LATCHES];

bool shift_held() { return key[KEY_LSHIFT] || key[KEY_RSHIFT]; }

bool ctrl_held() { return key[KEY_LCONTROL] || key[KEY_RCONTROL]; }

bool vkey(int k) {
  if (k < 0 || k >= NUM_KEY_LATCHES) return false;
  if (key[k] && !keyspressed[k]) {
    keyspressed[k] = 1;
    return true;
  }
  return false;
}

void clear_vkeybuf() {
  for (int k = 0; k < NUM_KEY_LATCHES; k++)
    if (!key[k]) keyspressed[k] = 0;
}

std::string keyspushed() {
  std::string s;
  for (int code = KEY_A; code <= KEY_Z; code++) {
    if (vkey(code)) {
      s += (char)((shift_held() ? 'A' : 'a') + code - KEY_A);
    }
    if (s.size() >= 4) break;
  }
  for (int code = KEY_0; code <= KEY_9 && s.size() < 4; code++)
    if (vkey(code)) s += (char)('0' + code - KEY_0);
  // Polled even when four characters are taken: the press is then lost.
  if (vkey(KEY_STOP) && s.size() < 4) s += '.';
  if (vkey(KEY_SPACE) && s.size() < 4) s += ' ';
  return s;
}

std::string& del_one2(std::string& s) {
  if (!s.empty()) s.pop_back();
  return s;
}

std::string textin(BITMAP* b, const std::string& initial, int x, int y, int color) {
  std::string text = initial;
  if (text.size() > (size_t)TEXTIN_MAX) text.resize(TEXTIN_MAX);
  // Room for the whole entry up front: a pass counts as a frame and allocates nothing.
  text.reserve(TEXTIN_MAX);
  char shown[TEXTIN_MAX + 3];
  while (next_pass({KEY_ENTER})) {
    std::snprintf(shown, sizeof shown, "%s_ ", text.c_str());
    textout(b, font, shown, x, y, color);
    std::string typed = keyspushed();
    // Characters beyond the entry's capacity are refused.
    if (text.size() + typed.size() > (size_t)TEXTIN_MAX) typed.resize(TEXTIN_MAX - text.size());
    text += typed;
    if (vkey(KEY_BACKSPACE)) del_one2(text);
  }
  return text;
}
