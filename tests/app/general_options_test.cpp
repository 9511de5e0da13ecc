#include "app/general_options.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// What the dialog shows after OK, closing (VELTRI50.INI written) and the next start.
GeneralOptions AfterRestart(const GeneralOptions& edited, AppSettings settings,
                            const std::string& program) {
  ApplyOptions(edited, settings);
  IniFile ini;
  WriteSettings(settings, ini);
  return OptionsFromSettings(ReadSettings(IniFile::FromText(ini.ToText()), program));
}

TEST(GeneralOptionsTest, EveryFieldSurvivesTheSettingsFile) {
  test::TempFolder dir;
  fs::create_directories(dir / "Lib");
  const std::string program = dir.Path().string() + "/";
  const AppSettings start = ReadSettings(IniFile(), program);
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
         g.folders = {"/l/", "/g/", "/b/", "/v/", "/p/"};
       }},
      {"macro root", [&](GeneralOptions& g) { g.macroRoot = (dir / "Lib").string(); }},
      {"copper", [](GeneralOptions& g) { g.copperThickness = 299; }},
      {"temperature", [](GeneralOptions& g) { g.temperatureRise = 299; }},
      {"hotkey",
       [](GeneralOptions& g) {
         ASSERT_EQ(g.hotkeys.Assign(2, 'Q'), HotkeyTable::Result::Assigned);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    GeneralOptions edited = OptionsFromSettings(start);
    c.edit(edited);
    EXPECT_EQ(AfterRestart(edited, start, program), edited);
  }
}

TEST(GeneralOptionsTest, UndoFieldShowsDepthPlusOne) {
  AppSettings s;
  s.options.undoDepth = 49;
  EXPECT_EQ(OptionsFromSettings(s).undoOperations, 50);
  ApplyOptions(OptionsFromSettings(s), s);
  EXPECT_EQ(s.options.undoDepth, 49);
  // Without a settings file the depth is 50, more than the field offers:
  // the field shows its maximum and OK stores 49.
  s.options.undoDepth = 50;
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
  a = ApplyOptions(g, s);
  EXPECT_TRUE(a.unitChanged);
  EXPECT_TRUE(a.macroRootChanged);
  EXPECT_EQ(DefaultMacroRoot("/opt/veltrica/"), "/opt/veltrica/Makros");
}

}  // namespace
}  // namespace veltrica
