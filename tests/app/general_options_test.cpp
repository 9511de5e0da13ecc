/*
 * Follows the general options from the application settings into the dialog's values and back.
 * OptionsFromSettings fills a GeneralOptions, ApplyOptions stores it in an AppSettings and reports
 * what changed, and WriteSettings and ReadSettings carry the result through INI text. The tests go
 * round that whole circle, then look at the written lines, the undo depth and the change report
 * one by one.
 */
#include "app/general_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// What the dialog shows after OK, closing (VELTRI50.INI written) and the next start.
GeneralOptions AfterRestart(const GeneralOptions& edited, AppSettings settings,
                            const std::string& program) {
  // The settings parameter is a copy, so the caller's start settings stay untouched and can serve
  // the next case.
  ApplyOptions(edited, settings);
  IniFile ini;
  WriteSettings(settings, ini);
  // Going through text, not just handing over the IniFile, shows that the values survive in the
  // form they have on disk.
  return OptionsFromSettings(ReadSettings(IniFile::FromText(ini.ToText()), program));
}

TEST(GeneralOptionsTest, EveryFieldSurvivesTheSettingsFile) {
  test::TempFolder dir;
  // The macro root case stores this folder. ReadSettings replaces a macro root that does not exist
  // with the default, so the case would fail without it.
  fs::create_directories(dir / "Lib");
  const std::string program = dir.Path().string() + "/";
  const AppSettings start = ReadSettings(IniFile(), program);
  // Each edit moves a field away from what an empty settings file gives. A field that is not
  // stored would therefore come back with its default and differ.
  const struct {
    const char* field;
    std::function<void(GeneralOptions&)> edit;
  } cases[] = {
      {"unit", [](GeneralOptions& g) { g.mil = true; }},
      {"drill colour", [](GeneralOptions& g) { g.whiteHoles = true; }},
      {"virtual nodes", [](GeneralOptions& g) { g.virtualNodes = false; }},
      {"crosshair", [](GeneralOptions& g) { g.crosshair = false; }},
      {"mirroring", [](GeneralOptions& g) { g.autoMirror = false; }},
      {"overview", [](GeneralOptions& g) { g.showOverview = false; }},
      {"hints", [](GeneralOptions& g) { g.showHints = false; }},
      {"text height", [](GeneralOptions& g) { g.limitTextHeight = false; }},
      {"ctrl capture", [](GeneralOptions& g) { g.captureNeedsCtrl = false; }},
      {"hpgl factor", [](GeneralOptions& g) { g.hpglSpecialFactor = true; }},
      {"ground plane", [](GeneralOptions& g) { g.darkGroundPlane = false; }},
      {"undo 1", [](GeneralOptions& g) { g.undoOperations = 1; }},
      {"undo 17", [](GeneralOptions& g) { g.undoOperations = 17; }},
      {"folders",
       [](GeneralOptions& g) {
         // These five folders need not exist; unlike the macro root they are read back as stored.
         g.folders = {"/l/", "/g/", "/b/", "/v/", "/p/"};
       }},
      {"macro root", [&](GeneralOptions& g) { g.macroRoot = (dir / "Lib").string(); }},
      {"copper", [](GeneralOptions& g) { g.copperThickness = 299; }},
      {"temperature", [](GeneralOptions& g) { g.temperatureRise = 299; }},
      {"hotkey",
       [](GeneralOptions& g) {
         // Q is not among the default keys ZLPSRFNTCAXMVO, so no other position holds it. A
         // failing ASSERT_EQ leaves only the lambda, and the loop still goes on to its comparison.
         ASSERT_EQ(g.hotkeys.Assign(2, 'Q'), HotkeyTable::Result::Assigned);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    GeneralOptions edited = OptionsFromSettings(start);
    c.edit(edited);
    // The whole struct is compared, so a neighbouring field altered along the way fails the case
    // as well.
    EXPECT_EQ(AfterRestart(edited, start, program), edited);
  }
}

// Each switch of the dialog reaches the key of its own setting and no other.
TEST(GeneralOptionsTest, EachSwitchChangesOnlyItsKey) {
  AppSettings start = ReadSettings(IniFile(), "/opt/veltrica/");
  // With the default of 50 the field would show 50 and OK would store 49, and the Undo line would
  // turn up as a second change in each case.
  start.options.undoDepth = 49;  // what the dialog's field can hold, so OK keeps it
  // Splits at LF only. The CR stays at the end of each line in both lists, so it does not affect
  // the comparison.
  const auto lines = [](const AppSettings& s) {
    IniFile ini;
    WriteSettings(s, ini);
    std::vector<std::string> out;
    std::istringstream text(ini.ToText());
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
  };
  const std::vector<std::string> before = lines(start);
  const struct {
    bool GeneralOptions::*field;
    const char* key;
  } cases[] = {
      {&GeneralOptions::mil, "MIL"},
      {&GeneralOptions::whiteHoles, "BohrungenWeiss"},
      {&GeneralOptions::virtualNodes, "VirtuelleKnoten"},
      {&GeneralOptions::crosshair, "Fadenkreuz"},
      {&GeneralOptions::autoMirror, "AutoSpiegeln"},
      {&GeneralOptions::showOverview, "PlatinenZoom"},
      {&GeneralOptions::showHints, "Kurzhilfe"},
      {&GeneralOptions::limitTextHeight, "SchrifthoeheBegrenzen"},
      {&GeneralOptions::captureNeedsCtrl, "StrgZumFangen"},
      {&GeneralOptions::hpglSpecialFactor, "HPGLSonderFaktor"},
      {&GeneralOptions::darkGroundPlane, "AutoMasseDunkel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    GeneralOptions g = OptionsFromSettings(start);
    // Flipping the value, not setting a fixed one, makes sure there is a change whatever the
    // default is.
    g.*c.field = !(g.*c.field);
    AppSettings edited = start;
    ApplyOptions(g, edited);
    const std::vector<std::string> after = lines(edited);
    // Lines are compared by position, so an added or missing line would shift all that follow. The
    // assertion also keeps the index into before within its range.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) changed.push_back(after[i].substr(0, after[i].find('=')));
    // A list of exactly one key catches both a switch that writes nothing and one that also
    // changes another key.
    EXPECT_EQ(changed, std::vector<std::string>{c.key});
  }
}

// A depth of n is shown as n + 1 operations and OK takes the one off again: 49 is shown as 50 and
// stored as 49.
TEST(GeneralOptionsTest, UndoFieldShowsDepthPlusOne) {
  AppSettings s;
  s.options.undoDepth = 49;
  EXPECT_EQ(OptionsFromSettings(s).undoOperations, 50);
  ApplyOptions(OptionsFromSettings(s), s);
  EXPECT_EQ(s.options.undoDepth, 49);
  // Without a settings file the depth is 50, more than the field offers:
  // the field shows its maximum and OK stores 49.
  s.options.undoDepth = 50;
  // 50 + 1 = 51 is cut to 50, and OK then stores 50 - 1 = 49, so pressing OK without an edit
  // lowers the depth once.
  EXPECT_EQ(OptionsFromSettings(s).undoOperations, 50);
  ApplyOptions(OptionsFromSettings(s), s);
  EXPECT_EQ(s.options.undoDepth, 49);
}

TEST(GeneralOptionsTest, OkReportsUnitAndMacroRootChanges) {
  AppSettings s;
  s.folders.macroRoot = "/lib/";
  GeneralOptions g = OptionsFromSettings(s);
  OptionsApplied a = ApplyOptions(g, s);
  EXPECT_FALSE(a.unitChanged);
  EXPECT_FALSE(a.macroRootChanged);  // the same folder again rebuilds nothing
  g.mil = true;
  g.macroRoot = "/other/";
  // The flags tell how g differs from what s held before the call. The first call left both values
  // as they were, so the two edits above are what is reported here.
  a = ApplyOptions(g, s);
  EXPECT_TRUE(a.unitChanged);
  EXPECT_TRUE(a.macroRootChanged);
  // The default has no separator at its end, the same form in which ReadSettings supplies it when
  // no file exists.
  EXPECT_EQ(DefaultMacroRoot("/opt/veltrica/"), "/opt/veltrica/Makros");
}

}  // namespace
}  // namespace veltrica
