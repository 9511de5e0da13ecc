// Font texts (drawn with a system font, found only in older files) replaced
// by vector-font texts: the offer made after loading and the replacement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "geometry/font_text_strokes.h"
#include "geometry/vector_font.h"
#include "model/project.h"
#include "platform/ui.h"

namespace veltrica {

// The values the text dialog gives new texts. Each replacement sets them from
// the font text it replaces, so the dialog keeps the last one's values.
struct NewTextSettings {
  double heightMm = 5.0;
  std::string text;
  TextThickness thickness = TextThickness::Normal;
  TextStyle style = TextStyle::Normal;
  std::int32_t angle = 0;
  bool mirrorX = false;
  bool mirrorY = false;
  std::int32_t clearance = kDefaultClearance;
};

// The font texts of all boards.
std::size_t CountFontTexts(const Project& project);

// Replaces every font text of the board by a vector text appended at the end
// of its list, a corner of which lies on the font text's anchor. A font text
// whose replacement would have no strokes stays. Returns the number replaced.
// `buildStrokes` makes a text's strokes (tests replace it).
std::size_t ReplaceFontTexts(Board& board, NewTextSettings& settings,
                             StrokeBuilder buildStrokes = BuildTextStrokes);

// Asks whether to replace the font texts of every board, when there are any;
// on yes replaces them, says so and marks the project modified. Returns
// whether the project changed.
bool OfferFontTextConversion(Project& project, MessageBoxes& messages, NewTextSettings& settings);

}  // namespace veltrica
