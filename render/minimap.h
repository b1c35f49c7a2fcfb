#pragma once
// The minimap in the lower right corner: 1000 metres a pixel around viewpos.

extern const int minimap_x;  // screen position of the minimap centre
extern const int minimap_y;
