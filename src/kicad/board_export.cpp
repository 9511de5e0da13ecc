/*
 * Turns a board into the text of a KiCad board file, with counts of what was written and notes on
 * what was left out. Elements are first grouped into footprints, then the copper is traced into
 * numbered, named nets, while a helper thread may work out the zone polygons. The grouping comes
 * first because net names use footprint references; the nets must be complete before any text is
 * written, since the header lists them and copper items refer to them by number. After the header
 * come the footprints with their pads and drawings, then the vias, board copper and loose drawings
 * in list order, all appended to one string. The steps share vectors indexed like the element
 * list, in which SIZE_MAX, 0 or an empty optional means none.
 */
#include "kicad/board_export.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>

#include "base/disjoint_sets.h"
#include "base/parallel_for.h"
#include "base/rounding.h"
#include "check/net_tracer.h"
#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/vector_font.h"
#include "kicad/board.h"
#include "kicad/kicad_geometry.h"
#include "kicad/kicad_text_writer.h"
#include "model/element_fields.h"

namespace veltrica::kicad {

namespace {

// Multiplying by it turns radians into degrees, dividing by it turns degrees into radians.
constexpr double kDegrees = 180 / std::numbers::pi;
// The font's capital letters are 80 of its 90 glyph units high; KiCad's text
// size is the capital height.
constexpr double kCapitalShare = 80.0 / 90.0;

// An empty result stands for a layer with no KiCad name here; Run tests for that before it writes
// a loose drawing.
std::string_view KicadLayer(int l) {
  switch (l) {
    case layer::C1:
      return "F.Cu";
    case layer::C2:
      return "B.Cu";
    case layer::I1:
      return "In1.Cu";
    case layer::I2:
      return "In2.Cu";
    case layer::S1:
      return "F.SilkS";
    case layer::S2:
      return "B.SilkS";
    case layer::O:
      return "Edge.Cuts";
    default:
      return {};
  }
}

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270, while 720 becomes 0.
double Wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d;
}

// Decides which elements get a net number. Cutouts and copper texts take none, even where the
// tracer finds them on a piece of copper. WriteFootprint also uses it to pass over copper that is
// written at board level.
bool TakesNet(const Element& e) {
  if (e.Cutout) return false;
  if (e.IsPadOrSmd()) return IsPlatedCopperPad(e) || layer::IsCopper(e.Layer);
  return layer::IsCopper(e.Layer) &&
         (e.Is(ElementKind::Track) || e.Is(ElementKind::Zone) || e.Is(ElementKind::Circle));
}

// A name or a group makes the same round, drilled pad part of a footprint instead. FindFootprints,
// WrittenAsZone and Run all rely on this one test, so a pad is written either as a via or inside a
// footprint, not both.
bool IsVia(const Element& e) {
  return e.Is(ElementKind::Pad) && e.Groups.empty() && e.Name.empty() && IsPlatedCopperPad(e) &&
         veltrica::PadShape(e) == pad_shape::Round && PadDrillRadius(e) > 0;
}

// Holds indices into the board's element list, not copies. Each footprint has at least one pad,
// since only pads give rise to footprints.
struct ExportFootprint {
  std::vector<std::size_t> members;  // in list order
  std::size_t reference = SIZE_MAX;  // the first silkscreen text
  // The reference's text, or a made-up "FP1", "FP2" and so on when that would be empty.
  std::string referenceText;
  // The origin that members' coordinates are written against: the middle of the box around the
  // pads.
  FloatPoint at;
  // True only when every pad is unplated and lies on the back copper layer.
  bool back = false;
};

// What a zone is written with: its polygon and, unless it is a cutout, its
// filled polygons; no polygon when it holds no copper.
struct ZoneGeometry {
  std::vector<FloatPoint> polygon;
  std::vector<std::vector<IntPoint>> filled;
};

// Reads nothing but the element and the board record, which is why Run may call it on a second
// thread while the nets are traced.
ZoneGeometry ZoneGeometryOf(const Element& e, const BoardRecord& record) {
  // The filled polygons are this program's copper: the outline, its pen
  // and any hatching, as one area. A zone's pen reaches at least a unit
  // beyond its corners (at width 0 too), and the imported filled polygon
  // gets that hairline again: a plain zone's polygon is written less the
  // hairline, so that a round trip keeps the copper.
  Area area;
  // With a pen of 3 units or less, taking off the hairline would leave 1 unit at most. The pen is
  // then dropped and the area is the bare polygon, its corners rounded to whole units.
  if (e.Is(ElementKind::Zone) && !ZoneHatched(e) && e.Points.size() >= 3 && LineWidth(e) <= 3) {
    std::vector<IntPoint> vertices;
    vertices.reserve(e.Points.size());
    for (const FloatPoint p : e.Points) vertices.push_back({Round(p.x), Round(p.y)});
    area = Area::Polygon(vertices);
  } else if (e.Is(ElementKind::Zone) && !ZoneHatched(e)) {
    // The element itself is const, so a copy gets the thinner pen. Two units less in width is one
    // unit less on each side: a pen of 10 becomes 8, and the edge moves in by 1.
    Element thinner = e;
    SetLineWidth(thinner, LineWidth(e) - 2);
    area = ElementArea(thinner, record, std::nullopt, Spokes::Excluded);
  } else {
    area = ElementArea(e, record, std::nullopt, Spokes::Excluded);
  }
  ZoneGeometry g;
  // A disc has no corner points to offer, so the box around its copper serves as the zone's
  // outline. The filled polygons still carry the true round shape.
  if (e.Is(ElementKind::Zone) && e.Points.size() >= 3) {
    g.polygon = e.Points;
  } else {
    const IntRect box = area.BoundingBox();
    // WriteZone takes an empty polygon as the sign to write nothing.
    if (box.empty) return g;
    g.polygon = {{static_cast<float>(box.left), static_cast<float>(box.upper)},
                 {static_cast<float>(box.right), static_cast<float>(box.upper)},
                 {static_cast<float>(box.right), static_cast<float>(box.lower)},
                 {static_cast<float>(box.left), static_cast<float>(box.lower)}};
  }
  // KiCad's filled polygons have no holes: the area is cut into pieces
  // without any.
  if (!e.Cutout) g.filled = HoleFreeContours(area);
  return g;
}

// Whether the element is written as a zone (Exporter::Run, WriteCopper).
bool WrittenAsZone(const Element& e) {
  // Has to agree with the places that call WriteZone. An element missed here still comes out
  // right, because WriteZone then works out the geometry itself, only later and on the main
  // thread.
  if (IsVia(e) || e.IsPadOrSmd() || !layer::IsCopper(e.Layer)) return false;
  return e.Is(ElementKind::Zone) ||
         (e.Is(ElementKind::Circle) && !e.Cutout && (CircleFilled(e) || CircleInnerRadius(e) <= 0));
}

// Good for a single Run, which moves the result out at its end. It keeps references to the board,
// so the board must outlive it.
class Exporter {
 public:
  explicit Exporter(const Board& board) : board_(board), elements_(board.Elements) {}
  ExportedBoard Run();

