#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/autosave.h"
#include "editor/clock.h"
#include "editor/frameloop.h"
#include "editor/undo.h"
#include "input/frametiming.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/text.h"
#include "tests/support/allocations.h"
#include "tests/support/editorscene.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {
const int MARKER = 28;
const int SPRITE = SCENE_SPRITE;

class FrameLoop : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    st.edited.lv.scalars.gamedate.sec = 0;
  }

  BITMAP* frame() { return st.loop.backbuffer; }

  // One whole pass of the frame loop with these keys held and, when mx is
  // not negative, the mouse at (mx, my).
  struct held_pass {
    std::vector<int> held;
    int mx = -1, my = -1;
  };
  // What the passes allocate, drawn, shown and read one after another.
  long allocations_over(const std::vector<held_pass>& passes) {
    long before = allocation_count();
    for (const held_pass& p : passes) {
      for (int k : p.held) key[k] = 1;
      if (p.mx >= 0) {
        mouse_x = p.mx;
        mouse_y = p.my;
      }
      compose_frame(st);
      show_frame(st);
      frame_input(st);
      for (int k : p.held) key[k] = 0;
    }
    return allocation_count() - before;
  }

  int px(int x, int y) { return getpixel(frame(), x, y); }
  // Every pixel that text s in colour c sets at (x, y) is set in the frame.
  void expect_text(const char* s, int x, int y, int c) { EXPECT_TRUE(shows_text(frame(), s, x, y, c)); }
  // The sprite of slot i, drawn 25 pixels wide from its top-left corner.
  void expect_sprite_of(int i, int sx, int sy) {
    const objectz& o = st.edited.lv.theobjects[i];
    int h2 = (int)(sx - o.size / 20), v2 = (int)(sy - o.size / 20);
    int base = unitpics[o.pic].base;
    EXPECT_EQ(px(h2 + 20, v2 + 20), test_color(base)) << "slot " << i;
  }
};

TEST_F(FrameLoop, DefaultSceneAroundTheWorldOrigin) {
  place_default_scene(st);
  compose_frame(st);
  expect_sprite_of(0, 320, 240);
  expect_sprite_of(1, 420, 240);
  expect_sprite_of(4, 620, 240);
  // Slot labels in the marker colour at each sprite's corner.
  char label[4] = "1";
  const objectz& o = st.edited.lv.theobjects[1];
  expect_text(label, (int)(420 - o.size / 20), (int)(240 - o.size / 20), MARKER);
}

TEST_F(FrameLoop, HigherSlotsCoverLowerOnes) {
  st.edited.lv.theobjects[3].makeme2(st.edited.lv.unitdefs[10], 0, vector(0, 0));
  st.edited.lv.theobjects[8].makeme2(st.edited.lv.unitdefs[0], 0, vector(0, 0));
  st.edited.lv.theobjects[3].size = st.edited.lv.theobjects[8].size = 250;
  compose_frame(st);
  EXPECT_EQ(px(320, 240), test_color(unitpics[st.edited.lv.unitdefs[0].pic].base));
}

TEST_F(FrameLoop, FixedPartsOfTheFrame) {
  mouse_x = 200;
  mouse_y = 300;
  compose_frame(st);
  expect_text("Level Editor", 490, 10, MARKER);
  expect_text("FPS: 30", 10, 10, 255);
  // The minimap frame: 61 pixels from x - 30 to x + 30, and its centre point.
  for (int x : {565, 595, 625}) {
    EXPECT_EQ(px(x, 395), MARKER) << x;
    EXPECT_EQ(px(x, 455), MARKER) << x;
  }
  EXPECT_EQ(px(595, 425), MARKER);
  EXPECT_EQ(px(564, 425), 0);
  EXPECT_EQ(px(626, 425), 0);
  EXPECT_EQ(px(596, 425), 0);
  // The pointer, untinted, 25 pixels left of the mouse.
  EXPECT_EQ(px(175, 300), test_color(PIC_POINTER));
  EXPECT_EQ(px(199, 324), test_color(PIC_POINTER));
  EXPECT_EQ(px(174, 300), 0);
  EXPECT_EQ(px(200, 300), 0);
}

TEST_F(FrameLoop, MinimapShowsEveryOccupiedSlot) {
  st.edited.lv.theobjects[0].makeme2(st.edited.lv.unitdefs[0], 0, vector(5000, 0));
  st.edited.lv.theobjects[499].makeme2(st.edited.lv.unitdefs[0], 0, vector(0, -8000));
  teamcolors[0] = 90;
  compose_frame(st);
  EXPECT_EQ(px(600, 424), 90);
  EXPECT_EQ(px(595, 416), 90);
}

TEST_F(FrameLoop, ShowingCopiesTheFrameThenClearsTheBackBuffer) {
  place_default_scene(st);
  compose_frame(st);
  BITMAP* copy = blank_bitmap();
  blit(frame(), copy, 0, 0, 0, 0, 640, 480);
  show_frame(st);
  int differ = 0, left = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      differ += getpixel(screen, x, y) != getpixel(copy, x, y);
      left += getpixel(frame(), x, y) != 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(left, 0);
  destroy_bitmap(copy);
}

