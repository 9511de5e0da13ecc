#include "model/macro_file.h"

#include "geometry/bounding_rect.h"
#include "geometry/grid.h"
#include "geometry/rounding.h"
#include "geometry/transforms.h"
#include "model/byte_io.h"
#include "model/old_element_block.h"
#include "model/project_file.h"
#include "model/short_string.h"

namespace veltrica {

namespace {

void WriteTexts(ByteWriter& out, const std::string& text1, const std::string& text2) {
  ShortString(kMacroTextCapacity, text1).Write(out);
  ShortString(kMacroTextCapacity, text2).Write(out);
}

}  // namespace

MacroFileContent ReadMacroFile(std::span<const std::uint8_t> bytes) {
  const std::optional<int> version = ProjectFileVersion(bytes);
  if (!version) throw FileFormatError("it does not start with a macro file version number");
  ByteReader in(bytes);
  in.I32("the version number");
  MacroFileContent content;
  content.Version = *version;
  if (*version == kCurrentVersion) {
    ReadElementBlock(in, content.Elements);
  } else {
    ReadOldElementBlock(in, *version, content.Elements);
    // Inner layers did not exist for macros then; those numbers meant the
    // outer sides.
    for (Element& e : content.Elements) {
      if (e.Layer == layer::I1) e.Layer = layer::C2;
      if (e.Layer == layer::I2) e.Layer = layer::S1;
    }
  }
  if (*version >= kFirstMacroVersionWithTexts) {
    content.TextOffset = in.Position();
    ShortString line1(kMacroTextCapacity);
    ShortString line2(kMacroTextCapacity);
    line1.Read(in, "the first text line", false);
    line2.Read(in, "the second text line", false);
    content.Text1 = line1.Text();
    content.Text2 = line2.Text();
  }
  return content;
}

FloatPoint MacroReferencePoint(const ElementList& list, bool selectedOnly,
                               const BoardRecord& board) {
  auto taken = [&](const Element& e) { return !selectedOnly || e.Selected; };
  for (const Element& e : list) {
    if (!taken(e) || !e.IsPadOrSmd()) continue;
    FloatPoint c{e.X, e.Y};
    if (e.Is(ElementKind::Smd) && e.Points.size() >= 3)
      c = {(e.Points[0].x + e.Points[2].x) / 2, (e.Points[0].y + e.Points[2].y) / 2};
    return {static_cast<float>(Round(c.x)), static_cast<float>(Round(c.y))};
  }
  IntRect box = IntRect::Empty();
  for (const Element& e : list)
    if (taken(e)) box = box.United(BoundingRect(e, board));
  if (box.empty) return {};
  const FloatPoint corner =
      SnapToGrid({static_cast<float>(box.left), static_cast<float>(box.upper)}, board.GridStep,
                 board.OriginX, board.OriginY);
  return {static_cast<float>(Round(corner.x)), static_cast<float>(Round(corner.y))};
}

std::vector<std::uint8_t> WriteMacroFile(const ElementList& list, bool selectedOnly,
                                         const BoardRecord& board, const std::string& text1,
                                         const std::string& text2) {
  const FloatPoint ref = MacroReferencePoint(list, selectedOnly, board);
  ElementList written;
  for (const Element& e : list) {
    if (selectedOnly && !e.Selected) continue;
    Element& copy = written.emplace_back(e);
    MoveElement(copy, -static_cast<double>(ref.x), -static_cast<double>(ref.y));
    copy.Selected = 0;
    copy.Routed = 0;
    copy.RouteFrom = copy.RouteTo = kNoElement;
    copy.Connections.clear();
  }
  ByteWriter out;
  out.I32(kVersionBase + kCurrentVersion);
  WriteElementBlock(written, out);
  WriteTexts(out, text1, text2);
  return out.Take();
}

std::vector<std::uint8_t> ReplaceMacroTexts(std::span<const std::uint8_t> bytes,
                                            const std::string& text1, const std::string& text2) {
  const MacroFileContent content = ReadMacroFile(bytes);
  if (!content.TextOffset)
    throw FileFormatError("macro files of version " + std::to_string(content.Version) +
                          " hold no text lines");
  const std::size_t at = *content.TextOffset;
  ByteWriter texts;
  WriteTexts(texts, text1, text2);
  const std::vector<std::uint8_t> lines = texts.Take();
  std::vector<std::uint8_t> result(bytes.begin(), bytes.end());
  std::copy(lines.begin(), lines.end(), result.begin() + static_cast<std::ptrdiff_t>(at));
  return result;
}

}  // namespace veltrica
