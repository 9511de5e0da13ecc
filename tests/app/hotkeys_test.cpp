/*
 * Checks the table behind the hotkey dialog, which is filled from the settings string, edited row
 * by row and merged back into a settings string. Row 0 is the fixed ESC key, so row n stands for
 * character n - 1 of the string.
 */
#include "app/hotkeys.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

class HotkeysTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguageSlot(0); }
};

// In "ZL_S" the underscore at index 2 leaves row 3 empty and S lands in row 4. ApplyTo pads the
// result to fourteen characters.
TEST_F(HotkeysTest, RowsFollowTheSettingPositions) {
  const HotkeyTable t("ZL_S");  // short, with a position without key
  EXPECT_EQ(t.KeyText(0), "ESC");
  EXPECT_EQ(t.KeyText(1), "Z");
  EXPECT_EQ(t.KeyText(2), "L");
  EXPECT_EQ(t.KeyText(3), "");
  EXPECT_EQ(t.KeyText(4), "S");
  EXPECT_EQ(t.KeyText(5), "");  // beyond the stored value
  EXPECT_EQ(t.KeyText(14), "");
  EXPECT_EQ(t.ApplyTo("ZL_S"), "ZL_S__________");
}

TEST_F(HotkeysTest, ALetterInUseElsewhereIsRefusedAndBothKeysStay) {
  HotkeyTable t("ZLPSRFNTCAXMVO");
  EXPECT_EQ(t.Assign(2, 'Z'), HotkeyTable::Result::InUse);  // Track, while Zoom has Z
  EXPECT_EQ(t.Key(1), 'Z');
  EXPECT_EQ(t.Key(2), 'L');
  EXPECT_EQ(t.Assign(2, 'z'), HotkeyTable::Result::InUse);
  // The clash check has to leave out the row being edited, or confirming an unchanged key would be
  // refused.
  EXPECT_EQ(t.Assign(2, 'l'), HotkeyTable::Result::Assigned);  // its own key again
  EXPECT_EQ(t.Assign(2, 'q'), HotkeyTable::Result::Assigned);
  EXPECT_EQ(t.Key(2), 'Q');
  EXPECT_EQ(t.Assign(0, 'K'), HotkeyTable::Result::NotEditable);
  EXPECT_EQ(t.Assign(15, 'K'), HotkeyTable::Result::NotEditable);
  EXPECT_EQ(t.Assign(3, '1'), HotkeyTable::Result::NotALetter);
  EXPECT_EQ(t.ApplyTo("ZLPSRFNTCAXMVO"), "ZQPSRFNTCAXMVO");
}

// Row 2 has no key, so ApplyTo keeps the X found at its position, while row 1 replaces Z with Y.
TEST_F(HotkeysTest, ARowWithoutKeyLeavesItsPositionAsItWas) {
  HotkeyTable t("Z_");
  ASSERT_EQ(t.Assign(1, 'Y'), HotkeyTable::Result::Assigned);
  EXPECT_EQ(t.ApplyTo("ZX"), "YX____________");
}

TEST_F(HotkeysTest, ClashMessageInEachSlot) {
  const char* expected[] = {"Клавиша \"Z\" уже используется.",
                            "The hotkey \"Z\" is already in use.",
                            "Le raccourci \"Z\" est déjà utilisé."};
  for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
    SetLanguageSlot(slot);
    EXPECT_EQ(HotkeyInUseMessage('Z'), expected[slot]);
  }
  SetLanguageSlot(1);
  EXPECT_EQ(Tr(HotkeyTable::ModeCaption(2)), "Track");
  EXPECT_EQ(Tr(HotkeyTable::ModeCaption(14)), "Solder mask");
}

}  // namespace
}  // namespace veltrica
