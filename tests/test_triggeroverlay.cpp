// T held on the map: labels on the objects and crosses at the locations that
// activated triggers name, drawn by the frame loop on a memory bitmap.
#include <allegro.h>
#include <gtest/gtest.h>

#include "editor/editorstate.h"
#include "render/view.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252, MARKER = 28;

class TriggerOverlay : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    place_default_scene(st);
    st.edited.lv.scalars.gamedate.sec = 0;
  }
  t_event& row(int k, int effect) {
    return effect < 0 ? st.edited.lv.triggers[k].cause : st.edited.lv.triggers[k].effects[effect];
  }
  void set(int k, int effect, int code, int p0, int p1, vector loc1 = vector(0, 0),
           vector loc2 = vector(0, 0)) {
    t_event& e = row(k, effect);
    e.code = code;
    e.param[0] = p0;
    e.param[1] = p1;
    e.loc1 = loc1;
    e.loc2 = loc2;
  }
  BITMAP* frame() { return st.loop.backbuffer; }
  int px(int x, int y) { return getpixel(frame(), x, y); }
  void expect_cross(int x, int y) {
    for (int d = -2; d <= 2; d++) {
      EXPECT_EQ(px(x + d, y), HINT) << x + d << ", " << y;
      EXPECT_EQ(px(x, y + d), HINT) << x << ", " << y + d;
    }
    EXPECT_NE(px(x + 3, y), HINT);
    EXPECT_NE(px(x, y - 3), HINT);
    EXPECT_NE(px(x + 1, y + 1), HINT);
  }
};

TEST_F(TriggerOverlay, LabelsWhatActivatedTriggersName) {
  for (int k : {3, 7, 11, 12}) st.edited.lv.triggers[k].activated = true;
  set(3, -1, 0, 1, 0);                        // unit 1
  set(3, 0, 6, 0, 0, vector(500, 500));       // a place
  set(3, 1, 13, 1, 1);                        // unit 1 again: once in its label
  set(7, -1, 8, 0, 0);                        // "Always", where a new trigger names unit 0
  set(7, 2, 13, 1, 4);                        // units 1 and 4
  set(7, 3, 12, 1, 0, vector(500.5, 500.9));  // the same pixel as trigger 3's place
  set(7, 4, 0, 2, 0, vector(2000, 2000));     // a side: no unit, no place shown
  set(11, -1, 0, 8, 0);                       // an empty slot
  set(11, 0, 14, 2, 600);                     // a team, a number of no slot
  set(12, -1, 5, 1, 0, vector(-1000, -1000), vector(1000000, 0));
  set(9, -1, 0, 2, 0);  // not activated
  set(9, 0, 6, 0, 0, vector(0, -1000));
  // A Liberator beneath slot 1's label: the labels are drawn over the objects.
  st.edited.lv.theobjects[8].makeme2(st.edited.lv.unitdefs[2], 0, vector(575, -525));
  // One whose label lies beneath the panel's first line.
  st.edited.lv.theobjects[9].makeme2(st.edited.lv.unitdefs[2], 0, vector(-2975, -1875));
  set(12, 0, 16, 9, 3);

  play({press({KEY_T})});
  // Slot 1 at (420, 240), 100 pixels wide: its slot number at (370, 190).
  EXPECT_TRUE(shows_text(frame(), "T3,7", 370, 180, HINT));
  EXPECT_TRUE(shows_text(frame(), "T7", 545, 155, HINT));  // slot 4, 150 pixels wide
  EXPECT_EQ(lit_pixels(frame(), 270, 180, 40, 8), 0) << "slot 0 is named by no activated trigger";
  EXPECT_EQ(lit_pixels(frame(), 207, 317, 40, 8), 0) << "slot 2 is named by one not activated";
  expect_cross(370, 290);
  EXPECT_TRUE(shows_text(frame(), "T3,7", 375, 287, HINT));
  expect_cross(220, 140);
  EXPECT_TRUE(shows_text(frame(), "T12", 225, 137, HINT));
  EXPECT_NE(px(320, 140), HINT) << "a trigger not activated";
  EXPECT_NE(px(520, 440), HINT) << "a location the code does not show";
  // Under the panel: its text stays whole, the label shows around it.
  EXPECT_TRUE(shows_text(frame(), "Nothing      (A/Z)", 10, 30, MARKER));
  EXPECT_GT(lit_pixels(frame(), 10, 30, 16, 8), 0);
  bool label_left = false;
  for (int y = 30; y < 38; y++)
    for (int x = 10; x < 26; x++) label_left = label_left || px(x, y) == HINT;
  EXPECT_TRUE(label_left);
}

// Letting T go gives the very frame there was before it; a frame with T
// and nothing named is the same frame too.
TEST_F(TriggerOverlay, ReleasingTShowsTheMapAsBefore) {
  st.edited.lv.triggers[0].activated = true;
  set(0, -1, 0, 1, 0);
  set(0, 0, 6, 0, 0, vector(-300, 200));
  play({idle()});
  BITMAP* before = create_bitmap_ex(8, 640, 480);
  blit(frame(), before, 0, 0, 0, 0, 640, 480);
  play({press({KEY_T})});
  EXPECT_FALSE(same_pixels(frame(), before));
  play({idle()});
  EXPECT_TRUE(same_pixels(frame(), before));

  st.edited.lv.triggers[0].activated = false;
  play({idle()});
  blit(frame(), before, 0, 0, 0, 0, 640, 480);
  play({press({KEY_T})});
  EXPECT_TRUE(same_pixels(frame(), before));
  destroy_bitmap(before);
}

// Places and objects far outside the view, with the largest values a file
// can bring (whole numbers of int's range), are left out without harm.
TEST_F(TriggerOverlay, FarPlacesAndHugeObjectsAreLeftOut) {
  for (gametrigger& t : st.edited.lv.triggers) {
    t.activated = true;
    t.cause.code = 0;
    t.cause.param[0] = 1;
    for (int e = 0; e < NUM_EFFECTS; e++) {
      t.effects[e].code = 12;
      t.effects[e].param[0] = 5;
      t.effects[e].loc1 = vector(e % 2 ? 2147483647.0 : -2147483648.0, e % 3 ? -2147483648.0 : 2147483647.0);
    }
  }
  st.edited.lv.theobjects[1].size = 2147483647;
  st.edited.lv.theobjects[5].pos = vector(2147483647.0, -2147483648.0);
  play({press({KEY_T})});
  EXPECT_TRUE(shows_text(frame(), "Level Editor", 490, 10, MARKER));
}

}  // namespace
