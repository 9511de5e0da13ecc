#include "model/old_element_block.h"

#include <algorithm>
#include <array>
#include <span>

#include "geometry/pad_outline.h"
#include "geometry/rounding.h"
#include "model/byte_io.h"
#include "model/element_list.h"
#include "model/project_file_parts.h"

namespace veltrica {

namespace {

constexpr std::size_t kRecordSize[kLastOldVersion + 1] = {49, 49, 49, 74, 75};
constexpr std::size_t kFontTextCapacity = 15;

bool Wide(int version) {
  return version >= 3;  // int32 counts and coordinates
}

// Smallest element entry: the record, the group count, the text length.
std::size_t MinEntry(int version) {
  if (version <= 1) return kRecordSize[version];
  if (version == 2) return kRecordSize[version] + 2;
  if (version == 3) return kRecordSize[version] + 4;
  return kRecordSize[version] + 4 + 4;
}

// Little-endian fields of one record read as a whole.
class Record {
 public:
  explicit Record(std::span<const std::uint8_t> bytes) : b_(bytes) {}
  std::uint8_t U8(std::size_t at) const { return b_[at]; }
  std::int16_t I16(std::size_t at) const {
    return static_cast<std::int16_t>(b_[at] | (b_[at + 1] << 8));
  }
  std::int32_t I32(std::size_t at) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b_[at]) |
                                     (static_cast<std::uint32_t>(b_[at + 1]) << 8) |
                                     (static_cast<std::uint32_t>(b_[at + 2]) << 16) |
                                     (static_cast<std::uint32_t>(b_[at + 3]) << 24));
  }
  // A short string of 15 characters.
  std::string FontText(std::size_t at) const {
    const std::size_t length = b_[at];
    if (length > kFontTextCapacity)
      throw FileFormatError("the text is " + std::to_string(length) +
                            " characters long; at most 15 are allowed");
    return std::string(reinterpret_cast<const char*>(b_.data() + at + 1), length);
  }

 private:
  std::span<const std::uint8_t> b_;
};

float Coordinate(std::int32_t v) {
  return static_cast<float>(v);
}

// Everything the record does not supply stays at 0 (no name, unplated ...).
TObjekt DecodeRecord(const Record& r, int version) {
  TObjekt e;
  e.Kind = static_cast<ElementKind>(r.U8(0));
  if (!Wide(version)) {
    e.X = Coordinate(r.I16(1));
    e.Y = Coordinate(r.I16(3));
    e.SizeA = Coordinate(r.I16(5));
    e.SizeB = Coordinate(r.I16(7));
    e.Width = r.I16(9);
    e.Selected = r.U8(11);
    e.Layer = r.U8(12);
    e.Shape = r.U8(13);
    if (e.Is(ElementKind::FontText)) e.Text = r.FontText(14);
    e.OldGroup = r.I16(34);
    e.Mark = r.U8(36);
    e.Angle = r.I16(37);
    e.Reserved1 = r.U8(43);
  } else {
    e.X = Coordinate(r.I32(1));
    e.Y = Coordinate(r.I32(5));
    e.SizeA = Coordinate(r.I32(9));
    e.SizeB = Coordinate(r.I32(13));
    e.Width = r.I32(17);
    e.Selected = r.U8(21);
    e.Layer = r.U8(22);
    e.Shape = r.U8(23);
    if (version == 3) {
      if (e.Is(ElementKind::FontText)) e.Text = r.FontText(24);
      e.OldGroup = r.I16(44);
      e.Mark = r.U8(46);
      e.Angle = r.I32(47);
      e.Reserved1 = r.U8(55);
      e.Filled = r.U8(56);
      e.Clearance = r.I32(57);
    } else {
      e.OldGroup = r.I16(28);
      e.Mark = r.U8(30);
      e.Angle = r.I32(31);
      e.Reserved1 = r.U8(39);
      e.Filled = r.U8(40);
      e.Clearance = r.I32(41);
      e.Routed = r.U8(53);
      e.Cutout = r.U8(56);
      if (e.Is(ElementKind::Text)) {
        e.FlagA = r.U8(54);
        e.FlagB = r.U8(55);
        // The angle was a number of quarter turns.
        const std::int32_t turns = e.Angle;
        e.Param = turns >= 1 && turns <= 3 ? turns * 90 : 0;
      }
    }
  }
  e.MaskOpen = e.IsPadOrSmd() ? 1 : 0;
  return e;
}

