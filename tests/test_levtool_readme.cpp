// The README's levtool examples, run as a newcomer runs them from the
// checkout: each "$ build/bin/levtool ..." line, with the levels it names in
// docs/examples, prints what the README shows under it ("..." standing for
// lines left out), and the picture render writes is the one the README
// shows after it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

struct example {
  std::string command;              // after "$ "
  std::vector<std::string> output;  // the lines shown under it
  std::string picture;              // the README's picture after its block, for a PNG it writes
};

const char PROMPT[] = "    $ build/bin/levtool ";

// Every example of the README: the lines of its indented blocks that start
// with the prompt, and the lines under each up to the next prompt or the end
// of the block.
std::vector<example> examples(const std::string& readme) {
  std::vector<example> found;
  std::istringstream in(readme);
  std::string line;
  bool in_block = false;
  size_t block_start = 0;
  while (std::getline(in, line)) {
    if (line.rfind(PROMPT, 0) == 0) {
      if (!in_block) block_start = found.size();
      in_block = true;
      found.push_back({line.substr(6), {}, ""});
    } else if (in_block && line.rfind("    ", 0) == 0) {
      found.back().output.push_back(line.substr(4));
    } else if (in_block) {
      in_block = false;
    } else if (line.rfind("![", 0) == 0 && line.find("](docs/") != std::string::npos) {
      // A picture right after a block of examples shows what they drew.
      std::string path = line.substr(line.find("](") + 2);
      path = path.substr(0, path.find(')'));
      for (size_t i = block_start; i < found.size(); i++)
        if (found[i].picture.empty()) found[i].picture = path;
    } else if (!line.empty()) {
      block_start = found.size();
    }
  }
  return found;
}

// Whether out is the shown lines, "..." matching any run of lines.
bool matches(const std::vector<std::string>& out, size_t o, const std::vector<std::string>& shown, size_t s) {
  if (s == shown.size()) return o == out.size();
  if (shown[s] == "...") {
    for (size_t skip = o; skip <= out.size(); skip++)
      if (matches(out, skip, shown, s + 1)) return true;
    return false;
  }
  return o < out.size() && out[o] == shown[s] && matches(out, o + 1, shown, s + 1);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(LevtoolReadme, EveryExampleRunsAsWrittenAndPrintsWhatTheReadmeShows) {
  std::string source = SOURCE_DIR;
  std::vector<example> all = examples(read_file(source + "/README.md"));
  ASSERT_GE(all.size(), 6u) << "the README's levtool examples";

  // A checkout of its own: the example levels, and build/bin/levtool.
  std::string dir = testing::TempDir() + "levtool_readme";
  fs::remove_all(dir);
  fs::create_directories(dir + "/build/bin");
  fs::create_directories(dir + "/docs");
  fs::copy(source + "/docs/examples", dir + "/docs/examples");
  fs::create_symlink(LEVTOOL_PATH, dir + "/build/bin/levtool");

  for (const example& e : all) {
    SCOPED_TRACE(e.command);
    std::string cmd = "cd " + dir + " && " + e.command + " >.out 2>.err";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << "ended by a signal";
    EXPECT_LE(WEXITSTATUS(rc), 1) << read_file(dir + "/.err");
    EXPECT_EQ(read_file(dir + "/.err"), "");
    std::vector<std::string> out = lines_of(read_file(dir + "/.out"));
    EXPECT_TRUE(matches(out, 0, e.output, 0)) << "it printed:\n" << read_file(dir + "/.out");
    size_t png = e.command.find(".png");
    if (png != std::string::npos) {
      std::string written = e.command.substr(0, png + 4);
      written = written.substr(written.rfind(' ') + 1);
      ASSERT_FALSE(e.picture.empty()) << "no picture after the example";
      EXPECT_TRUE(read_file(dir + "/" + written) == read_file(source + "/" + e.picture))
          << written << " is not " << e.picture;
    }
  }
  // The import wrote back the level it was exported from.
  EXPECT_TRUE(read_file(dir + "/castle.lev") == read_file(source + "/docs/examples/castle.lev"));
  fs::remove_all(dir);
}

}  // namespace
