/*
 * Keeps a preset list as plain integer tags and derives the rest from them: the caption, the check
 * mark and the place of a new entry. A track width is its own tag, while pad and SMD sizes pack
 * two lengths into one integer, which CurrentPresetTag builds and PresetFirst and PresetSecond
 * take apart. Load and Save pass the tags to the preset storage under the list that StorageOf
 * picks.
 */
#include "editor/preset_lists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "base/units.h"
#include "geometry/point_math.h"
#include "language/texts.h"

namespace veltrica {

namespace {

std::string MmSuffix() {
  return " " + Tr(TextId::UnitMm);
}

std::string MilSuffix() {
  return " " + Tr(TextId::UnitMil);
}

// Units are hundredths of a millimetre, so 80 becomes "0.80". to_chars ignores the locale, so the
// decimal sign is always a point, and 32 characters hold any int in this form.
std::string Fixed2(int units) {
  std::array<char, 32> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), units / 100.0,
                               std::chars_format::fixed, 2);
  return {buf.data(), r.ptr};
}

int WholeMil(int units) {
  return Round(UnitsToEntryMil(units));
}

// A negative count must become zero before the cast, or it would turn into a huge size.
std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(std::max(0, n)), ' ');
}

}  // namespace

PresetList StorageOf(PresetKind kind) {
  switch (kind) {
    case PresetKind::TrackWidth:
      return PresetList::TrackWidth;
    case PresetKind::Pad:
      return PresetList::Pad;
    case PresetKind::Smd:
      return PresetList::Smd;
  }
  return PresetList::TrackWidth;
}

// An outer radius of 70 and a drill radius of 30 give 140 * 10000 + 60 = 1400060. The second value
// must stay below 10000, or it would carry into the first when the tag is split.
int CurrentPresetTag(PresetKind kind, const ToolParameters& p) {
  switch (kind) {
    case PresetKind::TrackWidth:
      return p.trackWidth;
    case PresetKind::Pad:
      return Round(2 * p.padOuterRadius) * kPresetPairFactor + Round(2 * p.padDrillRadius);
    case PresetKind::Smd:
      return p.smdWidth * kPresetPairFactor + p.smdHeight;
  }
  return 0;
}

PresetMenu::PresetMenu(PresetKind kind, std::vector<int> tags)
    : kind_(kind), tags_(std::move(tags)) {}

std::string PresetMenu::Caption(std::size_t index, bool mil) const {
  const int tag = tags_.at(index);
  if (kind_ == PresetKind::TrackWidth) {
    if (mil) {
      const std::string n = std::to_string(WholeMil(tag));
      // Characters, not bytes: the unit is two letters.
      const int length = static_cast<int>(n.size() + 4);
      // Two blanks stand in for each missing character: "8" has length 5 and gets six blanks, "12"
      // has length 6 and gets four.
      return Blanks((8 - length) * 2) + n + MilSuffix();
    }
    const std::string n = Fixed2(tag);
    // "0.80" gives 4 + 3 = 7 and is indented; "10.00" gives 8 and is not.
    return (n.size() + 3 <= 7 ? "  " : "") + n + MmSuffix();
  }
  const int first = PresetFirst(tag);
  const int second = PresetSecond(tag);
  if (mil) {
    const std::string a = std::to_string(WholeMil(first));
    const std::string b = std::to_string(WholeMil(second));
    // The first number is padded on its left and the second on its right, so the " x " and the
    // unit both keep their column.
    return Blanks((5 - static_cast<int>(a.size())) * 2) + a + " x " + b +
           Blanks((5 - static_cast<int>(b.size())) * 2) + MilSuffix();
  }
  const std::string a = Fixed2(first);
  const std::string b = Fixed2(second);
  return (a.size() <= 4 ? "  " : "") + a + " x " + b + (b.size() <= 4 ? "  " : "") + MmSuffix();
}

// The first match in list order wins, so at most one entry is checked even when several would fit.
int PresetMenu::Checked(const ToolParameters& p, bool mil) const {
  const int current = CurrentPresetTag(kind_, p);
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    const int t = tags_[i];
    bool match = false;
    // In mil a track width may be one unit off: a current value of 25 matches tags 24 to 26. Pairs
    // are compared after each half is rounded to whole mils.
    if (kind_ == PresetKind::TrackWidth)
      match = mil ? std::abs(t - current) < 2 : t == current;
    else if (mil)
      match = WholeMil(PresetFirst(t)) == WholeMil(PresetFirst(current)) &&
              WholeMil(PresetSecond(t)) == WholeMil(PresetSecond(current));
    else
      match = t == current;
    if (match) return static_cast<int>(i);
  }
  return -1;
}

// Relies on ascending tags. Equal tags are kept, and a new one goes behind them: adding 40 to 20,
// 40, 60 returns index 2.
std::size_t PresetMenu::Add(int tag) {
  // The index first: inserting may move the storage.
  const auto index = static_cast<std::size_t>(
      std::ranges::find_if(tags_, [tag](int t) { return t > tag; }) - tags_.begin());
  tags_.insert(tags_.begin() + static_cast<std::ptrdiff_t>(index), tag);
  return index;
}

// An index outside the list, such as the -1 from Checked, changes nothing.
void PresetMenu::RemoveAt(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < tags_.size())
    tags_.erase(tags_.begin() + index);
}

PresetMenu PresetMenu::Load(PresetKind kind, const IniFile& ini) {
  return PresetMenu(kind, ReadPresetList(ini, StorageOf(kind)));
}

void PresetMenu::Save(IniFile& ini) const {
  WritePresetList(ini, StorageOf(kind_), tags_);
}

}  // namespace veltrica
