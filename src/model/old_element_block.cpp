/*
 * Reads the element block of the old versions into the current element model. A table of byte
 * offsets for each record format drives one decoder, and an element's variable parts follow its
 * record in an order set by version and kind. References between elements are positions in the
 * file's list, so connections and routes are read, and pad pairs merged, before any element is
 * removed. Outlines and tracks are built last, from the final layers.
 */
#include "model/old_element_block.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/rounding.h"
#include "model/byte_io.h"
#include "model/element_list.h"
#include "model/pad_outline.h"
#include "model/project_file_parts.h"

namespace veltrica {

namespace {

constexpr std::size_t kFontTextCapacity = 15;
constexpr std::size_t kAbsent = 0;  // byte 0 is always the kind

// Where the fields of an old element record lie. Coordinates, sizes and
// `Width` follow the kind byte, each int16 (versions 0 to 2) or int32; the
// angle has the same width.
struct RecordLayout {
  std::size_t size;
  bool wide;
  std::size_t selected, layer, shape, fontText, oldGroup, mark, angle, reserved1;
  // An offset left at kAbsent marks a field the format lacks; DecodeRecord then does not touch
  // that member.
  std::size_t filled = kAbsent, clearance = kAbsent, routed = kAbsent, flagA = kAbsent,
              flagB = kAbsent, cutout = kAbsent;
};

// Five 2-byte numbers fill bytes 1 to 10, so the selection lies at 11; the wide records need bytes
// 1 to 20 for them and continue at 21.
constexpr RecordLayout kNarrowRecord{.size = 49,
                                     .wide = false,
                                     .selected = 11,
                                     .layer = 12,
                                     .shape = 13,
                                     .fontText = 14,
                                     .oldGroup = 34,
                                     .mark = 36,
                                     .angle = 37,
                                     .reserved1 = 43};
constexpr RecordLayout kRecordV3{.size = 74,
                                 .wide = true,
                                 .selected = 21,
                                 .layer = 22,
                                 .shape = 23,
                                 .fontText = 24,
                                 .oldGroup = 44,
                                 .mark = 46,
                                 .angle = 47,
                                 .reserved1 = 55,
                                 .filled = 56,
                                 .clearance = 57};
// The text is no longer in the record but follows it as a counted string, so oldGroup lies at 28
// instead of 44.
constexpr RecordLayout kRecordV4{.size = 75,
                                 .wide = true,
                                 .selected = 21,
                                 .layer = 22,
                                 .shape = 23,
                                 .fontText = kAbsent,
                                 .oldGroup = 28,
                                 .mark = 30,
                                 .angle = 31,
                                 .reserved1 = 39,
                                 .filled = 40,
                                 .clearance = 41,
                                 .routed = 53,
                                 .flagA = 54,
                                 .flagB = 55,
                                 .cutout = 56};
constexpr std::size_t kLargestRecord = kRecordV4.size;

const RecordLayout& LayoutOf(int version) {
  return version <= 2 ? kNarrowRecord : version == 3 ? kRecordV3 : kRecordV4;
}

bool Wide(int version) {
  return LayoutOf(version).wide;  // int32 counts and coordinates
}

// Smallest element entry: the record, the group count, the text length.
std::size_t MinEntry(int version) {
  // Gives 49 bytes for versions 0 and 1, 51 for 2, 78 for 3 and 83 for 4. Points, strokes and the
  // partner number are left out because only some kinds have them; counting them would set the
  // minimum too high for the rest.
  const std::size_t record = LayoutOf(version).size;
  if (version <= 1) return record;
  if (version == 2) return record + 2;
  if (version == 3) return record + 4;
  return record + 4 + 4;
}

// Little-endian fields of one record read as a whole.
class Record {
 public:
  Record(std::span<const std::uint8_t> bytes, bool wide) : b_(bytes), wide_(wide) {}
  std::uint8_t U8(std::size_t at) const { return b_[at]; }
  std::int16_t I16(std::size_t at) const {
    // The cast to 16 bits restores the sign: bytes FE FF give 65534, which becomes -2.
    return static_cast<std::int16_t>(b_[at] | (b_[at + 1] << 8));
  }
  std::int32_t I32(std::size_t at) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b_[at]) |
                                     (static_cast<std::uint32_t>(b_[at + 1]) << 8) |
                                     (static_cast<std::uint32_t>(b_[at + 2]) << 16) |
                                     (static_cast<std::uint32_t>(b_[at + 3]) << 24));
  }
  // An int16 (sign-extended) or int32, as the version stores numbers.
  std::int32_t Number(std::size_t at) const { return wide_ ? I32(at) : I16(at); }
  // The n-th number after the kind byte.
  std::int32_t Nth(std::size_t n) const { return Number(1 + n * (wide_ ? 4 : 2)); }
  // A short string of 15 characters.
  std::string FontText(std::size_t at) const {
    // The length byte comes first; the check keeps the copy inside the 16-byte field whatever that
    // byte holds.
    const std::size_t length = b_[at];
    if (length > kFontTextCapacity)
      throw FileFormatError("the text is " + std::to_string(length) +
                            " characters long; at most 15 are allowed");
    return std::string(reinterpret_cast<const char*>(b_.data() + at + 1), length);
  }

 private:
  std::span<const std::uint8_t> b_;
  bool wide_;
};

