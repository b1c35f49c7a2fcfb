#pragma once
// F8: the frame as a picture.
struct BITMAP;

// While F8 is held: writes the frame to scrnshot.bmp.
void take_screenshot(BITMAP* frame);
