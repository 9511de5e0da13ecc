// How the popup preset lists of track widths, grid steps, pad sizes and SMD
// sizes are kept in the settings file: one section per list, numbered keys.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace veltrica {

// The four preset lists share one storage scheme: numbered keys read in
// ascending order until one is missing or holds the list's end marker.
enum class PresetList { TrackWidth, Grid, Pad, Smd };

struct PresetListFormat {
  std::string_view section;
  std::string_view key_prefix;
  int first_number;  // the grid list continues after the 8 built-in steps
  int end_marker;    // what a missing key reads as; reading stops there
};

PresetListFormat FormatOf(PresetList list);

// Grid steps below zero are not user entries and are skipped.
std::vector<int> ReadPresetList(const IniFile& ini, PresetList list);
// Erases the section and writes the entries in order; the pad and SMD lists
// are also written on their own after every change.
void WritePresetList(IniFile& ini, PresetList list, std::span<const int> entries);

}  // namespace veltrica
