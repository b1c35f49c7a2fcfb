#pragma once
// The hit tests that select world objects. list is the selection: 12 slot
// numbers, -1 for an empty entry.
#include "core/objectz.h"
#include "core/vector.h"

// World point p lies on object o: within half its size of its centre.
bool hitme(const objectz& o, vector p);
// A press of the left button at world point p over object o of slot `slot`.
// A plain press makes o the whole selection; with Shift held it adds o when
// o is of team byteam, never twice. True only while the press holds o that
// already is the whole selection.
bool selectme(const objectz& o, vector p, int byteam, int* list, int slot);
// A box from a to b: adds o (of team byteam, its centre strictly inside) to
// the first empty entry.
void boxselectme(const objectz& o, vector a, vector b, int byteam, int* list, int slot);
