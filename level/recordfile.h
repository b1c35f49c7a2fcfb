#pragma once
// A described record (level/fields.h) in the level file: written and read
// field by field in the file's order, each line ended where the description
// ends it.
#include <iosfwd>

#include "level/fields.h"

struct fieldreader;

void put_record(std::ostream& f, const record_desc& d, const void* rec);
// False on a damaged line; the reader says why. On the file's last line
// (last), the end of the file may stand for the line end.
bool get_record(fieldreader& r, const record_desc& d, void* rec, bool last = false);
