/*
 * Converts a parsed KiCad board into a board of this program, kind by kind: footprints, graphics,
 * texts, tracks, vias, then zones. Each converted item goes through Append, which keeps elements_
 * and nets_ in step, while whatever is dropped or altered is tallied in a shared Notes. Run then
 * measures all elements, moves them so that their top-left corner is (0, 0), fills in the board's
 * record and at the end joins the pads of each net. Positions inside a footprint pass through
 * Placement first. The text entry point reads, converts and turns parse errors into errors that
 * name the file.
 */
#include "kicad/board_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"
#include "kicad/board_connections.h"
#include "kicad/footprint_conversion.h"
#include "kicad/item_reader.h"
#include "kicad/kicad_geometry.h"
#include "model/text_encoding.h"

namespace veltrica::kicad {

namespace {

// Collects the notes, one entry per kind and subject.
class Notes {
 public:
  // The key copies the subject before it is moved into the entry, and its index is taken before
  // the push, so it points at the new entry. Line and example stay those of the first call: three
  // items on one unknown layer give one entry with count 3 and the first item's line.
  void Add(ImportNote kind, std::string subject, int line, std::string example = {}) {
    const auto key = std::make_pair(kind, subject);
    const auto [it, fresh] = index_.try_emplace(key, entries_.size());
    if (fresh) entries_.push_back({kind, std::move(subject), 0, line, std::move(example)});
    ++entries_[it->second].count;
  }
  // Call this last: the entries leave, but index_ keeps their positions, so a later Add would
  // count into an entry that is gone.
  std::vector<ImportNoteEntry> Take() { return std::move(entries_); }

 private:
  std::map<std::pair<ImportNote, std::string>, std::size_t> index_;
  std::vector<ImportNoteEntry> entries_;
};

// A footprint's place: its own frame (KiCad's, y down) turned
// counter-clockwise on screen by `angle` and moved to `at`.
struct Placement {
  Vec at;
  double angle = 0;

  // The frame is flipped to y up for the turn and flipped back when added. With an angle of 90,
  // local (1, 0) lands at (at.x, at.y - 1), which is above the anchor on screen.
  Vec Map(Vec local) const {
    // Counter-clockwise on screen is clockwise in KiCad's y-down frame.
    const Vec up = RotatedCcw({local.x, -local.y}, angle);
    return {at.x + up.x, at.y - up.y};
  }
};

Graphic Placed(Graphic g, const Placement& p) {
  if (g.kind == Graphic::Kind::Rect) {
    // A turned rectangle is a polygon.
    g.points = {g.start, {g.end.x, g.start.y}, g.end, {g.start.x, g.end.y}};
    g.kind = Graphic::Kind::Poly;
  }
  g.start = p.Map(g.start);
  g.mid = p.Map(g.mid);
  g.end = p.Map(g.end);
  for (Vec& v : g.points) v = p.Map(v);
  return g;
}

// fmod keeps the sign, hence the correction: -90 becomes 270, and 450 becomes 90.
double Wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d;
}

class Importer {
 public:
  Importer(const KicadBoard& source, Notes& notes) : source_(source), notes_(notes) {}

  ImportedBoard Run(std::string_view name);

 private:
  // Add elements only through here: ConnectUnjoinedPads later reads nets_ by the index of the
  // element.
  void Append(Element e, int net = 0) {
    elements_.push_back(std::move(e));
    nets_.push_back(net);
  }
  // The element layer of an item's layer, with a note when there is none.
  std::optional<std::uint8_t> LayerFor(const std::string& kicadLayer, int line);
  void AddGraphic(const Graphic& g, std::int32_t group);
  void AddFootprint(const PlacedFootprint& placed, std::int32_t group);
  void AddTrack(const BoardTrack& t);
  void AddVia(const BoardVia& v);
  void AddZone(const BoardZone& z);

