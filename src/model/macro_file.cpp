/*
 * Turns macro file bytes into elements and texts, and back. The version number comes first and
 * picks the reader for the element block; the texts follow the elements, so their position is
 * known only once those have been read. Replacing the texts therefore parses the whole file to
 * find that position, then patches a copy of the bytes.
 */
#include "model/macro_file.h"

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
  // ProjectFileVersion did not move this reader, so the number has to be stepped over before the
  // element block.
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
    // Taken before the lines are read, so that ReplaceMacroTexts can write over them from their
    // first byte.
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

std::vector<std::uint8_t> WriteMacroFile(const ElementList& elements, const std::string& text1,
                                         const std::string& text2) {
  ByteWriter out;
  out.I32(kVersionBase + kCurrentVersion);
  WriteElementBlock(elements, out);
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
  // Overwrites in place without growing the result, so the new lines must take exactly the bytes
  // of the old ones; both sides use kMacroTextCapacity for that.
  std::copy(lines.begin(), lines.end(), result.begin() + static_cast<std::ptrdiff_t>(at));
  return result;
}

}  // namespace veltrica
