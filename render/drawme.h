#pragma once
// A world object drawn on the map: its selection circle, construction
// pictures, sprite in its team's colours and heading, and slot label.
#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "core/vector.h"

struct BITMAP;

// Draws object o of slot `slot` with the view centred on viewpos, unless it
// lies more than 1000 pixels from a point 40 pixels above the view centre.
// unitdefs is its level's catalogue (for what it builds), date its level's
// date (whose seconds run the idle pictures). A builder that turns into what
// it builds is marked as morphing and drawn no further. True when drawn.
bool drawme(BITMAP* b, objectz& o, const unitdef* unitdefs, const gdate& date, vector viewpos,
            const int* selection, int slot, bool label);
// The same without the view and the cull: s is the object's screen centre in
// pixels, so a picture of any scale can place the 1:1 sprite where it likes.
bool drawme_at(BITMAP* b, objectz& o, const unitdef* unitdefs, const gdate& date, vector s,
               const int* selection, int slot, bool label);