  const KicadBoard& source_;
  Notes& notes_;
  ElementList elements_;
  std::vector<int> nets_;  // per element; 0 for none
  ImportCounts counts_;
};

std::optional<std::uint8_t> Importer::LayerFor(const std::string& kicadLayer, int line) {
  if (const std::optional<std::uint8_t> l = BoardLayerOf(kicadLayer)) return l;
  // The mapped copper layers have returned already, so a name still ending in .Cu, such as In3.Cu,
  // is an inner layer without a place here. The size test keeps the subtraction from wrapping on
  // short names.
  const bool copper = kicadLayer.size() > 3 && kicadLayer.substr(kicadLayer.size() - 3) == ".Cu";
  notes_.Add(copper ? ImportNote::InnerLayerLeftOut : ImportNote::LayerLeftOut, kicadLayer, line);
  return std::nullopt;
}

// Group 0 means ungrouped. AddFootprint passes 0 as well, because it groups its whole range of
// elements itself at the end.
void Importer::AddGraphic(const Graphic& g, std::int32_t group) {
  const std::optional<std::uint8_t> l = LayerFor(g.layer, g.line);
  if (!l) return;
  const std::size_t first = elements_.size();
  ElementList out;
  if (*l == layer::O) {
    // The outline is a line to mill along, never an area.
    Graphic edge = g;
    edge.filled = false;
    ConvertGraphic(edge, *l, out);
  } else {
    ConvertGraphic(g, *l, out);
  }
  for (Element& e : out) Append(std::move(e));
  if (group > 0)
    for (std::size_t i = first; i < elements_.size(); ++i) AddGroup(elements_[i], group);
}

// Everything appended from `first` on belongs to this footprint, so nothing else may be appended
// until the grouping at the end.
void Importer::AddFootprint(const PlacedFootprint& placed, std::int32_t group) {
  const Footprint& fp = placed.footprint;
  const Placement place{placed.at, placed.angle};
  const bool back = fp.layer == "B.Cu";
  const std::size_t first = elements_.size();

  std::string reference;
  std::string value;
  for (const Text& t : fp.texts) {
    if (t.kind == Text::Kind::Reference && reference.empty()) reference = t.text;
    if (t.kind == Text::Kind::Value && value.empty()) value = t.text;
  }
  const std::string label = reference.empty() ? fp.name : reference;

  std::vector<Warning> warnings;
  for (Pad pad : fp.pads) {
    // Only the position is mapped; the pad's angle goes to ConvertPad as it was read.
    pad.at = place.Map(pad.at);
    if (std::optional<Element> e = ConvertPad(pad, warnings)) {
      Append(std::move(*e), pad.net);
      ++counts_.pads;
    }
  }
  for (const Warning& w : warnings) {
    // Indexed by the warning's kind, so the order must follow that enum. A kind added there
    // without an entry here would silently become LayerLeftOut, the enum's zero value.
    static constexpr ImportNote kByKind[kWarningKindCount] = {
        ImportNote::OvalDrill,      ImportNote::NoDrill,      ImportNote::UnknownPad,
        ImportNote::UnplatedCopper, ImportNote::LayerLeftOut, ImportNote::LayerLeftOut,
        ImportNote::FootprintZone};
    notes_.Add(kByKind[static_cast<std::size_t>(w.kind)], {}, w.line, label + ": " + w.text);
  }
  for (const Graphic& g : fp.graphics) AddGraphic(Placed(g, place), 0);

  // The reference first among the texts: the one a footprint is known by.
  std::vector<const Text*> texts;
  // Two passes keep the file's order within each half. The pointers refer to the source footprint,
  // which outlives this loop.
  for (const Text& t : fp.texts)
    if (t.kind == Text::Kind::Reference) texts.push_back(&t);
  bool haveReference = false;
  for (const Text& t : fp.texts)
    if (t.kind != Text::Kind::Reference) texts.push_back(&t);
  for (const Text* source : texts) {
    Text t = *source;
    t.at = place.Map(t.at);
    // KiCad keeps footprint texts readable: never upside down.
    if (t.keepUpright) {
      const double a = Wrapped(t.angle);
      // 180 becomes 0 and 270 becomes 90, while 90 and 300 stay as they are.
      t.angle = a > 90 && a <= 270 ? a - 180 : a;
    }
    // haveReference is set only once a reference was really converted, so if the first yields no
    // element the next one takes its role. Further references are treated like any other text.
    const bool isReference = t.kind == Text::Kind::Reference && !haveReference;
    std::optional<std::uint8_t> l = BoardLayerOf(t.layer);
    // The export's made-up reference of a footprint without a text.
    if (isReference && t.hidden && fp.name == kUnnamedFootprint) continue;
    if (isReference && (t.hidden || !l || !(*l == layer::S1 || *l == layer::S2))) {
      // Every footprint shows its reference on the silkscreen of its side.
      notes_.Add(ImportNote::HiddenReference, {}, t.line, label);
      t.hidden = false;
      l = back ? layer::S2 : layer::S1;
    } else if (!l) {
      // A hidden text on an unmapped layer was not visible in KiCad either, so it goes without a
      // note.
      if (!t.hidden) notes_.Add(ImportNote::LayerLeftOut, t.layer, t.line);
      continue;
    }
    std::optional<Element> e = ConvertText(t, *l, reference, value);
    if (!e) continue;
    if (isReference) {
      // The footprint's name goes with its reference, for the way back.
      e->Name = fp.name;
      haveReference = true;
    }
    Append(std::move(*e));
  }
  for (int line : fp.zoneLines) notes_.Add(ImportNote::FootprintZone, {}, line, label);
  // A loose pad the export made a footprint of stays loose.
  const bool loose = fp.name == kUnnamedFootprint && elements_.size() - first == 1;
  if (!loose)
    for (std::size_t i = first; i < elements_.size(); ++i) AddGroup(elements_[i], group);
  ++counts_.footprints;
}

void Importer::AddTrack(const BoardTrack& t) {
  const std::optional<std::uint8_t> l = LayerFor(t.layer, t.line);
  if (!l) return;
  ElementList out;
  if (t.arc) {
    Graphic g;
    g.kind = Graphic::Kind::Arc;
    g.start = t.start;
    g.mid = t.mid;
    g.end = t.end;
    g.width = t.width;
    ConvertGraphic(g, *l, out);
  } else {
    // At least one unit wide, so that a very thin track does not round to nothing.
    Element track = NewTrack(std::max<std::int32_t>(1, Round(t.width * kUnitsPerMm)), *l);
    AppendPoint(track, ToWorld(t.start));
    AppendPoint(track, ToWorld(t.end));
    track.Clearance = kDefaultClearance;
    out.push_back(std::move(track));
  }
  // An arc may become several elements; all carry the track's net, yet they count as one track.
  for (Element& e : out) Append(std::move(e), t.net);
  ++counts_.tracks;
}

void Importer::AddVia(const BoardVia& v) {
  if (v.blindOrMicro) notes_.Add(ImportNote::BlindVia, {}, v.line);
  // Drill and size are diameters and are halved here: a 0.8 mm via with a 0.4 mm drill gets radii
  // of 0.4 and 0.2 mm.
  Element pad = NewPad(ToWorld(v.at), layer::C1, pad_shape::Round,
                       static_cast<float>(v.drill / 2 * kUnitsPerMm),
                       static_cast<float>(v.size / 2 * kUnitsPerMm));
  pad.Plated = 1;
  pad.MaskOpen = 0;  // vias are covered by the solder mask
  pad.Clearance = kDefaultClearance;
  Append(std::move(pad), v.net);
  ++counts_.vias;
}

void Importer::AddZone(const BoardZone& z) {
  // Each layer gets its own elements, as an element lies on one layer only.
  for (const std::string& kicadLayer : z.layers) {
    const std::optional<std::uint8_t> l = BoardLayerOf(kicadLayer);
    if (!l || !layer::IsCopper(*l)) {
      // Rule areas on other layers restrict nothing copper here needs.
      if (!z.ruleArea || kicadLayer.find(".Cu") != std::string::npos) LayerFor(kicadLayer, z.line);
      continue;
    }
    auto zone = [&](const std::vector<Vec>& points, double widthMm) {
      Element e =
          NewZone(widthMm > 0 ? std::max<std::int32_t>(1, Round(widthMm * kUnitsPerMm)) : 0, *l);
      for (Vec p : points) AppendPoint(e, ToWorld(p));
      e.Clearance = kDefaultClearance;
      return e;
    };
    if (z.ruleArea) {
      notes_.Add(ImportNote::RuleArea, kicadLayer, z.line);
      // Fewer than three points enclose no area. The note above is made even when the area keeps
      // out no copper.
      if (!z.keepsOutCopper || z.outline.size() < 3) continue;
      Element cut = zone(z.outline, 0);
      cut.Cutout = 1;
      Append(std::move(cut));
      ++counts_.zones;
      continue;
    }
    bool filled = false;
    for (const FilledPolygon& f : z.filled) {
      // A fill that names no layer can be assigned only if the zone has a single one.
      const bool here = f.layer.empty() ? z.layers.size() == 1 : f.layer == kicadLayer;
      if (!here || f.points.size() < 3) continue;
      Append(zone(f.points, z.strokeWidth), z.net);
      ++counts_.zones;
      filled = true;
    }
    // Decided per layer: a zone filled on F.Cu but not on B.Cu gives its fill on C1 and its whole
    // outline on C2.
    if (!filled && z.outline.size() >= 3) {
      notes_.Add(ImportNote::UnfilledZone, kicadLayer, z.line);
      Append(zone(z.outline, z.strokeWidth), z.net);
      ++counts_.zones;
    }
  }
}

ImportedBoard Importer::Run(std::string_view name) {
  std::int32_t group = 0;
  // Numbers start at 1 because 0 means no group.
  for (const PlacedFootprint& f : source_.footprints) AddFootprint(f, ++group);
  for (const Graphic& g : source_.graphics) AddGraphic(g, 0);
  for (const Text& t : source_.texts) {
    const std::optional<std::uint8_t> l = LayerFor(t.layer, t.line);
    if (!l) continue;
    if (std::optional<Element> e = ConvertText(t, *l, {}, {})) Append(std::move(*e));
  }
  for (const BoardTrack& t : source_.tracks) AddTrack(t);
  for (const BoardVia& v : source_.vias) AddVia(v);
  for (const BoardZone& z : source_.zones) AddZone(z);
  for (const SkippedItem& s : source_.skipped) notes_.Add(ImportNote::SkippedItem, s.kind, s.line);

  ImportedBoard out;
  Board& board = out.board;
  board.Name.SetText(Utf8ToFileText(name));
  const BoardRecord& record = board.Record;
  // The board spans the outline, and whatever lies outside it too, so that
  // a save keeps every item.
  IntRect outline = IntRect::Empty();
  IntRect all = IntRect::Empty();
  std::size_t outside = 0;
  // Measured before the move, so all rectangles below are in the old coordinates; rects[i] belongs
  // to elements_[i].
  std::vector<IntRect> rects = BoundingRects(elements_, record);
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    all = all.United(rects[i]);
    if (elements_[i].Layer == layer::O) outline = outline.United(rects[i]);
  }
  if (outline.empty && !all.empty) notes_.Add(ImportNote::NoOutline, {}, 0);
  // Without an outline nothing counts as outside. An item that overlaps the outline in part is not
  // counted either.
  for (std::size_t i = 0; i < elements_.size() && !outline.empty; ++i)
    if (!rects[i].empty && !rects[i].Intersects(outline)) ++outside;
  for (std::size_t i = 0; i < outside; ++i) notes_.Add(ImportNote::OutsideOutline, {}, 0);
  if (!all.empty && std::max(std::int64_t{all.right} - all.left,
                             std::int64_t{all.upper} - all.lower) > kMaxLengthMm * 100)
    // No wider than one coordinate may reach, so that what is exported reads back.
    throw SExprError(1, "the items spread over more than " +
                            std::to_string(static_cast<int>(kMaxLengthMm / 1000)) + " m");
  if (!all.empty) {
    // The top-left corner becomes the board's corner (0, 0).
    const double dx = -static_cast<double>(all.left);
    // World y points up, so the top edge is `upper`: with left 3000 and upper -3000, everything
    // moves by (-3000, 3000).
    const double dy = -static_cast<double>(all.upper);
    for (Element& e : elements_) MoveElement(e, dx, dy);
    // In 64 bits and held to the record's range: a damaged file may spread
    // its items over more than 32 bits can count.
    auto held = [](std::int64_t v, std::int64_t low) {
      return static_cast<std::int32_t>(
          std::clamp<std::int64_t>(v, low, std::numeric_limits<std::int32_t>::max()));
    };
    const auto span = [](std::int32_t from, std::int32_t to) {
      return std::int64_t{to} - std::int64_t{from};
    };
    // The lower bound of 1 gives even items without extent a board of some size.
    board.Record.BoardWidth = held(span(all.left, all.right), 1);
    board.Record.BoardHeight = held(span(all.lower, all.upper), 1);
    if (!outline.empty && (outline.left != all.left || outline.upper != all.upper)) {
      // Positions read from the outline's corner, as in KiCad's drawing.
      constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
      // The multiplication is done in 64 bits before clamping. If the outline starts 500 units
      // right of the leftmost item, OriginX is 500000.
      board.Record.OriginX = held(span(all.left, outline.left) * 1000, kLowest);
      board.Record.OriginY = held(span(all.upper, outline.upper) * 1000, kLowest);
    }
  }
  for (const Element& e : elements_)
    if (e.Layer == layer::I1 || e.Layer == layer::I2) board.Record.InnerLayers = 1;
  // A file that declares more than two copper layers keeps its inner layers even when they are
  // empty.
  if (source_.copperLayers.size() > 2) board.Record.InnerLayers = 1;
  // Must run before elements_ is moved into the board, while elements and nets still match by
  // index.
  counts_.connections = ConnectUnjoinedPads(elements_, board.Record, nets_);
  board.Elements = std::move(elements_);
  out.counts = counts_;
  return out;
}

}  // namespace

