/*
 * Turns a text element's fields into stroke tracks. The clamped height, thickness and style give
 * one set of metrics, with which the glyphs are laid out from the anchor along x. BuildTextStrokes
 * then mirrors the strokes about their own centre, rotates them about the anchor and, on a
 * rebuild, moves them back to the old centre. That order matters, because each step works on the
 * geometry left by the one before.
 */
#include "geometry/vector_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"
#include "geometry/vector_font_glyphs.h"
#include "model/board.h"

namespace veltrica {

namespace {

// Indexed by thickness class and by style.
constexpr std::array<double, 3> kStrokeDivisor = {1.8, 1.0, 0.7};
constexpr std::array<double, 3> kGapGlyphUnits = {16, 22, 28};
constexpr std::array<double, 3> kWidthFactor = {0.8, 1.2, 1.6};
constexpr std::array<double, 3> kMinimumHeight = {250, 150, 100};

template <typename Enum>
std::size_t IndexOf(Enum e) {
  // A value past the last entry picks the last one, so 7 reads index 2. The bound comes from
  // kWidthFactor but serves all four tables, which must therefore keep the same length.
  return std::min<std::size_t>(static_cast<std::size_t>(e), kWidthFactor.size() - 1);
}

IntRect TextRect(const Element& text) {
  // A text's rectangle is that of its tracks, which no board switch affects.
  static const BoardRecord kAnyBoard;
  return BoundingRect(text, kAnyBoard);
}

bool OnlyBlanks(std::string_view s) {
  // Also true for an empty string, so an empty text is drawn as "." too.
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Lays the characters out from the anchor, unmirrored and unrotated.
void AppendCharacterStrokes(Element& text, std::string_view s, const TextMetrics& m) {
  FloatPoint pen{text.X, text.Y};
  for (const char ch : s) {
    const Glyph& glyph = GlyphOf(static_cast<std::uint8_t>(ch));
    for (const GlyphStroke& points : glyph.strokes) {
      Element stroke = NewTrack(m.strokeWidth, text.Layer);
      stroke.Clearance = text.Clearance;
      stroke.Cutout = text.Cutout;
      stroke.Points.reserve(points.size());
      for (const IntPoint& g : points)
        AppendPoint(stroke,
                    MakePoint(pen.x + g.x * m.scale * m.widthFactor, pen.y + g.y * m.scale));
      text.Strokes.push_back(std::move(stroke));
    }
    // The scaled advance is rounded before the gap is added, so the pen moves by whole units:
    // advance 40 at scale 1.6667 and width factor 1.2 gives 80, plus gap 37 makes 117.
    pen.x = static_cast<float>(static_cast<double>(pen.x) +
                               Round(glyph.advance * m.scale * m.widthFactor) + m.gap);
  }
}

}  // namespace

TextThickness ThicknessOf(float sizeB) {
  return static_cast<TextThickness>(std::clamp(Round(sizeB), 0, 2));
}

TextStyle StyleOf(std::int32_t width) {
  return static_cast<TextStyle>(std::clamp(width, 0, 2));
}

double ClampedTextHeight(double sizeA) {
  // NaN needs its own test, because std::min would hand it back unchanged.
  if (std::isnan(sizeA) || sizeA < 0) return 0;
  return std::min(sizeA, kMaxTextHeight);
}

TextMetrics MetricsOf(double height, TextThickness thickness, TextStyle style) {
  const std::size_t t = IndexOf(thickness);
  TextMetrics m;
  m.scale = ClampedTextHeight(height) / kGlyphUnitsPerHeight;
  m.widthFactor = kWidthFactor[IndexOf(style)];
  // Height 150 in Normal thickness gives scale 1.6667, stroke width round(16.67) = 17 and gap
  // round(36.67) = 37.
  m.strokeWidth = Round(m.scale / kStrokeDivisor[t] * 10);
  m.gap = Round(m.scale * kGapGlyphUnits[t]);
  return m;
}

TextMetrics TextMetricsOf(const Element& text) {
  return MetricsOf(TextHeight(text), ThicknessOf(TextThicknessClass(text)),
                   StyleOf(TextCharacterStyle(text)));
}

void BuildTextStrokes(Element& text) {
  // Both values must be taken before the strokes are cleared, since the old centre can't be
  // measured afterwards.
  const bool rebuilt = !text.Strokes.empty();
  const IntRect before = rebuilt ? TextRect(text) : IntRect::Empty();
  text.Strokes.clear();

  const std::string_view s = OnlyBlanks(text.Text) ? std::string_view(".") : text.Text;
  AppendCharacterStrokes(text, s, TextMetricsOf(text));

  // Mirroring is about the integer centre of the laid-out strokes. The
  // transforms also flip the flag, which stays as the user set it, and reverse
  // the angle, which the rotation sets anew.
  const IntRect laid = TextRect(text);
  // Widened to 64 bits so that the difference can't overflow. Halving truncates, so an odd span
  // leans left and up: 0 to 5 gives cx = 2 but cy = 3.
  const std::int64_t cx = laid.left + (static_cast<std::int64_t>(laid.right) - laid.left) / 2;
  const std::int64_t cy = laid.upper - (static_cast<std::int64_t>(laid.upper) - laid.lower) / 2;
  const std::uint8_t mirroredX = TextMirroredX(text);
  const std::uint8_t mirroredY = TextMirroredY(text);
  const std::int32_t angle = TextAngle(text);
  if (mirroredY) {
    MirrorElementY(text, static_cast<double>(cy));
    SetTextMirroredY(text, mirroredY);
  }
  if (mirroredX) {
    MirrorElementX(text, static_cast<double>(cx));
    SetTextMirroredX(text, mirroredX);
  }

  // Clockwise about the anchor; the rotation adds round(angle) to the angle.
  SetTextAngle(text, 0);
  RotateElement(text, FloatPoint{text.X, text.Y}, angle);

  // Without this, a new height, text or angle would shift an existing text. If the centre was 50
  // and is now 70, everything moves by -20; centres are doubles, so halves survive.
  if (rebuilt) {
    const IntRect after = TextRect(text);
    auto centre = [](std::int32_t lo, std::int32_t hi) {
      return lo + (static_cast<double>(hi) - lo) / 2;
    };
    MoveElement(text, centre(before.left, before.right) - centre(after.left, after.right),
                centre(before.lower, before.upper) - centre(after.lower, after.upper));
  }
}

double MinimumTextHeight(TextThickness thickness) {
  return kMinimumHeight[IndexOf(thickness)];
}

double LimitTextHeight(double height, TextThickness thickness, bool limitOn) {
  if (!limitOn) return height;
  const double minimum = MinimumTextHeight(thickness);
  // NaN compares false with everything, hence the separate test.
  return std::isnan(height) || height < minimum ? minimum : height;
}

}  // namespace veltrica
