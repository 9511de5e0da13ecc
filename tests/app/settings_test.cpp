/*
 * Checks how AppSettings travels to and from the INI file. ReadSettings takes an IniFile and the
 * program folder and replaces a value it cannot accept with that key's default; WriteSettings puts
 * the values into an IniFile that may already hold sections and keys of others. Recent files are
 * read with the rest but written only by WriteRecentFiles. Preset lists have functions of their
 * own as well, with rules for where a list ends.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrica {
namespace {

namespace fs = std::filesystem;

// Only supplies the text for the default folders, so it need not exist on the test machine. That
// holds for the default macro root below it too, which is used without a check.
constexpr const char* kProgram = "/opt/veltrica/";

// Shows a setting as it would stand in the file. The fallback text keeps a key that was not
// written apart from one written with an empty value.
std::string Written(const AppSettings& settings, std::string_view section, std::string_view key) {
  IniFile ini;
  WriteSettings(settings, ini);
  return ini.ReadString(section, key, "<missing>");
}

// The documented defaults, as closing writes them for a start without a file.
TEST(SettingsTest, NoFileGivesTheDocumentedDefaults) {
  const AppSettings s = ReadSettings(IniFile(), kProgram);
  EXPECT_TRUE(s.window.maximised);
  EXPECT_TRUE(s.options.gridVisible);
  EXPECT_TRUE(s.options.showHints);
  EXPECT_EQ(s.options.undoDepth, 50);
  EXPECT_EQ(s.sizes.trackWidth, 80);

  IniFile ini;
  WriteSettings(s, ini);
  // Comparing the whole text fixes the order of sections and keys and the CRLF line ends of a
  // fresh IniFile. Empty preset lists and recent files leave no section at all, so none appears
  // here.
  EXPECT_EQ(ini.ToText(),
            "[Window]\r\nWindowX=10\r\nWindowY=10\r\nWindowW=600\r\nWindowH=400\r\nWindowMax=1\r\n"
            "\r\n[Optionen]\r\nAutoUpdate=0\r\nKurzhilfe=1\r\nMakro=0\r\nMakroBreite=176\r\n"
            "MakroHoehe=164\r\nDRC=0\r\nEigenschaften=0\r\n"
            "SeitenBreite=400\r\nSeitenHoeheEigenschaften=320\r\nSeitenHoeheDRC="
            "320\r\nSeitenHoeheMakro=320\r\n"
            "AutoSave=0\r\nAutoSaveTime=300000\r\n"
            "RasterMarkierung=4\r\nRasterSichtbar=1\r\nFarbschema=0\r\nPlatinenZoom=1\r\n"
            "Undo=50\r\nMIL=0\r\nRotWinkel=450\r\nUserRotWinkel=225\r\nImax_CU=35\r\n"
            "Imax_DT=20\r\nBohrungenWeiss=0\r\nFadenkreuz=1\r\nAutoSpiegeln=1\r\n"
            "VirtuelleKnoten=1\r\nSchrifthoeheBegrenzen=1\r\nStrgZumFangen=1\r\n"
            "HPGLSonderFaktor=0\r\nAutoMasseDunkel=1\r\nTransparent=0\r\n"
            "Hotkeys=ZLPSRFNTCAXMVO\r\n"
            "\r\n[Settings]\r\nTrack=80\r\nCircle1=180\r\nCircle2=60\r\nSMDX=90\r\nSMDY=180\r\n"
            "\r\n[Ordner]\r\nLayout=/opt/veltrica/\r\nGerber=/opt/veltrica/\r\n"
            "Bitmap=/opt/veltrica/\r\nVorlage=/opt/veltrica/\r\nPLT=/opt/veltrica/\r\n"
            "Makro=/opt/veltrica/Makros\r\nMakroOrdner=\r\n");
  EXPECT_TRUE(s.trackWidthPresets.empty() && s.gridPresets.empty() && s.padPresets.empty() &&
              s.smdPresets.empty());
  // There are four positions even without a file; unused ones are empty strings.
  EXPECT_EQ(s.recentFiles, (std::array<std::string, 4>{}));
  // The program folder gets its separator when it comes without one.
  EXPECT_EQ(ReadSettings(IniFile(), "/opt/veltrica"), s);
}

// One key with one stored text. accepted tells whether that text survives a read and a write or
// gives way to the default.
struct RangeCase {
  const char* section;
  const char* key;
  const char* stored;
  bool accepted;
};

TEST(SettingsTest, ValuesOutsideTheirRangeGiveTheDefault) {
  // Values past a limit are not moved to the limit: Undo=1001 gives the default 50, not 1000, and
  // WindowW=99 gives 600 where 100 is kept. RasterMarkierung is no plain range, since 3 is refused
  // between the accepted 0 and 5 and gives 4. The SMDX text ends in a letter, so it is not taken
  // as 9 but gives the default 90.
  const RangeCase cases[] = {
      {"Window", "WindowW", "100", true},
      {"Window", "WindowW", "99", false},
      {"Window", "WindowH", "99", false},
      {"Window", "WindowX", "-3000", true},
      {"Optionen", "Farbschema", "3", true},
      {"Optionen", "Farbschema", "4", false},
      {"Optionen", "Farbschema", "-1", false},
      {"Optionen", "Undo", "1000", true},
      {"Optionen", "Undo", "0", true},  // one undo operation chosen in the dialog
      {"Optionen", "Undo", "-1", false},
      {"Optionen", "Undo", "1001", false},
      {"Optionen", "AutoSaveTime", "999", false},
      {"Optionen", "AutoSaveTime", "86400000", true},
      {"Optionen", "AutoSaveTime", "86400001", false},
      {"Optionen", "RasterMarkierung", "0", true},
      {"Optionen", "RasterMarkierung", "5", true},
      {"Optionen", "RasterMarkierung", "10", true},
      {"Optionen", "RasterMarkierung", "3", false},
      {"Optionen", "RotWinkel", "3600", true},
      {"Optionen", "RotWinkel", "-3600", true},
      {"Optionen", "RotWinkel", "-225", true},
      {"Optionen", "RotWinkel", "0", true},
      {"Optionen", "RotWinkel", "-3601", false},
      {"Optionen", "UserRotWinkel", "-3600", true},
      {"Optionen", "UserRotWinkel", "-1", true},
      {"Optionen", "UserRotWinkel", "3601", false},
      {"Optionen", "UserRotWinkel", "-3601", false},
      {"Optionen", "Imax_CU", "1001", false},
      {"Optionen", "Imax_DT", "299", true},
      {"Optionen", "Imax_DT", "300", false},
      {"Optionen", "MakroBreite", "19", false},
      {"Optionen", "MakroHoehe", "4000", true},
      {"Optionen", "MakroHoehe", "4001", false},
      {"Settings", "Track", "0", false},
      {"Settings", "Circle1", "100000", true},
      {"Settings", "SMDY", "100001", false},
      {"Settings", "SMDX", "9O", false},
      {"Optionen", "Kurzhilfe", "yes", false},
  };
  const AppSettings defaults = ReadSettings(IniFile(), kProgram);
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    IniFile ini;
    ini.WriteString(c.section, c.key, c.stored);
    const AppSettings read = ReadSettings(ini, kProgram);
    // An accepted value has to come back character for character. For a refused one the expected
    // text is taken from the written defaults, so a changed default needs no change in the table.
    EXPECT_EQ(Written(read, c.section, c.key),
              c.accepted ? c.stored : Written(defaults, c.section, c.key));
  }
}

// ReadSettings looks on the disk for the macro root, so these tests need a real folder. Each test
// has its own, named after it, and starts with Bibliothek as the only entry.
class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(VELTRICA_TEST_TMP) /
              ("settings_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, so that a folder meant to be missing really is
    // missing.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Bibliothek");
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(SettingsFolderTest, EveryKeySurvivesWriteAndRead) {
  // The values set below differ from the defaults, so a key that was lost or read into the wrong
  // field makes the final comparison fail.
  AppSettings s;
  s.window = {-20, 30, 1024, 768, false};
  auto& o = s.options;
  o.showHints = false;
  o.autoSave = true;
  o.autoSaveInterval = 60000;
  o.colourSchemeIndex = 2;
  o.showOverview = false;
  o.undoDepth = 200;
  o.copperThickness = 70;
  o.temperatureRise = 10;
  o.whiteHoles = true;
  o.crosshair = false;
  o.autoMirror = false;
  o.virtualNodes = false;
  o.limitTextHeight = false;
  o.captureNeedsCtrl = false;
  o.hpglSpecialFactor = true;
  o.darkGroundPlane = false;
  o.checkForUpdates = true;
  // Fourteen characters are needed here: a shorter text would come back filled up with underscores
  // and no longer equal s.
  o.hotkeys = "ABCDEFGHIJKL_N";
  o.transparent = true;
  o.gridMarking = 10;
  o.gridVisible = false;
  o.rotationAngleTenths = 300;
  o.userRotationAngleTenths = 15;
  o.mil = true;
  o.macroPanelWidth = 250;
  o.macroPreviewHeight = 300;
  o.macroPanelShown = true;
  o.drcPanelShown = true;
  o.propertiesPanelShown = true;
  s.sizes = {40, 200, 80, 120, 60};
  // The macro root must be a folder that exists or it would be replaced on reading. The other
  // folders are kept unchecked; even Dioden below it is never created and still comes back.
  const std::string lib = (folder_ / "Bibliothek").string();
  s.folders = {"/l/", "/g/", "/b/", "/v/", "/p/", lib, lib + "/Dioden", "/kicad/footprints"};
  // 0 is a valid track width. In a pad list the same value would end the list.
  s.trackWidthPresets = {0, 25, 80};
  s.gridPresets = {50, 127000};
  s.padPresets = {1800060, 2000100};
  s.smdPresets = {901800};
  // The empty entry in the second place has to stay there; closing the gap would move the third
  // file up.
  s.recentFiles = {"/a.vel", "", "/c d.vel", ""};

  // Starts from a file with a foreign section and a foreign key in a section that WriteSettings
  // uses itself, so both kinds of leftovers are covered.
  IniFile ini = IniFile::FromText("[DRC]\r\nAbstand=20\r\n[Optionen]\r\nFremd=x\r\n");
  WriteSettings(s, ini);
  // WriteSettings leaves the recent files alone. Both writers have to run before the file holds
  // all of s.
  EXPECT_FALSE(ini.SectionExists("History"));
  WriteRecentFiles(s, ini);

  const IniFile reread = IniFile::FromText(ini.ToText());
  // Another program folder is passed on purpose: stored folders must win over those derived from
  // the program path.
  EXPECT_EQ(ReadSettings(reread, "/elsewhere/"), s);
  // Sections and keys owned by others are still there.
  EXPECT_EQ(reread.ReadString("DRC", "Abstand", ""), "20");
  EXPECT_EQ(reread.ReadString("Optionen", "Fremd", ""), "x");
}

TEST_F(SettingsFolderTest, MacroRootMustExist) {
  const fs::path program = folder_ / "prog";
  const std::string fallback = (program / "Makros").string();
  // Each row pairs a stored macro root with the one expected after reading. A folder that is gone
  // and an empty text both lead to Makros in the program folder, although that does not exist
  // either.
  for (const auto& [stored, expected] : std::vector<std::pair<std::string, std::string>>{
           {(folder_ / "Bibliothek").string(), (folder_ / "Bibliothek").string()},
           {(folder_ / "gone").string(), fallback},
           {"", fallback},
       }) {
    SCOPED_TRACE(stored);
    IniFile ini;
    ini.WriteString("Ordner", "Makro", stored);
    // The layout folder is missing as well, but it is kept as stored; only the macro root falls
    // back.
    ini.WriteString("Ordner", "Layout", "/missing/is/fine/");
    const AppSettings s = ReadSettings(ini, program.string());
    EXPECT_EQ(s.folders.macroRoot, expected);
    EXPECT_EQ(s.folders.layout, "/missing/is/fine/");
  }
}

TEST(SettingsTest, RotationStepIsKeptInTenthsOfADegree) {
  IniFile ini = IniFile::FromText("[Optionen]\r\nRotWinkel=300\r\n");
  const AppSettings s = ReadSettings(ini, kProgram);
  // 300 stands for 30 degrees, and the number goes in and out without being scaled.
  EXPECT_EQ(s.options.rotationAngleTenths, 300);
  WriteSettings(s, ini);
  EXPECT_EQ(ini.ReadString("Optionen", "RotWinkel", ""), "300");
}

// An underscore fills a position that has no key. ZLP has three characters and gets eleven
// underscores, and sixteen characters are cut to the first fourteen. A key that is present but
// empty gives fourteen underscores, while a missing key gives the default letters.
TEST(SettingsTest, HotkeysAlwaysHaveFourteenPositions) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {
      {"ZLP", "ZLP___________"},
      {"", "______________"},
      {"Z_PSRFNTCAXMVO", "Z_PSRFNTCAXMVO"},
      {"ZLPSRFNTCAXMVOQQ", "ZLPSRFNTCAXMVO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    IniFile ini;
    ini.WriteString("Optionen", "Hotkeys", c.stored);
    const AppSettings s = ReadSettings(ini, kProgram);
    EXPECT_EQ(s.options.hotkeys, c.read);
    EXPECT_EQ(Written(s, "Optionen", "Hotkeys"), c.read);
  }
  // Writing fills up as well, for a text that never went through ReadSettings: AB gets twelve
  // underscores.
  AppSettings short_in_memory;
  short_in_memory.options.hotkeys = "AB";
  EXPECT_EQ(Written(short_in_memory, "Optionen", "Hotkeys"), "AB____________");
}

TEST(SettingsTest, ControlCharactersInHotkeysAreNoKeysAndSurviveASave) {
  // A CR inside the value (not its line break) used to cut the saved value
  // short and lose every position after it.
  const IniFile ini = IniFile::FromText("[Optionen]\nHotkeys=ZL\rPS\tFNTCAXMVOQ\r\n");
  const AppSettings s = ReadSettings(ini, kProgram);
  // The stored value has sixteen characters. CR and TAB each become an underscore in their own
  // place, so the later keys keep their positions, and the cut to fourteen then drops O and Q.
  EXPECT_EQ(s.options.hotkeys, "ZL_PS_FNTCAXMV");
  EXPECT_EQ(Written(s, "Optionen", "Hotkeys"), "ZL_PS_FNTCAXMV");
}

// text is a whole INI file and expected is the list read from it, in key order.
struct PresetCase {
  const char* name;
  PresetList list;
  const char* text;
  std::vector<int> expected;
};

TEST(SettingsTest, PresetListsStopAtTheirEndMarker) {
  // In the first row T0, T1 and T2 are read, T3 is missing, and so T4=200 is never reached. A
  // width list also ends at -1 and a pad list at 0 or at a text that is no number. The grid list
  // passes over a negative step and goes on, so T10=70 is still read after T9=-5.
  const PresetCase cases[] = {
      {"widths: 0 is a width, a gap ends the list",
       PresetList::TrackWidth,
       "[L_POPUP]\nT0=80\nT1=0\nT2=120\nT4=200\n",
       {80, 0, 120}},
      {"widths: a stored -1 ends the list",
       PresetList::TrackWidth,
       "[L_POPUP]\nT0=50\nT1=-1\nT2=60\n",
       {50}},
      {"widths: keys are counted from T0", PresetList::TrackWidth, "[L_POPUP]\nT1=50\n", {}},
      {"grid: keys are counted from T8",
       PresetList::Grid,
       "[R_POPUP]\nT0=10\nT8=50\nT9=127000\n",
       {50, 127000}},
      {"grid: negative steps are skipped",
       PresetList::Grid,
       "[R_POPUP]\nT8=50\nT9=-5\nT10=70\n",
       {50, 70}},
      {"pads: 0 ends the list",
       PresetList::Pad,
       "[LA_POPUP]\nS0=1800060\nS1=0\nS2=2000100\n",
       {1800060}},
      {"pads: an unreadable value ends the list",
       PresetList::Pad,
       "[LA_POPUP]\nS0=1800060\nS1=x\nS2=2000100\n",
       {1800060}},
      {"smd", PresetList::Smd, "[SMD_POPUP]\nS0=901800\nS1=1800090\nS3=1\n", {901800, 1800090}},
      {"keys of another list are not read", PresetList::Smd, "[LA_POPUP]\nS0=1800060\n", {}},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadPresetList(IniFile::FromText(c.text), c.list), c.expected);
  }
}

TEST(SettingsTest, WritingAPresetListReplacesTheWholeSection) {
  IniFile ini = IniFile::FromText("[LA_POPUP]\nS0=1\nS1=2\nS2=3\nS3=4\n[R_POPUP]\nT8=5\n");
  const std::vector<int> pads = {1800060, 1800080, 2000100};
  // Three pads replace four. If S3=4 stayed behind, it would follow S2 without a gap and be read
  // as a fourth pad.
  WritePresetList(ini, PresetList::Pad, pads);
  // Grid keys begin at T8, so the two steps become T8 and T9.
  WritePresetList(ini, PresetList::Grid, std::vector<int>{127, 254});
  // An empty list creates no section, which is why the text below has no L_POPUP.
  WritePresetList(ini, PresetList::TrackWidth, std::vector<int>{});
  EXPECT_EQ(ini.ToText(),
            "[LA_POPUP]\nS0=1800060\nS1=1800080\nS2=2000100\n"
            "\n[R_POPUP]\nT8=127\nT9=254\n");
  // Entries after an end marker could never be read back, so they are not written.
  WritePresetList(ini, PresetList::Smd, std::vector<int>{901800, 0, 5});
  // The 0 is the end marker of this list, so only 901800 is read and the 5 behind it never reaches
  // the file.
  EXPECT_EQ(ReadPresetList(ini, PresetList::Smd), std::vector<int>{901800});
  EXPECT_FALSE(ini.ValueExists("SMD_POPUP", "S2"));
}

}  // namespace
}  // namespace veltrica
