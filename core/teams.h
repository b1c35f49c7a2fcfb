#pragma once
// A team, the calendar date, and the start values a new level takes.

const int NUM_TEAMS = 12;
const int NUM_AI_LEVELS = 6;
const int NUM_PLANETS = 10;

struct teamdef {
  char name[32];
  int credits;
  int ai;    // row of teamainame
  int side;  // teams with equal side are allies
  int aiplan;
  int aiquota;
};

// The teams a new level starts with.
extern const teamdef builtin_teams[NUM_TEAMS];
extern const char teamainame[NUM_AI_LEVELS][20];

struct gdate {
  double sec;  // seconds into the hour
  int hour;
  int day;
  int year;
};

// The date a new level starts on.
const gdate START_DATE = {0, 14, 64, 2318};

// "year : day : hour : sec", the seconds truncated toward zero.
void format_date(char* out, int size, gdate d);
