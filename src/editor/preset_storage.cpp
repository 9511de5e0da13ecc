/*
 * Reads and writes preset lists as numbered integer keys in a settings section. Both directions
 * take section, key prefix, first number and end marker from FormatOf, so what one writes the
 * other finds.
 */
#include "editor/preset_storage.h"

#include <string>

namespace veltrica {

PresetListFormat FormatOf(PresetList list) {
  switch (list) {
    case PresetList::TrackWidth:
      return {"L_POPUP", "T", 0, -1};
    case PresetList::Grid:
      return {"R_POPUP", "T", 8, -1};
    case PresetList::Pad:
      return {"LA_POPUP", "S", 0, 0};
    case PresetList::Smd:
      return {"SMD_POPUP", "S", 0, 0};
  }
  return {"L_POPUP", "T", 0, -1};
}

std::vector<int> ReadPresetList(const IniFile& ini, PresetList list) {
  const PresetListFormat format = FormatOf(list);
  std::vector<int> entries;
  // The loop has no upper limit; only the end marker stops it, so a gap in the numbering hides
  // every later key.
  for (int n = format.first_number;; ++n) {
    const std::string key = std::string(format.key_prefix) + std::to_string(n);
    const int value = ini.ReadInteger(format.section, key, format.end_marker);
    if (value == format.end_marker) break;
    // The marker test comes first: for the grid, -1 ends the list, while -2 is skipped and reading
    // goes on.
    if (list == PresetList::Grid && value < 0) continue;
    entries.push_back(value);
  }
  return entries;
}

void WritePresetList(IniFile& ini, PresetList list, std::span<const int> entries) {
  const PresetListFormat format = FormatOf(list);
  // Without the erase, a shortened list would leave its old higher keys behind, and the next read
  // would pick them up again.
  ini.EraseSection(format.section);
  int n = format.first_number;
  for (const int value : entries) {
    // A reader stops at the end marker, so nothing after it could be read back.
    if (value == format.end_marker) break;
    ini.WriteInteger(format.section, std::string(format.key_prefix) + std::to_string(n++), value);
  }
}

}  // namespace veltrica