float Coordinate(std::int32_t v) {
  return static_cast<float>(v);
}

// Everything the record does not supply stays at 0 (no name, unplated ...).
Element DecodeRecord(const Record& r, const RecordLayout& l) {
  Element e;
  e.Kind = static_cast<ElementKind>(r.U8(0));
  e.X = Coordinate(r.Nth(0));
  e.Y = Coordinate(r.Nth(1));
  e.SizeA = Coordinate(r.Nth(2));
  e.SizeB = Coordinate(r.Nth(3));
  e.Width = r.Nth(4);
  e.Selected = r.U8(l.selected);
  e.Layer = r.U8(l.layer);
  e.Shape = r.U8(l.shape);
  if (l.fontText != kAbsent && e.Is(ElementKind::FontText)) e.Text = r.FontText(l.fontText);
  e.OldGroup = r.I16(l.oldGroup);
  e.Mark = r.U8(l.mark);
  e.Angle = r.Number(l.angle);
  e.Reserved1 = r.U8(l.reserved1);
  if (l.filled != kAbsent) e.Filled = r.U8(l.filled);
  if (l.clearance != kAbsent) e.Clearance = r.I32(l.clearance);
  if (l.routed != kAbsent) e.Routed = r.U8(l.routed);
  if (l.cutout != kAbsent) e.Cutout = r.U8(l.cutout);
  if (l.flagA != kAbsent && e.Is(ElementKind::Text)) {
    e.FlagA = r.U8(l.flagA);
    e.FlagB = r.U8(l.flagB);
    // The angle was a number of quarter turns.
    const std::int32_t turns = e.Angle;
    // One turn gives 90 and three give 270; zero, negative numbers and those above 3 give 0. Angle
    // itself keeps the stored number.
    e.Param = turns >= 1 && turns <= 3 ? turns * 90 : 0;
  }
  e.MaskOpen = e.IsPadOrSmd() ? 1 : 0;
  return e;
}

