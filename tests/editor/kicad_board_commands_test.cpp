// File ▸ Import ▸ KiCad board... and File ▸ Export ▸ KiCad board...: the
// board appended with its report, a damaged file leaving the project as it
// was, and the export read back.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/kicad_board_files.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Runs the KiCad import and export commands with scripted file dialogs and recorded messages in
// place of a user interface. Paths queued in the fake dialogs are handed to the commands in order,
// and each report is kept for the test to read, so both the project and the wording are checked.
// The expected counts come from the example board found through VELTRICA_SOURCE_DIR, so a change
// to that board changes the numbers here. The export test closes the circle by importing its own
// output.
const std::string kDemo = std::string(VELTRICA_SOURCE_DIR) + "/examples/kicad/demo.kicad_pcb";

// The reports read in English here; every test leaves the slot as it found it.
class KicadBoardCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLanguageSlot(1); }
  void TearDown() override { SetLanguageSlot(0); }
};

// Starts with one board without elements at index 0, so an appended import is seen at index 1 and
// cannot be confused with the board that was there.
Project OneEmptyBoard() {
  Project p;
  p.Boards.emplace_back();
  p.Current = 0;
  return p;
}

TEST_F(KicadBoardCommandsTest, ImportAppendsTheBoardMakesItCurrentAndReports) {
  Project project = OneEmptyBoard();
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  dialogs.paths.push_back(kDemo);
  UndoRecorder undo;
  ASSERT_TRUE(ImportKicadBoardCommand(project, messages, dialogs, &undo));
  ASSERT_EQ(project.Boards.size(), 2u);
  EXPECT_EQ(project.Current, 1);
  EXPECT_TRUE(project.Modified);
  EXPECT_FALSE(project.Boards[1].Elements.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& report = messages.shown[0].text;
  // A partial import counts as success: the command returned true and the board was added, but the
  // report carries the Warning icon.
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning) << "something was left out";
  EXPECT_NE(report.find("3 footprints"), std::string::npos) << report;
  EXPECT_NE(report.find("In3.Cu"), std::string::npos) << report;
  EXPECT_NE(report.find("dimension"), std::string::npos) << report;
  EXPECT_NE(dialogs.requests[0].filter.find("*.kicad_pcb"), std::string::npos);
}

TEST_F(KicadBoardCommandsTest, ADamagedFileIsNamedWithItsLineAndChangesNothing) {
  test::TempFolder folder;
  const std::filesystem::path bad = folder / "bad.kicad_pcb";
  std::ofstream(bad) << "(kicad_pcb (version 20211014)\n  (segment (start 0 0) (end 1 1)\n";
  Project project = OneEmptyBoard();
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  dialogs.paths.push_back(bad.string());
  EXPECT_FALSE(ImportKicadBoardCommand(project, messages, dialogs, nullptr));
  EXPECT_EQ(project.Boards.size(), 1u);
  EXPECT_FALSE(project.Modified);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
  EXPECT_NE(messages.shown[0].text.find("bad.kicad_pcb"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("line 2"), std::string::npos) << messages.shown[0].text;
}

TEST_F(KicadBoardCommandsTest, ExportWritesTheCurrentBoardThatImportsAgain) {
  test::TempFolder folder;
  Project project = OneEmptyBoard();
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  dialogs.paths.push_back(kDemo);
  // The import also succeeds without an undo recorder. Its report takes messages.shown[0], which
  // is why the export's report is read from index 1.
  ASSERT_TRUE(ImportKicadBoardCommand(project, messages, dialogs, nullptr));
  const std::filesystem::path out = folder / "out.kicad_pcb";
  dialogs.paths.push_back(out.string());
  ASSERT_TRUE(ExportKicadBoardCommand(project, messages, dialogs));
  // The suggested name follows the imported demo board; out.kicad_pcb is the path the dialog then
  // returns.
  EXPECT_EQ(dialogs.requests.back().initialName, "demo.kicad_pcb");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_NE(messages.shown[1].text.find("5 pads"), std::string::npos) << messages.shown[1].text;
  // Read back through the file function rather than the command, so the counts can be compared as
  // numbers instead of being searched for in a report.
  const KicadBoardImport again = ImportKicadBoardFile(out);
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.imported->counts.pads, 5u);
  EXPECT_EQ(again.imported->counts.vias, 1u);
  EXPECT_EQ(again.imported->counts.footprints, 3u);
  EXPECT_EQ(again.imported->counts.connections, 1u) << "the open net's rubber band";
}

}  // namespace
}  // namespace veltrica
