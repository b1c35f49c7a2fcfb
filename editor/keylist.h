#pragma once
// F1 on the map: every key of the map, the screens and the prompts, on two
// pages in the editor's font and colours, as editor/keytext.h words them.
// Left and Right turn the page; F1, Esc or Enter goes back to the map. The
// README's key tables list the same keys (a test holds them together).
#include "editor/keytext.h"

struct key_page {
  const char* title;
  const key_line* lines;
  int count;
};

const int KEY_PAGES = 2;
extern const key_page key_pages[KEY_PAGES];

struct editorstate;

// The list from page 0, until F1, Esc or Enter.
void show_key_list(editorstate& st);
