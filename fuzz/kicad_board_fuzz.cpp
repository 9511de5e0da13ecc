// libFuzzer target for the KiCad board reader and its conversion: damage
// must surface as BoardFileError (or bad_alloc), and whatever imports must
// export to a board file that the reader takes again without a complaint.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>

#include "kicad/board.h"
#include "kicad/board_export.h"
#include "kicad/board_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrica;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kicad::ImportedBoard imported;
  try {
    imported = kicad::ImportKicadBoardText(text, "fuzz.kicad_pcb");
  } catch (const kicad::BoardFileError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const kicad::ExportedBoard exported = kicad::ExportKicadBoard(imported.board);
  try {
    const kicad::KicadBoard again = kicad::ReadKicadBoard(exported.text);
    if (again.vias.size() != exported.counts.vias) std::abort();
  } catch (const kicad::SExprError&) {
    std::abort();
  }
  return 0;
}
