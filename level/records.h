#pragma once
// Equality of the records a level is made of, field by field. Raw bytes are
// never compared: the padding between fields holds whatever it held. Texts
// are equal up to their terminating zero; doubles when their bits are, so a
// NaN read from a file equals itself and never looks like a change.
#include "level/level.h"

struct record_desc;

bool same_place(const vector& a, const vector& b);
bool same_object(const objectz& a, const objectz& b);
bool same_unitdef(const unitdef& a, const unitdef& b);
bool same_team(const teamdef& a, const teamdef& b);
bool same_trigger(const gametrigger& a, const gametrigger& b);
bool same_scalars(const level_scalars& a, const level_scalars& b);
// Any described record (level/fields.h), field by field.
bool same_record(const record_desc& d, const void* a, const void* b);
