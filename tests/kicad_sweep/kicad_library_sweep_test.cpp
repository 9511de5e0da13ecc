// Every footprint of the installed KiCad library (Debian's kicad-footprints,
// or KICAD_FOOTPRINT_DIR) read, converted, written as a macro and read back.
// CI takes every 10th footprint; VELTRICA_KICAD_SWEEP=all takes them all.
// The warnings are counted per kind in the output.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

#include "kicad/footprint_library.h"
#include "model/macro_file.h"

namespace veltrica::kicad {
namespace {

namespace fs = std::filesystem;

TEST(KicadLibrarySweepTest, EveryFootprintConvertsAndReadsBackAsAMacro) {
  const fs::path folder = KicadFootprintFolder("");
  const FootprintIndex index(folder);
  // An empty index skips the test instead of failing it, so a machine without the library still
  // passes.
  if (index.FootprintCount() == 0)
    GTEST_SKIP() << "no KiCad footprint library in " << folder
                 << " (Debian package kicad-footprints, or set KICAD_FOOTPRINT_DIR)";
  const char* sweep = std::getenv("VELTRICA_KICAD_SWEEP");
  // getenv gives null for an unset variable, so the pointer is tested before a string is built
  // from it.
  const std::size_t every = sweep && std::string(sweep) == "all" ? 1 : 10;

  std::size_t tried = 0;
  std::size_t withWarnings = 0;
  std::size_t pads = 0;
  std::array<std::size_t, kWarningKindCount> byKind{};
  std::size_t n = 0;
  for (const FootprintIndex::Library& lib : index.Libraries()) {
    for (const std::string& name : lib.footprints) {
      // The counter runs on across libraries: with a step of 10 it takes footprints 0, 10, 20 and
      // so on of the whole index, so a small library may contribute none.
      if (n++ % every != 0) continue;
      ++tried;
      const fs::path file = lib.folder / (name + std::string(kFootprintExtension));
      SCOPED_TRACE(file.string());
      LoadedFootprint loaded;
      try {
        loaded = LoadFootprintFile(file);
      } catch (const FootprintFileError& e) {
        // A file that cannot be read counts as a failure, but the sweep goes on to the next one.
        ADD_FAILURE() << e.what();
        continue;
      }
      // One pad element per pad entry with copper or a hole.
      std::size_t wanted = 0;
      // Pad entries with neither copper nor a hole must yield no pad element, so they are left out
      // of the expected count.
      for (const Pad& p : loaded.footprint.pads) wanted += PadHasCopperOrHole(p) ? 1 : 0;
      std::size_t made = 0;
      for (const Element& e : loaded.converted.elements) made += e.IsPadOrSmd() ? 1 : 0;
      EXPECT_EQ(made, wanted);
      pads += made;
      const MacroFileContent back = ReadMacroFile(FootprintMacroFile(loaded));
      // The loop below indexes both lists with the same i, so a difference in size has to end the
      // test here.
      ASSERT_EQ(back.Elements.size(), loaded.converted.elements.size());
      for (std::size_t i = 0; i < back.Elements.size(); ++i) {
        EXPECT_EQ(back.Elements[i].Kind, loaded.converted.elements[i].Kind);
        EXPECT_EQ(back.Elements[i].Points, loaded.converted.elements[i].Points);
        EXPECT_EQ(back.Elements[i].Name, loaded.converted.elements[i].Name);
      }
      // This counts footprints, while the next line counts single warnings, so the kinds can add
      // up to more.
      if (!loaded.converted.warnings.empty()) ++withWarnings;
      for (const Warning& w : loaded.converted.warnings) ++byKind[static_cast<std::size_t>(w.kind)];
    }
  }
  std::cout << tried << " of " << index.FootprintCount() << " footprints in "
            << index.Libraries().size() << " libraries, " << pads << " pads, " << withWarnings
            << " with warnings\n";
  for (int k = 0; k < kWarningKindCount; ++k)
    std::cout << "  " << WarningKindName(static_cast<WarningKind>(k)) << ": "
              << byKind[static_cast<std::size_t>(k)] << "\n";
  EXPECT_GT(tried, 0u);
}

}  // namespace
}  // namespace veltrica::kicad
