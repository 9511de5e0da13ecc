// libFuzzer target for the KiCad footprint reader and its conversion:
// damage must surface as FootprintFileError (or bad_alloc), and whatever
// converts must make a macro file that reads back with the same elements.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>

#include "kicad/footprint_library.h"
#include "model/macro_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrica;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kicad::LoadedFootprint loaded;
  try {
    loaded = kicad::LoadFootprintText(text, "fuzz.kicad_mod");
  } catch (const kicad::FootprintFileError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const MacroFileContent back = ReadMacroFile(kicad::FootprintMacroFile(loaded));
  if (back.Elements.size() != loaded.converted.elements.size()) std::abort();
  for (std::size_t i = 0; i < back.Elements.size(); ++i)
    if (back.Elements[i].Points.size() != loaded.converted.elements[i].Points.size()) std::abort();
  return 0;
}
