/*
 * Follows the colour scheme editor from opening to OK, with scheme files in a temporary folder.
 * Open sets the working colours and the selection, edits mark them as changed, and Choose or
 * Accept decides what reaches the disk. Scheme 0 is built in and has no file; the tests use 1 and
 * 2 as user schemes.
 */
#include "app/scheme_editor.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

class SchemeEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scheme2 = DefaultColourScheme();
    scheme2[SchemeColour::Background] = Rgb(1, 2, 3);
    ASSERT_TRUE(WriteColourSchemeFile(ColourSchemePath(dir.Path(), 2), scheme2).ok);
  }
  test::TempFolder dir;
  SchemeEditor editor{dir.Path()};
  ColourScheme scheme2;
};

TEST_F(SchemeEditorTest, ChoosingAnotherSchemeAsksToSaveTheEdits) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    // The pass that answers yes writes this file, and it would spoil the check of the pass that
    // answers no.
    fs::remove(ColourSchemePath(dir.Path(), 1));
    editor.Open(DefaultColourScheme(), 1);
    editor.SetColour(SchemeColour::C1, Rgb(9, 9, 9));
    int asked = 0;
    // The comma expression counts the question and then returns the answer.
    EXPECT_TRUE(editor.Choose(2, [&] { return ++asked, yes; }).ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fs::exists(ColourSchemePath(dir.Path(), 1)), yes);
    if (yes) {
      EXPECT_EQ(ReadColourSchemeFile(ColourSchemePath(dir.Path(), 1))[SchemeColour::C1],
                Rgb(9, 9, 9));
    }
    EXPECT_EQ(editor.Selected(), 2);
    EXPECT_EQ(editor.Colours(), scheme2);
    EXPECT_FALSE(editor.Changed());
  }
}

TEST_F(SchemeEditorTest, UnchangedColoursAreNotAskedAbout) {
  editor.Open(DefaultColourScheme(), 1);
  bool asked = false;
  editor.Choose(2, [&] { return asked = true; });
  EXPECT_FALSE(asked);
}

TEST_F(SchemeEditorTest, TheBuiltInSchemeIsNotEditedAndWritesNoFile) {
  editor.Open(scheme2, 2);
  // No callback is needed, because nothing was edited since Open and so no question is due.
  editor.Choose(0, nullptr);
  EXPECT_FALSE(editor.Editable());
  editor.SetColour(SchemeColour::C1, Rgb(9, 9, 9));
  editor.ResetToDefault();
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Colours(), DefaultColourScheme());
  EXPECT_TRUE(editor.Accept().ok);
  EXPECT_FALSE(fs::exists(ColourSchemePath(dir.Path(), 0)));
  EXPECT_FALSE(fs::exists(ColourSchemePath(dir.Path(), 1)));
}

// Accept writes the working colours to the selected scheme's file, while the colours and selection
// passed to Open stay available for undoing the dialog.
TEST_F(SchemeEditorTest, OkWritesTheSelectedUserSchemeAndCancelKeepsTheOpeningColours) {
  editor.Open(scheme2, 2);
  editor.ResetToDefault();
  EXPECT_TRUE(editor.Changed());
  EXPECT_EQ(editor.InitialColours(), scheme2);  // what Cancel restores
  EXPECT_EQ(editor.InitialSelection(), 2);
  ASSERT_TRUE(editor.Accept().ok);
  EXPECT_EQ(ReadColourSchemeFile(ColourSchemePath(dir.Path(), 2)), DefaultColourScheme());
}

TEST_F(SchemeEditorTest, AnOutOfRangeSelectionIsTheBuiltInScheme) {
  // Without this fallback, 7 would name a scheme file outside the user schemes.
  editor.Open(scheme2, 7);
  EXPECT_EQ(editor.Selected(), 0);
}

}  // namespace
}  // namespace veltrica
