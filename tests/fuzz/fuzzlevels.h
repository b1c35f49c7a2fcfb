#pragma once
// The levels the fuzz target starts from: every global the level file holds
// and a world of 500 slots.
class objectz;

extern objectz fuzzworld[];

// The editor as it starts: the built-in tables and the six default objects.
void start_level();
// Every slot in use and every trigger filled, with values unlike the start
// ones; every decimal field a whole number.
void full_level();
