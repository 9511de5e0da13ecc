// Saving the board or its selection as a macro file and deleting macro
// files, with the questions they ask.
#include "editor/macro_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "language/texts.h"
#include "model/macro_file.h"
#include "platform/file_io.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Checks the macro save and delete commands with scripted answers and real files in a temporary
// folder. Saving takes the selected elements, or asks whether to take the whole board when none is
// selected, and then asks for a file name; a refusal at either point ends it without a file.
// Deleting asks first too, but a path outside the given root is refused before any question. The
// two-pad board selects its second pad if any, so a saved selection has to be moved to the
// reference point.
Board TwoPads(bool selectSecond) {
  Board b;
  b.Elements = {NewPad({1000, -1000}, layer::C2, pad_shape::Round, 30, 80),
                NewPad({1254, -1000}, layer::C2, pad_shape::Square, 30, 80)};
  b.Elements[1].Selected = selectSecond ? 1 : 0;
  return b;
}

TEST(MacroCommandsTest, SavesTheSelectionOrAfterAskingTheWholeBoard) {
  // The exact message texts compared below belong to language slot 1, so it is set before any
  // command runs.
  SetLanguageSlot(1);
  test::TempFolder dir;
  struct Case {
    const char* what;
    bool selected;
    std::optional<MessageResult> answer;  // to the whole-board question
    bool chosen;
    std::size_t written;  // elements; 0: no file
  };
  // The cases with a selection queue no answer, since no question may come. The refused case still
  // has a path queued, so the absent file shows that the No ended the save and not a cancelled
  // dialog.
  const Case cases[] = {{"selection", true, std::nullopt, true, 1},
                        {"whole board", false, MessageResult::Yes, true, 2},
                        {"whole board refused", false, MessageResult::No, true, 0},
                        {"dialog cancelled", true, std::nullopt, false, 0}};
  for (const Case& k : cases) {
    Board board = TwoPads(k.selected);
    test::FakeMessages messages;
    test::FakeDialogs dialogs;
    if (k.answer) messages.answers.push_back(*k.answer);
    const std::filesystem::path file = dir / (std::string(k.what) + ".vmk");
    // An empty optional stands for a file dialog closed without a choice.
    dialogs.paths.push_back(k.chosen ? std::optional<std::string>(file.string()) : std::nullopt);
    const auto saved = SaveBoardAsMacro(board, dir.Path(), messages, dialogs, nullptr);
    EXPECT_EQ(saved.has_value(), k.written > 0) << k.what;
    EXPECT_EQ(messages.shown.size(), k.selected ? 0u : 1u) << k.what;
    if (!k.selected) {
      EXPECT_EQ(messages.shown[0].text, "No objects selected.\rSave whole layout as macro?");
      EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
    }
    if (k.written == 0) {
      EXPECT_FALSE(std::filesystem::exists(file)) << k.what;
      continue;
    }
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter, "Veltrica-Macros (*.vmk)|*.VMK");
    EXPECT_EQ(dialogs.requests[0].initialFolder, dir.Path().string());
    const MacroFileContent c = ReadMacroFile(*ReadFileBytes(file));
    ASSERT_EQ(c.Elements.size(), k.written) << k.what;
    // Positions are stored relative to that pad: the selection starts with the pad at x 1254 and
    // the whole board with the one at 1000, and both come back as 0.
    EXPECT_EQ(c.Elements[0].X, 0) << k.what;  // the first written pad is the reference
    EXPECT_EQ(c.Text1, "");
  }
  // An empty board only warns.
  Board empty;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  // An empty board is turned away before the whole-board question and the file dialog, so one
  // warning and no dialog request remain.
  EXPECT_FALSE(SaveBoardAsMacro(empty, dir.Path(), messages, dialogs, nullptr));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "There are no elements on the board.");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST(MacroCommandsTest, DeleteAsksAndNeverLeavesTheRoot) {
  SetLanguageSlot(1);
  test::TempFolder dir;
  // An ofstream creates no folders, so lib has to exist before a.vmk is written.
  std::filesystem::create_directories(dir / "lib");
  std::ofstream(dir / "lib" / "a.vmk") << "x";
  std::ofstream(dir / "b.vmk") << "x";
  test::FakeMessages messages;
  // The answers are used up in order: Cancel keeps the file at the first call and Ok deletes it at
  // the second. None is left for the third call, which must not ask.
  messages.answers = {MessageResult::Cancel, MessageResult::Ok};
  EXPECT_FALSE(DeleteMacroAsked(dir / "lib", dir / "lib" / "a.vmk", messages));
  EXPECT_TRUE(std::filesystem::exists(dir / "lib" / "a.vmk"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Delete file \"a.vmk\" ?");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OkCancel);
  EXPECT_TRUE(DeleteMacroAsked(dir / "lib", dir / "lib" / "a.vmk", messages));
  EXPECT_FALSE(std::filesystem::exists(dir / "lib" / "a.vmk"));
  // Outside the root nothing is asked or deleted.
  EXPECT_FALSE(DeleteMacroAsked(dir / "lib", dir / "lib" / ".." / "b.vmk", messages));
  // The refused path begins with the root's own text and leaves it only through "..", so a plain
  // prefix comparison would not be enough to stop it.
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(dir / "b.vmk"));
}

}  // namespace
}  // namespace veltrica
