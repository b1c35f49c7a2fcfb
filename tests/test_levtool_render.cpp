// levtool render: the picture at the editor's scale shows the very pixels of
// the editor's own frame, trigger locations carry the editor's pennant, the
// default scale fits the map, and the PNG is the same for the same level.
#include <allegro.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "editor/editorstate.h"
#include "editor/frameloop.h"
#include "levtool/draw/render.h"
#include "render/archive.h"
#include "render/minimap.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

// The pixel value that the tests below count as a label or pennant mark.
const int MARKER = 28;
// One editor state, reset by init_editorstate on each editor_frame call.
editorstate st;

class LevtoolRender : public testing::Test {
 protected:
  std::string dir;
  std::unique_ptr<level> edited = new_level();  // as the editor builds and saves it
  // A reference into edited's objects, so writing world[i] edits the level that load saves.
  objectz (&world)[MAX_OBJECTS] = edited->theobjects;
  std::unique_ptr<level> lv = std::make_unique<level>();  // as levtool reads it
  std::vector<BITMAP*> bitmaps;

  void SetUp() override {
    dir = fresh_dir("render");
    std::string reason;
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(open_archive(built_archive_path(), &reason)) << reason;
  }
  // Every bitmap made through bitmap() is freed here, including the editor's backbuffers.
  void TearDown() override {
    for (BITMAP* b : bitmaps) destroy_bitmap(b);
  }
  BITMAP* bitmap(int w, int h) {
    bitmaps.push_back(blank_bitmap(w, h));
    return bitmaps.back();
  }
  // Saves the edited level with the editor and reads it back as levtool does.
  void load() {
    save_fixture(dir + "/a.lev", *edited);
    std::string reason;
    int line;
    ASSERT_TRUE(read_level((dir + "/a.lev").c_str(), *lv, &reason, &line)) << reason;
  }
  BITMAP* picture(const render_view& v, bool labels) {
    BITMAP* b = bitmap(v.w, v.h);
    draw_level(*lv, v, labels, b);
    return b;
  }
  // The editor's frame of the level as read, with the view at viewpos.
  BITMAP* editor_frame(vector viewpos, bool with_objects) {
    init_editorstate(st);
    st.view.pos = viewpos;
    st.edited.lv = *lv;
    // Without objects, the frame holds only what the editor draws over the map, which the
    // comparison masks out.
    if (!with_objects)
      for (objectz& o : st.edited.lv.theobjects) o = objectz();
    BITMAP* b = bitmap(640, 480);
    // compose_frame draws into this backbuffer, so the frame stays in b after the call.
    st.loop.backbuffer = b;
    compose_frame(st);
    return b;
  }
};

TEST_F(LevtoolRender, AtTheEditorsScaleThePictureHoldsTheEditorsPixels) {
  // Several types, teams and headings, one selected-looking neighbour
  // overlapping another, a builder at its site and an idle animation.
  int types[] = {0, 2, 3, 4, 7, 10, 20, 46, 60, 72, 84, 12};
  for (int i = 0; i < 12; i++) {
    // Four to a row 1700 apart and three rows 1500 apart, nudged by i * 7 and i * 3, so slot 5
    // sits at (-865, -185).
    world[i].makeme2(edited->unitdefs[types[i]], i,
                     vector(-2600 + (i % 4) * 1700 + i * 7, -1700 + (i / 4) * 1500 + i * 3));
    world[i].angle = i * 0.61;
  }
  world[3].building = 6;
  world[3].buildtime = 4;
  edited->scalars.gamedate.sec = 1234;
  load();
  render_view v;
  std::string reason;
  ASSERT_TRUE(plan_render(*lv, 10, &v, &reason)) << reason;

  BITMAP* pic = picture(v, true);
  BITMAP* frame = editor_frame(v.viewpos, true);
  BITMAP* overlay = editor_frame(v.viewpos, false);  // panel, date, pointer: not the map
  int compared = 0, drawn = 0, differ = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      // Skips the pixels the object-free frame draws and a 63-pixel square around the minimap,
      // since the picture holds neither.
      if (getpixel(overlay, x, y) != 0) continue;
      if (std::abs(x - minimap_x) <= 31 && std::abs(y - minimap_y) <= 31) continue;
      // Screen centre (320, 240) is the picture's (cx, cy); with cx 500, screen x 0 is picture x
      // 180.
      int px = x + v.cx - 320, py = y + v.cy - 240;
      if (px < 0 || py < 0 || px >= v.w || py >= v.h) continue;
      compared++;
      drawn += getpixel(frame, x, y) != 0;
      // Every difference is counted, but only the first five are reported.
      if (getpixel(frame, x, y) != getpixel(pic, px, py) && differ++ < 5)
        ADD_FAILURE() << "screen (" << x << ", " << y << ") is " << getpixel(frame, x, y) << ", picture ("
                      << px << ", " << py << ") is " << getpixel(pic, px, py);
    }
  EXPECT_EQ(differ, 0);
  // More than 200000 of the 307200 screen pixels must be compared, and more than 20000 of them
  // must hold drawing, so empty ground cannot pass the test.
  EXPECT_GT(compared, 200000);
  EXPECT_GT(drawn, 20000) << "the probe covers the sprites";
}

