// The Gerber and drill export commands: the dialog loop, the preset names and
// folders, the messages after writing, and failures that report no success.
#include "editor/manufacturing_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "language/texts.h"
#include "support/fab_board.h"
#include "support/fake_ui.h"
#include "support/gerbv.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Runs the Gerber, drill and fab package commands with scripted dialogs and recorded messages,
// writing real files into a temporary folder. A test first queues answers: layers in
// dialogAnswers, save paths in dialogs.paths. The command takes them in turn, and the test then
// checks dialogs.requests, messages.shown and the files on disk. Files are read back in binary so
// that their CR LF line ends can be compared exactly.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ManufacturingCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts are those of slot 1. The slot is shared by the whole process, so TearDown
    // sets it back to 0 for the tests that follow.
    SetLanguageSlot(1);
    // Lengths are in 0.01 mm and the hole is given as a radius: 40 becomes the 0.8 mm drill that
    // the drill tests expect.
    board.Elements.push_back(NewPad({1000, -1000}, layer::C1, pad_shape::Round, 40, 80));
  }
  void TearDown() override { SetLanguageSlot(0); }

  ManufacturingCommands Commands() {
    ManufacturingDialogs hooks;
    // The hooks capture the fixture, not copies of its fields, so a test can still change
    // dialogAnswers or confirmDrill after calling Commands().
    hooks.gerber = [this](GerberDialogState& s) {
      // An empty queue acts as closing the dialog. This is what ends the export loop; a hook that
      // kept returning true would keep it running.
      if (dialogAnswers.empty()) return false;
      ChooseGerberLayer(s, dialogAnswers.front());
      dialogAnswers.erase(dialogAnswers.begin());
      return true;
    };
    hooks.excellon = [this](ExcellonOptions& o) {
      // The METRIC header and the 0.8 tool size in the drill test depend on this choice.
      o.millimetres = true;
      return confirmDrill;
    };
    ManufacturingCommands c(messages, dialogs, hooks);
    c.SetGerberFolder(tmp.Path().string());
    return c;
  }

  test::TempFolder tmp;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  Board board;
  std::vector<GerberLayer> dialogAnswers;
  bool confirmDrill = true;
};

TEST_F(ManufacturingCommandsTest, GerberLoopWritesEachConfirmedLayerUntilClosed) {
  const std::filesystem::path sub = tmp / "sub";
  std::filesystem::create_directories(sub);
  dialogAnswers = {GerberLayer::C1, GerberLayer::SolderMask2, GerberLayer::S2};
  // One answer for each layer above: a cancelled save dialog, a good path, and a path in a folder
  // that does not exist.
  dialogs.paths = {std::nullopt, (sub / "top.gbr").string(), (tmp / "missing" / "x.gbr").string()};
  ManufacturingCommands c = Commands();
  c.GerberExport(board);

  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[0].initialName, "Copper1.GBR");
  EXPECT_EQ(dialogs.requests[0].initialFolder, tmp.Path().string());
  EXPECT_EQ(dialogs.requests[1].initialName, "Soldermask2.GBR");
  EXPECT_EQ(dialogs.requests[1].filter, "Gerber-274X (*.gbr)|*.gbr");
  // The cancelled save dialog led back to the export dialog.
  EXPECT_EQ(dialogs.requests[2].initialFolder, sub.string());

  // Three layers give only two messages, because cancelling the save dialog is silent.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "File created successfully.");
  EXPECT_EQ(messages.shown[0].caption, "Gerber file (RS274X format)");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.shown[1].text, "Can not create file!");
  EXPECT_EQ(messages.shown[1].icon, MessageIcon::Error);
  EXPECT_EQ(c.GerberFolder(), sub.string());  // unchanged by the failure
  EXPECT_NE(Slurp(sub / "top.gbr").find("%LNSOLDERMASK2*%"), std::string::npos);
  // The working file must be gone from both the output folder and the current directory.
  EXPECT_FALSE(std::filesystem::exists(tmp / "GERBER.TMP"));
  EXPECT_FALSE(std::filesystem::exists("GERBER.TMP"));
  veltrica::test::ExpectGerbvReadsAll(sub, {".gbr"});
}

TEST_F(ManufacturingCommandsTest, DrillExportWritesAndEntersTheFolder) {
  const std::filesystem::path sub = tmp / "drills";
  std::filesystem::create_directories(sub);
  ManufacturingCommands c = Commands();
  // Cancelling the options dialog must return false before a save path is asked for.
  confirmDrill = false;
  EXPECT_FALSE(c.DrillExport(board));
  EXPECT_TRUE(dialogs.requests.empty());

  confirmDrill = true;
  dialogs.paths = {(sub / "board.drl").string()};
  EXPECT_TRUE(c.DrillExport(board));
  EXPECT_EQ(dialogs.requests.back().defaultExtension, "DRL");
  EXPECT_EQ(dialogs.requests.back().filter, "Drill files (*.drl)|*.DRL");
  // The round pad's radius of 40 gives 2 * 40 * 0.01 mm = 0.8 mm for tool T01.
  EXPECT_NE(Slurp(sub / "board.drl").find("METRIC,LZ,000.000\r\nT01C0.8\r\n"), std::string::npos);
  EXPECT_EQ(c.GerberFolder(), sub.string());
  // Unlike the Gerber export, a successful drill export shows no message.
  EXPECT_TRUE(messages.shown.empty());
  veltrica::test::ExpectGerbvReadsAll(sub, {".drl"});

  // The folder "no" is never created, so the write fails. The command must return false, show one
  // message and keep the folder of the last good export.
  dialogs.paths = {(tmp / "no" / "such.drl").string()};
  EXPECT_FALSE(c.DrillExport(board));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("can not be written"), std::string::npos);
  EXPECT_EQ(c.GerberFolder(), sub.string());
}

