/*
 * Holds the team table and AI level names that a new level starts with, and writes a game date as
 * text.
 */
#include "core/teams.h"

#include <cstdio>

#include "core/vector.h"

const teamdef builtin_teams[NUM_TEAMS] = {
    {"Liberators", 10000, 0, 0, 0, 0},    {"Neptune Defense", 500, 0, 0, 0, 0},
    {"AGS", 950000, 0, 1, 0, 0},          {"Jupiter Fleet", 30000, 0, 1, 0, 0},
    {"Pluto Colonies", 5000, 0, 1, 0, 0}, {"Earth Defense", 500000, 0, 1, 0, 0},
    {"Saturn Army", 75000, 0, 1, 0, 0},   {"Mars Command", 7000, 0, 0, 0, 0},
    {"Uranius", 30000, 0, 1, 0, 0},       {"Venus Alliance", 45000, 0, 1, 0, 0},
    {"ABDS", 9000, 0, 1, 0, 0},           {"Pirates", 4000, 0, 2, 0, 0},
};

const char teamainame[NUM_AI_LEVELS][20] = {"None", "Wimp", "Easy", "Medium", "Hard", "Insane"};

void format_date(char* out, int size, gdate d) {
  // The seconds go through trunc_int, so a huge or NaN value still prints as a number.
  std::snprintf(out, size, "%d : %d : %d : %d", d.year, d.day, d.hour, trunc_int(d.sec));
}
