// The level library's one header is all a program needs to make, write,
// read back, compare and check a level: this test includes nothing else of
// the sources and links the level library alone.
#include <gtest/gtest.h>

#include <memory>

#include "level/library.h"

namespace {

TEST(LevelLibrary, ALevelWrittenAndReadBackIsTheSameAndChecked) {
  auto made = std::make_unique<level>();
  start_level(*made);
  made->theobjects[0].makeme2(made->unitdefs[2], 3, vector(1000, -2000));
  made->triggers[0].activated = true;
  std::string text = level_text(*made);

  auto read = std::make_unique<level>();
  start_level(*read);
  std::string reason;
  int count = 0, line = 0;
  std::vector<rawfield> raw;
  ASSERT_TRUE(read_level_text(text.data(), text.size(), *read, &reason, &count, &line, &raw)) << reason;
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(same_object(read->theobjects[0], made->theobjects[0]));
  EXPECT_TRUE(same_trigger(read->triggers[0], made->triggers[0]));
  EXPECT_TRUE(same_scalars(read->scalars, made->scalars));
  EXPECT_EQ(level_text(*read), text);

  // The activated trigger has no effect; the check names it by its rule.
  std::vector<finding> found;
  lint_level(*read, count, raw, std::vector<bool>(NUM_LINT_RULES, true), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_STREQ(lint_rules[found[0].rule].name, "trigger-no-effect");
  EXPECT_EQ(find_rule("trigger-no-effect"), found[0].rule);
}

TEST(LevelLibrary, ADamagedFileGivesTheReasonAndLineAndLeavesTheLevel) {
  auto lv = std::make_unique<level>();
  start_level(*lv);
  lv->theobjects[0].makeme2(lv->unitdefs[2], 3, vector(0, 0));
  std::string text = level_text(*lv);
  std::string cut = text.substr(0, text.find('\n', text.find('\n') + 1) / 2);
  auto kept = std::make_unique<level>(*lv);
  std::string reason;
  int count = 0, line = 0;
  EXPECT_FALSE(load_level_text(cut.data(), cut.size(), *lv, &reason, &count, &line));
  EXPECT_EQ(line, 2);
  EXPECT_NE(reason, "");
  EXPECT_TRUE(same_object(lv->theobjects[0], kept->theobjects[0]));
}

// Records compare field by field: any field that differs tells them apart,
// bytes a field does not hold (a text after its end) do not.
TEST(LevelLibrary, RecordsDifferWhereAFieldDiffersAndNowhereElse) {
  const struct {
    const char* edit;
    void (*change)(gametrigger& t);
    bool same;
  } edits[] = {
      {"nothing", [](gametrigger&) {}, true},
      {"activated", [](gametrigger& t) { t.activated = true; }, false},
      {"single use", [](gametrigger& t) { t.singleuse = true; }, false},
      {"the cause's code", [](gametrigger& t) { t.cause.code = 3; }, false},
      {"an effect's last parameter", [](gametrigger& t) { t.effects[9].param[4] = 1; }, false},
      {"an effect's text", [](gametrigger& t) { t.effects[4].text[1] = 'a'; }, false},
      {"an effect's second location", [](gametrigger& t) { t.effects[2].loc2.y = -0.0; }, false},
      {"the cause's first location", [](gametrigger& t) { t.cause.loc1.x = 1; }, false},
      {"bytes after an effect's text", [](gametrigger& t) { t.effects[0].text[40] = 'x'; }, true},
      {"bytes after the cause's text", [](gametrigger& t) { t.cause.text[55] = 'x'; }, true},
  };
  for (const auto& e : edits) {
    gametrigger a, b;
    e.change(b);
    EXPECT_EQ(same_trigger(a, b), e.same) << e.edit;
    EXPECT_EQ(same_trigger(b, a), e.same) << e.edit;
  }
}

}  // namespace