 private:
  void FindNets();
  void FindFootprints();
  // Repeats of the same kind on the same layer share one entry: three cutouts left out give one
  // note with a count of 3. The layer stays 0 for notes that are not about one.
  void Note(ExportNote kind, int l = 0) {
    for (ExportNoteEntry& e : out_.notes)
      if (e.kind == kind && e.layer == l) {
        ++e.count;
        return;
      }
    out_.notes.push_back({kind, l, 1});
  }
  // The view points into netNames_, so it holds only as long as that vector is left alone.
  std::string_view NetName(std::size_t element) const {
    const int n = netOf_[element];
    return n > 0 ? std::string_view(netNames_[static_cast<std::size_t>(n)]) : std::string_view();
  }
  // " (net N)"; a pad's also names the net, as KiCad requires there.
  void NetItem(std::size_t element, bool named = false);
  // " (xy X Y)" for each of count points, written by writeXy(k), with a new
  // line every few points: KiCad's reader refuses lines of a megabyte.
  template <class WriteXy>
  void XyList(std::size_t count, WriteXy writeXy) {
    for (std::size_t k = 0; k < count; ++k) {
      // Breaks come before points 6, 12 and so on, counted from 0: 13 points make lines of 6, 6
      // and 1.
      if (k > 0 && k % 6 == 0) text_ += "\n      ";
      text_ += " (xy ";
      writeXy(k);
      text_ += ')';
    }
  }

  void Header();
  void WriteFootprint(const ExportFootprint& fp);
  void WritePad(std::size_t i, FloatPoint origin);
  void WriteVia(std::size_t i);
  void WriteCopper(std::size_t i);
  // `prefix` is "fp_" inside a footprint and "gr_" on the board. It must agree with `inFootprint`,
  // which chooses between relative and absolute coordinates.
  void WriteDrawing(std::size_t i, const char* prefix, FloatPoint origin, bool inFootprint);
  void WriteText(const Element& e, std::string_view kind, FloatPoint origin, bool inFootprint,
                 bool hidden = false);
  void WriteStrokes(const Element& e, const char* prefix, FloatPoint origin, bool inFootprint);
  void WriteZone(std::size_t i);
  // `netElement` is the element whose net is written, or SIZE_MAX for a drawing, which has none.
  void Segment(const char* head, FloatPoint a, FloatPoint b, double width, int l, FloatPoint origin,
               bool relative, std::size_t netElement);
  void Arc(const char* head, const Element& circle, double fromDeg, double sweepDeg, int l,
           FloatPoint origin, bool relative, std::size_t netElement);
  // A point as KiCad writes it: absolute on the drawing, or relative to a
  // footprint's origin.
  void At(FloatPoint p, FloatPoint origin, bool relative) {
    if (relative)
      w_.Offset(p.x - origin.x, p.y - origin.y);
    else
      w_.Point(p);
  }

