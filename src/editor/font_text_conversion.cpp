#include "editor/font_text_conversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/rounding.h"
#include "editor/font_text_edit.h"
#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"
#include "language/texts.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

// Limits and precision of the text dialog's height field.
constexpr double kMinHeightMm = 0.1;
constexpr double kMaxHeightMm = 50;

bool QuarterTurn(std::int32_t angle) {
  return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

// The vector text for a font text, or nothing when it would show nothing.
std::optional<Element> ReplacementOf(const Element& font, const BoardRecord& board,
                                     NewTextSettings& s, StrokeBuilder buildStrokes) {
  s.heightMm = ReplacementHeightMm(FontTextNegativeHeight(font));
  s.text = font.Text;
  s.thickness = TextThickness::Bold;
  s.style = TextStyle::Normal;
  const std::int32_t rotation = FontTextRotation(font);
  if (QuarterTurn(rotation)) s.angle = rotation;
  s.mirrorX = s.mirrorY = false;

  Element text =
      NewText({font.X, font.Y}, s.text, font.Layer, static_cast<float>(Round(s.heightMm * 100)),
              static_cast<float>(s.thickness), static_cast<std::int32_t>(s.style), s.angle,
              s.mirrorX, s.mirrorY);
  text.Clearance = s.clearance;
  buildStrokes(text);
  if (text.Strokes.empty() || text.Strokes.front().Points.empty()) return std::nullopt;

  // The font text's anchor is the corner its text starts from: top left
  // unrotated, and the corner that one turns to at 90, 180 and 270 degrees.
  if (QuarterTurn(rotation)) {
    const IntRect box = BoundingRect(text, board);
    const bool right = rotation == 90 || rotation == 180;
    const bool upper = rotation == 0 || rotation == 90;
    MoveElement(text, static_cast<double>(font.X) - (right ? box.right : box.left),
                static_cast<double>(font.Y) - (upper ? box.upper : box.lower));
  }
  text.Groups.insert(text.Groups.end(), font.Groups.begin(), font.Groups.end());
  return text;
}

}  // namespace

std::size_t CountFontTexts(const Project& project) {
  std::size_t n = 0;
  for (const Board& b : project.Boards)
    n += static_cast<std::size_t>(
        std::count_if(b.Elements.begin(), b.Elements.end(),
                      [](const Element& e) { return e.Is(ElementKind::FontText); }));
  return n;
}

double ReplacementHeightMm(std::int32_t negativeHeight) {
  const double mm = FontHeightMm(negativeHeight) * 0.9;
  // The dialog's field shows one decimal and keeps to its limits.
  const double field = RoundEvenToDouble(mm * 10) / 10;
  return std::clamp(field, kMinHeightMm, kMaxHeightMm);
}

std::size_t ReplaceFontTexts(Board& board, NewTextSettings& settings, StrokeBuilder buildStrokes) {
  ElementList& list = board.Elements;
  const std::size_t count = list.size();
  std::vector<bool> replaced(count, false);
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].Is(ElementKind::FontText)) continue;
    std::optional<Element> text = ReplacementOf(list[i], board.Record, settings, buildStrokes);
    if (!text) continue;
    list.push_back(std::move(*text));
    replaced[i] = true;
    ++n;
  }
  RemoveElements(list, replaced);
  return n;
}

bool OfferFontTextConversion(Project& project, MessageBoxes& messages, NewTextSettings& settings) {
  const std::size_t n = CountFontTexts(project);
  if (n == 0) return false;
  const MessageResult answer =
      messages.Show(TrFormat(TextId::FontTextQuestion, {std::to_string(n)}),
                    Tr(TextId::ProductName), MessageIcon::Question, MessageButtons::YesNo);
  if (answer != MessageResult::Yes) return false;
  for (Board& b : project.Boards) ReplaceFontTexts(b, settings);
  messages.Show(Tr(TextId::FontTextsConverted), Tr(TextId::ProductName), MessageIcon::Information,
                MessageButtons::Ok);
  project.Modified = true;
  return true;
}

}  // namespace veltrica
