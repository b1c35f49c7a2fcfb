#pragma once
// F8: the frame as a picture.
struct BITMAP;
struct editorstate;

// Writes the frame to scrnshot.bmp.
void take_screenshot(BITMAP* frame);
// F8 held: the back buffer as it is drawn.
void screenshot_key(editorstate& st);
