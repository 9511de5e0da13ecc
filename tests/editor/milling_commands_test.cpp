// The isolation and outline milling commands: what the dialogs are offered,
// the warnings, the contours left on screen, the files and folder, and
// failures that report no success. Also the milling settings file section.
#include "editor/milling_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/milling_settings.h"
#include "language/texts.h"
#include "support/fake_ui.h"
#include "support/gerbv.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

class MillingCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    Element pad = NewPad({1000, -1000}, layer::C1, pad_shape::Round, 40, 100);
    pad.Plated = 1;
    Element outline = NewTrack(20, layer::O);
    AppendPoint(outline, {0, 0});
    AppendPoint(outline, {3000, 0});
    board.Elements = {pad, outline};
  }
  void TearDown() override { SetLanguageSlot(0); }

  MillingCommands Commands() {
    MillingDialogs hooks;
    hooks.isolation = [this](IsolationDialogState& s) {
      offered = s;
      // edit is empty unless a test sets it, and calling an empty std::function would throw.
      if (edit) edit(s);
      return confirm;
    };
    hooks.outline = [this](OutlineDialogState& s) {
      outlineOffered = s;
      // The corner is set in every outline dialog, so a test can follow it back into the isolation
      // state.
      s.options.corners.topRight = true;
      return confirm;
    };
    // Counts each notice that the contours on screen have changed, both when they appear and when
    // they are removed.
    hooks.contoursChanged = [this] { ++changes; };
    MillingCommands c(messages, dialogs, nullptr, hooks);
    c.SetFolder(tmp.Path().string());
    return c;
  }

  Board board;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  test::TempFolder tmp;
  bool confirm = true;
  std::function<void(IsolationDialogState&)> edit;
  IsolationDialogState offered;
  OutlineDialogState outlineOffered;
  int changes = 0;
};

TEST_F(MillingCommandsTest, IsolationWritesTheFilesAndKeepsTheContoursShown) {
  MillingCommands c = Commands();
  // Asking for drills in one file makes the command write DRILLING.PLT beside the chosen file,
  // without a second save dialog.
  edit = [](IsolationDialogState& s) { s.options.drills = DrillOutput::OneFile; };
  const fs::path sub = tmp / "out";
  fs::create_directories(sub);
  // There is a path for the first run only. The second run finds none left, which counts as a
  // cancelled save dialog.
  dialogs.paths = {(sub / "iso.plt").string()};
  ASSERT_TRUE(c.IsolationMilling(board, false));
  EXPECT_TRUE(offered.holes);
  EXPECT_FALSE(offered.unselectedTexts);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(c.Contours().size(), 1u);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].filter, "HPGL (*.plt)|*.PLT");
  EXPECT_EQ(dialogs.requests[0].defaultExtension, "PLT");
  EXPECT_EQ(dialogs.requests[0].initialFolder, tmp.Path().string());
  EXPECT_TRUE(fs::exists(sub / "iso.plt"));
  EXPECT_TRUE(fs::exists(sub / "DRILLING.PLT"));
  EXPECT_EQ(c.Folder(), sub.string());

  // A second run replaces the contours; cancelling its save dialog keeps them.
  ASSERT_FALSE(c.IsolationMilling(board, false));
  // The contours are computed before the save dialog opens, so cancelling loses only the file.
  EXPECT_EQ(c.Contours().size(), 1u);
  EXPECT_EQ(changes, 3);  // removed, then computed again
  c.RemoveContours();
  EXPECT_FALSE(c.HasContours());
  // One notice for the first run, two for the second and one for RemoveContours make 4.
  EXPECT_EQ(changes, 4);
}

