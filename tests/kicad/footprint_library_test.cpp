/*
 * Covers name search, the choice of footprint folder, and the index built over a tree of
 * libraries. The search cases are plain strings in a table. The folder test changes a process-wide
 * variable and puts it back, while the index test writes real files to a temporary folder, because
 * the index is built from a path on disk.
 */
#include "kicad/footprint_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace veltrica::kicad {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(FootprintLibraryTest, SearchIgnoresCaseAndSeparators) {
  struct Case {
    const char* name;
    const char* search;
    bool match;
  };
  // "4085" matches inside the word USB4085, so a search need not start at a word; "0603 metric"
  // fails because 1608 stands between the two.
  const Case cases[] = {
      {"USB_C_Receptacle_GCT_USB4085", "usb c", true},
      {"USB_C_Receptacle_GCT_USB4085", "USB-C receptacle", true},
      {"USB_C_Receptacle_GCT_USB4085", "  usb__c ", true},
      {"USB_C_Receptacle_GCT_USB4085", "4085", true},
      {"USB_C_Receptacle_GCT_USB4085", "", true},
      // The words follow each other in the name.
      {"USB_Micro-B_Molex_47346-0001", "usb c", false},
      {"USB_C_Receptacle_GCT_USB4085", "receptacle usb c", false},
      {"ESP32-WROOM-32", "esp32 wroom", true},
      {"TO-252-2", "to 252", true},
      {"R_0603_1608Metric", "0603 metric", false},
      {"R_0603_1608Metric", "r 0603", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesSearch(c.name, c.search), c.match) << c.name << " / " << c.search;
}

TEST(FootprintLibraryTest, FolderFromEnvironmentSettingOrDebian) {
  const char* before = std::getenv("KICAD_FOOTPRINT_DIR");
  // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  unsetenv("KICAD_FOOTPRINT_DIR");
  EXPECT_EQ(KicadFootprintFolder(""), fs::path("/usr/share/kicad/footprints"));
  EXPECT_EQ(KicadFootprintFolder("/opt/fp"), fs::path("/opt/fp"));
  setenv("KICAD_FOOTPRINT_DIR", "/env/fp", 1);
  EXPECT_EQ(KicadFootprintFolder("/opt/fp"), fs::path("/env/fp"));
  // The pointer tells a variable that was unset from one set to an empty string, which the saved
  // copy alone cannot.
  if (before)
    setenv("KICAD_FOOTPRINT_DIR", saved.c_str(), 1);
  else
    unsetenv("KICAD_FOOTPRINT_DIR");
}

TEST(FootprintLibraryTest, IndexListsLibrariesAndFindsAcrossThem) {
  TempFolder root;
  // The temporary stream closes at the end of the statement, so each file is complete before the
  // index reads the folder.
  auto touch = [](const fs::path& p) { std::ofstream(p) << "(footprint x)"; };
  fs::create_directories(root / "b_Connector_USB.pretty");
  fs::create_directories(root / "A_Resistor.pretty");
  fs::create_directories(root / "NotALibrary");
  fs::create_directories(root / ".hidden.pretty");
  touch(root / "b_Connector_USB.pretty" / "USB_C_Receptacle_X.kicad_mod");
  touch(root / "b_Connector_USB.pretty" / "usb_a_plug.KICAD_MOD");
  touch(root / "b_Connector_USB.pretty" / "readme.txt");
  touch(root / "A_Resistor.pretty" / "R_0603.kicad_mod");
  touch(root / "NotALibrary" / "Stray.kicad_mod");
  const FootprintIndex index(root.Path());
  ASSERT_EQ(index.Libraries().size(), 2u);
  EXPECT_EQ(index.Libraries()[0].name, "A_Resistor");
  EXPECT_EQ(index.Libraries()[1].name, "b_Connector_USB");
  // Sorted without regard to case: in byte order "USB_C..." would come before "usb_a...".
  EXPECT_EQ(index.Libraries()[1].footprints,
            (std::vector<std::string>{"usb_a_plug", "USB_C_Receptacle_X"}));
  EXPECT_EQ(index.FootprintCount(), 3u);
  const std::vector<FootprintIndex::Match> usb = index.Search("usb");
  ASSERT_EQ(usb.size(), 2u);
  // A match names its library by position in Libraries(), here b_Connector_USB.
  EXPECT_EQ(usb[0].library, 1u);
  EXPECT_EQ(index.Search("usb c").size(), 1u);
  EXPECT_TRUE(index.Search("nothing like it").empty());
  // A folder that does not exist gives an empty index, not an exception.
  EXPECT_TRUE(FootprintIndex(root / "missing").Libraries().empty());
}

}  // namespace
}  // namespace veltrica::kicad
