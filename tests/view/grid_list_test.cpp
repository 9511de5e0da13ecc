// The grid list: standard and user entries, ticks, adding and removing user
// steps, the new-grid value field and the grid button's menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "language/texts.h"
#include "view/grid_list.h"

namespace veltrica {
namespace {

// Exercises a list of grid steps in which a fixed run of standard entries comes first and the
// user's own steps follow in ascending order. Entries are addressed by index: Add returns one,
// Ticked and StepAt take one, and inserting or removing a user step shifts the user entries behind
// it. The current step belongs to the caller, who passes it to Ticked, CanRemove, Remove and
// GridMenu. The display unit is state of the list, while the language is set outside it, so the
// fixture selects it around each test.
std::vector<std::int32_t> Tags(const GridList& list) {
  std::vector<std::int32_t> tags;
  for (const GridEntry& e : list.Entries()) tags.push_back(e.tag);
  return tags;
}

// The user tags must be given sorted and without doubles: they are appended as they stand, so the
// list's own ordering is what gets tested.
std::vector<std::int32_t> WithStandard(std::vector<std::int32_t> user) {
  std::vector<std::int32_t> all(kStandardGridTags.begin(), kStandardGridTags.end());
  all.insert(all.end(), user.begin(), user.end());
  return all;
}

class GridListTest : public ::testing::Test {
 protected:
  // Captions are compared as English text, so the slot is set before a test body builds its list.
  // TearDown also runs after a failed assertion and puts slot 0 back for the next test.
  void SetUp() override { SetLanguageSlot(1); }
  void TearDown() override { SetLanguageSlot(0); }
};

TEST_F(GridListTest, StoredUserStepsFollowTheStandardOnesInOrder) {
  // A hand-edited settings file: unsorted, doubled, and values no user step has.
  const std::vector<int> stored = {254, 50, 0, -1, 9991, 50, 100, 9990, 1};
  const GridList list(stored);
  // Nine values go in and five remain: 0, -1 and 9991 are dropped, 50 is kept once and the rest is
  // sorted. 1 and 9990 are the inclusive ends of the accepted range.
  EXPECT_EQ(Tags(list), WithStandard({1, 50, 100, 254, 9990}));
  EXPECT_EQ(list.UserTags(), (std::vector<int>{1, 50, 100, 254, 9990}));
  for (std::size_t i = 0; i < list.Entries().size(); ++i)
    EXPECT_EQ(list.Entries()[i].user, i >= kStandardGridCount) << i;
  // An integer tag cannot hold the fraction of 7.9375, so StepAt must give the exact step here and
  // not the tag.
  EXPECT_EQ(list.StepAt(0), 7.9375);
  EXPECT_EQ(list.StepAt(4), 127);
  EXPECT_EQ(list.StepAt(kStandardGridCount + 2), 100);
}

TEST_F(GridListTest, CaptionsFollowTheDisplayUnit) {
  GridList list(std::vector<int>{50});
  EXPECT_EQ(list.Entries()[4].caption, "        1.27 mm (1/2 pitch)");
  EXPECT_EQ(list.Entries()[5].caption, "        2.54 mm (pitch)");
  EXPECT_EQ(list.Entries()[7].caption, UserGridCaption(50, false));
  list.SetMil(true);
  EXPECT_TRUE(list.Mil());
  for (std::size_t i = 0; i < kStandardGridCount; ++i)
    EXPECT_EQ(list.Entries()[i].caption, StandardGridCaption(i, true)) << i;
  EXPECT_EQ(list.Entries()[7].caption, UserGridCaption(50, true));
  // Entries added later use the unit in force.
  const std::optional<std::size_t> at = list.Add(254);
  // Stops the test on an empty result, because dereferencing an empty optional below would be
  // undefined.
  ASSERT_TRUE(at);
  EXPECT_EQ(list.Entries()[*at].caption, UserGridCaption(254, true));
}

TEST_F(GridListTest, TickMarksEveryEntryOfTheCurrentStep) {
  const GridList list(std::vector<int>{8, 127, 500});
  const struct {
    const char* name;
    double step;
    std::vector<std::size_t> ticked;
    // True when a ticked entry is a user entry: 254 ticks index 5, a standard one, so there is
    // nothing to remove.
    bool canRemove;
  } cases[] = {
      {"standard and user 1.27 mm", 127, {4, 8}, true},
      {"standard only", 254, {5}, false},
      {"user only", 500, {9}, true},
      // A user entry compares with round(step), so 7.9375 counts as 8.
      {"finest standard", 7.9375, {0, 7}, true},
      {"no entry", 300, {}, false},
      {"user entry from a rounded step", 499.6, {9}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> ticked;
    for (std::size_t i = 0; i < list.Entries().size(); ++i)
      if (list.Ticked(i, c.step)) ticked.push_back(i);
    EXPECT_EQ(ticked, c.ticked);
    EXPECT_EQ(list.CanRemove(c.step), c.canRemove);
  }
  EXPECT_FALSE(list.Ticked(99, 127));
}

TEST_F(GridListTest, AddingSelectsTheEntryOfItsStepInsertingInOrder) {
  // The result of Add is kStandardGridCount plus the position among the user steps. It holds until
  // the next insertion: adding 100 at position 1 moves 254 from 1 to 2.
  GridList list(std::vector<int>{50, 254});
  EXPECT_EQ(list.Add(254), kStandardGridCount + 1);  // already there
  EXPECT_EQ(list.UserTags(), (std::vector<int>{50, 254}));
  EXPECT_EQ(list.Add(100), kStandardGridCount + 1);   // between the two
  EXPECT_EQ(list.Add(10), kStandardGridCount);        // first
  EXPECT_EQ(list.Add(9990), kStandardGridCount + 4);  // last
  EXPECT_EQ(list.UserTags(), (std::vector<int>{10, 50, 100, 254, 9990}));
  // A standard step added as a user step is a user entry of its own.
  EXPECT_EQ(list.Add(127), kStandardGridCount + 3);
  // A refused step gives no index and leaves the list unchanged, which the UserTags check after
  // the loop confirms.
  for (const std::int32_t bad : {0, -1, 9991, 1270000}) {
    EXPECT_FALSE(list.Add(bad)) << bad;
  }
  EXPECT_EQ(list.UserTags(), (std::vector<int>{10, 50, 100, 127, 254, 9990}));
}

TEST_F(GridListTest, RemovingTakesTheUserEntryOfTheRoundedStep) {
  GridList list(std::vector<int>{8, 127, 500});
  EXPECT_TRUE(list.Remove(127));  // the user entry; the standard one stays
  EXPECT_EQ(Tags(list), WithStandard({8, 500}));
  EXPECT_TRUE(list.Remove(7.9375));  // round(7.9375) = 8
  EXPECT_FALSE(list.Remove(254));    // standard entries are never removed
  // The rounded step must match a user entry exactly; the neighbour 500 is not taken for 501.
  EXPECT_FALSE(list.Remove(501));
  EXPECT_EQ(Tags(list), WithStandard({500}));
}

TEST_F(GridListTest, EntryValuesBecomeTagsInHundredthsOfAMillimetre) {
  // One mil is 2.54 hundredths of a millimetre, so 3933 mil is 9989.82 and rounds to 9990, while
  // 3934 mil is 9992.36 and is refused. The lower limit applies before rounding: 0.009 mm is 0.9
  // and 0.3 mil is 0.762, which would both round to 1. NaN and infinity have to be refused before
  // any conversion to an integer, which C++ leaves undefined for them.
  const struct {
    double value;
    bool mil;
    std::optional<std::int32_t> tag;
  } cases[] = {
      {0.5, false, 50},   {0.01, false, 1},   {99.9, false, 9990}, {1.234, false, 123},
      {0.009, false, {}}, {99.91, false, {}}, {0, false, {}},      {-1, false, {}},
      {19.685, true, 50}, {100, true, 254},   {0.4, true, 1},      {3933, true, 9990},
      {0.3, true, {}},    {3934, true, {}},   {NAN, false, {}},    {INFINITY, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.mil ? " mil" : " mm"));
    EXPECT_EQ(GridTagFromEntry(c.value, c.mil), c.tag);
  }
}

TEST_F(GridListTest, ValueFieldOffersOnlyAcceptedValues) {
  for (const bool mil : {false, true}) {
    SCOPED_TRACE(mil ? "mil" : "mm");
    const GridStepField f = GridStepFieldFor(mil);
    EXPECT_EQ(f.unit, mil ? "mil" : "mm");
    EXPECT_EQ(GridTagFromEntry(f.minimum, mil), 1);
    EXPECT_EQ(GridTagFromEntry(f.maximum, mil), 9990);
    EXPECT_EQ(GridTagFromEntry(f.initial, mil), 50);  // 0.50 mm
    // The smallest change the field can show, 0.01 for two decimals. One such change beyond either
    // limit must be refused, so the limits are as wide as that precision allows.
    const double last = std::pow(10.0, -f.decimals);
    EXPECT_FALSE(GridTagFromEntry(f.minimum - last, mil));
    EXPECT_FALSE(GridTagFromEntry(f.maximum + last, mil));
  }
  EXPECT_EQ(GridStepFieldFor(false).decimals, 2);
  EXPECT_EQ(GridStepFieldFor(false).initial, 0.5);
}

TEST_F(GridListTest, MenuListsStepsCommandsMarkingAndVisibility) {
  const GridList list(std::vector<int>{500});
  const std::vector<GridMenuItem> menu = GridMenu(list, 500, 5, true);
  std::vector<GridMenuAction> actions;
  for (const GridMenuItem& item : menu) actions.push_back(item.action);
  using A = GridMenuAction;
  // The fixed indices below rely on this order: the separator at 7 puts the user step at 8, adding
  // at 9, removing at 10, the marking submenu at 12 and visibility at 13.
  EXPECT_EQ(actions, (std::vector<A>{A::SelectStep, A::SelectStep, A::SelectStep, A::SelectStep,
                                     A::SelectStep, A::SelectStep, A::SelectStep, A::Separator,
                                     A::SelectStep, A::AddStep, A::RemoveStep, A::Separator,
                                     A::MarkingMenu, A::ToggleVisible}));
  EXPECT_EQ(menu[8].value, 500);
  // The index in the list, 7, differs from the menu position, 8, because the separator takes a
  // place in the menu.
  EXPECT_EQ(menu[8].entry, kStandardGridCount);
  EXPECT_TRUE(menu[8].checked);
  EXPECT_FALSE(menu[4].checked);
  EXPECT_TRUE(menu[10].enabled);
  EXPECT_EQ(menu[9].caption, Tr(TextId::GridAddStep));
  EXPECT_TRUE(menu[13].checked);

  const std::vector<GridMenuItem>& marks = menu[12].submenu;
  ASSERT_EQ(marks.size(), 5u);
  const std::vector<int> values = {0, 2, 4, 5, 10};
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].action, A::Marking);
    EXPECT_EQ(marks[i].value, values[i]);
    EXPECT_TRUE(marks[i].radio);
    EXPECT_EQ(marks[i].checked, values[i] == 5);
  }
  EXPECT_EQ(marks[0].caption, Tr(TextId::GridMarkingNone));
  EXPECT_EQ(marks[4].caption, "10");

  // A standard step leaves the remove command disabled; no user entries
  // still keep the separator between steps and commands.
  const std::vector<GridMenuItem> plain = GridMenu(GridList(), 127, 0, false);
  EXPECT_EQ(plain[7].action, A::Separator);
  EXPECT_EQ(plain[8].action, A::AddStep);
  EXPECT_FALSE(plain[9].enabled);
  EXPECT_TRUE(plain[4].checked);
  EXPECT_FALSE(plain.back().checked);
}

// The unit words and the pin pitch follow the language; a user step lines up
// by characters, whatever bytes its unit word takes.
TEST_F(GridListTest, CaptionsSpeakTheLanguageAndLineUp) {
  SetLanguageSlot(0);
  const GridList russian(std::vector<int>{50});
  EXPECT_EQ(russian.Entries()[0].caption, "0.079375 мм (1/32 шага)");
  EXPECT_EQ(russian.Entries()[5].caption, "        2.54 мм (шаг)");
  EXPECT_EQ(russian.Entries()[6].caption, "        5.08 мм (2 шага)");
  EXPECT_EQ(russian.Entries()[7].caption, "        0.50 мм");
  SetLanguageSlot(2);
  GridList french(std::vector<int>{50});
  EXPECT_EQ(french.Entries()[4].caption, "        1.27 mm (1/2 pas)");
  french.SetMil(true);
  // 50 hundredths of a millimetre are 19.685 mil, shown rounded to a whole 20.
  EXPECT_EQ(french.Entries()[7].caption, "      20 mil");
}

}  // namespace
}  // namespace veltrica