TEST_F(FrameLoop, WhatInputDrawsAfterTheClearShowsBeneathTheNextFrame) {
  st.edited.lv.theobjects[0].makeme2(st.edited.lv.unitdefs[0], 0, vector(0, 0));
  st.edited.lv.theobjects[0].size = 250;
  show_frame(st);
  rect(frame(), 300, 220, 360, 300, 77);  // as a selection box would be
  compose_frame(st);
  EXPECT_EQ(px(300, 220), 77);
  EXPECT_EQ(px(360, 300), 77);
  EXPECT_NE(px(320, 240), 77);  // the sprite is over it
}

TEST_F(FrameLoop, ArrowKeysAndScreenEdgesScroll) {
  struct {
    std::vector<int> keys;
    int mx, my;
    double x, y;
  } cases[] = {
      {{KEY_UP, KEY_RIGHT}, 320, 240, 100, -100},
      {{KEY_UP, KEY_RIGHT}, 0, 0, 0, -200},  // edge scrolling adds to the arrows
      {{KEY_LEFT, KEY_DOWN}, 320, 240, -100, 100},
      {{KEY_LEFT, KEY_RIGHT}, 320, 240, 0, 0},
      {{}, 630, 240, 0, 0},
      {{}, 631, 240, 100, 0},
      {{}, 9, 240, -100, 0},
      {{}, 10, 240, 0, 0},
      {{}, 320, 470, 0, 0},
      {{}, 320, 471, 0, 100},
      {{}, 320, 9, 0, -100},
      {{}, 320, 10, 0, 0},
      {{}, 639, 479, 100, 100},
  };
  for (const auto& c : cases) {
    st.view.pos = vector(1000, 1000);
    script_play({at(c.mx, c.my, 0, c.keys)});
    EXPECT_TRUE(frame_input(st));
    EXPECT_DOUBLE_EQ(st.loop.frametime, 1.0 / 50);
    EXPECT_NEAR(st.view.pos.x, 1000 + c.x, 1e-9) << c.mx << "," << c.my;
    EXPECT_NEAR(st.view.pos.y, 1000 + c.y, 1e-9) << c.mx << "," << c.my;
  }
}

TEST_F(FrameLoop, ScrollingFollowsTheMeasuredFrameRateAndStaysFinite) {
  scripted_pass fast = press({KEY_RIGHT});
  fast.fps = 40;
  scripted_pass stalled = press({KEY_RIGHT});
  stalled.fps = 0;  // a second in which no frame was counted
  scripted_pass slow = press({KEY_DOWN});
  slow.fps = 10;
  script_play({fast, stalled, slow});
  int ticks = FPS_tick;
  for (int i = 0; i < 3; i++) frame_input(st);
  EXPECT_DOUBLE_EQ(st.view.pos.x, 125 + 125);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 500);
  EXPECT_DOUBLE_EQ(st.loop.frametime, 0.1);
  EXPECT_EQ(FPS_tick, ticks + 3);  // each pass counts a frame
}

TEST_F(FrameLoop, LoopDrawsShowsAndReadsPassAfterPass) {
  place_default_scene(st);
  script_play({press({KEY_RIGHT}), press({KEY_RIGHT}), press({KEY_RIGHT})});
  EXPECT_THROW(run_frame_loop(st), script_exhausted);
  EXPECT_DOUBLE_EQ(st.view.pos.x, 300);
  // The last frame shown was drawn after three passes of 100 metres: slot 0 at 320 - 30.
  const objectz& o = st.edited.lv.theobjects[0];
  int left = (int)(290 - o.size / 20);
  EXPECT_EQ(getpixel(screen, left + 20, (int)(240 - o.size / 20) + 20), test_color(unitpics[o.pic].base));
}

double frozen_clock() { return 500; }

// With the undo history kept, an undo and a redo, a turn in progress, the
// messages and the notice showing and the autosave's clock read every pass.
// Only the end of a step may allocate, and none ends here.
TEST_F(FrameLoop, APassAllocatesNothing) {
  place_default_scene(st);
  for (int i = 6; i < MAX_OBJECTS; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[i % NUM_UNITPICS], i % 12,
                                       vector(i * 37 % 6000 - 3000, i * 53 % 4000 - 2000));
  for (int i = 0; i < SELECTION_SIZE; i++) st.selection.slots[i] = i * 5;
  start_undo(st);
  double (*real_clock)() = editor_clock;
  editor_clock = frozen_clock;
  start_autosave(st);
  st.messages.notice_until = 1000;
  st.edited.lv.unitdefs[3].cost = 7;
  end_step(st, "edit unit type Constructor");
  compose_frame(st);  // anything done once on first use is done now
  show_frame(st);
  frame_input(st);
  EXPECT_EQ(
      allocations_over({{{KEY_LCONTROL, KEY_Z}}, {{}}, {{KEY_LCONTROL, KEY_Y}}, {{}}, {{KEY_R}}, {{KEY_R}}}),
      0);
  editor_clock = real_clock;
  // The passes did what they are there for.
  EXPECT_EQ(st.edited.lv.unitdefs[3].cost, 7);
  EXPECT_STREQ(st.messages.text, "Redo: edit unit type Constructor");
  EXPECT_TRUE(st.held.turning);
  EXPECT_TRUE(level_changed(st));
}

