#pragma once
// The twelve teams, the scenario's place and mission values, and its date.

struct BITMAP;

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

extern teamdef theteams[NUM_TEAMS];
extern const char teamainame[NUM_AI_LEVELS][20];

extern char locationname[64];
extern int distfromsun;  // 10^6 km
extern char nextlevel[64];
extern char missionname[52];
extern int ss_location;
extern int planetbk_num;
extern int planet_alliances[NUM_PLANETS][3];

struct gdate {
  double sec;  // seconds into the hour
  int hour;
  int day;
  int year;
};

extern gdate gamedate;

// "year : day : hour : sec", the seconds truncated toward zero.
void format_date(char* out, int size, gdate d);
// Draws that text at (x, y) in colour c.
void disp_date(BITMAP* b, gdate d, int x, int y, int c);

// Puts the teams, place, mission values and date back to their start values.
void reset_teams_and_calendar();
