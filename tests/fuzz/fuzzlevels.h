#pragma once
// The levels the fuzz target starts from.
struct level;

// The editor as it starts: the built-in tables and the six default objects.
void default_level(level& lv);
// Every slot in use and every trigger filled, with values unlike the start
// ones; every decimal field a whole number.
void filled_level(level& lv);