TObjekt ReadRecord(ByteReader& in, int version) {
  std::array<std::uint8_t, kRecordSize[kLastOldVersion]> bytes{};
  const std::span<std::uint8_t> record(bytes.data(), kRecordSize[version]);
  in.Bytes(record, "an element record");
  return DecodeRecord(Record(record), version);
}

std::int32_t ReadCount(ByteReader& in, int version, std::size_t minBytesEach, const char* what) {
  return Wide(version) ? in.Count(minBytesEach, what) : in.Count16(minBytesEach, what);
}

std::int32_t ReadInteger(ByteReader& in, int version, const char* what) {
  return Wide(version) ? in.I32(what) : in.I16(what);
}

void ReadPoints(ByteReader& in, int version, std::vector<FloatPoint>& points) {
  const std::size_t width = Wide(version) ? 4 : 2;
  const std::int32_t p = ReadCount(in, version, 2 * width, "point count");
  points.resize(static_cast<std::size_t>(p));
  for (FloatPoint& pt : points) {
    pt.x = Coordinate(ReadInteger(in, version, "a point"));
    pt.y = Coordinate(ReadInteger(in, version, "a point"));
  }
}

TObjekt ReadElement(ByteReader& in, int version) {
  TObjekt e = ReadRecord(in, version);
  if (version == 4) e.Text = ReadCountedString(in, "the text");
  if (version >= 2) {
    const std::int32_t g = ReadCount(in, version, Wide(version) ? 4 : 2, "group count");
    e.Groups.resize(static_cast<std::size_t>(g));
    for (std::int32_t& id : e.Groups) id = ReadInteger(in, version, "a group id");
  }
  if (version <= 2 && e.Is(ElementKind::Circle)) {
    // Arcs and filled discs came later: every circle is a full ring.
    e.Width = 0;
    e.Angle = 0;
    e.Filled = 0;
  }
  e.Selected = 0;
  e.Closed = 1;
  if (e.Is(ElementKind::Zone) || e.Is(ElementKind::Track)) {
    ReadPoints(in, version, e.Points);
    if (version == 4) e.FlagA = e.FlagB = 0;
  }
  if (version == 4 && e.Is(ElementKind::Text)) {
    const std::int32_t s = in.Count(kRecordSize[4] + 4, "stroke count");
    e.Strokes.reserve(static_cast<std::size_t>(s));
    for (std::int32_t i = 0; i < s; ++i) {
      TObjekt& stroke = e.Strokes.emplace_back(ReadRecord(in, version));
      ReadPoints(in, version, stroke.Points);
    }
  }
  if (Wide(version) && e.Is(ElementKind::Pad)) e.OldPartner = in.I32("the partner pad");
  if (e.Is(ElementKind::Zone)) {
    e.FlagA = 0;
    e.FlagB = 1;
    e.Param = 60;
  } else if (e.Is(ElementKind::Pad)) {
    e.Param = 100;
    e.Angle = 85;
    e.PadMarker = kPadMarkerValid;
  }
  if (version <= 2) {
    e.Clearance = kDefaultClearance;
    e.Plated = 0;
  }
  return e;
}

