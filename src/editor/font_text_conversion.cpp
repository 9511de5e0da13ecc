/*
 * Turns font texts into stroke-drawn vector texts, board by board, after the user agrees.
 * OfferFontTextConversion counts and asks, ReplaceFontTexts rebuilds each list, and ReplacementOf
 * makes the single text. The settings object passes through all replacements and is changed by
 * each, so the order of the texts decides what it holds at the end.
 */
#include "editor/font_text_conversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/rounding.h"
#include "language/texts.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

bool QuarterTurn(std::int32_t angle) {
  return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

// The vector text for a font text, or nothing when it would show nothing.
std::optional<Element> ReplacementOf(const Element& font, NewTextSettings& s,
                                     StrokeBuilder buildStrokes) {
  s.heightMm = ReplacementHeightMm(FontTextNegativeHeight(font));
  s.text = font.Text;
  s.thickness = TextThickness::Bold;
  s.style = TextStyle::Normal;
  const std::int32_t rotation = FontTextRotation(font);
  // Other rotations leave the angle already in the settings: at 45 the text is built with whatever
  // angle was there before.
  if (QuarterTurn(rotation)) s.angle = rotation;
  s.mirrorX = s.mirrorY = false;
  // A new text takes the clearance of new texts.
  Element source = font;
  // Changed on a copy, so a font text that has to stay keeps its own clearance and cutout.
  source.Clearance = s.clearance;
  source.Cutout = 0;
  Element text = VectorTextFor(source, buildStrokes, s.angle);
  if (text.Strokes.empty()) return std::nullopt;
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

std::size_t ReplaceFontTexts(Board& board, NewTextSettings& settings, StrokeBuilder buildStrokes) {
  ElementList& list = board.Elements;
  const std::size_t count = list.size();
  std::vector<bool> replaced(count, false);
  std::size_t n = 0;
  // The bound is the count from before the loop, so appended texts are not visited. With font
  // texts at 0 and 2 of three elements, the list grows to five, and removal leaves old element 1
  // followed by the two new ones.
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].Is(ElementKind::FontText)) continue;
    std::optional<Element> text = ReplacementOf(list[i], settings, buildStrokes);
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