// A move under way with the view jumping under it (G, Shift+G), a copy and
// a paste with no room left: none of them allocates in a pass; only the end
// of the move, a step, may.
TEST_F(FrameLoop, MovingCopyingAndGoingToAllocateNothing) {
  for (int i = 0; i < MAX_OBJECTS; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[i % 87], i % 12, vector(i * 10, -i * 10));
  for (int i = 0; i < SELECTION_SIZE; i++) st.selection.slots[i] = i * 5;
  start_undo(st);
  double (*real_clock)() = editor_clock;
  editor_clock = frozen_clock;
  compose_frame(st);
  show_frame(st);
  frame_input(st);
  EXPECT_EQ(allocations_over({{{KEY_M}, 300, 240},
                              {{KEY_M}, 310, 250},
                              {{KEY_M, KEY_G}, 310, 250},
                              {{KEY_M}, 320, 260},
                              {{KEY_M, KEY_LSHIFT, KEY_G}, 320, 260},
                              {{KEY_M, KEY_LCONTROL, KEY_C}, 330, 260},
                              {{KEY_M}, 330, 270},
                              {{KEY_M, KEY_LCONTROL, KEY_V}, 340, 270}}),
            0);
  editor_clock = real_clock;
  EXPECT_TRUE(st.held.move.moved);
  EXPECT_EQ(st.clipboard.count, SELECTION_SIZE);
  EXPECT_STREQ(st.messages.text, "No room: 0 free slots for 12 units");
  EXPECT_EQ(st.view.gone_to, MAX_OBJECTS - 1);
}

// B held in mode 1 over a full level, the brush stepped and moved about,
// a circle larger than the screen too: the brush allocates nothing.
TEST_F(FrameLoop, TheScatterBrushAllocatesNothing) {
  for (int i = 0; i < MAX_OBJECTS; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[i % 87], i % 12, vector(i * 10, -i * 10));
  st.view.mode = MODE_PLACE_UNIT;
  compose_frame(st);
  show_frame(st);
  frame_input(st);
  EXPECT_EQ(allocations_over({{{KEY_B}, 100, 100},
                              {{KEY_B, KEY_CLOSEBRACE}, 200, 100},
                              {{KEY_B}},
                              {{KEY_B, KEY_LSHIFT, KEY_CLOSEBRACE}, 600, 400},
                              {{KEY_B}},
                              {{KEY_B, KEY_LSHIFT, KEY_CLOSEBRACE}},
                              {{KEY_B}},
                              {{KEY_B, KEY_LSHIFT, KEY_CLOSEBRACE}},
                              {{KEY_B}, 320, 240}}),
            0);
  EXPECT_EQ(st.brush.count, 13);
  EXPECT_EQ(st.brush.radius, 16000);
}

// T held over a full level whose 25 activated triggers name units and
// places in every row: the labels and crosses allocate nothing.
TEST_F(FrameLoop, TriggerLabelsAllocateNothing) {
  for (int i = 0; i < MAX_OBJECTS; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[i % 87], i % 12,
                                       vector(i % 25 * 250 - 3000, i / 25 * 230 - 2300));
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    gametrigger& t = st.edited.lv.triggers[k];
    t.activated = true;
    t.cause.param[0] = k * 20;
    for (int e = 0; e < NUM_EFFECTS; e++) {
      t.effects[e].code = e % 2 ? 12 : 13;
      t.effects[e].param[0] = k * 20 + e;
      t.effects[e].param[1] = 499 - e;
      t.effects[e].loc1 = vector(e * 500 - 2500, k * 180 - 2200);
    }
  }
  compose_frame(st);
  show_frame(st);
  frame_input(st);
  EXPECT_EQ(allocations_over({{{KEY_T}}, {{KEY_T}, 100, 100}, {{KEY_T, KEY_LEFT}}, {{KEY_T}}}), 0);
  auto hint_pixels = [&] {
    compose_frame(st);
    int n = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) n += px(x, y) == 252;
    clear_to_color(frame(), 0);
    return n;
  };
  int without = hint_pixels();
  key[KEY_T] = 1;
  int with = hint_pixels();
  key[KEY_T] = 0;
  EXPECT_GT(with, without + 1000) << "the labels were drawn";
}
}  // namespace

namespace {
TEST_F(FrameLoop, QuitPromptEndsTheLoopOnlyWhenConfirmed) {
  // N lets the loop go on to the next pass; Y ends it in the pass that asked.
  script_play({press({KEY_ESC, KEY_RIGHT}), press({KEY_N}), press({KEY_ESC, KEY_RIGHT}), press({KEY_Y})});
  run_frame_loop(st);
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_TRUE(st.loop.quit);
  EXPECT_DOUBLE_EQ(st.view.pos.x, 200);
}
}  // namespace