// Appends `r` unless it is there already.
void AddConnection(std::vector<std::int32_t>& list, std::int32_t r) {
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

// A through-plated pad was stored as a pad on each copper side, each naming
// the other as its partner. The first of the pair in list order becomes one
// plated pad and the second is removed; what referred to the second (its
// connections, and routes ending there) is moved to the first.
void MergePadPairs(ElementList& list, std::vector<bool>& removed) {
  const std::size_t count = list.size();
  std::vector<std::int32_t> survivor(count, kNoElement);
  for (TObjekt& e : list) e.Mark = 0;
  for (std::size_t i = 0; i < count; ++i) {
    TObjekt& pad = list[i];
    if (!pad.Is(ElementKind::Pad)) continue;
    pad.Plated = 0;
    const std::int32_t p = pad.OldPartner;
    // A pad naming itself is not a pair: it would be merged away.
    if (p < 0 || static_cast<std::size_t>(p) >= count || static_cast<std::size_t>(p) == i ||
        pad.Mark)
      continue;
    TObjekt& partner = list[static_cast<std::size_t>(p)];
    if (!partner.Is(ElementKind::Pad) || partner.OldPartner != static_cast<std::int32_t>(i))
      continue;
    pad.Plated = 1;
    partner.Mark = 1;
    survivor[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(i);
  }

  auto mapped = [&](std::int32_t r) {
    return r >= 0 && static_cast<std::size_t>(r) < count &&
                   survivor[static_cast<std::size_t>(r)] != kNoElement
               ? survivor[static_cast<std::size_t>(r)]
               : r;
  };
  for (std::size_t i = 0; i < count; ++i) {
    TObjekt& e = list[i];
    const bool touched = std::any_of(e.Connections.begin(), e.Connections.end(),
                                     [&](std::int32_t r) { return mapped(r) != r; });
    if (touched) {
      std::vector<std::int32_t> redirected;
      for (const std::int32_t r : e.Connections) {
        const std::int32_t m = mapped(r);
        // The two pads of a pair are one pad now, which is not joined to itself.
        if (m != r && m == static_cast<std::int32_t>(i)) continue;
        AddConnection(redirected, m);
      }
      e.Connections = std::move(redirected);
    }
    if (e.RouteFrom != kNoElement) e.RouteFrom = mapped(e.RouteFrom);
    if (e.RouteTo != kNoElement) e.RouteTo = mapped(e.RouteTo);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t s = survivor[i];
    if (s == kNoElement) continue;
    removed[i] = true;
    for (const std::int32_t r : list[i].Connections)
      if (r != s) AddConnection(list[static_cast<std::size_t>(s)].Connections, r);
  }
}

// Point lists the old files did not store, and legacy lines as tracks.
void CompleteElements(ElementList& list) {
  for (TObjekt& e : list) {
    if (e.Is(ElementKind::Smd)) {
      e.Points = NewSmdPad({e.X, e.Y}, static_cast<float>(Round(e.SizeA)),
                           static_cast<float>(Round(e.SizeB)), e.Layer)
                     .Points;
    } else if (e.Is(ElementKind::Pad)) {
      e.Points = PadOutline({e.X, e.Y}, e.Shape, e.SizeA, 0);
    } else if (e.Is(ElementKind::LegacyLine)) {
      TObjekt track = NewTrack(e.Width, e.Layer);
      track.Clearance = e.Clearance;
      track.OldGroup = e.OldGroup;
      track.Groups = std::move(e.Groups);
      track.Points = {{e.X, e.Y}, {e.SizeA, e.SizeB}};
      e = std::move(track);
    }
  }
}

}  // namespace

void ReadOldElementBlock(ByteReader& in, int version, ElementList& list) {
  if (version < 0 || version > kLastOldVersion)
    throw FileFormatError("version " + std::to_string(version) + " has no old element block");
  const std::int32_t n = ReadCount(in, version, MinEntry(version), "element count");
  list.clear();
  list.reserve(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    try {
      list.push_back(ReadElement(in, version));
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }

  if (!Wide(version)) {
    SwapCopperSides(list);
    CompleteElements(list);
    return;
  }

  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    TObjekt& e = list[i];
    const bool connected = e.Is(ElementKind::Pad) || (version == 4 && e.Is(ElementKind::Smd));
    if (!connected) continue;
    try {
      ReadConnections(in, count, e);
    } catch (const FileFormatError& err) {
      Rethrow(Where("element", i), err);
    }
  }
  if (version == 4) {
    for (std::size_t i = 0; i < count; ++i) {
      TObjekt& e = list[i];
      if (!e.Is(ElementKind::Track) || !e.Routed) continue;
      try {
        ReadRoute(in, count, e);
      } catch (const FileFormatError& err) {
        Rethrow(Where("element", i), err);
      }
    }
  }
  std::vector<bool> removed(count, false);
  MergePadPairs(list, removed);
  if (version == 3) SwapCopperSides(list);
  RemoveElements(list, removed);
  CompleteElements(list);
}

}  // namespace veltrica