  const Board& board_;
  const ElementList& elements_;
  ExportedBoard out_;
  // text_ and w_ append to the same string, so plain appends and writer calls can be mixed freely
  // and land in call order. out_ is declared ahead of both because they refer into it.
  std::string& text_ = out_.text;
  KicadTextWriter w_{out_.text};
  std::vector<int> netOf_;  // per element; 0 for none
  // Indexed by net number; entry 0 is the empty name that stands for no net.
  std::vector<std::string> netNames_;
  std::vector<ExportFootprint> footprints_;
  std::vector<std::size_t> footprintOf_;            // per element; SIZE_MAX for none
  // Sized before the helper thread starts. An empty entry is one that is not written as a zone,
  // was not worked out ahead, or has already been written.
  std::vector<std::optional<ZoneGeometry>> zones_;  // per element, worked out ahead
};

// Starts from the pieces of joined copper that the tracer finds, merges those linked by pad
// connections, then numbers and names the result. footprints_ and footprintOf_ must be filled by
// then.
void Exporter::FindNets() {
  const std::size_t n = elements_.size();
  NetTracer tracer(board_);
  const std::vector<int> pieces = tracer.AllNets();
  // Piece numbers index the sets, so they must lie below n. The extra slot n stands for elements
  // without a piece, which the checks below keep out.
  DisjointSets nets(n + 1);
  auto slot = [&](std::size_t i) {
    return pieces[i] < 0 ? n : static_cast<std::size_t>(pieces[i]);
  };
  // A pad's connection links two pieces that may have no copper between them yet. Joining them
  // gives both ends one net, so the unrouted link survives in the export. Negative or out-of-range
  // targets are skipped.
  for (std::size_t i = 0; i < n; ++i) {
    if (!elements_[i].IsPadOrSmd() || pieces[i] < 0) continue;
    for (const std::int32_t c : elements_[i].Connections)
      if (c >= 0 && static_cast<std::size_t>(c) < n && pieces[static_cast<std::size_t>(c)] >= 0)
        nets.Join(slot(i), slot(static_cast<std::size_t>(c)));
  }
  // Numbers in the order the nets first appear; named after their first pad.
  netOf_.assign(n, 0);
  netNames_.assign(1, std::string());
  std::map<std::size_t, int> numberOf;
  std::set<std::string> used;
  std::vector<std::size_t> firstPad;
  for (std::size_t i = 0; i < n; ++i) {
    if (!TakesNet(elements_[i]) || pieces[i] < 0) continue;
    const std::size_t root = nets.Root(slot(i));
    // netNames_ already holds the entry for no net, so the first net found gets number 1. The
    // placeholder name added for each new net keeps the size equal to the next free number.
    auto [it, fresh] = numberOf.try_emplace(root, static_cast<int>(netNames_.size()));
    if (fresh) {
      netNames_.emplace_back();
      firstPad.push_back(SIZE_MAX);
    }
    netOf_[i] = it->second;
    // firstPad has no entry for net 0, hence the shift by one: net 1 is at index 0.
    std::size_t& first = firstPad[static_cast<std::size_t>(it->second) - 1];
    if (first == SIZE_MAX && elements_[i].IsPadOrSmd()) first = i;
  }
  for (std::size_t k = 1; k < netNames_.size(); ++k) {
    std::string name;
    const std::size_t pad = firstPad[k - 1];
    // Only the first pad in list order is asked. If it has no name, or the net has no pad, the net
    // is called by its number, as in "N$3".
    if (pad != SIZE_MAX && !elements_[pad].Name.empty()) {
      name = elements_[pad].Name;
      const std::size_t fp = footprintOf_[pad];
      // "R1-2" for pad 2 of R1; a footprint without a text of its own has
      // only a made-up reference, which would not help find the pad.
      if (fp != SIZE_MAX && footprints_[fp].reference != SIZE_MAX &&
          !footprints_[fp].referenceText.empty())
        name = footprints_[fp].referenceText + "-" + name;
    }
    if (name.empty()) name = "N$" + std::to_string(k);
    std::string unique = name;
    // Separate nets may arrive at the same name: the second "GND" becomes "GND_2", the third
    // "GND_3". The loop goes on until a name is free, as a pad could itself be called "GND_2".
    for (int copy = 2; used.count(unique) > 0; ++copy) unique = name + "_" + std::to_string(copy);
    used.insert(unique);
    netNames_[k] = std::move(unique);
  }
  // Entry 0 is not a net and is not counted.
  out_.counts.nets = netNames_.size() - 1;
}

// Finds the groups that are footprints, assigns the elements to them, and then works out each
// one's side, origin and reference from its members.
void Exporter::FindFootprints() {
  const std::size_t n = elements_.size();
  footprintOf_.assign(n, SIZE_MAX);
  // A pad's innermost group is its footprint; every element goes with the
  // innermost of its groups that is one.
  std::map<std::int32_t, std::size_t> byGroup;
  // Only registers the group; the 0 is a placeholder. Indices are given out once all groups are
  // known, in rising order of group number, as the map is sorted.
  for (const Element& e : elements_)
    if (e.IsPadOrSmd() && !e.Groups.empty()) byGroup.try_emplace(e.Groups.front(), 0);
  std::size_t next = 0;
  for (auto& [group, index] : byGroup) index = next++;
  footprints_.resize(byGroup.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Element& e = elements_[i];
    // Groups are searched from the innermost outwards. An element in groups 7 and 3, where only 3
    // is some pad's innermost group, goes with the footprint of group 3.
    for (const std::int32_t g : e.Groups) {
      const auto it = byGroup.find(g);
      if (it == byGroup.end()) continue;
      footprintOf_[i] = it->second;
      break;
    }
    // A loose pad is a footprint of its own, unless it is a via.
    if (footprintOf_[i] == SIZE_MAX && e.IsPadOrSmd() && !IsVia(e)) {
      // The index is read before the new entry is added, so that it names that entry.
      footprintOf_[i] = footprints_.size();
      footprints_.emplace_back();
    }
    // Members are added in list order, which decides below which silkscreen text counts as the
    // first.
    if (footprintOf_[i] != SIZE_MAX) footprints_[footprintOf_[i]].members.push_back(i);
  }
  std::size_t unnamed = 0;
  for (ExportFootprint& fp : footprints_) {
    IntRect box = IntRect::Empty();
    bool anyFront = false;
    for (const std::size_t i : fp.members) {
      const Element& e = elements_[i];
      if (e.IsPadOrSmd()) {
        // Pads alone set the box, so that a distant text or outline does not shift the footprint's
        // origin.
        box = box.United(BoundingRect(e, board_.Record));
        if (IsPlatedCopperPad(e) || e.Layer != layer::C2) anyFront = true;
      }
      if (fp.reference == SIZE_MAX && e.Is(ElementKind::Text) &&
          (e.Layer == layer::S1 || e.Layer == layer::S2)) {
        fp.reference = i;
        fp.referenceText = e.Text;
      }
    }
    fp.back = !anyFront;
    // Dividing by 2.0 keeps half units: edges at 3 and 8 give 5.5, where whole-number division
    // would give 5.
    fp.at = box.empty ? FloatPoint{}
                      : FloatPoint{static_cast<float>((box.left + box.right) / 2.0),
                                   static_cast<float>((box.lower + box.upper) / 2.0)};
    if (fp.referenceText.empty()) fp.referenceText = "FP" + std::to_string(++unnamed);
  }
}

// Net 0 writes nothing at all, so an unconnected item has no net entry.
void Exporter::NetItem(std::size_t element, bool named) {
  const int n = netOf_[element];
  if (n <= 0) return;
  text_ += " (net ";
  text_ += std::to_string(n);
  if (named) {
    text_ += ' ';
    w_.Quoted(NetName(element));
  }
  text_ += ')';
}

void Exporter::Header() {
  // Inner layers are declared when the board record has them or when any element lies on one,
  // since copper written to an undeclared layer would have no entry in the layer table.
  bool inner = board_.Record.InnerLayers != 0;
  for (const Element& e : elements_)
    if (e.Layer == layer::I1 || e.Layer == layer::I2) inner = true;
  // The page holds the board with its margin.
  const double w = board_.Record.BoardWidth / kUnitsPerMm + 2 * kExportOffsetMm;
  const double h = board_.Record.BoardHeight / kUnitsPerMm + 2 * kExportOffsetMm;
  text_ +=
      "(kicad_pcb (version 20211014) (generator veltrica)\n\n  (general\n    (thickness 1.6)\n  "
      ")\n\n";
  // A4 lying on its side is 297 by 210 mm. A larger page does not fall below that in either
  // direction: a need of 350 by 100 gives 350 by 210.
  if (w <= 297 && h <= 210) {
    text_ += "  (paper \"A4\")\n";
  } else {
    text_ += "  (paper \"User\" ";
    w_.Number(std::max(w, 297.0)).Raw(" ").Number(std::max(h, 210.0)).Raw(")\n");
  }
  // The numbers are KiCad's own for these layers, and the names must match those KicadLayer
  // returns.
  text_ += "  (layers\n    (0 \"F.Cu\" signal)\n";
  if (inner) text_ += "    (1 \"In1.Cu\" signal)\n    (2 \"In2.Cu\" signal)\n";
  text_ +=
      "    (31 \"B.Cu\" signal)\n"
      "    (32 \"B.Adhes\" user \"B.Adhesive\")\n"
      "    (33 \"F.Adhes\" user \"F.Adhesive\")\n"
      "    (34 \"B.Paste\" user)\n"
      "    (35 \"F.Paste\" user)\n"
      "    (36 \"B.SilkS\" user \"B.Silkscreen\")\n"
      "    (37 \"F.SilkS\" user \"F.Silkscreen\")\n"
      "    (38 \"B.Mask\" user)\n"
      "    (39 \"F.Mask\" user)\n"
      "    (40 \"Dwgs.User\" user \"User.Drawings\")\n"
      "    (41 \"Cmts.User\" user \"User.Comments\")\n"
      "    (42 \"Eco1.User\" user \"User.Eco1\")\n"
      "    (43 \"Eco2.User\" user \"User.Eco2\")\n"
      "    (44 \"Edge.Cuts\" user)\n"
      "    (45 \"Margin\" user)\n"
      "    (46 \"B.CrtYd\" user \"B.Courtyard\")\n"
      "    (47 \"F.CrtYd\" user \"F.Courtyard\")\n"
      "    (48 \"B.Fab\" user)\n"
      "    (49 \"F.Fab\" user)\n"
      "  )\n\n"
      "  (setup\n    (pad_to_mask_clearance 0)\n  )\n\n";
  // Starts at 0 on purpose: the list opens with the empty net that KiCad expects as number 0.
  for (std::size_t k = 0; k < netNames_.size(); ++k) {
    text_ += "  (net ";
    text_ += std::to_string(k);
    text_ += ' ';
    w_.Quoted(netNames_[k]);
    text_ += ")\n";
  }
  text_ += '\n';
}

// The copper of a pad as KiCad's pad: shape, size, angle, and where the
// copper's centre lies from the hole, in the pad's own frame.
struct PadForm {
  std::string_view shape = "circle";
  // The width runs along the pad's angle and the height across it. Both stay 0 for a custom pad,
  // for which WritePad writes an anchor size instead.
  double w = 0;  // units
  double h = 0;
  double angle = 0;    // counter-clockwise
  double offsetX = 0;  // units, KiCad's frame turned with the pad (y down)
  double offsetY = 0;
  std::vector<FloatPoint> polygon;  // custom: the outline, world
};

// Widening to double before subtracting keeps the difference of two large float coordinates exact
// enough.
double Span(FloatPoint a, FloatPoint b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Whether four points are the corners of a rectangle, in order.
bool IsRectangle(const std::vector<FloatPoint>& p) {
  if (p.size() != 4) return false;
  // For a 10 by 10 square both diagonals are about 14.14 and both midpoints (5, 5). A slanted
  // parallelogram fails on the diagonals; four equal points fail on the last test. The tolerance
  // of 0.05 units allows for float rounding.
  const double d02 = Span(p[0], p[2]);
  const double d13 = Span(p[1], p[3]);
  const FloatPoint m02{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
  const FloatPoint m13{(p[1].x + p[3].x) / 2, (p[1].y + p[3].y) / 2};
  // A parallelogram with equal diagonals.
  return std::abs(d02 - d13) < 0.05 && Span(m02, m13) < 0.05 && d02 > 0;
}

// Uses the form's angle, so that must be set before the call.
void SetOffset(PadForm& f, FloatPoint hole, double cx, double cy) {
  // The offset from the hole to the copper's centre, unturned by the angle,
  // in KiCad's y-down frame.
  const double dx = cx - hole.x;
  const double dy = cy - hole.y;
  // Turning by the negative angle takes the pad's rotation out. With the hole at (0, 0), the
  // centre at (0, 10) and an angle of 90, ux is 10 and uy 0: the offset lies along the pad's
  // width.
  const double a = -f.angle / kDegrees;
  const double ux = dx * std::cos(a) - dy * std::sin(a);
  const double uy = dx * std::sin(a) + dy * std::cos(a);
  // Sines and cosines leave tiny remainders where the true offset is 0. They are cut to exactly 0
  // because WritePad compares with 0 to decide whether to write an offset.
  f.offsetX = std::abs(ux) < 1e-4 ? 0 : ux;
  f.offsetY = std::abs(uy) < 1e-4 ? 0 : -uy;
}

// Reduces a pad to one of KiCad's shapes, falling back to a custom polygon when no simple one
// fits.
PadForm FormOf(const Element& e) {
  PadForm f;
  const FloatPoint hole{e.X, e.Y};
  if (e.Is(ElementKind::Smd)) {
    f.shape = "rect";
    if (e.Points.size() < 4) return f;
    // The first edge gives the width and the angle, the second the height, so the corners must be
    // in order. No offset is needed, since WritePad places these pads by their centre.
    f.w = Span(e.Points[0], e.Points[1]);
    f.h = Span(e.Points[1], e.Points[2]);
    f.angle = Wrapped(std::atan2(e.Points[1].y - e.Points[0].y, e.Points[1].x - e.Points[0].x) *
                      kDegrees);
    return f;
  }
  const double r = PadOuterRadius(e);
  switch (pad_shape::FormOf(veltrica::PadShape(e))) {
    case pad_shape::Form::Disc:
    case pad_shape::Form::None:
      f.w = f.h = 2 * r;
      return f;
    // A pen of radius r drawn from one point to the other. Ends 20 apart with a radius of 5 give
    // an oval of 30 by 10. If the ends coincide the result is a circle, and the angle stays 0 as
    // there is no direction.
    case pad_shape::Form::Stroke: {
      if (e.Points.size() < 2) {
        f.w = f.h = 2 * r;
        return f;
      }
      const FloatPoint a = e.Points[0];
      const FloatPoint b = e.Points[1];
      const double length = Span(a, b);
      f.shape = length > 0 ? "oval" : "circle";
      f.w = length + 2 * r;
      f.h = 2 * r;
      f.angle = length > 0 ? Wrapped(std::atan2(b.y - a.y, b.x - a.x) * kDegrees) : 0;
      SetOffset(f, hole, (a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
      return f;
    }
    case pad_shape::Form::Polygon:
      break;
  }
  const std::vector<FloatPoint>& p = e.Points;
  if (IsRectangle(p)) {
    f.shape = "rect";
    f.w = Span(p[0], p[1]);
    f.h = Span(p[1], p[2]);
    f.angle = Wrapped(std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * kDegrees);
    SetOffset(f, hole, (p[0].x + p[2].x) / 2.0, (p[0].y + p[2].y) / 2.0);
    return f;
  }
  // The outline stays in board coordinates and the angle at 0, so WritePad only has to shift the
  // points, not turn them.
  f.shape = "custom";
  f.polygon = p;
  return f;
}

void Exporter::WritePad(std::size_t i, FloatPoint origin) {
  const Element& e = elements_[i];
  const PadForm f = FormOf(e);
  const bool smd = e.Is(ElementKind::Smd);
  const double drill = smd ? 0 : 2.0 * PadDrillRadius(e);
  const bool plated = !smd && e.Plated && drill > 0;
  // A pad without a hole is written as "smd" whatever its element kind; plating matters only when
  // there is a hole.
  std::string_view type = drill <= 0 ? "smd" : plated ? "thru_hole" : "np_thru_hole";
  // Drilled pads are placed by their hole, and the copper's shift from it goes into the offset.
  const FloatPoint at = smd ? SmdCentre(e) : FloatPoint{e.X, e.Y};
  text_ += "    (pad ";
  w_.Quoted(e.Name);
  text_ += ' ';
  text_ += type;
  text_ += ' ';
  text_ += f.shape;
  text_ += " (at ";
  w_.Offset(at.x - origin.x, at.y - origin.y);
  // Footprints are written without an angle, so the pad's own angle needs no correction.
  if (f.angle != 0) w_.Raw(" ").Number(f.angle);
  text_ += ") (size ";
  if (f.shape == "custom") {
    // A small round anchor inside the polygon; the polygon is the copper.
    const double anchor = drill > 0 ? drill : 1;
    w_.Mm(anchor).Raw(" ").Mm(anchor);
  } else {
    w_.Mm(f.w).Raw(" ").Mm(f.h);
  }
  text_ += ')';
  // KiCad keeps the offset inside the drill entry, so a pad without a hole but with shifted copper
  // still gets one, holding the offset alone.
  if (drill > 0 || f.offsetX != 0 || f.offsetY != 0) {
    text_ += " (drill";
    if (drill > 0) w_.Raw(" ").Mm(drill);
    if (f.offsetX != 0 || f.offsetY != 0)
      w_.Raw(" (offset ").Mm(f.offsetX).Raw(" ").Mm(f.offsetY).Raw(")");
    text_ += ')';
  }
  text_ += " (layers";
  if (plated) {
    text_ += " \"*.Cu\"";
    if (e.MaskOpen) text_ += " \"*.Mask\"";
  } else {
    // 0 marks a pad on no copper layer. Such a pad lists just the mask on both sides, while
    // surface pads on an outer layer also get that side's paste.
    const int l = layer::IsCopper(e.Layer) ? e.Layer : 0;
    if (l != 0) {
      text_ += ' ';
      w_.Quoted(KicadLayer(l));
    }
    if (smd && (l == layer::C1 || l == layer::C2))
      text_ += l == layer::C1 ? " \"F.Paste\"" : " \"B.Paste\"";
    if (e.MaskOpen && (l == layer::C1 || l == layer::C2))
      text_ += l == layer::C1 ? " \"F.Mask\"" : " \"B.Mask\"";
    if (l == 0) text_ += " \"*.Mask\"";
  }
  text_ += ')';
  NetItem(i, true);
  if (f.shape == "custom") {
    text_ += "\n      (options (clearance outline) (anchor circle))\n      (primitives\n";
    text_ += "        (gr_poly (pts";
    // These points are relative to the pad's position, not to the footprint's origin as the pad
    // itself is.
    XyList(f.polygon.size(), [&](std::size_t k) {
      const FloatPoint p = f.polygon[k];
      w_.Offset(p.x - at.x, p.y - at.y);
    });
    text_ += ") (width 0) (fill yes))\n      )";
  }
  text_ += ")\n";
  ++out_.counts.pads;
}

// Sizes are diameters in the file, hence the doubled radii. A via belongs to no footprint, so its
// position is absolute.
void Exporter::WriteVia(std::size_t i) {
  const Element& e = elements_[i];
  text_ += "  (via (at ";
  w_.Point({e.X, e.Y});
  text_ += ") (size ";
  w_.Mm(2.0 * PadOuterRadius(e));
  text_ += ") (drill ";
  w_.Mm(2.0 * PadDrillRadius(e));
  text_ += ") (layers \"F.Cu\" \"B.Cu\")";
  NetItem(i);
  text_ += ")\n";
  ++out_.counts.vias;
}

void Exporter::Segment(const char* head, FloatPoint a, FloatPoint b, double width, int l,
                       FloatPoint origin, bool relative, std::size_t netElement) {
  text_ += relative ? "    (" : "  (";
  text_ += head;
  text_ += " (start ";
  At(a, origin, relative);
  text_ += ") (end ";
  At(b, origin, relative);
  text_ += ") (";
  // Copper gives its width first, then layer and net; a drawing gives its layer first, then the
  // width.
  text_ += netElement != SIZE_MAX ? "width " : "layer ";
  if (netElement != SIZE_MAX) {
    w_.Mm(width);
    text_ += ") (layer ";
    w_.Quoted(KicadLayer(l));
    text_ += ')';
    NetItem(netElement);
  } else {
    w_.Quoted(KicadLayer(l));
    text_ += ") (width ";
    w_.Mm(width);
    text_ += ')';
  }
  text_ += ")\n";
}

// An arc of a circle element from `fromDeg` over `sweepDeg` on its middle
// radius: a track arc when it carries a net, else a drawing.
void Exporter::Arc(const char* head, const Element& c, double fromDeg, double sweepDeg, int l,
                   FloatPoint origin, bool relative, std::size_t netElement) {
  // The pen runs along the middle of the ring: an outer radius of 50 and an inner one of 40 give a
  // radius of 45 and a width of 10.
  const double r = (static_cast<double>(CircleOuterRadius(c)) + CircleInnerRadius(c)) / 2;
  const double width = static_cast<double>(CircleOuterRadius(c)) - CircleInnerRadius(c);
  auto on = [&](double deg) {
    const double t = deg / kDegrees;
    return FloatPoint{static_cast<float>(c.X + r * std::cos(t)),
                      static_cast<float>(c.Y + r * std::sin(t))};
  };
  // KiCad turns its arcs clockwise on screen from start to end, which is
  // anticlockwise here, y up: the same direction.
  text_ += relative ? "    (" : "  (";
  text_ += head;
  text_ += " (start ";
  At(on(fromDeg), origin, relative);
  text_ += ") (mid ";
  // The point halfway along the sweep fixes which way round the arc goes: from 0 over 90 degrees
  // it lies at 45.
  At(on(fromDeg + sweepDeg / 2), origin, relative);
  text_ += ") (end ";
  At(on(fromDeg + sweepDeg), origin, relative);
  text_ += ") (width ";
  w_.Mm(width);
  text_ += ") (layer ";
  w_.Quoted(KicadLayer(l));
  text_ += ')';
  if (netElement != SIZE_MAX) NetItem(netElement);
  text_ += ")\n";
}

// A start of 350 and a stop of 10 give 20. Equal angles wrap to 0, which is read as the full
// circle.
double Sweep(const Element& c) {
  const double g = Wrapped(static_cast<double>(CircleStopAngle(c)) - CircleStartAngle(c));
  return g == 0 ? 360 : g;
}

void Exporter::WriteZone(std::size_t i) {
  const Element& e = elements_[i];
  // Geometry worked out ahead is moved out and its slot emptied, which frees the polygons as
  // writing goes on. Without it the work is done here, so the result is the same either way.
  const ZoneGeometry g = zones_[i] ? std::move(*zones_[i]) : ZoneGeometryOf(e, board_.Record);
  zones_[i].reset();
  const std::vector<FloatPoint>& polygon = g.polygon;
  if (polygon.empty()) return;
  const std::string_view l = KicadLayer(e.Layer);
  text_ += "  (zone";
  // A cutout becomes a keepout area that forbids copper pour alone; tracks, vias, pads and
  // footprints stay allowed. It has no net and no filled polygons.
  if (e.Cutout) {
    text_ += " (net 0) (net_name \"\") (layer ";
    w_.Quoted(l);
    text_ +=
        ") (hatch edge 0.508)\n    (connect_pads (clearance 0))\n    (min_thickness 0.254)\n"
        "    (keepout (tracks allowed) (vias allowed) (pads allowed) (copperpour not_allowed) "
        "(footprints allowed))\n    (fill (thermal_gap 0.508) (thermal_bridge_width 0.508))\n";
  } else {
    // Net 0 is written out here, with its empty name, unlike in NetItem. Filled polygons already
    // include the pen, so the entry on filled areas tells KiCad not to widen them by the minimum
    // thickness.
    const int n = netOf_[i];
    text_ += " (net ";
    text_ += std::to_string(n);
    text_ += ") (net_name ";
    w_.Quoted(netNames_[static_cast<std::size_t>(n)]);
    text_ += ") (layer ";
    w_.Quoted(l);
    text_ +=
        ") (hatch edge 0.508)\n    (connect_pads yes (clearance 0))\n    (min_thickness 0.01) "
        "(filled_areas_thickness no)\n    (fill yes (thermal_gap 0.508) (thermal_bridge_width "
        "0.508))\n";
  }
  text_ += "    (polygon (pts";
  XyList(polygon.size(), [&](std::size_t k) {
    const FloatPoint p = polygon[k];
    w_.Point(p);
  });
  text_ += "))\n";
  if (!e.Cutout) {
    // One area can give several contours, as separate pieces and cuts around holes each need their
    // own.
    for (const std::vector<IntPoint>& spliced : g.filled) {
      text_ += "    (filled_polygon (layer ";
      w_.Quoted(l);
      text_ += ") (pts";
      XyList(spliced.size(), [&](std::size_t k) {
        const IntPoint p = spliced[k];
        w_.Point({static_cast<float>(p.x), static_cast<float>(p.y)});
      });
      text_ += "))\n";
    }
  }
  text_ += "  )\n";
  ++out_.counts.zones;
}

void Exporter::WriteCopper(std::size_t i) {
  const Element& e = elements_[i];
  switch (e.Kind) {
    case ElementKind::Track:
      if (e.Cutout) {
        Note(ExportNote::CutoutLeftOut);
        return;
      }
      // Each stretch between neighbouring points is a segment of its own and counted as such: 4
      // points give 3. Adding to k instead of subtracting from the size keeps an empty list from
      // wrapping around.
      for (std::size_t k = 0; k + 1 < e.Points.size(); ++k) {
        Segment("segment", e.Points[k], e.Points[k + 1], LineWidth(e), e.Layer, {}, false, i);
        ++out_.counts.tracks;
      }
      return;
    case ElementKind::Zone:
      WriteZone(i);
      return;
    case ElementKind::Circle: {
      if (e.Cutout) {
        Note(ExportNote::CutoutLeftOut);
        return;
      }
      if (CircleFilled(e) || CircleInnerRadius(e) <= 0) {
        WriteZone(i);  // a disc is copper area
        return;
      }
      const double sweep = Sweep(e);
      // One arc over a full circle would start and end at the same point, so it is split in two
      // halves: from a start of 30, one covers 30 to 210 and the other 210 to 390.
      const int arcs = sweep >= 360 ? 2 : 1;
      for (int k = 0; k < arcs; ++k) {
        Arc("arc", e, CircleStartAngle(e) + k * sweep / arcs, sweep / arcs, e.Layer, {}, false, i);
        ++out_.counts.tracks;
      }
      return;
    }
    case ElementKind::Text:
      // Copper text goes out as plain lines on the copper layer, without a net.
      WriteStrokes(e, "gr_", {}, false);
      return;
    case ElementKind::FontText:
      Note(ExportNote::FontTextLeftOut);
      return;
    default:
      return;
  }
}

// Each stroke brings its own pen width, but the layer is that of the text.
void Exporter::WriteStrokes(const Element& e, const char* prefix, FloatPoint origin,
                            bool inFootprint) {
  const std::string head = std::string(prefix) + "line";
  for (const Element& s : e.Strokes)
    for (std::size_t k = 0; k + 1 < s.Points.size(); ++k)
      Segment(head.c_str(), s.Points[k], s.Points[k + 1], LineWidth(s), e.Layer, origin,
              inFootprint, SIZE_MAX);
}

void Exporter::WriteText(const Element& e, std::string_view kind, FloatPoint origin,
                         bool inFootprint, bool hidden) {
  // KiCad places a text by its middle: that of the strokes' box.
  double left = 1e300, right = -1e300, lower = 1e300, upper = -1e300;
  for (const Element& s : e.Strokes)
    for (const FloatPoint& p : s.Points) {
      left = std::min<double>(left, p.x);
      right = std::max<double>(right, p.x);
      lower = std::min<double>(lower, p.y);
      upper = std::max<double>(upper, p.y);
    }
  const FloatPoint middle = left <= right ? FloatPoint{static_cast<float>((left + right) / 2),
                                                       static_cast<float>((lower + upper) / 2)}
                                          : FloatPoint{e.X, e.Y};
  const TextMetrics m = TextMetricsOf(e);
  const double size = TextHeight(e) * kCapitalShare;
  // For a text height of 90 the size is 80, and the letter width 60 in style 0, 120 in style 2 and
  // 80 otherwise.
  const double width = size * (TextCharacterStyle(e) == 0   ? 0.75
                               : TextCharacterStyle(e) == 2 ? 1.5
                                                            : 1);
  text_ += inFootprint ? "    (fp_text " : "  (gr_text ";
  if (inFootprint) {
    text_ += kind;
    text_ += ' ';
  }
  w_.Quoted(e.Text);
  text_ += " (at ";
  At(middle, origin, inFootprint);
  // The turning direction is reversed for KiCad: 90 is written as 270.
  const double angle = Wrapped(-static_cast<double>(TextAngle(e)));
  if (angle != 0) w_.Raw(" ").Number(angle);
  text_ += ") (layer ";
  w_.Quoted(KicadLayer(e.Layer));
  text_ += ')';
  if (hidden) text_ += " hide";
  text_ += "\n      (effects (font (size ";
  w_.Mm(size).Raw(" ").Mm(width).Raw(") (thickness ").Mm(m.strokeWidth).Raw("))");
  if (TextMirroredX(e)) text_ += " (justify mirror)";
  text_ += ")\n    )\n";
}

void Exporter::WriteDrawing(std::size_t i, const char* prefix, FloatPoint origin,
                            bool inFootprint) {
  const Element& e = elements_[i];
  const std::string p(prefix);
  switch (e.Kind) {
    case ElementKind::Track:
      for (std::size_t k = 0; k + 1 < e.Points.size(); ++k)
        Segment((p + "line").c_str(), e.Points[k], e.Points[k + 1], LineWidth(e), e.Layer, origin,
                inFootprint, SIZE_MAX);
      return;
    case ElementKind::Zone: {
      if (e.Points.size() < 2) return;
      text_ += inFootprint ? "    (" : "  (";
      text_ += p + "poly (pts";
      XyList(e.Points.size(), [&](std::size_t k) {
        const FloatPoint q = e.Points[k];
        At(q, origin, inFootprint);
      });
      text_ += ") (layer ";
      w_.Quoted(KicadLayer(e.Layer));
      text_ += ") (width ";
      w_.Mm(LineWidth(e));
      // On the board outline a zone stands for its edge, so it is not filled there; on other
      // layers it is.
      text_ += e.Layer == layer::O ? ") (fill none))\n" : ") (fill solid))\n";
      return;
    }
    case ElementKind::Circle: {
      const double sweep = Sweep(e);
      if (sweep < 360) {
        Arc((p + "arc").c_str(), e, CircleStartAngle(e), sweep, e.Layer, origin, inFootprint,
            SIZE_MAX);
        return;
      }
      // KiCad describes a circle by its centre and one point on it, here straight to the right.
      // The middle radius with the ring's width as pen covers from inner to outer radius.
      const double r = (static_cast<double>(CircleOuterRadius(e)) + CircleInnerRadius(e)) / 2;
      const bool filled = CircleFilled(e) && e.Layer != layer::O;
      text_ += inFootprint ? "    (" : "  (";
      text_ += p + "circle (center ";
      At({e.X, e.Y}, origin, inFootprint);
      text_ += ") (end ";
      At({static_cast<float>(e.X + r), e.Y}, origin, inFootprint);
      text_ += ") (layer ";
      w_.Quoted(KicadLayer(e.Layer));
      text_ += ") (width ";
      w_.Mm(static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e));
      text_ += filled ? ") (fill solid))\n" : ") (fill none))\n";
      return;
    }
    case ElementKind::Text:
      // On the outline layer the text is written as its strokes; elsewhere it stays an editable
      // text.
      if (e.Layer == layer::O)
        WriteStrokes(e, prefix, origin, inFootprint);
      else
        WriteText(e, "user", origin, inFootprint);
      return;
    case ElementKind::FontText:
      Note(ExportNote::FontTextLeftOut);
      return;
    default:
      return;
  }
}

// Writes the reference and value first, then the drawings, then the pads. Copper members other
// than pads are left to Run, which writes them at board level.
void Exporter::WriteFootprint(const ExportFootprint& fp) {
  const std::string_view side = fp.back ? "B" : "F";
  std::string name;
  // The footprint's name is taken from the Name of its reference text, not from the text shown.
  if (fp.reference != SIZE_MAX) name = elements_[fp.reference].Name;
  if (name.empty()) name = kUnnamedFootprint;
  text_ += "  (footprint ";
  w_.Quoted(name);
  text_ += " (layer \"";
  text_ += side;
  text_ += ".Cu\")\n    (at ";
  w_.Point(fp.at);
  text_ += ")\n";
  bool plated = false;
  for (const std::size_t i : fp.members) plated = plated || IsPlatedCopperPad(elements_[i]);
  text_ += plated ? "    (attr through_hole)\n" : "    (attr smd)\n";
  // A real reference keeps its place and look. A made-up one is hidden at the origin on the
  // fabrication layer, so that it adds nothing visible to the board.
  if (fp.reference != SIZE_MAX) {
    WriteText(elements_[fp.reference], "reference", fp.at, true);
  } else {
    text_ += "    (fp_text reference ";
    w_.Quoted(fp.referenceText);
    text_ += " (at 0 0) (layer \"";
    text_ += side;
    text_ += ".Fab\") hide\n      (effects (font (size 1 1) (thickness 0.15))))\n";
  }
  text_ += "    (fp_text value ";
  w_.Quoted(fp.referenceText);
  text_ += " (at 0 0) (layer \"";
  text_ += side;
  text_ += ".Fab\") hide\n      (effects (font (size 1 1) (thickness 0.15))))\n";
  for (const std::size_t i : fp.members) {
    const Element& e = elements_[i];
    // The reference is already written, pads follow in the next loop, and elements with a net are
    // written by Run.
    if (i == fp.reference || e.IsPadOrSmd() || TakesNet(e) || e.Cutout) continue;
    if (layer::IsCopper(e.Layer)) continue;  // copper texts go with the board's copper
    WriteDrawing(i, "fp_", fp.at, true);
  }
  for (const std::size_t i : fp.members) {
    const Element& e = elements_[i];
    if (!e.IsPadOrSmd()) continue;
    // A pad without copper is noted in any case. It is still written if it has a hole, as with a
    // bare mounting hole; otherwise there is nothing to write.
    if (!IsPlatedCopperPad(e) && !layer::IsCopper(e.Layer)) {
      Note(ExportNote::PadOffCopper);
      if (PadDrillRadius(e) <= 0 || e.Is(ElementKind::Smd)) continue;
    }
    WritePad(i, fp.at);
  }
  text_ += "  )\n";
  ++out_.counts.footprints;
}

ExportedBoard Exporter::Run() {
  FindFootprints();
  // The zones' filled polygons need no nets: a helper works them out while
  // this thread traces the nets.
  zones_.resize(elements_.size());
  {
    std::vector<std::size_t> zones;
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (WrittenAsZone(elements_[i])) zones.push_back(i);
    auto work = [&] {
      for (const std::size_t i : zones) zones_[i] = ZoneGeometryOf(elements_[i], board_.Record);
    };
    if (AvailableCores() >= 2 && !zones.empty()) {
      // The threads share only the board, which both just read: the helper fills zones_ and
      // FindNets leaves it alone. Fetching the result waits for the helper and passes on any
      // exception, and must come before the first WriteZone.
      std::future<void> done = std::async(std::launch::async, work);
      FindNets();
      done.get();
    } else {
      // With one core the zones are not worked out ahead; WriteZone does each in turn, so that
      // only one is held in memory at a time.
      FindNets();
    }
  }
  // A rough guess of 160 characters per element, to spare the growing string most of its copying;
  // a wrong guess costs time or memory, not correctness.
  text_.reserve(elements_.size() * 160 + 4096);
  Header();
  for (const ExportFootprint& fp : footprints_) WriteFootprint(fp);
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    // Matters only for drawings. Tracks, zones and other copper inside a footprint's group are
    // still written here, because WriteFootprint skips them.
    const bool member = footprintOf_[i] != SIZE_MAX;
    if (IsVia(e)) {
      WriteVia(i);
    } else if (e.IsPadOrSmd()) {
      continue;  // in its footprint
    } else if (layer::IsCopper(e.Layer)) {
      // Cutout zones bypass WriteCopper and become keepout areas, while cutouts of other kinds on
      // copper are noted there.
      if (e.Is(ElementKind::Zone) && e.Cutout)
        WriteZone(i);
      else
        WriteCopper(i);
    } else if (!member && !KicadLayer(e.Layer).empty()) {
      if (e.Cutout) {
        Note(ExportNote::CutoutLeftOut);
        continue;
      }
      WriteDrawing(i, "gr_", {}, false);
    }
  }
  // Ground planes are not turned into zones; each layer that has one gets its own note.
  for (int l : {layer::C1, layer::C2, layer::I1, layer::I2})
    if (board_.Record.GroundPlaneOn(l)) Note(ExportNote::GroundPlaneLeftOut, l);
  text_ += ")\n";
  // out_ is a member, so without the move the whole text would be copied.
  return std::move(out_);
}

}  // namespace

ExportedBoard ExportKicadBoard(const Board& board) {
  return Exporter(board).Run();
}

}  // namespace veltrica::kicad