TEST_F(LevtoolRender, LabelsOnlyWhenAsked) {
  world[0].makeme2(edited->unitdefs[2], 0, vector(0, 0));
  world[1].makeme2(edited->unitdefs[2], 3, vector(800, 0));
  load();
  render_view v;
  ASSERT_TRUE(plan_render(*lv, 10, &v, nullptr));
  BITMAP* plain = picture(v, false);
  BITMAP* labelled = picture(v, true);
  int plain_marks = 0, labelled_marks = 0;
  for (int y = 0; y < v.h; y++)
    for (int x = 0; x < v.w; x++) {
      plain_marks += getpixel(plain, x, y) == MARKER;
      labelled_marks += getpixel(labelled, x, y) == MARKER;
    }
  // Labels add marker-coloured pixels: the labelled picture needs more than 10 beyond those the
  // sprites already have.
  EXPECT_GT(labelled_marks, plain_marks + 10);
}

TEST_F(LevtoolRender, TriggerLocationsCarryThePennant) {
  world[0].makeme2(edited->unitdefs[2], 0, vector(0, 0));
  edited->triggers[4].activated = true;
  edited->triggers[4].cause.code = 8;
  edited->triggers[4].effects[0].code = 6;
  edited->triggers[4].effects[0].loc1 = vector(3000, -2000);
  edited->triggers[5].effects[0].code = 7;  // not activated: no pennant
  edited->triggers[5].effects[0].loc1 = vector(-3000, 2000);
  load();
  render_view v;
  ASSERT_TRUE(plan_render(*lv, 10, &v, nullptr));
  BITMAP* pic = picture(v, false);
  // World to picture at 10 m per pixel: with viewpos (0, 0), the pole's foot is 300 pixels right
  // of and 200 above (cx, cy).
  int x = v.cx + (3000 - (int)v.viewpos.x) / 10, y = v.cy + (-2000 - (int)v.viewpos.y) / 10;
  for (int up = 0; up <= 40; up += 10)
    EXPECT_EQ(getpixel(pic, x, y - up), MARKER) << up << " pixels up the pole";
  EXPECT_EQ(getpixel(pic, x + 29, y - 30), MARKER) << "the pennant's tip";
  int ox = v.cx + (-3000 - (int)v.viewpos.x) / 10, oy = v.cy + (2000 - (int)v.viewpos.y) / 10;
  // The inactive trigger's spot, 20 pixels up, must not carry the mark unless it lies outside the
  // picture.
  EXPECT_TRUE(ox < 0 || oy - 20 >= v.h || getpixel(pic, ox, oy - 20) != MARKER);
}

