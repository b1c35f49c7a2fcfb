#include "render/view.h"

vector get_map_pos(vector viewpos, int x, int y) { return viewpos + vector(x - 320, y - 240) * 10; }

vector world_to_screen(vector viewpos, vector p) { return (p - viewpos) * 0.1 + vector(320, 240); }
