#include "editor/screenshot.h"

#include <allegro.h>

#include "render/archive.h"

void take_screenshot(BITMAP* frame) {
  if (!key[KEY_F8]) return;
  RGB* pal = unitpicsd ? (RGB*)unitpicsd[PIC_PALETTE].dat : nullptr;
  save_bitmap("scrnshot.bmp", frame, pal);
}
