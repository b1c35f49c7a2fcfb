#include "tests/support/levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/objectz.h"
#include "level/levelfile.h"
#include "tests/support/headless.h"
#include "triggers/triggers.h"

void fresh_level(objectz* world) {
  reset_globals();
  for (int i = 0; i < MAX_OBJECTS; i++) world[i] = objectz();
}

std::string fresh_dir(const std::string& name) {
  std::filesystem::path p = std::filesystem::temp_directory_path() / ("levtool_test_" + name);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

std::string save_fixture(const std::string& path, objectz* world) {
  std::string reason;
  EXPECT_TRUE(save_level(path.c_str(), world, triggers, &reason)) << reason;
  return read_all(path);
}

std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string replace_once(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << "no \"" << from << "\" in the fixture";
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}
