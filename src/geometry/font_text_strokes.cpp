#include "geometry/font_text_strokes.h"

#include <algorithm>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"

namespace veltrica {

namespace {

// Limits and precision of the text dialog's height field.
constexpr double kMinHeightMm = 0.1;
constexpr double kMaxHeightMm = 50;

bool QuarterTurn(std::int32_t angle) {
  return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

}  // namespace

double FontHeightMm(std::int32_t negativeHeight) {
  return -static_cast<double>(negativeHeight) / kFontDotsPerInch * kFontPointsPerInch / 100;
}

double ReplacementHeightMm(std::int32_t negativeHeight) {
  const double mm = FontHeightMm(negativeHeight) * 0.9;
  // The dialog's field shows one decimal and keeps to its limits.
  const double field = RoundEvenToDouble(mm * 10) / 10;
  return std::clamp(field, kMinHeightMm, kMaxHeightMm);
}

Element VectorTextFor(const Element& font, StrokeBuilder buildStrokes, std::int32_t otherAngle) {
  const std::int32_t rotation = FontTextRotation(font);
  const std::int32_t angle = QuarterTurn(rotation) ? rotation : otherAngle;
  const double heightMm = ReplacementHeightMm(FontTextNegativeHeight(font));
  Element text =
      NewText({font.X, font.Y}, font.Text, font.Layer, static_cast<float>(Round(heightMm * 100)),
              static_cast<float>(TextThickness::Bold), static_cast<std::int32_t>(TextStyle::Normal),
              angle, false, false);
  text.Clearance = font.Clearance;
  text.Cutout = font.Cutout;
  buildStrokes(text);
  if (text.Strokes.empty() || text.Strokes.front().Points.empty()) {
    text.Strokes.clear();
    return text;
  }
  // The font text's anchor is the corner its text starts from: top left
  // unrotated, and the corner that one turns to at 90, 180 and 270 degrees.
  if (QuarterTurn(rotation)) {
    const IntRect box = BoundingRect(text, BoardRecord{});
    const bool right = rotation == 90 || rotation == 180;
    const bool upper = rotation == 0 || rotation == 90;
    MoveElement(text, static_cast<double>(font.X) - (right ? box.right : box.left),
                static_cast<double>(font.Y) - (upper ? box.upper : box.lower));
  }
  text.Groups.insert(text.Groups.end(), font.Groups.begin(), font.Groups.end());
  return text;
}

}  // namespace veltrica
