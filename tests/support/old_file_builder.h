// Builds project files of versions 0 to 4 byte by byte, with the record
// layouts of those versions, independent of the readers under test.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/raw_file_builder.h"

namespace veltrica::test {

// One element as an old file stores it: its record and what follows it.
struct OldElement {
  // Kind decides what follows the record: 4 and 6 bring points, 7 brings strokes in version 4, and
  // 2, the default, brings a partner from version 3 on.
  std::uint8_t kind = 2;
  // Versions 0 to 2 store these as 16 bits, so a value outside -32768 to 32767 loses its upper
  // half there.
  std::int32_t x = 0, y = 0, a = 0, b = 0, width = 0;
  std::uint8_t selected = 0, layer = 1, shape = 0;
  // At most 15 characters, because the record pads the field by 15 minus the length.
  std::string fontText;  // in the record, versions 0 to 3
  std::int16_t oldGroup = 0;
  std::uint8_t mark = 0;
  std::int32_t angle = 0;
  std::uint8_t reserved1 = 0, filled = 0;
  // Like filled, dropped without notice when the element is written for versions 0 to 2, whose
  // record has no place for it.
  std::int32_t clearance = 40;
  // These four reach the file in version 4 alone.
  std::uint8_t routed = 0, flagA = 0, flagB = 0, cutout = 0;

  std::string text;                                           // version 4
  std::vector<std::int32_t> groups;                           // versions 2 to 4
  std::vector<std::pair<std::int32_t, std::int32_t>> points;  // zones and tracks
  std::vector<OldElement> strokes;                            // version-4 texts
  // Written as it stands, so a pad left at the default stores -1.
  std::int32_t partner = -1;                                  // pads, versions 3 and 4

  bool HasPoints() const { return kind == 4 || kind == 6; }

  // Writes the fixed-size part of an element. Unnamed stretches are filled with nonzero bytes from
  // 0xA1 to 0xA5, so a reader that is off by a field picks up a visible wrong value instead of a
  // harmless zero.
  void WriteRecord(RawFileBuilder& f, int version) const {
    const std::size_t start = f.Size();
    if (version <= 2) {
      // Sizes add up to 49: 11 for kind and five 16-bit numbers, 3 flags, 16 for the font text
      // with its length byte, 4 filler, 5 for group, mark and angle, 4 filler, 1 and 5 filler.
      f.U8(kind).I16(static_cast<std::int16_t>(x)).I16(static_cast<std::int16_t>(y));
      f.I16(static_cast<std::int16_t>(a)).I16(static_cast<std::int16_t>(b));
      f.I16(static_cast<std::int16_t>(width)).U8(selected).U8(layer).U8(shape);
      f.ShortString(fontText, 15, 0x20).Fill(4, 0xA1);
      f.I16(oldGroup).U8(mark).I16(static_cast<std::int16_t>(angle)).Fill(4, 0xA2);
      f.U8(reserved1).Fill(5, 0xA3);
    } else {
      f.U8(kind).I32(x).I32(y).I32(a).I32(b).I32(width).U8(selected).U8(layer).U8(shape);
      if (version == 3) {
        f.ShortString(fontText, 15, 0x20).Fill(4, 0xA1);
        f.I16(oldGroup).U8(mark).I32(angle).Fill(4, 0xA2);
        f.U8(reserved1).U8(filled).I32(clearance).Fill(4, 0xA3).Fill(4, 0xA4).Fill(5, 0xA5);
      } else {
        // Version 4 has no font text in the record; its 16 bytes are gone, while four flags and a
        // longer tail bring the total to 75 against 74 in version 3.
        f.Fill(4, 0xA1).I16(oldGroup).U8(mark).I32(angle).Fill(4, 0xA2);
        f.U8(reserved1).U8(filled).I32(clearance).Fill(4, 0xA3).Fill(4, 0xA4);
        f.U8(routed).U8(flagA).U8(flagB).U8(cutout).Fill(18, 0xA5);
      }
    }
    // Indexed by version, so the version must be 0 to 4. The difference from the start is compared
    // because the builder already holds everything written before this record.
    const std::size_t size[] = {49, 49, 49, 74, 75};
    if (f.Size() - start != size[version]) throw std::logic_error("bad old record size");
  }

  // Counts follow the width of the coordinates: two bytes up to version 2, four from version 3.
  void Count(RawFileBuilder& f, int version, std::size_t n) const {
    if (version <= 2)
      f.I16(static_cast<std::int16_t>(n));
    else
      f.I32(static_cast<std::int32_t>(n));
  }
  void Value(RawFileBuilder& f, int version, std::int32_t v) const {
    if (version <= 2)
      f.I16(static_cast<std::int16_t>(v));
    else
      f.I32(v);
  }

  // Three points take 2 + 3 * 4 = 14 bytes in version 2 and 4 + 3 * 8 = 28 in version 4.
  void WritePoints(RawFileBuilder& f, int version) const {
    Count(f, version, points.size());
    for (const auto& [px, py] : points) {
      Value(f, version, px);
      Value(f, version, py);
    }
  }

