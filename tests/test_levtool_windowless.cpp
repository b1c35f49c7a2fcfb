// levtool without a graphics library: where Allegro's library (and X11's)
// cannot be loaded, check, info, export, import and diff still run and say
// what they always say, and render and diff --picture end in one line that
// names the module they could not load, with status 2. levtool finds its
// drawing module beside itself or where it is installed, and nowhere else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/objectz.h"
#include "tests/support/levels.h"

namespace fs = std::filesystem;

namespace {

struct result {
  int status;
  std::string out, err;
};

// The shared library name a program asks for when it links path
// ("liballeg.so.4.4").
std::string soname_of(const std::string& path) {
  std::string text;
  FILE* p = popen(("readelf -d " + path).c_str(), "r");
  if (!p) return text;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) {
    std::string line = buf;
    size_t at = line.find("(SONAME)");
    size_t open = line.find('['), close = line.find(']');
    if (at != std::string::npos && open != std::string::npos && close > open)
      text = line.substr(open + 1, close - open - 1);
  }
  pclose(p);
  return text;
}

class LevtoolWindowless : public testing::Test {
 protected:
  std::string dir, broken;
  void SetUp() override {
    dir = fresh_dir("windowless");
    // The loader takes a library from LD_LIBRARY_PATH before the system's,
    // and a file there that is no library stops it: whatever needs
    // Allegro's or X11's library cannot start here.
    broken = dir + "/broken";
    fs::create_directory(broken);
    std::string allegro = soname_of(ALLEGRO_LIBRARY);
    ASSERT_FALSE(allegro.empty()) << "no SONAME read from " << ALLEGRO_LIBRARY;
    for (const std::string& name : {allegro, std::string("libX11.so.6")})
      write_file(broken + "/" + name, "no library\n");

    auto lv = new_level();
    save_fixture(dir + "/empty.lev", *lv);
    lv->theobjects[0].makeme2(lv->unitdefs[2], 0, vector(0, 0));
    save_fixture(dir + "/one.lev", *lv);
  }
  // Runs program with args in dir, where Allegro cannot be loaded.
  result run(const std::string& program, const std::string& args) {
    std::string cmd = "cd " + dir + " && LD_LIBRARY_PATH=" + broken + " " + program + " " + args + " >" +
                      dir + "/.out 2>" + dir + "/.err";
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(dir + "/.out"), read_file(dir + "/.err")};
  }
  static bool one_line(const std::string& s) { return !s.empty() && s.find('\n') == s.size() - 1; }
};

// The environment does what it should: a program that links Allegro does
// not start in it.
TEST_F(LevtoolWindowless, AProgramThatNeedsAllegroCannotStart) {
  // makepictures links Allegro; the loader refuses it before main.
  std::string makepictures = fs::path(LEVTOOL_PATH).parent_path() / "makepictures";
  ASSERT_TRUE(fs::exists(makepictures));
  result r = run(makepictures, "--help");
  EXPECT_EQ(r.status, 127) << r.err;
  EXPECT_NE(r.err.find("error while loading shared libraries"), std::string::npos) << r.err;
}

TEST_F(LevtoolWindowless, EveryCommandButTheDrawingOnesRuns) {
  const struct {
    const char* args;
    int status;
    const char* out;  // a part of what it prints
  } cases[] = {
      {"check empty.lev one.lev", 0, ""},           {"info empty.lev", 0, "objects"},
      {"export empty.lev -o empty.json", 0, ""},    {"export one.lev -o -", 0, "\"objects\""},
      {"diff empty.lev one.lev", 1, "+++ one.lev"}, {"diff one.lev one.lev", 0, ""},
      {"check --list-rules", 0, "trigger-unit"},
  };
  for (const auto& c : cases) {
    result r = run(LEVTOOL_PATH, c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err, "") << c.args;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args << "\n" << r.out;
  }
  // The JSON written above, back into a level file.
  result r = run(LEVTOOL_PATH, "import empty.json -o back.lev");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/back.lev"), read_file(dir + "/empty.lev"));
}

TEST_F(LevtoolWindowless, TheDrawingCommandsSayInOneLineThatTheirModuleCannotLoad) {
  const struct {
    const char* args;
    const char* begins;
  } cases[] = {
      {"render one.lev -o one.png", "levtool: render: cannot load the drawing module: "},
      {"diff --picture d.png empty.lev one.lev", "levtool: diff: cannot load the drawing module: "},
  };
  for (const auto& c : cases) {
    result r = run(LEVTOOL_PATH, c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(one_line(r.err)) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.rfind(c.begins, 0), 0u) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(broken), std::string::npos) << "names the library it could not load: " << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(dir + "/one.png"));
  EXPECT_FALSE(fs::exists(dir + "/d.png"));
}

// A levtool with no module beside it nor installed with it draws nothing and
// says where it looked; a file of that name that is no module of levtool is
// refused by name. Neither PATH nor LD_LIBRARY_PATH is looked in.
TEST_F(LevtoolWindowless, TheModuleIsFoundBesideLevtoolOrInstalledAndNowhereElse) {
  std::string alone = dir + "/alone/bin";
  fs::create_directories(alone);
  fs::copy_file(LEVTOOL_PATH, alone + "/levtool");
  std::string module = fs::path(LEVTOOL_PATH).parent_path() / "levtool-draw.so";
  ASSERT_TRUE(fs::exists(module));
  // Where a user's environment could point: not looked in.
  std::string elsewhere = dir + "/elsewhere";
  fs::create_directory(elsewhere);
  fs::copy_file(module, elsewhere + "/levtool-draw.so");
  std::string env = "env PATH=" + elsewhere + ":/usr/bin:/bin LD_LIBRARY_PATH=" + elsewhere + " ";

  result r = run(env + alone + "/levtool", "render one.lev -o one.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "levtool: render: the drawing module levtool-draw.so is neither beside levtool nor in " +
                       alone + "/../lib/leveleditor/levtool-draw.so\n");
  r = run(env + alone + "/levtool", "check one.lev");
  EXPECT_EQ(r.status, 0) << r.err;

  // Installed: bin/levtool finds lib/leveleditor/levtool-draw.so.
  fs::create_directories(dir + "/alone/lib/leveleditor");
  write_file(dir + "/alone/lib/leveleditor/levtool-draw.so", "no module\n");
  r = run(alone + "/levtool", "diff --picture d.png empty.lev one.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(one_line(r.err)) << r.err;
  EXPECT_EQ(r.err.rfind("levtool: diff: cannot load the drawing module: " + alone +
                            "/../lib/leveleditor/levtool-draw.so: ",
                        0),
            0u)
      << r.err;

  // Beside it comes first; a library that loads but is no module of levtool.
  fs::copy_file(ALLEGRO_LIBRARY, alone + "/levtool-draw.so");
  r = run("env -u LD_LIBRARY_PATH " + alone + "/levtool", "render one.lev -o one.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "levtool: render: " + alone + "/levtool-draw.so is no drawing module of levtool\n");
  EXPECT_FALSE(fs::exists(dir + "/one.png"));
}

}  // namespace
