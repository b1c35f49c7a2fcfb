#pragma once
// The editor's screen and the palette entries that have a fixed role on it.

// 640 by 480 pixels, 8 bits each.
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;

// The view position is shown at this pixel.
const int VIEW_CENTRE_X = 320;
const int VIEW_CENTRE_Y = 240;

// The mouse scrolls the view at or inside these margins: x or y at most
// EDGE_NEAR scrolls left or up, x above EDGE_RIGHT or y above EDGE_BOTTOM
// scrolls right or down.
const int EDGE_NEAR = 9;
const int EDGE_RIGHT = 630;
const int EDGE_BOTTOM = 470;

// Palette roles.
const int COLOR_BACKGROUND = 0;  // cleared screen, blanked lines, opaque text background
const int COLOR_MARKER = 28;     // selection circles, labels, minimap frame, cursor line
const int COLOR_HINT = 252;      // key hints of the panel
const int COLOR_TEXT = 255;      // plain text