  // The parts have no tags, so their order is the format. A version-4 pad without text or groups
  // takes 75 + 4 + 4 + 4 = 87 bytes: record, text length, group count, partner. In version 2 the
  // same pad is 49 + 2 = 51.
  void Write(RawFileBuilder& f, int version) const {
    WriteRecord(f, version);
    if (version == 4) f.I32(static_cast<std::int32_t>(text.size())).Chars(text);
    if (version >= 2) {
      Count(f, version, groups.size());
      for (std::int32_t g : groups) Value(f, version, g);
    }
    if (HasPoints()) WritePoints(f, version);
    if (version == 4 && kind == 7) {
      f.I32(static_cast<std::int32_t>(strokes.size()));
      // A stroke is a bare record with its points, whatever its kind; its own text, groups and
      // partner are not written, unlike those of a top-level element.
      for (const OldElement& s : strokes) {
        s.WriteRecord(f, version);
        s.WritePoints(f, version);
      }
    }
    if (version >= 3 && kind == 2) f.I32(partner);
  }
};

// An element of a kind at a place, with its two sizes, on a layer.
inline OldElement MakeOld(std::uint8_t kind, std::int32_t x, std::int32_t y, std::int32_t a,
                          std::int32_t b, std::uint8_t layer) {
  // Fields not passed in keep their defaults, such as clearance 40 and partner -1; callers set
  // them afterwards.
  OldElement e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.a = a;
  e.b = b;
  e.layer = layer;
  return e;
}

// A board of a version-3 or version-4 file.
struct OldBoard {
  // At most 30 characters, the capacity of its field in the file.
  std::string name = "Board";
  std::int32_t width = 16000, height = 10000;
  std::uint8_t groundPlaneC1 = 0, groundPlaneC2 = 0;
  std::uint8_t visible[4] = {1, 1, 1, 1};
  std::int32_t activeLayer = 3;
  std::int32_t originX = 0, originY = 0;  // whole units, version 4
  std::vector<OldElement> elements;
  // One list per pad (and, version 4, SMD pad), in list order.
  std::vector<std::vector<std::int32_t>> connections;
  // One pair per routed track, in list order (version 4).
  std::vector<std::pair<std::int32_t, std::int32_t>> routes;
};

// Four bytes open a file of any old version: the version number, then three fixed ones. The mark
// lets a test overwrite the number.
inline void WriteVersion(RawFileBuilder& f, int version) {
  f.Mark("version").U8(static_cast<std::uint8_t>(version)).U8(0x33).U8(0xAA).U8(0xFF);
}

// Versions 0 to 2: board width, height and the elements of the one board.
inline RawFileBuilder OldSingleBoardFile(int version, std::int32_t width, std::int32_t height,
                                         const std::vector<OldElement>& elements) {
  // The header is 4 + 8 + 2 = 14 bytes, so the mark element0 stands at offset 14. The count is
  // 16-bit, which limits a file to 32767 elements.
  RawFileBuilder f;
  WriteVersion(f, version);
  f.I32(width).I32(height);
  f.Mark("elementCount").I16(static_cast<std::int16_t>(elements.size()));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    f.Mark("element" + std::to_string(i));
    elements[i].Write(f, version);
  }
  return f;
}

// Versions 3 and 4.
inline RawFileBuilder OldBoardsFile(int version, const std::vector<OldBoard>& boards,
                                    std::int32_t current, const std::string& title = "") {
  // Boards follow one another without any offset table, so one wrong length shifts everything
  // after it. Marks carry the board index, as in element0.2 for the third element of the first
  // board.
  RawFileBuilder f;
  WriteVersion(f, version);
  f.Mark("boardCount").I32(static_cast<std::int32_t>(boards.size()));
  for (std::size_t b = 0; b < boards.size(); ++b) {
    const OldBoard& board = boards[b];
    const std::string n = std::to_string(b);
    f.ShortString(board.name, 30, 0);
    f.Fill(4, 0xEE).I32(board.width).I32(board.height);
    f.U8(board.groundPlaneC1).U8(board.groundPlaneC2);
    f.F64(63.5).F64(0.25).I32(-12).I32(34).I32(board.activeLayer);
    for (std::uint8_t v : board.visible) f.U8(v);
    f.U8(1).U8(0).ShortString("side1.bmp", 200, 0x77).ShortString("", 200, 0);
    f.I32(300).I32(600).I32(-5).I32(6).I32(7).I32(8).I32(0xFF).I32(65280);
    if (version == 4) f.I32(board.originX).I32(board.originY);
    f.Mark("elementCount" + n).I32(static_cast<std::int32_t>(board.elements.size()));
    for (std::size_t i = 0; i < board.elements.size(); ++i) {
      f.Mark("element" + n + "." + std::to_string(i));
      board.elements[i].Write(f, version);
    }
    // The number of lists is not stored, just the length of each. The caller has to supply one per
    // pad, an empty one included, or the bytes after them are read out of place.
    for (std::size_t i = 0; i < board.connections.size(); ++i) {
      f.Mark("connections" + n + "." + std::to_string(i))
          .I32(static_cast<std::int32_t>(board.connections[i].size()));
      for (std::int32_t r : board.connections[i]) f.I32(r);
    }
    // No count is stored here either, and the version is not checked: leave routes empty for
    // version 3.
    for (std::size_t i = 0; i < board.routes.size(); ++i)
      f.Mark("route" + n + "." + std::to_string(i))
          .I32(board.routes[i].first)
          .I32(board.routes[i].second);
  }
  f.Mark("current").I32(current);
  if (version == 3) {
    f.I32(1).I32(2);  // an origin without effect
  } else {
    f.ShortString(title, 100, 0).ShortString("Ann", 100, 0).ShortString("", 100, 0);
    // The 3 is the length of the text that follows; change both together.
    f.I32(3).Chars("old");
  }
  return f;
}

}  // namespace veltrica::test
