// libFuzzer target for the macro file reader: damage must surface as
// FileFormatError (or bad_alloc); replacing the text lines of whatever reads
// must keep its elements and give back the new lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <vector>

#include "model/macro_file.h"
#include "model/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrica;
  const std::span<const std::uint8_t> bytes(data, size);
  MacroFileContent first;
  try {
    first = ReadMacroFile(bytes);
  } catch (const FileFormatError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (!first.TextOffset) return 0;
  const std::vector<std::uint8_t> replaced = ReplaceMacroTexts(bytes, "name", "description");
  const MacroFileContent second = ReadMacroFile(replaced);
  if (second.Text1 != "name" || second.Text2 != "description" ||
      second.Elements.size() != first.Elements.size() ||
      !std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*first.TextOffset),
                  replaced.begin()))
    std::abort();
  return 0;
}
