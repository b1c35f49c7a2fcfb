#pragma once
#include "core/vector.h"

const int MAX_OBJECTS = 500;  // slots of the world
const int SELECTION_SIZE = 12;
const int NUM_WAYPOINTS = 5;

struct unitdef;

// One world object. A slot is occupied exactly while pic >= 0.
class objectz {
 public:
  int team = 0;
  char name[32] = "";
  double size = 0;
  double mass = 0;
  double speed = 0;
  int pic = -1;
  int special = 0;
  bool flag = false;
  int crewmax = 0;
  int maxhp = 0;
  vector pos;
  vector vel;
  double angle = 0;
  double hp = 0;
  int crew = 0;
  double credits = 0;
  int order = 0;
  int building = -1;
  double buildtime = 0;
  int buildcount = 0;
  int weapons[3] = {-1, -1, -1};
  double reload[3] = {0, 0, 0};
  int builds[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  vector waypoint[NUM_WAYPOINTS];
  bool morphing = false;
  int attacker = -1;
  int reserved1 = -1;
  int reserved2 = -1;

  // Turns the slot into an object of the unit type for team m at p; the
  // heading stays what the slot last held.
  void makeme2(const unitdef& type, int m, vector p);
  // Moves the object and its waypoints by the same offset.
  void shift(vector by);
  // The row of units (a catalogue) the object was made from: the row of its
  // name and picture, else the first of its name; -1 when no row has its name.
  int unit_type(const unitdef* units) const;
};