Element ReadRecord(ByteReader& in, int version) {
  const RecordLayout& layout = LayoutOf(version);
  std::array<std::uint8_t, kLargestRecord> bytes{};
  const std::span<std::uint8_t> record(bytes.data(), layout.size);
  in.Bytes(record, "an element record");
  return DecodeRecord(Record(record, layout.wide), layout);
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

// Reads one element in file order: the record, then text, group ids, points, strokes and partner
// number, as far as version and kind have them. A read left out, added or moved would shift
// everything after it.
Element ReadElement(ByteReader& in, int version) {
  Element e = ReadRecord(in, version);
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
    // A stroke takes at least its record and a point count, 79 bytes. It has no text or group list
    // of its own, so ReadElement cannot read it.
    const std::int32_t s = in.Count(kRecordV4.size + 4, "stroke count");
    e.Strokes.reserve(static_cast<std::size_t>(s));
    for (std::int32_t i = 0; i < s; ++i) {
      Element& stroke = e.Strokes.emplace_back(ReadRecord(in, version));
      ReadPoints(in, version, stroke.Points);
    }
  }
  // MergePadPairs uses this as a list position and checks its range there, once the whole list is
  // known.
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
  // Indexed by position in the file: survivor[7] = 3 means that pad 7 is merged into pad 3. A
  // survivor is never merged itself, so one lookup is enough.
  std::vector<std::int32_t> survivor(count, kNoElement);
  // Mark serves below as the flag for a pad already taken as the second of a pair; values left
  // from the file would make pads be skipped.
  for (Element& e : list) e.Mark = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Element& pad = list[i];
    if (!pad.Is(ElementKind::Pad)) continue;
    pad.Plated = 0;
    const std::int32_t p = pad.OldPartner;
    // A pad naming itself is not a pair: it would be merged away.
    if (p < 0 || static_cast<std::size_t>(p) >= count || static_cast<std::size_t>(p) == i ||
        pad.Mark)
      continue;
    Element& partner = list[static_cast<std::size_t>(p)];
    // Both pads must name each other; a one-sided reference merges nothing.
    if (!partner.Is(ElementKind::Pad) || partner.OldPartner != static_cast<std::int32_t>(i))
      continue;
    pad.Plated = 1;
    partner.Mark = 1;
    // When pads 3 and 7 name each other, the pass at 3 plates it and marks 7, and the pass at 7
    // stops at the mark, so the lower position survives.
    survivor[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(i);
  }

  // Anything out of range or not merged comes back unchanged.
  auto mapped = [&](std::int32_t r) {
    return r >= 0 && static_cast<std::size_t>(r) < count &&
                   survivor[static_cast<std::size_t>(r)] != kNoElement
               ? survivor[static_cast<std::size_t>(r)]
               : r;
  };
  for (std::size_t i = 0; i < count; ++i) {
    Element& e = list[i];
    const bool touched = std::any_of(e.Connections.begin(), e.Connections.end(),
                                     [&](std::int32_t r) { return mapped(r) != r; });
    if (touched) {
      std::vector<std::int32_t> redirected;
      for (const std::int32_t r : e.Connections) {
        const std::int32_t m = mapped(r);
        // The two pads of a pair are one pad now, which is not joined to itself.
        if (m != r && m == static_cast<std::int32_t>(i)) continue;
        // An element joined to both pads of a pair, say 3 and 7, maps to 3 twice but keeps it
        // once.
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
    // A separate loop, because the second pad's list must already be redirected when it is handed
    // over. Its entry for the survivor is skipped, or the plated pad would be joined to itself.
    // The list keeps its length here; the caller removes the flagged pads.
    for (const std::int32_t r : list[i].Connections)
      if (r != s) AddConnection(list[static_cast<std::size_t>(s)].Connections, r);
  }
}

// Point lists the old files did not store, and legacy lines as tracks.
void CompleteElements(ElementList& list) {
  for (Element& e : list) {
    if (e.Is(ElementKind::Smd)) {
      e.Points = NewSmdPad({e.X, e.Y}, static_cast<float>(Round(e.SizeA)),
                           static_cast<float>(Round(e.SizeB)), e.Layer)
                     .Points;
    } else if (e.Is(ElementKind::Pad)) {
      e.Points = PadOutline({e.X, e.Y}, e.Shape, e.SizeA, 0);
    } else if (e.Is(ElementKind::LegacyLine)) {
      // A legacy line has its end point in SizeA and SizeB, which become the second point of the
      // track. Apart from the members copied here, the element takes the values of NewTrack.
      Element track = NewTrack(e.Width, e.Layer);
      track.Clearance = e.Clearance;
      track.OldGroup = e.OldGroup;
      track.Groups = std::move(e.Groups);
      track.Points = {{e.X, e.Y}, {e.SizeA, e.SizeB}};
      e = std::move(track);
    }
  }
}

}  // namespace

// The reader must stand at the element count. Earlier contents of the list are discarded, and when
// an element cannot be read the exception leaves the elements before it in the list.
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

  // For these versions no partner numbers, connections or routes are read, so there are no pairs
  // to merge. The sides are swapped first because CompleteElements passes each layer on to the
  // pads and tracks it builds.
  if (!Wide(version)) {
    SwapCopperSides(list);
    CompleteElements(list);
    return;
  }

  if (version == 3)
    ReadConnectionSection(in, list, [](const Element& e) { return e.Is(ElementKind::Pad); });
  else
    ReadConnectionSection(in, list, [](const Element& e) { return e.IsPadOrSmd(); });
  if (version == 4) ReadRouteSection(in, list);
  const std::size_t count = list.size();
  std::vector<bool> removed(count, false);
  // Connections, routes and partners all count in file positions, so merging must come after the
  // sections are read and before RemoveElements closes up the list and renumbers it.
  MergePadPairs(list, removed);
  // Version 4 keeps its layer numbers as stored.
  if (version == 3) SwapCopperSides(list);
  RemoveElements(list, removed);
  CompleteElements(list);
}

}  // namespace veltrica
