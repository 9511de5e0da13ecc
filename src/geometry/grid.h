// The grid: the standard grid steps and their list tags, snapping to the grid
// aligned to the board's zero point, and the captions of grid steps and widths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/element.h"

namespace veltrica {

inline constexpr std::size_t kStandardGridCount = 7;
// Tags of the seven entries every grid list begins with (7.9375 to 508 units).
inline constexpr std::array<std::int32_t, kStandardGridCount> kStandardGridTags = {
    79375, 158750, 317500, 635000, 1270000, 2540000, 5080000};
// User-defined grid steps follow the standard entries; their tags are whole units.
inline constexpr std::int32_t kMinUserGridTag = 1;
inline constexpr std::int32_t kMaxUserGridTag = 9990;
inline constexpr double kDefaultGridStep = 127.0;

// The step a list tag stands for: a tag above 10000 is tag / 10000 units,
// any other tag is tag units.
double GridTagStep(std::int32_t tag);

// The words of the grid captions, which the language of the window chooses;
// RM is the 2.54 mm pin pitch.
struct GridCaptionWords {
  std::string_view mm = "mm";
  std::string_view mil = "mil";
  std::string_view pitch = "RM";               // "2.54 mm (RM)"
  std::string_view pitchAfterFraction = "RM";  // "1.27 mm (1/2 RM)"
  std::string_view twoPitches = "2 RM";        // "5.08 mm (2 RM)"
};

// Caption of standard entry `index` (0..6), e.g. "  1.27 mm (1/2 RM)" or
// "  50 mil (1/20\")"; empty for an index outside the list.
std::string StandardGridCaption(std::size_t index, bool mil, const GridCaptionWords& words = {});

// Nearest point of the grid of `step` units through the zero point
// (originX / 1000, originY / 1000); halves round to even. A step that is not
// a positive number leaves the point as it is.
FloatPoint SnapToGrid(FloatPoint p, double step, std::int32_t originX, std::int32_t originY);

// Caption of the grid button for a step in units, led by blanks.
std::string GridCaption(double step, bool mil);

// Caption of a user grid entry of v units, led by blanks so that the values
// line up in the list.
std::string UserGridCaption(std::int32_t v, bool mil, const GridCaptionWords& words = {});
// The same for an entry of the track-width list, which is narrower.
std::string WidthCaption(std::int32_t v, bool mil);

}  // namespace veltrica
