#pragma once
// The hit tests that select world objects. list is the selection: 12 slot
// numbers, -1 for an empty entry.
#include "core/objectz.h"
#include "core/vector.h"

// Boxes given this team take the objects of every team.
const int EVERY_TEAM = -1;

// A click at world point p hits o: p lies strictly inside its circle of
// diameter size.
bool hits(const objectz& o, vector p);
// The highest slot in use of objects (MAX_OBJECTS slots) that a click at p
// hits, as a plain click ends on it; -1 for none.
int object_at(const objectz* objects, vector p);
// A press of the left button at world point p over object o of slot `slot`.
// A plain press makes o the whole selection; with Shift held it adds o when
// o is of team byteam, never twice. True only while the press holds o that
// already is the whole selection.
bool selectme(const objectz& o, vector p, int byteam, int* list, int slot);
// A box from a to b: adds o (of team byteam, or of any team for EVERY_TEAM,
// its centre strictly inside) to the first empty entry.
void boxselectme(const objectz& o, vector a, vector b, int byteam, int* list, int slot);

enum toggle_result { TOGGLE_ADDED, TOGGLE_REMOVED, TOGGLE_FULL };
// Ctrl+click on the object of slot `slot`: out of the list when it is in it
// (from every entry that holds it), else into the first empty entry; FULL,
// and nothing changed, when there is none.
toggle_result toggle_selected(int* list, int slot);
