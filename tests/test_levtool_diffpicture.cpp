// levtool diff --picture: the picture of a table of small level pairs held
// to stored pictures, the marks where the changes are, the same bytes for the
// same levels, trouble, and the difftool script that git calls.
//
// The stored pictures are tests/pictures/diff-*.png. After a deliberate
// change of the drawing or of the archive's sprites, write them anew with
//   LEVTOOL_WRITE_PICTURES=1 build/bin/test_levtool_diffpicture
// and look at every one before committing them.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "levtool/diff.h"
#include "levtool/draw/diffpicture.h"
#include "levtool/draw/render.h"
#include "levtool/match.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

// An 8-bit PNG as its palette indices, row after row, and its palette.
struct indexed_picture {
  int w = 0, h = 0;
  std::vector<unsigned char> pixels;
  std::vector<png_color> palette;
  int at(int x, int y) const { return pixels[(size_t)y * w + x]; }
};

struct png_source {
  const std::string* bytes;
  size_t at;
};

void read_from(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<png_source*>(png_get_io_ptr(png));
  if (s->at + n > s->bytes->size()) png_error(png, "cut short");
  std::memcpy(out, s->bytes->data() + s->at, n);
  s->at += n;
}

bool decode(const std::string& bytes, indexed_picture* p) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_source src{&bytes, 0};
  png_set_read_fn(png, &src, read_from);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8)
    png_error(png, "not an 8-bit palette picture");
  p->w = (int)png_get_image_width(png, info);
  p->h = (int)png_get_image_height(png, info);
  png_colorp colors;
  int n;
  png_get_PLTE(png, info, &colors, &n);
  p->palette.assign(colors, colors + n);
  p->pixels.resize((size_t)p->w * p->h);
  for (int y = 0; y < p->h; y++) png_read_row(png, p->pixels.data() + (size_t)y * p->w, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// The level the pairs start from: four objects of four teams, and a trigger
// whose effect focuses the camera on a location.
void small_level(level& lv) {
  start_level(lv);
  lv.theobjects[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
  lv.theobjects[1].makeme2(lv.unitdefs[5], 3, vector(1500, 300));
  lv.theobjects[2].makeme2(lv.unitdefs[46], 11, vector(-2000, 1200));
  lv.theobjects[3].makeme2(lv.unitdefs[3], 5, vector(800, -1500));
  lv.theobjects[2].angle = 2;
  gametrigger& t = lv.triggers[0];
  t.activated = true;
  t.cause.code = 8;
  t.effects[0].code = 6;
  t.effects[0].loc1 = vector(-1000, -1000);
}

class LevtoolDiffPicture : public testing::Test {
 protected:
  // A folder for each test: no file this process read is removed before it ends.
  std::string dir =
      fresh_dir(std::string("diffpicture_") + testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string a = dir + "/a.lev", b = dir + "/b.lev";
  std::unique_ptr<level> la = new_level(), lb = new_level();
  std::ostringstream err;

  int saved = 0;

  // Saves both levels and draws the picture; the PNG's bytes. Each call
  // takes new files: levtool keeps no output where a file it read was, and
  // a file replaced in this process may hand its place to the next one.
  std::string picture(int status, double scale = 0) {
    std::string n = std::to_string(++saved);
    a = dir + "/a" + n + ".lev";
    b = dir + "/b" + n + ".lev";
    save_fixture(a, *la);
    save_fixture(b, *lb);
    picture_options opt;
    opt.output = dir + "/d" + n + ".png";
    opt.archive = built_archive_path();
    opt.scale = scale;
    err.str("");
    EXPECT_EQ(run_diff_picture(a, b, opt, err), status) << err.str();
    EXPECT_EQ(err.str(), "");
    return read_file(opt.output);
  }
  // The levels as levtool reads them, and their match.
  std::string legend() {
    auto ra = new_level(), rb = new_level();
    std::string reason;
    int line;
    EXPECT_TRUE(read_level(a.c_str(), *ra, &reason, &line)) << reason;
    EXPECT_TRUE(read_level(b.c_str(), *rb, &reason, &line)) << reason;
    auto m = std::make_unique<object_match>();
    match_objects(*ra, *rb, *m);
    return legend_text(count_changes(*ra, *rb, *m));
  }
};

TEST_F(LevtoolDiffPicture, PicturesOfLevelPairsAsStored) {
  struct {
    const char* name;
    std::function<void(level&, level&)> make;
    const char* legend;
    double scale;
  } pairs[] = {
      {"added",
       [](level& from, level& to) {
         small_level(from);
         small_level(to);
         to.theobjects[4].makeme2(to.unitdefs[5], 0, vector(2500, -500));
         to.theobjects[5].makeme2(to.unitdefs[2], 7, vector(-1500, -1800));
       },
       "2 added, 0 removed, 0 moved, 0 changed", 0},
      {"removed",
       [](level& from, level& to) {
         small_level(from);
         small_level(to);
         to.theobjects[1].pic = -1;
       },
       "0 added, 1 removed, 0 moved, 0 changed", 0},
      {"moved",
       [](level& from, level& to) {
         small_level(from);
         small_level(to);
         to.theobjects[0].shift(vector(-800, 1900));
         to.theobjects[2].shift(vector(600, -300));
       },
       "0 added, 0 removed, 2 moved, 0 changed", 0},
      {"changed",
       [](level& from, level& to) {
         small_level(from);
         small_level(to);
         to.theobjects[3].team = 7;
         to.theobjects[1].hp = 1;
         to.theobjects[2].shift(vector(600, -300));
         to.theobjects[2].waypoint[4] = vector(0, 0);  // a waypoint of its own: changed too
       },
       "0 added, 0 removed, 1 moved, 3 changed", 0},
      {"triggers",
       [](level& from, level& to) {
         small_level(from);
         small_level(to);
         to.triggers[0].effects[0].loc1 = vector(2000, 1500);
         to.triggers[1].activated = true;
         to.triggers[1].cause.code = 5;  // a team reaches the span between two points
         to.triggers[1].cause.loc1 = vector(-2500, -1600);
         to.triggers[1].cause.loc2 = vector(-1800, -1200);
       },
       "0 added, 0 removed, 0 moved, 0 changed", 0},
      {"empty-full",
       [](level& from, level& to) {
         start_level(from);
         full_level(to);
       },
       "500 added, 0 removed, 0 moved, 0 changed", 150},
  };
  const char* write = std::getenv("LEVTOOL_WRITE_PICTURES");
  for (const auto& p : pairs) {
    p.make(*la, *lb);
    std::string png = picture(1, p.scale);
    EXPECT_EQ(legend(), p.legend) << p.name;
    std::string stored = std::string(SOURCE_DIR) + "/tests/pictures/diff-" + p.name + ".png";
    if (write && *write) {
      write_file(stored, png);
      continue;
    }
    indexed_picture got, want;
    ASSERT_TRUE(decode(png, &got)) << p.name;
    ASSERT_TRUE(decode(read_file(stored), &want)) << stored << " cannot be read";
    bool same = got.w == want.w && got.h == want.h && got.pixels == want.pixels &&
                std::memcmp(got.palette.data(), want.palette.data(),
                            std::min(got.palette.size(), want.palette.size()) * sizeof(png_color)) == 0;
    if (!same) {
      fs::path kept = fs::temp_directory_path() / (std::string("levtool-diff-") + p.name + ".png");
      write_file(kept.string(), png);
      ADD_FAILURE() << p.name << ": the picture differs from " << stored << " (" << got.w << " x " << got.h
                    << " against " << want.w << " x " << want.h << "); it is kept as " << kept.string();
    }
  }
}

// The README's picture is what diff --picture draws of the two levels beside
// it; LEVTOOL_WRITE_PICTURES=1 writes it anew too.
TEST_F(LevtoolDiffPicture, TheReadmesPictureIsCurrent) {
  std::string docs = std::string(SOURCE_DIR) + "/docs/";
  picture_options opt;
  opt.archive = built_archive_path();
  opt.output = dir + "/readme.png";
  ASSERT_EQ(run_diff_picture(docs + "difftool-old.lev", docs + "difftool-new.lev", opt, err), 1) << err.str();
  std::string png = read_file(opt.output);
  const char* write = std::getenv("LEVTOOL_WRITE_PICTURES");
  if (write && *write) {
    write_file(docs + "levtool-diff.png", png);
    return;
  }
  indexed_picture got, want;
  ASSERT_TRUE(decode(png, &got));
  ASSERT_TRUE(decode(read_file(docs + "levtool-diff.png"), &want));
  EXPECT_TRUE(got.w == want.w && got.h == want.h && got.pixels == want.pixels)
      << "docs/levtool-diff.png is not what levtool draws now";
}

// Red, green and yellow outlines at the places the changes are, the line of
// a move, and crosses at changed trigger locations, in colours the archive's
// palette gives.
TEST_F(LevtoolDiffPicture, MarksWhereTheChangesAre) {
  small_level(*la);
  small_level(*lb);
  lb->theobjects[1].pic = -1;                                          // removed
  lb->theobjects[4].makeme2(lb->unitdefs[5], 0, vector(-2500, -300));  // added
  lb->theobjects[3].team = 7;                                          // changed
  lb->theobjects[0].shift(vector(0, 2000));                            // moved
  lb->triggers[0].effects[0].loc1 = vector(2500, 1500);
  indexed_picture p;
  ASSERT_TRUE(decode(picture(1), &p));

  const level* both[] = {la.get(), lb.get()};
  render_view v;
  ASSERT_TRUE(plan_render_levels(both, 2, 0, &v, nullptr));
  EXPECT_EQ(p.w, v.w);
  EXPECT_GT(p.h, v.h) << "the legend below the map";
  // The outline's corner, 3 pixels out from the sprite's square.
  auto corner = [&](const objectz& o) {
    vector s = to_picture(v, o.pos);
    double h = o.size / 20 + 3;
    return p.at((int)(s.x + h), (int)(s.y + h));
  };
  EXPECT_EQ(corner(la->theobjects[1]), DIFF_RED);
  EXPECT_EQ(corner(lb->theobjects[4]), DIFF_GREEN);
  EXPECT_EQ(corner(lb->theobjects[3]), DIFF_YELLOW);
  EXPECT_NE(corner(lb->theobjects[0]), DIFF_YELLOW) << "moved only";
  vector from = to_picture(v, la->theobjects[0].pos), to = to_picture(v, lb->theobjects[0].pos);
  vector mid = (from + to) * 0.5;
  EXPECT_EQ(p.at((int)mid.x, (int)mid.y), DIFF_TRAIL) << "halfway along the move";
  vector old_loc = to_picture(v, vector(-1000, -1000)), new_loc = to_picture(v, vector(2500, 1500));
  EXPECT_EQ(p.at((int)old_loc.x + 4, (int)old_loc.y + 4), DIFF_RED);
  EXPECT_EQ(p.at((int)new_loc.x + 4, (int)new_loc.y + 4), DIFF_GREEN);

  for (auto [index, r, g, bl, what] :
       {std::make_tuple(DIFF_RED, 1, 0, 0, "red"), std::make_tuple(DIFF_GREEN, 0, 1, 0, "green"),
        std::make_tuple(DIFF_YELLOW, 1, 1, 0, "yellow"), std::make_tuple(DIFF_TRAIL, 1, 1, 1, "white")}) {
    const png_color& c = p.palette[index];
    int want[3] = {r, g, bl}, got[3] = {c.red, c.green, c.blue};
    for (int k = 0; k < 3; k++)
      EXPECT_TRUE(want[k] ? got[k] >= 180 : got[k] <= 100)
          << what << " is (" << got[0] << ", " << got[1] << ", " << got[2] << ")";
  }
}

TEST_F(LevtoolDiffPicture, SameLevelsSameBytes) {
  small_level(*la);
  full_level(*lb);
  std::string one = picture(1, 200);
  std::string two = picture(1, 200);
  EXPECT_FALSE(one.empty());
  EXPECT_TRUE(one == two);
  // Equal levels: the map alone and status 0.
  *lb = *la;
  picture(0);
}

TEST_F(LevtoolDiffPicture, TroubleIsOneLineAndWritesNothing) {
  small_level(*la);
  save_fixture(a, *la);
  picture_options opt;
  opt.archive = built_archive_path();
  opt.output = dir + "/d.png";
  EXPECT_EQ(run_diff_picture(a, dir + "/none.lev", opt, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + dir + "/none.lev: cannot open the file: No such file or directory\n");
  EXPECT_FALSE(fs::exists(opt.output));

  err.str("");
  opt.output = a;
  EXPECT_EQ(run_diff_picture(a, a, opt, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + a + ": is one of the input files; nothing is written over an input\n");

  err.str("");
  opt.output = dir + "/d.png";
  full_level(*lb);
  save_fixture(b, *lb);
  opt.scale = 1;
  EXPECT_EQ(run_diff_picture(a, b, opt, err), 2);
  EXPECT_EQ(err.str().rfind("levtool: " + a + " and " + b + ": at 1 m per pixel the picture would be ", 0),
            0u)
      << err.str();
  EXPECT_FALSE(fs::exists(opt.output));
}

// git gives /dev/null for the missing side of a new or a deleted file.
TEST_F(LevtoolDiffPicture, DevNullIsALevelWithNothingOnTheMap) {
  small_level(*la);
  save_fixture(a, *la);
  picture_options opt;
  opt.archive = built_archive_path();
  opt.output = dir + "/d.png";
  EXPECT_EQ(run_diff_picture("/dev/null", a, opt, err), 1) << err.str();
  EXPECT_EQ(run_diff_picture(a, "/dev/null", opt, err), 1) << err.str();
  std::ostringstream out;
  EXPECT_EQ(run_diff("/dev/null", a, "/dev/null", "a.lev", out, err), 1);
  EXPECT_NE(out.str().find("object 3 added: \"Constructor\" of team 5 at (800, -1500)\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

struct result {
  int status;
  std::string out, err;
};

result run(const std::string& dir, const std::string& command) {
  std::string cmd = "cd " + dir + " && " + command + " >" + dir + "/.out 2>" + dir + "/.err";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(dir + "/.out"), read_file(dir + "/.err")};
}

TEST_F(LevtoolDiffPicture, CommandLine) {
  small_level(*la);
  small_level(*lb);
  lb->theobjects[0].team = 4;
  save_fixture(a, *la);
  save_fixture(b, *lb);
  std::string levtool = std::string(LEVTOOL_PATH) + " ";
  std::string archive = std::string(" --archive ") + built_archive_path();
  result r = run(dir, levtool + "diff a.lev b.lev --picture d.png --scale 20" + archive);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, "") << "the picture instead of the report";
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(dir + "/d.png").substr(1, 3), "PNG");
  for (const char* mistake :
       {"diff a.lev b.lev --scale 20", "diff a.lev b.lev --archive x.dat",
        "diff --picture d.png --git x a.lev 1 1 b.lev 2 2", "diff a.lev b.lev --picture d.png --scale 0"}) {
    r = run(dir, levtool + mistake);
    EXPECT_EQ(r.status, 2) << mistake;
    EXPECT_EQ(r.err.rfind("levtool: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

// The script git's difftool calls writes the picture to a temporary file and
// hands it to xdg-open; here an xdg-open that keeps a copy.
TEST_F(LevtoolDiffPicture, DifftoolScriptOpensThePicture) {
  small_level(*la);
  small_level(*lb);
  lb->theobjects[2].pic = -1;
  save_fixture(a, *la);
  save_fixture(b, *lb);
  std::string bin = dir + "/bin";
  fs::create_directories(bin);
  write_file(bin + "/xdg-open",
             "#!/bin/sh\ncp \"$1\" " + dir + "/opened.png\necho \"$1\" >" + dir + "/opened-name\n");
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  std::string levtool_dir = fs::path(LEVTOOL_PATH).parent_path().string();
  std::string script = std::string(SOURCE_DIR) + "/tools/lev-difftool";
  // levtool finds the archive beside itself.
  std::string env = "PATH=" + bin + ":" + levtool_dir + ":/usr/bin:/bin TMPDIR=" + dir + " ";
  result r = run(dir, env + script + " a.lev b.lev");
  EXPECT_EQ(r.status, 0) << r.err;
  std::string opened = read_file(dir + "/opened.png");
  ASSERT_FALSE(opened.empty()) << "xdg-open was not called: " << r.err;
  picture_options opt;
  opt.archive = built_archive_path();
  opt.output = dir + "/direct.png";
  EXPECT_EQ(run_diff_picture(a, b, opt, err), 1);
  EXPECT_TRUE(opened == read_file(opt.output)) << "the picture diff --picture draws";
  std::string name = read_file(dir + "/opened-name");
  EXPECT_EQ(name.rfind(dir + "/", 0), 0u) << "in TMPDIR: " << name;
  EXPECT_NE(name.find(".png\n"), std::string::npos) << name;

  // A new file: git gives /dev/null for the old side.
  fs::remove(dir + "/opened.png");
  r = run(dir, env + script + " /dev/null b.lev");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(read_file(dir + "/opened.png").empty());

  // A level it cannot read: said on stderr, nothing opened.
  fs::remove(dir + "/opened.png");
  r = run(dir, env + script + " a.lev none.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "levtool: none.lev: cannot open the file: No such file or directory\n");
  EXPECT_FALSE(fs::exists(dir + "/opened.png"));
}

// git difftool in a real repository, as the README sets it up: a changed
// level and a new one (git gives /dev/null for its old side).
TEST_F(LevtoolDiffPicture, GitDifftoolCallsTheScript) {
  if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no git here";
  std::string repo = dir + "/repo", bin = dir + "/bin";
  fs::create_directories(repo);
  fs::create_directories(bin);
  // Each picture opened is kept, numbered in the order opened.
  write_file(bin + "/xdg-open", "#!/bin/sh\nn=$(ls " + dir + "/opened-* 2>/dev/null | wc -l)\ncp \"$1\" " +
                                    dir + "/opened-$n.png\n");
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  small_level(*la);
  save_fixture(repo + "/castle.lev", *la);
  std::string git = "cd " + repo + " && PATH=" + bin + ":" + fs::path(LEVTOOL_PATH).parent_path().string() +
                    ":/usr/bin:/bin TMPDIR=" + dir +
                    " git -c user.name=t -c user.email=t@t -c init.defaultBranch=main ";
  ASSERT_EQ(std::system((git + "init -q && " + git + "add castle.lev && " + git + "commit -qm one").c_str()),
            0);
  la->theobjects[1].pic = -1;
  save_fixture(repo + "/castle.lev", *la);
  save_fixture(repo + "/keep.lev", *la);
  ASSERT_EQ(std::system((git + "add castle.lev keep.lev").c_str()), 0);
  std::string tool = std::string(SOURCE_DIR) + "/tools/lev-difftool";
  result r = run(repo, git + "-c difftool.lev.cmd='" + tool +
                           " \"$LOCAL\" \"$REMOTE\"' difftool -y --tool=lev --cached");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  indexed_picture changed, added;
  ASSERT_TRUE(decode(read_file(dir + "/opened-0.png"), &changed)) << r.out << r.err;
  ASSERT_TRUE(decode(read_file(dir + "/opened-1.png"), &added)) << r.out << r.err;
  EXPECT_FALSE(fs::exists(dir + "/opened-2.png"));
  EXPECT_NE(changed.pixels, added.pixels);
}

}  // namespace