TEST_F(ManufacturingCommandsTest, DrillListTextEndsWithTheTotalOfTheSlot) {
  EXPECT_EQ(DrillListText(board.Elements, true, true, false),
            "   1 x  0.80 mm\n----------------\n   1 drilings");
  // The same call now gives the other language, so the text is looked up on each call and not kept
  // from the first.
  SetLanguageSlot(2);
  EXPECT_NE(DrillListText(board.Elements, true, true, false).find("   1 percages"),
            std::string::npos);
}

// "Fab package...": the save dialog preset to the project's name, the
// messages that list what the checks found, and an error stopping the
// package before a file is asked for.
TEST_F(ManufacturingCommandsTest, FabPackageChecksAsksWritesAndReports) {
  // One run of the command. A path of nullopt cancels the save dialog, and empty lines mean that
  // no message may appear.
  struct Case {
    std::string name;
    // A plain function pointer, so the lambdas in the table can not capture anything.
    void (*change)(Board&);
    std::optional<std::string> path;  // the save dialog's answer, in tmp
    bool asked;
    bool written;
    MessageIcon icon;
    std::vector<std::string> lines;  // of the message, in order
  };
  const std::vector<Case> cases = {
      {"clean",
       [](Board&) {},
       "a.zip",
       true,
       true,
       MessageIcon::Information,
       {"The fab package \"" + (tmp / "a.zip").string() + "\" is written."}},
      {"warning",
       [](Board& b) {
         // X 20000 is the 200.00 mm named in the expected warning. A warning does not stop the
         // package: the file is still asked for and written.
         b.Elements.push_back(NewSmdPad({20000, -100}, 50, 50, layer::C1));
       },
       "b.zip",
       true,
       true,
       MessageIcon::Warning,
       {"Warning: 1 elements of copper layer C1 reach outside the board outline, the first at X "
        "200.00 mm, Y 79.00 mm.",
        "The fab package \"" + (tmp / "b.zip").string() + "\" is written."}},
      {"error",
       [](Board& b) {
         // Without its outline the board fails the checks, so the command must stop before the
         // save dialog opens.
         std::erase_if(b.Elements, [](const Element& e) { return e.Layer == layer::O; });
       },
       "c.zip",
       false,
       false,
       MessageIcon::Error,
       {"Error: The board has no outline: the outline layer holds no line.",
        "No fab package is written."}},
      {"cancelled", [](Board&) {}, std::nullopt, true, false, MessageIcon::Information, {}},
      {"unwritable",
       [](Board&) {},
       "missing/d.zip",
       true,
       false,
       MessageIcon::Error,
       {"The file \"" + (tmp / "missing/d.zip").string() + "\" can not be written. ("}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh board, so one case's extra pad or lost outline can not reach the
    // next.
    Board b = test::FabBoard();
    c.change(b);
    messages.shown.clear();
    dialogs.requests.clear();
    // The explicit optional type gives both branches of the conditional one common type.
    dialogs.paths = {c.path ? std::optional<std::string>((tmp / *c.path).string()) : std::nullopt};
    ManufacturingCommands commands = Commands();
    // The project path only supplies the offered name: "Rev C.vel" becomes "Rev C.zip".
    EXPECT_EQ(commands.FabPackage(b, "/projects/Rev C.vel"), c.written);
    ASSERT_EQ(dialogs.requests.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialogs.requests[0].initialName, "Rev C.zip");
      EXPECT_EQ(dialogs.requests[0].filter, "Zip archives (*.zip)|*.zip");
    }
    if (c.path) {
      // Checked both ways: a package that is refused or fails must leave no file at its path.
      EXPECT_EQ(std::filesystem::exists(tmp / *c.path), c.written);
    }
    if (c.lines.empty()) {
      EXPECT_TRUE(messages.shown.empty());
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Fab package");
    EXPECT_EQ(messages.shown[0].icon, c.icon);
    std::string expected;
    // Findings come first and the outcome last, one on each line, with no line break before the
    // first.
    for (const std::string& l : c.lines) expected += (expected.empty() ? "" : "\n") + l;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The unwritable case needs it, as its message goes on after the opening bracket.
    EXPECT_EQ(messages.shown[0].text.rfind(expected, 0), 0u) << messages.shown[0].text;
  }
}

}  // namespace
}  // namespace veltrica
