#include "core/teams.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "core/textmode.h"
#include "core/vector.h"

namespace {
const teamdef builtin_teams[NUM_TEAMS] = {
    {"Liberators", 10000, 0, 0, 0, 0},    {"Neptune Defense", 500, 0, 0, 0, 0},
    {"AGS", 950000, 0, 1, 0, 0},          {"Jupiter Fleet", 30000, 0, 1, 0, 0},
    {"Pluto Colonies", 5000, 0, 1, 0, 0}, {"Earth Defense", 500000, 0, 1, 0, 0},
    {"Saturn Army", 75000, 0, 1, 0, 0},   {"Mars Command", 7000, 0, 0, 0, 0},
    {"Uranius", 30000, 0, 1, 0, 0},       {"Venus Alliance", 45000, 0, 1, 0, 0},
    {"ABDS", 9000, 0, 1, 0, 0},           {"Pirates", 4000, 0, 2, 0, 0},
};
}  // namespace

teamdef theteams[NUM_TEAMS];
const char teamainame[NUM_AI_LEVELS][20] = {"None", "Wimp", "Easy", "Medium", "Hard", "Insane"};

char locationname[64];
int distfromsun;
char nextlevel[64];
char missionname[52];
int ss_location;
int planetbk_num;
int planet_alliances[NUM_PLANETS][3];
gdate gamedate;

void reset_teams_and_calendar() {
  std::memcpy(theteams, builtin_teams, sizeof theteams);
  locationname[0] = 0;
  distfromsun = 1000;
  nextlevel[0] = 0;
  missionname[0] = 0;
  ss_location = 0;
  planetbk_num = -1;
  for (auto& row : planet_alliances) {
    row[0] = 0;
    row[1] = 0;
    row[2] = 100;
  }
  gamedate = gdate{0, 14, 64, 2318};
}

namespace {
struct teams_init {
  teams_init() { reset_teams_and_calendar(); }
} teams_init_instance;
}  // namespace

void format_date(char* out, int size, gdate d) {
  std::snprintf(out, size, "%d : %d : %d : %d", d.year, d.day, d.hour, trunc_int(d.sec));
}

void disp_date(BITMAP* b, gdate d, int x, int y, int c) {
  char buf[64];
  format_date(buf, sizeof buf, d);
  textout(b, font, buf, x, y, c);
}
