/*
 * Converts between a stored font text and the dialog's fields, in both directions.
 * FontTextFieldsOf rounds and limits what is shown, and ApplyFontTextFields limits the input
 * again, stores it and then measures the stored text to place the box corner.
 */
#include "editor/font_text_edit.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace {

// A line of Arial is its ascent plus its descent: 1.117 times the em height.
constexpr double kArialLineHeight = 1.117;
// Counted in bytes, which are characters here because the stored text is Windows-1252.
constexpr std::size_t kMaxLength = 15;

}  // namespace

FontTextFields FontTextFieldsOf(const Element& e) {
  FontTextFields f;
  f.text = e.Text;
  const double height = FontHeightMm(FontTextNegativeHeight(e));
  // A height of 5.04 mm is shown as 5.0, and one of 0.3 mm as 1.0.
  f.heightMm = std::clamp(std::round(height * 10) / 10, 1.0, 99.9);
  const std::int32_t rotation = FontTextRotation(e);
  f.angle = (rotation == 90 || rotation == 180 || rotation == 270) ? rotation : 0;
  return f;
}

std::int32_t FontTextNegativeHeightFor(double heightMm) {
  return -Round(kFontDotsPerInch * Round(heightMm * 100) / kFontPointsPerInch);
}

void ApplyFontTextFields(Element& e, const FontTextFields& f, const FontTextMeasure& measure) {
  SetFontTextNegativeHeight(e, FontTextNegativeHeightFor(std::clamp(f.heightMm, 1.0, 99.9)));
  e.Text = f.text.substr(0, kMaxLength);
  SetFontTextRotation(e, f.angle);
  CanvasFont font;
  font.height = std::abs(static_cast<double>(FontTextNegativeHeight(e)));
  font.weight = 700;
  const double w = measure(FileTextToUtf8(e.Text + " "), font);
  const double h = font.height * kArialLineHeight;
  double dx = w;
  double dy = -h;
  // Each quarter turn maps (dx, dy) to (dy, -dx): with w 300 and h 100 the corner offset goes from
  // (300, -100) to (-100, -300), (-300, 100) and (100, 300).
  switch (f.angle) {
    case 90:
      dx = -h;
      dy = -w;
      break;
    case 180:
      dx = -w;
      dy = h;
      break;
    case 270:
      dx = h;
      dy = w;
      break;
    default:
      break;
  }
  SetFontTextCorner(e, {static_cast<float>(e.X + dx), static_cast<float>(e.Y + dy)});
}

}  // namespace veltrica
