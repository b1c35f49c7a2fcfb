#pragma once
// T held on the map: what the scenario's logic points at. Every object that
// a unit number of an activated trigger names carries the label "T3" (or
// "T3,7" for several triggers) above its slot number, and every location an
// activated trigger uses, as its code's wording shows it, a cross of 5
// pixels with such a label; all in the hint colour. The frame draws it after
// the objects and before the panel; nothing else changes.
#include "editor/editorstate.h"

void draw_trigger_overlay(BITMAP* b, const editorstate& st);
// T held: the labels drawn into the back buffer.
void trigger_overlay_key(editorstate& st);
