#pragma once
// A level file holds only the world objects in use, and loading numbers them
// from 0 without gaps: saving a world with an empty slot before an object in
// use moves that object to a lower unit number. Trigger parameters that name
// unit numbers are not changed with them.

class objectz;
struct gametrigger;

// The activated triggers whose cause or effects name a unit number that,
// once the level is saved, stands for another object or for none: their
// numbers in ascending order in which (room for every trigger), and their
// count. Nothing is changed.
int triggers_naming_moved_units(const objectz* objects, const gametrigger* trigs, int* which);
