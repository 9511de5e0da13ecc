/*
 * Translates between elements, which store lengths in hundredths of a millimetre, and the values a
 * properties panel shows in millimetres relative to the user origin. CountSelection feeds both
 * PageFor, which picks the page, and SelectionSummary. Each page has a Read function and a Write
 * function that mirrors it; the Write first corrects the values, then stores them, and returns the
 * corrected set for display. PropertyEditor finds the bound element afresh through BoundElement
 * and takes its undo step with RecordUndo before the edits arrive.
 */
#include "editor/property_edits.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "editor/ground_plane_commands.h"
#include "geometry/pad_geometry.h"
#include "geometry/point_math.h"
#include "geometry/transforms.h"
#include "geometry/vector_font.h"
#include "language/texts.h"

namespace veltrica {

namespace {

// On other layers the flag is left as it is, not cleared.
void WriteCutout(Element& e, bool cutout) {
  // Only copper elements can cut the ground plane.
  if (layer::IsCopper(e.Layer)) e.Cutout = cutout ? 1 : 0;
}

double ShownX(double x, PanelOrigin o) {
  return (x - o.x) / 100;
}
double ShownY(double y, PanelOrigin o) {
  return (o.y - y) / 100;
}
float StoredX(double mm, PanelOrigin o) {
  return static_cast<float>(Round(mm * 100 + o.x));
}
// Inverse of ShownY: with o.y = 5000, 10 mm gives -(1000 - 5000) = 4000, which ShownY turns back
// into 10.
float StoredY(double mm, PanelOrigin o) {
  return static_cast<float>(-Round(mm * 100 - o.y));
}

}  // namespace

SelectionCounts CountSelection(const Board& board) {
  SelectionCounts c;
  for (std::size_t i = 0; i < board.Elements.size(); ++i) {
    const Element& e = board.Elements[i];
    if (!e.Selected) continue;
    ++c.total;
    // Overwritten by each selected element, so it means something only when the total ends at 1;
    // otherwise it is reset after the loop.
    c.single = static_cast<int>(i);
    switch (e.Kind) {
      case ElementKind::Pad:
        ++c.pads;
        break;
      case ElementKind::Smd:
        ++c.smdPads;
        break;
      case ElementKind::Track:
        ++c.tracks;
        break;
      case ElementKind::Zone:
        ++c.zones;
        break;
      case ElementKind::Text:
        ++c.texts;
        break;
      case ElementKind::Circle:
        ++c.circles;
        break;
      // Kinds without a counter still raise the total, so the total can exceed the sum of the
      // others.
      default:
        break;
    }
  }
  if (c.total != 1) c.single = -1;
  return c;
}

std::optional<PanelPage> PageFor(const Board& board, const SelectionCounts& c) {
  if (c.total == 0) return PanelPage::Board;
  if (c.total > 1) return PanelPage::Selection;
  // single indexes the list unchecked, so the counts must come from this same board in its present
  // state.
  switch (board.Elements[c.single].Kind) {
    case ElementKind::Pad:
      return PanelPage::Pad;
    case ElementKind::Track:
      return PanelPage::Track;
    case ElementKind::Zone:
      return PanelPage::Zone;
    case ElementKind::Text:
      return PanelPage::Text;
    case ElementKind::Smd:
      return PanelPage::Smd;
    case ElementKind::Circle:
      return PanelPage::Circle;
    default:
      return std::nullopt;
  }
}

std::vector<std::string> SelectionSummary(const SelectionCounts& c) {
  std::vector<std::string> lines;
  auto line = [&](int n, TextId word) {
    if (n > 0) lines.push_back(std::to_string(n) + "\t" + Tr(word));
  };
  line(c.pads, TextId::PanelWordPads);
  line(c.smdPads, TextId::PanelWordSmdPads);
  line(c.tracks, TextId::PanelWordTracks);
  line(c.zones, TextId::PanelWordZones);
  line(c.texts, TextId::PanelWordTexts);
  line(c.circles, TextId::PanelWordCircles);
  // This builds one string of 40 dashes, not 40 lines.
  lines.emplace_back(40, '-');
  lines.push_back(std::to_string(c.total) + "\t" + Tr(TextId::PanelWordElements));
  return lines;
}

// The record holds the origin in thousandths of a unit.
PanelOrigin OriginOf(const BoardRecord& r) {
  return {r.OriginX / 1000.0, r.OriginY / 1000.0};
}

// Dividing a radius by 50 gives the diameter in millimetres: a radius of 70 units shows as 1.4.
PadValues ReadPad(const Element& e, PanelOrigin o) {
  return {ShownX(e.X, o),           ShownY(e.Y, o), PadOuterRadius(e) / 50.0,
          PadDrillRadius(e) / 50.0, e.Plated != 0,  PadThermal(e) != 0};
}

TrackValues ReadTrack(const Element& e) {
  return {LineWidth(e) / 100.0, e.Cutout != 0};
}

ZoneValues ReadZone(const Element& e) {
  return {LineWidth(e) / 100.0, ZoneHatchSpacing(e) / 100.0, ZoneHatched(e) != 0,
          ZoneHatchFollowsLineWidth(e) != 0, e.Cutout != 0};
}

TextValues ReadText(const Element& e) {
  TextValues v;
  v.text = e.Text;
  // Stored classes outside 0 to 2 are pulled to the nearest one, as the panel knows only three
  // choices.
  v.thickness = std::clamp(static_cast<int>(TextThicknessClass(e)), 0, 2);
  v.style = std::clamp(TextCharacterStyle(e), 0, 2);
  v.height = TextHeight(e) / 100.0;
  v.mirrorH = TextMirroredX(e) != 0;
  v.mirrorV = TextMirroredY(e) != 0;
  v.cutout = e.Cutout != 0;
  v.angle = TextAngle(e);
  return v;
}

SmdValues ReadSmd(const Element& e, PanelOrigin o) {
  const FloatPoint c = SmdCentre(e);
  return {ShownX(c.x, o), ShownY(c.y, o), Round(SmdWidth(e)) / 100.0, Round(SmdHeight(e)) / 100.0};
}

// The diameter shown is that of the ring's middle line: outer radius 100 and inner radius 80 give
// a width of 0.2 and a diameter of 1.8.
CircleValues ReadCircle(const Element& e, PanelOrigin o) {
  return {ShownX(e.X, o),
          ShownY(e.Y, o),
          (CircleOuterRadius(e) - CircleInnerRadius(e)) / 100.0,
          (CircleOuterRadius(e) + CircleInnerRadius(e)) / 100.0,
          static_cast<double>(CircleStartAngle(e)),
          static_cast<double>(CircleStopAngle(e)),
          CircleFilled(e) != 0,
          e.Cutout != 0};
}

PadValues WritePad(Element& e, PadValues v, PanelOrigin o) {
  v.outer = std::max(v.outer, 0.0);
  v.drill = std::max(v.drill, 0.0);
  // Compares the rounded radii, since those are what gets stored. An outer of 0.8 with a drill of
  // 1.0 gives 40 and 50, so the outer becomes 1.0.
  if (Round(v.outer * 50) < Round(v.drill * 50)) v.outer = Round(v.drill * 50) / 50.0;
  e.X = StoredX(v.x, o);
  e.Y = StoredY(v.y, o);
  SetPadOuterRadius(e, static_cast<float>(Round(v.outer * 50)));
  SetPadDrillRadius(e, static_cast<float>(Round(v.drill * 50)));
  // Must follow the new centre and radii, or the outline would show the old pad.
  RebuildPadOutline(e);
  SetThermalPad(e, v.thermal);
  return v;
}

TrackValues WriteTrack(Element& e, TrackValues v) {
  v.width = std::max(v.width, 0.0);
  SetLineWidth(e, Round(v.width * 100));
  WriteCutout(e, v.cutout);
  return v;
}

ZoneValues WriteZone(Element& e, ZoneValues v) {
  v.width = std::max(v.width, 0.0);
  // The width has to be made non-negative first, because clamp needs an upper bound that is not
  // below the lower one. A width of 0.4 allows a pitch of up to 0.8.
  v.pitch = std::clamp(v.pitch, 0.0, 2 * v.width);
  SetLineWidth(e, Round(v.width * 100));
  SetZoneHatched(e, v.hatched ? 1 : 0);
  SetZoneHatchFollowsLineWidth(e, v.outline ? 1 : 0);
  SetZoneHatchSpacing(e, Round(v.pitch * 100));
  WriteCutout(e, v.cutout);
  return v;
}

TextValues WriteText(Element& e, TextValues v, bool limitHeight) {
  // The capacity counts bytes of the string; anything beyond it is cut off.
  if (v.text.size() > kPanelTextCapacity) v.text.resize(kPanelTextCapacity);
  // Needed before the height check, which uses the thickness as an array index.
  v.thickness = std::clamp(v.thickness, 0, 2);
  v.style = std::clamp(v.style, 0, 2);
  if (limitHeight) {
    constexpr std::array<double, 3> kMinHeight{2.5, 1.5, 1.0};
    // Thinner strokes demand taller text: a height of 1.2 becomes 2.5 for thickness 0 and 1.5 for
    // 1, but stays as it is for 2.
    v.height = std::max(v.height, kMinHeight[static_cast<std::size_t>(v.thickness)]);
  }
  v.height = std::max(v.height, 0.0);
  // Angles are limited, not wrapped: 360 becomes 359 and -90 becomes 0.
  v.angle = std::clamp(v.angle, 0, 359);
  e.Text = v.text;
  SetTextThicknessClass(e, static_cast<float>(v.thickness));
  SetTextHeight(e, static_cast<float>(Round(v.height * 100)));
  SetTextCharacterStyle(e, v.style);
  SetTextMirroredX(e, v.mirrorH ? 1 : 0);
  SetTextMirroredY(e, v.mirrorV ? 1 : 0);
  SetTextAngle(e, v.angle);
  WriteCutout(e, v.cutout);
  // Comes last, because the strokes have to reflect the text and all the settings stored above.
  BuildTextStrokes(e);
  return v;
}

SmdValues WriteSmd(Element& e, SmdValues v, PanelOrigin o) {
  v.width = std::max(v.width, 0.0);
  v.height = std::max(v.height, 0.0);
  const FloatPoint c = SmdCentre(e);
  // MoveElement takes a distance, so the present centre is subtracted from the wanted one.
  MoveElement(e, StoredX(v.x, o) - c.x, StoredY(v.y, o) - c.y);
  ResizeSMD(e, Round(v.width * 100), Round(v.height * 100));
  return v;
}

CircleValues WriteCircle(Element& e, CircleValues v, PanelOrigin o) {
  v.width = std::max(v.width, 0.0);
  // A ring wider than its middle diameter would need a negative inner radius.
  v.diameter = std::max(v.diameter, v.width);
  e.X = StoredX(v.x, o);
  e.Y = StoredY(v.y, o);
  // Reverses ReadCircle: width 0.2 and diameter 1.8 give an outer radius of 100 and an inner
  // radius of 80.
  SetCircleOuterRadius(e, static_cast<float>(Round((v.width + v.diameter) / 2 * 100)));
  SetCircleInnerRadius(e, static_cast<float>(std::max(0, Round((v.diameter - v.width) / 2 * 100))));
  SetCircleStartAngle(e, Round(v.start));
  SetCircleStopAngle(e, Round(v.stop));
  SetCircleFilled(e, v.filled ? 1 : 0);
  WriteCutout(e, v.cutout);
  return v;
}

TrackMeasure MeasureTrack(const Element& e, const TrackGesture& g) {
  TrackMeasure m;
  m.nodes = static_cast<int>(e.Points.size());
  // Puts the drag point in place of the dragged node, so both segments that meet there follow the
  // pointer. With draggedNode at -1 every stored point is used.
  auto at = [&](std::size_t i) {
    return static_cast<int>(i) == g.draggedNode ? g.dragPoint : e.Points[i];
  };
  // Starting at 1 keeps i - 1 valid, and an element with no points or just one has length 0.
  for (std::size_t i = 1; i < e.Points.size(); ++i) m.length += Distance(at(i - 1), at(i));
  if (g.drawing && !e.Points.empty()) {
    const FloatPoint last = at(e.Points.size() - 1);
    auto same = [](FloatPoint a, FloatPoint b) {
      return Round(a.x) == Round(b.x) && Round(a.y) == Round(b.y);
    };
    FloatPoint from = last;
    // A bend that falls on the cursor or the last point, in whole units, adds no node. From (0,0)
    // with the bend at (300,0) and the cursor at (300,400), the length grows by 700 and the nodes
    // by two; with the bend on the cursor, by 500 and one.
    if (!same(g.bend, g.cursor) && !same(g.bend, last)) {
      m.length += Distance(last, g.bend);
      ++m.nodes;
      from = g.bend;
    }
    m.length += Distance(from, g.cursor);
    ++m.nodes;
  }
  return m;
}

// The index may be stale after the list changed, so range and kind are checked on each call. The
// pointer leads into the board's element list and must not be kept across changes to that list.
Element* PropertyEditor::BoundElement(ElementKind kind) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr || element_ < 0 || static_cast<std::size_t>(element_) >= b->Elements.size())
    return nullptr;
  Element& e = b->Elements[element_];
  return e.Kind == kind && e.Kind == kind_ ? &e : nullptr;
}

void PropertyEditor::RecordUndo() {
  Board* b = project_.CurrentBoard();
  if (b == nullptr) return;
  // Recording() is true only while the step is being taken, so code that runs during the commit
  // can tell that it comes from here.
  recording_ = true;
  // The step is taken when a field is entered, before its edits arrive one
  // keystroke at a time; held open it would outlive an Undo in between.
  UndoTransaction(undo_, project_, TextId::UndoProperties).Commit();
  recording_ = false;
}

}  // namespace veltrica
