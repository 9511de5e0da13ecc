/*
 * Turns the text of a KiCad board into a KicadBoard, walking one parsed tree twice. The first pass
 * gathers the version, the layers and the net list, since later items expand layer wildcards
 * against the copper layers. The second turns each item into a footprint, track, via, zone, text
 * or drawing, and notes the head and line of what it cannot place. Last, the list of net names is
 * stretched over the net numbers in use, so that a number can index it directly. Errors in the
 * structure leave as SExprError with a line.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "kicad/board.h"
#include "kicad/item_reader.h"
#include "kicad/kicad_geometry.h"

namespace veltrica::kicad {

namespace {

// Items that hold nothing a board here could take, or only settings:
// passed over without a note.
constexpr std::array<std::string_view, 14> kSettings = {
    "version", "generator", "generator_version", "host",   "general",
    "paper",   "page",      "title_block",       "layers", "setup",
    "net",     "net_class", "property",          "group"};

bool IsSetting(std::string_view head) {
  return std::find(kSettings.begin(), kSettings.end(), head) != kSettings.end();
}

bool IsCopperName(std::string_view name) {
  // At least one character must precede the suffix. The size test also keeps size() - 3 from
  // wrapping around for short names.
  return name.size() > 3 && name.substr(name.size() - 3) == ".Cu";
}

void ReadLayers(const SExpr& list, KicadBoard& board) {
  for (const SExpr& l : list.items) {
    // Skips the head word, which is an atom; the layers themselves are lists such as (0 "F.Cu"
    // signal), with the name as item 1.
    if (!l.isList) continue;
    const std::string& name = l.AtomAt(1, "the layer name");
    board.layers.push_back(name);
    if (IsCopperName(name)) board.copperLayers.push_back(name);
  }
  // F.Cu first, the inner layers in order, B.Cu last, as KiCad numbers them.
  auto rank = [](const std::string& n) {
    // atoi stops at the dot, so "In2.Cu" ranks 2. Other copper names get 999 and land between the
    // inner layers and B.Cu.
    if (n == "F.Cu") return 0;
    if (n == "B.Cu") return 1000;
    if (n.rfind("In", 0) == 0) return std::atoi(n.c_str() + 2);
    return 999;
  };
  // Stable, so layers of equal rank keep their order in the file.
  std::stable_sort(board.copperLayers.begin(), board.copperLayers.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
}

void ReadNet(const SExpr& item, KicadBoard& board) {
  // NetNumberOf lets through only whole numbers from 0 to a million, which bounds the resize below
  // and makes the casts to size_t harmless.
  const int n = NetNumberOf(item);
  std::string name = item.items.size() > 2 ? item.AtomAt(2, "the net name") : std::string();
  // Net numbers are dense in every file KiCad writes, and at most a million.
  if (static_cast<std::size_t>(n) >= board.netNames.size())
    board.netNames.resize(static_cast<std::size_t>(n) + 1);
  // Numbers skipped by the list keep empty names; a number listed twice keeps the later name.
  board.netNames[static_cast<std::size_t>(n)] = std::move(name);
}

int NetOf(const SExpr& item) {
  const SExpr* net = item.Find("net");
  return net ? NetNumberOf(*net) : 0;
}

// For lengths an item cannot do without: a missing child is an error that names both, as in "(via)
// lacks (drill ...)".
double RequiredLength(const SExpr& item, std::string_view name) {
  const SExpr* p = item.Find(name);
  if (!p)
    throw SExprError(item.line,
                     "(" + std::string(item.Head()) + ") lacks (" + std::string(name) + " ...)");
  return LengthAt(*p, 1, name);
}

BoardTrack ReadTrack(const SExpr& item, bool arc) {
  BoardTrack t;
  t.line = item.line;
  t.arc = arc;
  t.start = RequiredPoint(item, "start");
  // Only arcs have a middle point; for a straight track the field is not touched.
  if (arc) t.mid = RequiredPoint(item, "mid");
  t.end = RequiredPoint(item, "end");
  t.width = RequiredLength(item, "width");
  if (t.width < 0) throw SExprError(item.line, "a track of negative width");
  t.layer = OptionalAtom(item, "layer");
  t.net = NetOf(item);
  return t;
}

// The layers of (layers ...), with KiCad's "F&B.Cu" and "*.Cu" spelled out.
std::vector<std::string> LayerList(const SExpr& layers, const KicadBoard& board) {
  std::vector<std::string> out;
  // Item 0 is the word "layers" itself.
  for (std::size_t i = 1; i < layers.items.size(); ++i) {
    const std::string& l = layers.AtomAt(i, "a layer name");
    if (l == "F&B.Cu") {
      out.insert(out.end(), {"F.Cu", "B.Cu"});
    } else if (l == "*.Cu") {
      // Needs board.copperLayers complete and sorted, so no via or zone may be read before the
      // first pass of ReadKicadBoard has ended. With two inner layers this gives F.Cu, In1.Cu,
      // In2.Cu, B.Cu.
      out.insert(out.end(), board.copperLayers.begin(), board.copperLayers.end());
    } else {
      out.push_back(l);
    }
  }
  return out;
}

BoardVia ReadVia(const SExpr& item, const KicadBoard& board) {
  BoardVia v;
  v.line = item.line;
  // The kind of via is a bare word inside the list, as in (via blind (at ...) ...), not a child
  // list.
  v.blindOrMicro = item.HasAtom("blind") || item.HasAtom("micro");
  const SExpr* at = item.Find("at");
  if (!at) throw SExprError(item.line, "(via) lacks (at x y)");
  v.at = PointOf(*at);
  v.size = RequiredLength(item, "size");
  v.drill = RequiredLength(item, "drill");
  if (v.size < 0 || v.drill < 0) throw SExprError(item.line, "a via of negative size");
  if (const SExpr* layers = item.Find("layers")) v.layers = LayerList(*layers, board);
  v.net = NetOf(item);
  return v;
}

std::vector<Vec> PolygonOf(const SExpr& list) {
  const SExpr* pts = list.Find("pts");
  if (!pts) throw SExprError(list.line, "(" + std::string(list.Head()) + ") lacks (pts ...)");
  // ReadPoints stores the points together with the indices of arc middles, so a Graphic carries
  // both to PolygonPoints.
  Graphic g;
  g.kind = Graphic::Kind::Poly;
  ReadPoints(*pts, g);
  // Chords within 5 micrometres of an arc of the outline.
  constexpr double kTolerance = 0.005;
  return PolygonPoints(g, kTolerance);
}

BoardZone ReadZone(const SExpr& item, const KicadBoard& board) {
  BoardZone z;
  z.line = item.line;
  z.net = NetOf(item);
  // One layer comes as (layer ...), several as (layers ...); both end up in the same list.
  if (const SExpr* layers = item.Find("layers")) z.layers = LayerList(*layers, board);
  if (const SExpr* layer = item.Find("layer")) z.layers.push_back(layer->AtomAt(1, "the layer"));
  // Any keepout makes the zone a rule area, but only (copperpour not_allowed) bars copper from it.
  if (const SExpr* keepout = item.Find("keepout")) {
    z.ruleArea = true;
    if (const SExpr* pour = keepout->Find("copperpour"))
      z.keepsOutCopper = pour->AtomAt(1, "allowed or not") == "not_allowed";
  }
  // KiCad 5 drew the filled polygons with a pen of the minimum thickness.
  const SExpr* thickness = item.Find("filled_areas_thickness");
  // A missing item counts as yes; only an explicit "no" leaves min_thickness unread.
  const bool stroked = !thickness || thickness->AtomAt(1, "yes or no") != "no";
  if (stroked)
    if (const SExpr* min = item.Find("min_thickness")) z.strokeWidth = LengthAt(*min, 1, "width");
  if (z.strokeWidth < 0) throw SExprError(item.line, "a zone of negative thickness");
  // The first outline; further ones are its holes, which the filled
  // polygons already leave out.
  if (const SExpr* polygon = item.Find("polygon")) z.outline = PolygonOf(*polygon);
  // A filled polygon without a layer of its own is stored with an empty layer name.
  for (const SExpr* f : item.FindAll("filled_polygon"))
    z.filled.push_back({OptionalAtom(*f, "layer"), PolygonOf(*f)});
  return z;
}

PlacedFootprint ReadPlaced(const SExpr& item) {
  PlacedFootprint p;
  p.line = item.line;
  // ReadFootprint passes over the list's own (at ...), so the placement is read here and the
  // footprint's items stay relative to its origin.
  p.footprint = ReadFootprint(item);
  if (const SExpr* at = item.Find("at")) {
    p.at = PointOf(*at);
    p.angle = AngleOf(*at);
  }
  return p;
}

}  // namespace

KicadBoard ReadKicadBoard(std::string_view text) {
  const SExpr root = ParseSExpr(text);
  if (root.Head() != "kicad_pcb")
    throw SExprError(root.line, "not a KiCad board: the file begins with (" +
                                    std::string(root.Head()) + " instead of (kicad_pcb");
  KicadBoard board;
  // Net 0 means no net and has its empty name even when the file lists none.
  board.netNames.resize(1);
  // Layers and nets first: items name them wherever they stand.
  for (const SExpr& item : root.items) {
    if (!item.isList) continue;
    // The clamp comes before the cast, because converting a double beyond the range of int is
    // undefined.
    if (item.Head() == "version")
      board.version = static_cast<int>(std::clamp(item.NumberAt(1, "the version"), 0.0, 1e9));
    else if (item.Head() == "layers")
      ReadLayers(item, board);
    else if (item.Head() == "net")
      ReadNet(item, board);
  }
  // Without this, "*.Cu" would expand to nothing on a board whose list names no copper layer.
  if (board.copperLayers.empty()) board.copperLayers = {"F.Cu", "B.Cu"};
  for (std::size_t i = 1; i < root.items.size(); ++i) {
    const SExpr& item = root.items[i];
    if (!item.isList) continue;
    const std::string_view h = item.Head();
    // Must come before the chain below, or the layers and nets already read would be listed as
    // skipped.
    if (IsSetting(h)) continue;
    if (h == "footprint" || h == "module") {
      board.footprints.push_back(ReadPlaced(item));
    } else if (h == "segment") {
      board.tracks.push_back(ReadTrack(item, false));
    } else if (h == "arc") {
      board.tracks.push_back(ReadTrack(item, true));
    } else if (h == "via") {
      board.vias.push_back(ReadVia(item, board));
    } else if (h == "zone") {
      board.zones.push_back(ReadZone(item, board));
    } else if (h == "gr_text") {
      // The text is item 1 here, since gr_text has no kind word in front of it as fp_text does.
      board.texts.push_back(ReadText(item, Text::Kind::User, 1));
    } else if (std::optional<Graphic> g = ReadGraphic(item, "gr_")) {
      board.graphics.push_back(std::move(*g));
    } else {
      // Reached by unknown heads and also by gr_ items of a kind ReadGraphic does not convert.
      board.skipped.push_back({std::string(h), item.line});
    }
  }
  // A pad or track naming a net the list lacks keeps its number; the name
  // is then empty.
  auto cover = [&](int net) {
    // With three names and a track on net 7 the list grows to eight, and entries 3 to 7 are empty.
    if (static_cast<std::size_t>(net) >= board.netNames.size())
      board.netNames.resize(static_cast<std::size_t>(net) + 1);
  };
  for (const PlacedFootprint& f : board.footprints)
    for (const Pad& p : f.footprint.pads) cover(p.net);
  for (const BoardTrack& t : board.tracks) cover(t.net);
  for (const BoardVia& v : board.vias) cover(v.net);
  for (const BoardZone& z : board.zones) cover(z.net);
  return board;
}

}  // namespace veltrica::kicad
