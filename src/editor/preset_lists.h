// PresetMenu: a user list of track widths, pad sizes or SMD sizes as its
// popup menu shows it: ascending tags, captions in mm or mil, the check mark
// of the current values, adding and removing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/preset_storage.h"

namespace veltrica {

enum class PresetKind { TrackWidth, Pad, Smd };

// A pair tag holds first x 10000 + second, both in units.
inline constexpr int kPresetPairFactor = 10000;
inline int PresetFirst(int tag) {
  return tag / kPresetPairFactor;
}
inline int PresetSecond(int tag) {
  return tag % kPresetPairFactor;
}

PresetList StorageOf(PresetKind kind);

// The tag of the current values: the track width, or outer and drill
// diameter, or SMD width and height.
int CurrentPresetTag(PresetKind kind, const ToolParameters& p);

class PresetMenu {
 public:
  PresetMenu(PresetKind kind, std::vector<int> tags);

  PresetKind Kind() const { return kind_; }
  const std::vector<int>& Tags() const { return tags_; }
  std::string Caption(std::size_t index, bool mil) const;
  // The preset matching the current values, or -1 (in mil display whole
  // mils are compared).
  int Checked(const ToolParameters& p, bool mil) const;
  // Before the first preset that sorts after it. Returns its index.
  std::size_t Add(int tag);
  void RemoveAt(int index);

  // The list as the settings file holds it (VELTRI50.INI), and back: the
  // section is erased and the presets written in list order.
  static PresetMenu Load(PresetKind kind, const IniFile& ini);
  void Save(IniFile& ini) const;

 private:
  PresetKind kind_;
  std::vector<int> tags_;
};

}  // namespace veltrica