// The preview: the drill order of the drilling file beside the contours,
// and after the outline command its paths with their tabs in place of both;
// gaps narrower than the cutter are named in a message.
TEST_F(MillingCommandsTest, PreviewShowsDrillOrderOutlineTabsAndNarrowGaps) {
  Element second = NewPad({1240, -1000}, layer::C1, pad_shape::Round, 50, 100);
  second.Plated = 1;
  board.Elements.push_back(second);  // 0.4 mm from the first pad
  board.Elements[1] = NewTrack(20, layer::O);
  for (const FloatPoint p : {FloatPoint{0, 0}, FloatPoint{5000, 0}, FloatPoint{5000, -3000},
                             FloatPoint{0, -3000}, FloatPoint{0, 0}})
    AppendPoint(board.Elements[1], p);
  MillingCommands c = Commands();
  edit = [](IsolationDialogState& s) {
    s.options.drills = DrillOutput::OneFile;
    s.options.includeWidth = true;
    s.options.width = 50;
  };
  dialogs.paths = {(tmp / "iso.plt").string(), (tmp / "outline.plt").string()};
  ASSERT_TRUE(c.IsolationMilling(board, false));
  // The 0.8 mm drill first, then the 1.0 mm one.
  ASSERT_EQ(c.DrillOrder().size(), 2u);
  EXPECT_EQ(c.DrillOrder()[0].x, 1000);
  EXPECT_EQ(c.DrillOrder()[1].x, 1240);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Not isolated"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("\n11.20, 10.00"), std::string::npos)
      << messages.shown[0].text;

  ASSERT_TRUE(c.OutlineMilling(board, false));
  EXPECT_TRUE(c.Contours().empty());
  EXPECT_TRUE(c.DrillOrder().empty());
  ASSERT_EQ(c.OutlinePreview().size(), 1u);
  const std::vector<bool>& tabs = c.OutlinePreview()[0].tabs;
  // Four tabs: four runs of tab segments.
  std::size_t runs = 0;
  for (std::size_t i = 0; i < tabs.size(); ++i) runs += tabs[i] && (i == 0 || !tabs[i - 1]);
  EXPECT_EQ(runs, 4u);
  c.RemoveContours();
  EXPECT_FALSE(c.HasContours());
}

// A milled single-sided board's pads are usually not plated: they are
// drilled all the same, and get their pilot holes.
TEST_F(MillingCommandsTest, UnplatedPadsGetTheirDrillFileAndPilotHoles) {
  board.Elements[0].Plated = 0;
  MillingCommands c = Commands();
  edit = [](IsolationDialogState& s) {
    s.options.drills = DrillOutput::OneFile;
    s.options.pilotHoles = true;
  };
  const fs::path sub = tmp / "out";
  fs::create_directories(sub);
  dialogs.paths = {(sub / "iso.plt").string()};
  ASSERT_TRUE(c.IsolationMilling(board, false));
  EXPECT_TRUE(offered.holes);
  ASSERT_TRUE(fs::exists(sub / "DRILLING.PLT"));
  // The pad at (1000, -1000): x 400, y (H - 1000) * 0.4 on the 100 mm board.
  const std::string marks = test::Slurp(sub / "iso.plt");
  EXPECT_NE(marks.find("PA400,3600;\r\nPD;\r\nPA400,3600;\r\nPU;"), std::string::npos) << marks;
  EXPECT_NE(test::Slurp(sub / "DRILLING.PLT").find("PA400,3600;"), std::string::npos);
}

TEST_F(MillingCommandsTest, CancelledDialogOrNothingToMillWritesNothing) {
  MillingCommands c = Commands();
  confirm = false;
  EXPECT_FALSE(c.IsolationMilling(board, false));
  EXPECT_TRUE(dialogs.requests.empty());

  confirm = true;
  // The array starts at 0 while the layers count from 1, hence the - 1.
  board.Record.GroundPlane[layer::C1 - 1] = 1;  // the pad's clearance is 0: merged into it
  EXPECT_FALSE(c.IsolationMilling(board, false));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text,
            "The automatic ground plane on the selected layer will be ignored.");
  EXPECT_EQ(messages.shown[1].text, "There are no milling-elements on the selected layer.");
  EXPECT_EQ(messages.shown[1].caption, "Isolation milling");
  EXPECT_EQ(messages.shown[1].icon, MessageIcon::Warning);
  EXPECT_FALSE(c.HasContours());
  // The missing milling elements are noticed before a file is asked for, so the user never names a
  // file that would stay empty.
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(MillingCommandsTest, WriteFailureIsReported) {
  MillingCommands c = Commands();
  dialogs.paths = {(tmp / "missing" / "iso.plt").string()};
  EXPECT_FALSE(c.IsolationMilling(board, false));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("can not be written"), std::string::npos);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
  // The folder changes only after a successful write.
  EXPECT_EQ(c.Folder(), tmp.Path().string());
}

