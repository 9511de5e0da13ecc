// Editing an older font text through its dialog: the fields shown for the
// element and the element after OK, with the text box's second corner taken
// from the text's extent in the font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "geometry/font_text_strokes.h"
#include "model/element.h"
#include "platform/canvas.h"

namespace veltrica {

struct FontTextFields {
  std::string text;        // at most 15 characters, Windows-1252 as stored
  double heightMm = 1.0;   // 1.0 .. 99.9, one decimal
  std::int32_t angle = 0;  // 0, 90, 180 or 270
};

FontTextFields FontTextFieldsOf(const Element& e);
std::int32_t FontTextNegativeHeightFor(double heightMm);

// The width of a UTF-8 text in the font, in world units.
using FontTextMeasure = std::function<double(const std::string& utf8, const CanvasFont& font)>;

// Writes the fields back: the height, text and rotation, and the opposite
// corner of the text box from the extent of the text followed by a blank.
void ApplyFontTextFields(Element& e, const FontTextFields& f, const FontTextMeasure& measure);

}  // namespace veltrica