TEST_F(LevtoolRender, DefaultScaleFitsTheMap) {
  world[0].makeme2(edited->unitdefs[2], 0, vector(0, 0));
  world[1].makeme2(edited->unitdefs[2], 0, vector(2000, 1000));
  load();
  render_view v;
  // A scale of 0 asks plan_render to choose one.
  ASSERT_TRUE(plan_render(*lv, 0, &v, nullptr));
  EXPECT_EQ(v.scale, 10) << "a small map at the editor's own scale";

  // The objects now span 450000 m by 210000 m, from x -300000 to 150000 and from y -90000 to
  // 120000.
  world[2].makeme2(edited->unitdefs[2], 0, vector(-300000, 120000));
  world[3].makeme2(edited->unitdefs[20], 5, vector(150000, -90000));
  load();
  ASSERT_TRUE(plan_render(*lv, 0, &v, nullptr));
  EXPECT_LE(v.w, FIT_PIXELS);
  EXPECT_LE(v.h, FIT_PIXELS);
  EXPECT_GT(v.w, FIT_PIXELS - 40) << "the width is used";
  EXPECT_GT(v.scale, 10);

  std::string reason;
  EXPECT_FALSE(plan_render(*lv, 1, &v, &reason));
  // At 1 m per pixel, the reported size is each span plus 296 pixels.
  EXPECT_EQ(reason,
            "at 1 m per pixel the picture would be 450296 x 210296 pixels; a --scale of 28 or more keeps it "
            "within 16384");
}

// Width, height and colour type of a PNG, read back with libpng.
bool png_shape(const std::string& bytes, int* w, int* h, bool* palette) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  // Uses libpng's simplified read; the format's colour-map flag marks a palette PNG.
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
  *w = img.width;
  *h = img.height;
  *palette = img.format & PNG_FORMAT_FLAG_COLORMAP;
  png_image_free(&img);
  return true;
}

TEST_F(LevtoolRender, SameLevelSamePngBytes) {
  full_level(*edited);
  load();
  render_options opt;
  opt.archive = built_archive_path();
  opt.labels = true;
  std::ostringstream out, err;
  opt.output = dir + "/one.png";
  ASSERT_EQ(run_render(dir + "/a.lev", opt, out, err), 0) << err.str();
  opt.output = dir + "/two.png";
  ASSERT_EQ(run_render(dir + "/a.lev", opt, out, err), 0) << err.str();
  std::string one = read_file(dir + "/one.png");
  EXPECT_TRUE(one == read_file(dir + "/two.png"));
  int w, h;
  bool palette;
  ASSERT_TRUE(png_shape(one, &w, &h, &palette));
  render_view v;
  ASSERT_TRUE(plan_render(*lv, 0, &v, nullptr));
  // The PNG's size must equal the view plan_render picks for scale 0.
  EXPECT_EQ(w, v.w);
  EXPECT_EQ(h, v.h);
  EXPECT_TRUE(palette);
}

TEST_F(LevtoolRender, TroubleIsOneLineAndWritesNothing) {
  world[0].makeme2(edited->unitdefs[2], 0, vector(0, 0));
  load();
  render_options opt;
  std::ostringstream out, err;
  opt.archive = dir + "/none.dat";
  opt.output = dir + "/a.png";
  // A missing archive ends with status 2, one error line naming the file, and no PNG.
  EXPECT_EQ(run_render(dir + "/a.lev", opt, out, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + dir + "/none.dat: cannot open the file: No such file or directory\n");
  EXPECT_FALSE(fs::exists(opt.output));

  err.str("");
  opt.archive = built_archive_path();
  opt.output = dir + "/a.lev";
  EXPECT_EQ(run_render(dir + "/a.lev", opt, out, err), 2);
  EXPECT_EQ(err.str(),
            "levtool: " + dir + "/a.lev: is one of the input files; nothing is written over an input\n");
  // The input still begins with the bytes the editor saved.
  EXPECT_EQ(read_file(dir + "/a.lev").substr(0, 2), "1\r");
}

}  // namespace