TEST_F(MillingCommandsTest, OutlineSharesTheCornersAndTheFormat) {
  MillingCommands c = Commands();
  c.Output().format = MillingFormat::GCode;
  // One corner is set in the isolation state and another in the outline dialog. Finding each on
  // the other side shows that the choice travels both ways.
  c.IsolationState().options.corners.bottomRight = true;
  dialogs.paths = {(tmp / "outline.nc").string()};
  ASSERT_TRUE(c.OutlineMilling(board, false));
  EXPECT_FALSE(outlineOffered.selectedAvailable);
  EXPECT_TRUE(outlineOffered.options.corners.bottomRight);
  EXPECT_EQ(outlineOffered.output.format, MillingFormat::GCode);
  // The outline dialog's corner choice goes back to the isolation dialog.
  EXPECT_TRUE(c.IsolationState().options.corners.topRight);
  EXPECT_EQ(dialogs.requests[0].filter, "G-code (*.nc)|*.NC");
  // G21 selects millimetres in G-code and has to stand before any movement.
  EXPECT_EQ(test::Slurp(tmp / "outline.nc").substr(0, 4), "G21\n");

  // Takes the outline track away and leaves only the pad, so the outline command has nothing to
  // mill.
  board.Elements.pop_back();
  EXPECT_FALSE(c.OutlineMilling(board, false));
  EXPECT_EQ(messages.shown.back().text, "No elements for the PCB outline available.");
  EXPECT_EQ(messages.shown.back().caption, "PCB outline");
}

// Drilling options and pilot holes are offered for every pad with a hole on
// a copper layer, plated or not, and only then.
TEST(ScanIsolationBoardTest, HolesOfPlatedAndUnplatedPads) {
  struct Case {
    const char* name;
    Element pad;
    bool holes;
  };
  Element plated = NewPad({1000, -1000}, layer::C1, pad_shape::Round, 40, 100);
  plated.Plated = 1;
  const Case cases[] = {
      {"plated", plated, true},
      {"unplated on C2", NewPad({1000, -1000}, layer::C2, pad_shape::Square, 40, 100), true},
      {"no hole", NewPad({1000, -1000}, layer::C1, pad_shape::Round, 0, 100), false},
      {"on the silkscreen", NewPad({1000, -1000}, layer::S1, pad_shape::Round, 40, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.Elements = {c.pad};
    IsolationDialogState s;
    s.options.drills = DrillOutput::OneFile;
    s.options.pilotHoles = true;
    ScanIsolationBoard(b, s);
    EXPECT_EQ(s.holes, c.holes);
    EXPECT_EQ(s.options.pilotHoles, c.holes);
    EXPECT_EQ(s.options.drills == DrillOutput::OneFile, c.holes);
  }
}

TEST(MillingSettingsTest, RoundTripAndOutOfRangeValues) {
  IniFile ini;
  MillingOutput out;
  out.format = MillingFormat::GCode;
  out.gcode = {300, 15, 200, 400, 90, 24000, 7, 3000, true, true, 500, 30, 150};
  out.outline = {200, 120, 20, 40, 6, 300, 30};
  WriteMillingSettings(out, ini);
  const MillingOutput back = ReadMillingSettings(ini);
  EXPECT_EQ(back.format, MillingFormat::GCode);
  EXPECT_EQ(back.gcode, out.gcode);
  EXPECT_EQ(back.outline, out.outline);

  const IniFile bad = IniFile::FromText(
      "[Milling]\r\nFormat=7\r\nSafeHeight=-5\r\nCutDepth=0\r\nFeedRate=99999999\r\n"
      "SpindleSpeed=0\r\nStepDown=0\r\nTabCount=-1\r\nBoardThickness=5000\r\n");
  const MillingOutput d = ReadMillingSettings(bad);
  EXPECT_EQ(d.format, MillingFormat::Hpgl);
  EXPECT_EQ(d.gcode, GCodeSettings{});
  EXPECT_EQ(d.outline, OutlineCut{});
}

}  // namespace
}  // namespace veltrica