// These three names are settled here; every other name is left to ElementLayerOf.
std::optional<std::uint8_t> BoardLayerOf(std::string_view l) {
  if (l == "In1.Cu") return layer::I1;
  if (l == "In2.Cu") return layer::I2;
  if (l == "Edge.Cuts") return layer::O;
  return ElementLayerOf(l);
}

ImportedBoard ImportKicadBoard(const KicadBoard& source, std::string_view boardName) {
  // The importer holds references to the notes and the source, so both must outlive it, and the
  // notes are taken only after Run.
  Notes notes;
  Importer importer(source, notes);
  ImportedBoard out = importer.Run(boardName);
  out.notes = notes.Take();
  return out;
}

ImportedBoard ImportKicadBoardText(std::string_view text, std::string_view fileName) {
  KicadBoard source;
  std::string_view stem = fileName;
  if (const std::size_t slash = stem.find_last_of("/\\"); slash != std::string_view::npos)
    stem.remove_prefix(slash + 1);
  // "boards/x.kicad_pcb" names the board "x"; a leading dot is not an extension, so ".kicad_pcb"
  // stays whole.
  if (const std::size_t dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0)
    stem = stem.substr(0, dot);
  // Conversion is inside the try too, so a board that spreads too wide is also reported with its
  // file name.
  try {
    source = ReadKicadBoard(text);
    return ImportKicadBoard(source, stem);
  } catch (const SExprError& e) {
    throw BoardFileError(std::string(fileName) + ": " + e.what());
  }
}

}  // namespace veltrica::kicad
