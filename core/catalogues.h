#pragma once
// The unit-type record with the catalogue a new level starts with, and the
// fixed weapon catalogue and picture map.

const int NUM_UNITDEFS = 100;
const int NUM_WEAPONS = 20;
const int NUM_UNITPICS = 87;

// Ability classes (`special`) that the editor acts on; the others (2 power,
// 3 towing, 5 disrupting, 6 launched weapon, 8 mining, 9 refinery) are
// carried for the game.
const int SPECIAL_NONE = 0;
const int SPECIAL_ASTEROID = 1;  // holds ore (its cost); every side sees it
const int SPECIAL_MORPHS = 4;    // turns into what it builds

struct unitdef {
  char name[32];
  int pic;  // row of unitpics
  double size;
  double mass;
  double speed;
  int special;
  bool flag;
  int health;
  int crew;
  int cost;        // for an asteroid (special 1) the ore it holds
  int weapons[3];  // rows of unitweapons, -1 empty
  int builds[10];  // rows of unitdefs, -1 empty
};

struct unitweapon {
  char name[32];
  int kind;  // 0 beam, 1 projectile
  int damage;
  double reload;  // seconds between shots
  int range;
  int color;
  int width;
  int extra;
  int sound;
  double blast;
};

// Every number but the two flags is an entry of pictures.dat.
struct unitpic {
  int base;
  int turns;     // eight heading pictures base..base+7
  int animlast;  // last picture of the idle cycle starting at base
  int firing;
  int working;  // first of four
  int hasbuildanim;
  int buildanim;  // first of four construction stages
  int icon;
};

extern const unitweapon unitweapons[NUM_WEAPONS];
extern const unitpic unitpics[NUM_UNITPICS];

// The catalogue a new level starts with; a level holds its own copy.
extern const unitdef builtin_unitdefs[NUM_UNITDEFS];
