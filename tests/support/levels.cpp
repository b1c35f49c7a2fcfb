/*
 * Level fixtures for the levtool tests: heap levels, folders of their own per process that are
 * removed at exit, saving through the editor's writer, text edits on the saved bytes, and a full
 * level whose fields differ from the start values, non-whole decimals included.
 */
#include "tests/support/levels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "level/levelfile.h"
#include "level/savefile.h"

std::unique_ptr<level> new_level() {
  auto lv = std::make_unique<level>();
  start_level(*lv);
  return lv;
}

namespace {
std::vector<std::string> made_dirs;

void remove_made_dirs() {
  std::error_code ec;
  for (const std::string& d : made_dirs) std::filesystem::remove_all(d, ec);
}
}  // namespace

// ctest runs test cases side by side: each process gets folders of its own.
std::string fresh_dir(const std::string& name) {
  // Joining the name with the process id keeps two processes running the same test apart. A second
  // call with the same name in one process empties the folder and reuses it.
  std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("levtool_test_" + name + "_" + std::to_string(::getpid()));
  // Removes whatever an earlier run with the same pid left behind.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  // The cleanup is registered only once, on the first folder. remove_made_dirs passes an
  // error_code, so a failed removal at exit does not throw.
  if (made_dirs.empty()) std::atexit(remove_made_dirs);
  // Each path is recorded once, however often it is asked for.
  if (std::find(made_dirs.begin(), made_dirs.end(), p.string()) == made_dirs.end())
    made_dirs.push_back(p.string());
  return p.string();
}

std::string save_fixture(const std::string& path, const level& lv) {
  std::string reason, bytes = level_text(lv);
  EXPECT_TRUE(replace_file(path.c_str(), bytes.data(), bytes.size(), &reason)) << reason;
  // Returns what is on disk rather than bytes, so the test sees exactly what the writer left.
  return read_file(path);
}

std::string replace_once(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" in the fixture";
  // When there is no match, the expectation fails but the string comes back unchanged, so the test
  // goes on.
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

void full_level(level& lv) {
  start_level(lv);
  for (int i = 0; i < MAX_OBJECTS; i++) {
    objectz& o = lv.theobjects[i];
    // Objects are laid out 25 to a row, 2500 apart from -30000, with rows 2300 apart from -23000.
    // Object 0 sits at (-30000, -23000) and object 499 at (30000, 20700). Unit types cycle over 87
    // and teams over 12.
    o.makeme2(lv.unitdefs[i % 87], i % 12, vector((i % 25) * 2500 - 30000, (i / 25) * 2300 - 23000));
    // Headings run from 0.0 to 6.2 in steps of 0.1, so most are not whole.
    o.angle = (i % 63) * 0.1;
    o.hp = o.maxhp / 2;
    o.vel = vector(i % 7, -(i % 5));
    // Every tenth object, starting at 3 (3, 13, 23 and so on), is building.
    if (i % 10 == 3) {
      o.building = 2;
      o.buildtime = 12;
      o.waypoint[1] = vector(5000, -7000);
    }
  }
  // These values are deliberately not whole.
  lv.unitdefs[5].mass = 1234.5;
  lv.unitdefs[5].speed = 0.25;
  std::snprintf(lv.unitdefs[90].name, sizeof lv.unitdefs[90].name, "Courier");
  lv.unitdefs[90].cost = 75;
  std::snprintf(lv.theteams[4].name, sizeof lv.theteams[4].name, "Ceres Free State");
  lv.theteams[4].ai = 3;
  lv.theteams[4].side = 2;
  lv.scalars.gamedate = gdate{1234, 7, 200, 2350};
  std::snprintf(lv.scalars.locationname, sizeof lv.scalars.locationname, "Outer belt near Ceres");
  lv.scalars.distfromsun = 414;
  std::snprintf(lv.scalars.nextlevel, sizeof lv.scalars.nextlevel, "belt2");
  std::snprintf(lv.scalars.missionname, sizeof lv.scalars.missionname, "Hold the belt");
  lv.scalars.ss_location = 3;
  lv.scalars.planetbk_num = 2;
  lv.scalars.planet_alliances[4][1] = 50;
  for (int j = 0; j < NUM_TRIGGERS; j++) {
    gametrigger& t = lv.triggers[j];
    t.activated = true;
    t.singleuse = j % 2;
    t.cause.code = j % 10;
    t.cause.param[0] = j % 12;
    t.cause.param[1] = j * 3;
    t.cause.param[3] = 7;
    t.cause.loc1 = vector(100 * j, 200);
    t.cause.loc2 = vector(100 * j + 800, 900);
    for (int e = 0; e < NUM_EFFECTS; e++) {
      t_event& ev = t.effects[e];
      ev.code = (j + e) % 18;
      ev.param[0] = (e + j) % 12;
      ev.param[1] = e;
      ev.param[4] = -e;
      std::snprintf(ev.text, sizeof ev.text, "Message %d of trigger %d", e, j);
      ev.loc1 = vector(-1000 * e, 500 * j);
    }
  }
}

// Counts the slots whose pic is not negative.
int objects_in_use(const level& lv) {
  int n = 0;
  for (const objectz& o : lv.theobjects) n += o.pic >= 0;
  return n;
}
