/*
 * Writes the frame to scrnshot.bmp with the picture archive's palette, or with no palette before
 * an archive is loaded.
 */
#include "editor/screenshot.h"

#include <allegro.h>

#include "editor/editorstate.h"
#include "render/archive.h"

void take_screenshot(BITMAP* frame) {
  RGB* pal = unitpicsd ? (RGB*)unitpicsd[PIC_PALETTE].dat : nullptr;
  save_bitmap("scrnshot.bmp", frame, pal);
}

void screenshot_key(editorstate& st) { take_screenshot(st.loop.backbuffer); }
