#include "output/gerber_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/number_format.h"
#include "base/rounding.h"
#include "base/work_limits.h"
#include "geometry/bounding_rect.h"
#include "geometry/copper_shape.h"
#include "geometry/font_text_strokes.h"
#include "geometry/hatch.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"

namespace veltrica {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendInt(std::string& out, std::int64_t v) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

std::string_view FunctionName(Aperture::Function f) {
  switch (f) {
    case Aperture::Function::Conductor:
      return "Conductor";
    case Aperture::Function::ComponentPad:
      return "ComponentPad";
    case Aperture::Function::SmdPad:
      return "SMDPad,CuDef";
    case Aperture::Function::Profile:
      return "Profile";
    default:
      return {};
  }
}

// The aperture function an element's kind gives it in a copper file.
Aperture::Function CopperFunction(ElementKind kind) {
  switch (kind) {
    case ElementKind::Pad:
      return Aperture::Function::ComponentPad;
    case ElementKind::Smd:
      return Aperture::Function::SmdPad;
    case ElementKind::Track:
    case ElementKind::Zone:
    case ElementKind::Circle:
      return Aperture::Function::Conductor;
    default:
      return Aperture::Function::None;
  }
}

bool SameDirection(std::int32_t a, std::int32_t b) {
  return (static_cast<std::int64_t>(a) - b) % 360 == 0;
}

}  // namespace

GerberWriter::GerberWriter(std::int32_t boardWidth, std::int32_t boardHeight, bool mirror)
    : width_(boardWidth), height_(boardHeight), mirror_(mirror) {}

void GerberWriter::OpenFile(std::string_view layerName) {
  nextNumber_ = 10;
  apertures_.clear();
  macros_.clear();
  body_.clear();
  x2_ = false;
  content_ = GerberX2Content::Plain;
  header_ = {"%FSLAX32Y32*%", "%MOMM*%", "%LN" + std::string(layerName) + "*%", "G71*", "G01*"};
  Line("%LPD*%");
  dark_ = true;
}

void GerberWriter::OpenFileX2(const std::vector<std::string>& fileAttributes,
                              GerberX2Content content) {
  OpenFile({});
  x2_ = true;
  content_ = content;
  header_ = {"%FSLAX46Y46*%", "%MOMM*%"};
  for (const std::string& a : fileAttributes) header_.push_back("%TF" + a + "*%");
  header_.push_back("G01*");
}

std::string GerberWriter::CloseFile() {
  Line("M02*");
  std::string out;
  out.reserve(body_.size() + 64 * (header_.size() + apertures_.size()));
  for (const std::string& h : header_) {
    out += h;
    out += kLineEnd;
  }
  if (x2_) {
    for (std::size_t k = 0; k < macros_.size(); ++k) {
      out += "%AMVP";
      AppendInt(out, static_cast<std::int64_t>(k));
      out += '*';
      out += macros_[k];
      out += "*%";
      out += kLineEnd;
    }
    for (const Aperture& a : apertures_) {
      const std::string_view function = FunctionName(a.function);
      if (!function.empty()) {
        out += "%TA.AperFunction,";
        out += function;
        out += "*%";
        out += kLineEnd;
      }
      out += "%ADD";
      AppendInt(out, a.number);
      if (a.kind == Aperture::Kind::Macro) {
        out += "VP";
        AppendInt(out, a.p1);
      } else {
        out += "C,";
        out += HundredthsAsMillimetres(
            a.kind == Aperture::Kind::Pen ? a.p2 : 2 * static_cast<std::int64_t>(a.p2));
      }
      out += "*%";
      out += kLineEnd;
      if (!function.empty()) {
        out += "%TD*%";
        out += kLineEnd;
      }
    }
    out += body_;
    return out;
  }
  // No blank after the comma: readers take "C, 0.20" for a circle without size.
  for (const Aperture& a : apertures_) {
    const std::int64_t size =
        a.kind == Aperture::Kind::Pen ? a.p2 : 2 * static_cast<std::int64_t>(a.p2);
    out += "%ADD";
    AppendInt(out, a.number);
    out += "C,";
    out += HundredthsAsMillimetres(size);
    out += "*%";
    out += kLineEnd;
  }
  out += body_;
  return out;
}

void GerberWriter::Line(std::string_view text) {
  body_ += text;
  body_ += kLineEnd;
}

// X2 files count millionths of a millimetre: 10,000 per unit.
void GerberWriter::AppendCoordinate(std::int64_t units) {
  AppendInt(body_, x2_ ? units * 10000 : units);
}

void GerberWriter::Coordinates(std::int32_t x, std::int32_t y, std::string_view code) {
  body_ += 'X';
  AppendCoordinate(MirroredX(x));
  body_ += 'Y';
  AppendCoordinate(y);
  body_ += code;
  body_ += kLineEnd;
}

void GerberWriter::MoveTo(std::int32_t x, std::int32_t y) {
  Coordinates(x, y, "D02*");
}

void GerberWriter::DrawTo(std::int32_t x, std::int32_t y) {
  Coordinates(x, y, "D01*");
}

void GerberWriter::Flash() {
  Line("D03*");
}

// Dark regions of an X2 copper file are conductors (zones, and the ground
// plane as copper pour): a region takes the attributes in force where it
// starts.
bool GerberWriter::ConductorRegion() const {
  return x2_ && content_ == GerberX2Content::Copper && dark_;
}

void GerberWriter::BeginRegion() {
  if (ConductorRegion()) Line("%TA.AperFunction,Conductor*%");
  Line("G36*");
}

void GerberWriter::EndRegion() {
  Line("G37*");
  if (ConductorRegion()) Line("%TD*%");
}

void GerberWriter::SetClearPolarity() {
  Line("%LPC*%");
  dark_ = false;
}

void GerberWriter::SetDarkPolarity() {
  Line("%LPD*%");
  dark_ = true;
}

void GerberWriter::BeginPunchLayer() {
  Line("%LNAUGENFREISTANZEN*%");
  Line("%LPC*%");
  dark_ = false;
}

const Aperture& GerberWriter::FindOrAddAperture(Aperture::Kind kind, std::int32_t p1,
                                                std::int32_t p2) {
  // A layer has a few dozen apertures: a linear scan is the cheapest lookup.
  for (const Aperture& a : apertures_)
    if (a.kind == kind && a.p1 == p1 && a.p2 == p2 && a.p3 == 0 && a.p4 == 0 &&
        a.function == function_)
      return a;
  apertures_.push_back({kind, nextNumber_++, p1, p2, 0, 0, function_});
  return apertures_.back();
}

void GerberWriter::Select(const Aperture& a) {
  body_ += x2_ ? "D" : "G54D";
  AppendInt(body_, a.number);
  body_ += '*';
  body_ += kLineEnd;
}

void GerberWriter::SetPenwidth(std::int32_t diameter) {
  Select(FindOrAddAperture(Aperture::Kind::Pen, 0, std::max(diameter, 1)));
}

void GerberWriter::FlashRoundPad(std::int32_t holeRadius, std::int32_t outerRadius) {
  Select(FindOrAddAperture(Aperture::Kind::RoundPad, holeRadius, std::max(outerRadius, 1)));
  Flash();
}

void GerberWriter::ArcCCW(IntPoint centre, IntPoint start, IntPoint end) {
  struct Point64 {
    std::int64_t x;
    std::int64_t y;
  };
  Point64 c{centre.x, centre.y}, s{start.x, start.y}, e{end.x, end.y};
  if (mirror_) {
    // Mirroring turns the arc clockwise; exchanging its ends turns it back.
    c.x = MirroredX(centre.x);
    s.x = MirroredX(start.x);
    e.x = MirroredX(end.x);
    std::swap(s, e);
  }
  Line("G75*");
  body_ += "G01X";
  AppendCoordinate(s.x);
  body_ += 'Y';
  AppendCoordinate(s.y);
  body_ += "D02*";
  body_ += kLineEnd;
  body_ += "G03X";
  AppendCoordinate(e.x);
  body_ += 'Y';
  AppendCoordinate(e.y);
  body_ += 'I';
  AppendCoordinate(c.x - s.x);
  body_ += 'J';
  AppendCoordinate(c.y - s.y);
  body_ += "D01*";
  body_ += kLineEnd;
  Line("G01*");
}

IntPoint GerberWriter::ToFile(FloatPoint p) const {
  return {Round(p.x), Round(static_cast<double>(Round(p.y)) + height_)};
}

void GerberWriter::Polygon(const std::vector<FloatPoint>& vertices) {
  BeginRegion();
  Polyline(vertices, true);
  EndRegion();
}

void GerberWriter::Polyline(const std::vector<FloatPoint>& vertices, bool closed) {
  if (vertices.empty()) return;
  const IntPoint first = ToFile(vertices.front());
  MoveTo(first.x, first.y);
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const IntPoint p = ToFile(vertices[i]);
    DrawTo(p.x, p.y);
  }
  if (closed) DrawTo(first.x, first.y);
}

// Whether any of the element, grown by `enlargement` and by whatever a pad
// adds beyond its rectangle (thermal spokes), can reach the board.
bool GerberWriter::MayReachBoard(const Element& e, std::int32_t enlargement) const {
  std::int64_t margin = std::max<std::int32_t>(enlargement, 0);
  if (e.Is(ElementKind::Pad))
    margin += 2 * static_cast<std::int64_t>(std::abs(Round(PadOuterRadius(e)))) +
              std::abs(static_cast<std::int64_t>(e.Clearance));
  const IntRect box = BoundingRect(e, BoardRecord{}).Grown(margin + 1);
  return box.Intersects(BoardArea());
}

IntRect GerberWriter::BoardArea() const {
  return IntRect::Normalised(0, 0, width_,
                             static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                 -static_cast<std::int64_t>(height_), INT32_MIN, INT32_MAX)));
}

namespace {

// Names the zone by its layer and first corner, the way a user finds it.
std::string HatchRefusal(const Element& zone, std::int32_t pitch, std::int64_t crossings) {
  const IntPoint at = RoundPoint(zone.Points.front());
  return "the hatched zone on layer " + std::to_string(zone.Layer) + " with its first corner at (" +
         HundredthsAsMillimetres(at.x) + ", " + HundredthsAsMillimetres(at.y) +
         ") mm: its hatch lines " + HundredthsAsMillimetres(pitch) +
         " mm apart would cross its outline " + std::to_string(crossings) +
         " times, more than the " + std::to_string(limits::kMaxHatchCrossings) + " allowed";
}

}  // namespace

void GerberWriter::PlotElement(const Element& e, std::int32_t enlargement, bool clearPass) {
  // What lies wholly outside the board is off the film, and a save would
  // drop it: it costs nothing here.
  if (!MayReachBoard(e, enlargement)) return;
  if (e.Is(ElementKind::FontText)) {
    // A font text cuts the plane as its box, as on the screen; as copper or
    // silkscreen it is the vector text that stands for it.
    if (clearPass)
      PlotFontTextBox(e, enlargement);
    else if (std::ranges::any_of(e.Text, [](char c) { return c != ' '; }))
      PlotElement(VectorTextFor(e), enlargement, clearPass);
    return;
  }
  // The enlargement grows a copy once; the grown copy is then plotted as it
  // stands, so the document is never touched and nothing grows twice.
  std::int64_t grow = enlargement;
  // A pad shrunk past nothing keeps the smallest size instead of turning
  // inside out.
  if (e.Is(ElementKind::Pad))
    grow = std::max<std::int64_t>(grow, 1 - std::int64_t{Round(PadOuterRadius(e))});
  if (grow == 0) {
    PlotGrown(e, clearPass);
    return;
  }
  // Polygon pads and SMD pads grow by the offset on every side, with round
  // corners (and shrink with sharp ones), as the clearance check and the
  // plane measure them; round and oblong pads grow as their radius does.
  if (e.Is(ElementKind::Smd) ||
      (e.Is(ElementKind::Pad) && pad_shape::FormOf(PadShape(e)) == pad_shape::Form::Polygon)) {
    PlotGrownPolygon(e, static_cast<double>(grow));
    return;
  }
  PlotGrown(
      Grown(e, static_cast<std::int32_t>(std::clamp<std::int64_t>(2 * grow, INT32_MIN, INT32_MAX))),
      clearPass);
}

void GerberWriter::PlotGrown(const Element& e, bool clearPass) {
  const Aperture::Function outer = function_;
  if (content_ == GerberX2Content::Copper && e.Kind != ElementKind::Text)
    function_ = CopperFunction(e.Kind);
  else if (content_ == GerberX2Content::Profile)
    function_ = Aperture::Function::Profile;
  switch (e.Kind) {
    case ElementKind::Pad:
      PlotPad(e);
      break;
    case ElementKind::Zone:
      PlotZone(e, clearPass);
      break;
    case ElementKind::Circle:
      PlotCircle(e);
      break;
    case ElementKind::Track:
      if (e.Points.empty()) break;
      SetPenwidth(LineWidth(e));
      Polyline(e.Points, false);
      break;
    case ElementKind::Text:
      for (const Element& stroke : e.Strokes) {
        Element s = stroke;
        s.Cutout = e.Cutout;
        PlotGrown(s, clearPass);
      }
      break;
    case ElementKind::Smd:
      PlotSMDPad(e);
      break;
    default:
      break;
  }
  function_ = outer;
}

void GerberWriter::PlotFontTextBox(const Element& text, std::int32_t enlargement) {
  const FloatPoint c = FontTextCorner(text);
  const double g = enlargement;
  const double left = std::min<double>(text.X, c.x) - g;
  const double right = std::max<double>(text.X, c.x) + g;
  const double lower = std::min<double>(text.Y, c.y) - g;
  const double upper = std::max<double>(text.Y, c.y) + g;
  if (!(left < right && lower < upper)) return;
  Polygon({MakePoint(left, upper), MakePoint(right, upper), MakePoint(right, lower),
           MakePoint(left, lower)});
}

void GerberWriter::PlotGrownPolygon(const Element& e, double offset) {
  const CopperShape grown = ElementCopper(e, offset);
  if (grown.Polygons().empty()) return;
  const CopperPolygon& outline = grown.Polygons().front();
  std::vector<FloatPoint> points;
  for (const DoublePoint& p : outline.points) points.push_back(MakePoint(p.x, p.y));
  const Aperture::Function outer = function_;
  if (content_ == GerberX2Content::Copper) function_ = CopperFunction(e.Kind);
  const std::int32_t pen = Round(2 * outline.radius);
  if (!x2_) {
    // The outline filled, and its border stroked with a round pen of twice
    // the offset: the polygon grown by the offset with round corners.
    Polygon(points);
    if (pen > 0) {
      SetPenwidth(pen);
      Polyline(points, true);
    }
  } else {
    // One flash: the outline, with strokes along its edges and discs at its
    // corners when grown.
    const FloatPoint centre{e.X, e.Y};
    std::string body = "4,1," + std::to_string(points.size());
    for (std::size_t i = 0; i <= points.size(); ++i)
      body += "," + MacroPoint(points[i % points.size()], centre);
    body += ",0";
    if (pen > 0) {
      const std::string d = HundredthsAsMillimetres(pen);
      for (std::size_t i = 0; i < points.size(); ++i)
        body += "*20,1," + d + "," + MacroPoint(points[i], centre) + "," +
                MacroPoint(points[(i + 1) % points.size()], centre) + ",0";
      for (const FloatPoint& p : points) body += "*1,1," + d + "," + MacroPoint(p, centre);
    }
    const IntPoint c = ToFile(centre);
    MoveTo(c.x, c.y);
    FlashMacro(std::move(body));
  }
  function_ = outer;
}

void GerberWriter::PlotZone(const Element& zone, bool clearPass) {
  if (zone.Points.empty()) return;
  if (!ZoneHatched(zone) || zone.Cutout || clearPass) {
    // Fewer than three vertices enclose nothing: only the border is drawn.
    if (zone.Points.size() >= 3) Polygon(zone.Points);
  } else {
    std::int32_t pitch =
        ZoneHatchFollowsLineWidth(zone) ? Round(2.0 * LineWidth(zone)) : ZoneHatchSpacing(zone);
    pitch = std::max(pitch, 10);
    // Lines off the board are off the film: only the board's are computed.
    const ZoneHatch hatch = HatchSegments(zone, pitch, BoardArea().Grown(pitch));
    if (hatch.tooMany) throw WorkLimitError(HatchRefusal(zone, pitch, hatch.crossings));
    SetPenwidth(pitch / 2);
    for (const HatchSegment& s : hatch.segments) {
      MoveTo(s.from.x, Round(static_cast<double>(s.from.y) + height_));
      DrawTo(s.to.x, Round(static_cast<double>(s.to.y) + height_));
    }
  }
  SetPenwidth(LineWidth(zone));
  Polyline(zone.Points, true);
}

void GerberWriter::PlotCircle(const Element& circle) {
  const std::int32_t ringWidth =
      Round(static_cast<double>(CircleOuterRadius(circle)) - CircleInnerRadius(circle));
  const double middle = CircleOuterRadius(circle) - Round(ringWidth / 2.0);
  const auto at = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return ToFile(MakePoint(circle.X + middle * std::cos(a), circle.Y + middle * std::sin(a)));
  };
  const IntPoint centre = ToFile({circle.X, circle.Y});
  const IntPoint start = at(CircleStartAngle(circle));
  const IntPoint end = at(CircleStopAngle(circle));
  SetPenwidth(ringWidth);
  if (SameDirection(CircleStartAngle(circle), CircleStopAngle(circle)) || !(start == end)) {
    ArcCCW(centre, start, end);
    return;
  }
  // An arc whose ends round to one point would read as a full circle: it is
  // written in two halves, or as a dot when even its middle is that point.
  std::int64_t sweep =
      (static_cast<std::int64_t>(CircleStopAngle(circle)) - CircleStartAngle(circle)) % 360;
  if (sweep < 0) sweep += 360;
  const IntPoint mid = at(CircleStartAngle(circle) + static_cast<double>(sweep) / 2);
  if (mid == start) {
    MoveTo(start.x, start.y);
    DrawTo(end.x, end.y);
    return;
  }
  ArcCCW(centre, start, mid);
  ArcCCW(centre, mid, end);
}

// A point of a macro: its offset from the flash point in file units, as mm.
std::string GerberWriter::MacroPoint(FloatPoint p, FloatPoint centre) const {
  const IntPoint a = ToFile(p);
  const IntPoint c = ToFile(centre);
  const std::int64_t dx = static_cast<std::int64_t>(a.x) - c.x;
  return HundredthsAsMillimetres(mirror_ ? -dx : dx) + "," +
         HundredthsAsMillimetres(static_cast<std::int64_t>(a.y) - c.y);
}

void GerberWriter::FlashMacro(std::string body) {
  const auto found = std::find(macros_.begin(), macros_.end(), body);
  const auto index = static_cast<std::int32_t>(found - macros_.begin());
  if (found == macros_.end()) macros_.push_back(std::move(body));
  Select(FindOrAddAperture(Aperture::Kind::Macro, index, 0));
  Flash();
}

// An X2 pad is flashed at its centre: a polygon pad as an outline macro of
// the same vertices the classic region has, an oblong one as a line with
// round ends.
void GerberWriter::PlotPadX2(const Element& pad) {
  const FloatPoint centre{pad.X, pad.Y};
  std::string body;
  if (pad.Is(ElementKind::Pad) && pad_shape::FormOf(PadShape(pad)) == pad_shape::Form::Stroke) {
    if (pad.Points.size() < 2) return;
    const std::string d =
        HundredthsAsMillimetres(std::max<std::int64_t>(2 * Round(PadOuterRadius(pad)), 1));
    const std::string a = MacroPoint(pad.Points[0], centre);
    const std::string b = MacroPoint(pad.Points[1], centre);
    body = "20,1," + d + "," + a + "," + b + ",0*1,1," + d + "," + a + "*1,1," + d + "," + b;
  } else {
    if (pad.Points.size() < 3) return;
    body = "4,1," + std::to_string(pad.Points.size());
    for (std::size_t i = 0; i <= pad.Points.size(); ++i)
      body += "," + MacroPoint(pad.Points[i % pad.Points.size()], centre);
    body += ",0";
  }
  const IntPoint c = ToFile(centre);
  MoveTo(c.x, c.y);
  FlashMacro(std::move(body));
}

void GerberWriter::PlotSMDPad(const Element& smd) {
  if (smd.Points.size() < 3) return;
  if (!x2_) {
    Polygon(smd.Points);
    return;
  }
  PlotPadX2(smd);
}

void GerberWriter::PlotPad(const Element& pad) {
  const pad_shape::Form form = pad_shape::FormOf(PadShape(pad));
  if (x2_ && form != pad_shape::Form::Disc) {
    if (form != pad_shape::Form::None) PlotPadX2(pad);
    return;
  }
  switch (form) {
    case pad_shape::Form::Disc: {
      const IntPoint c = ToFile({pad.X, pad.Y});
      MoveTo(c.x, c.y);
      FlashRoundPad(Round(PadDrillRadius(pad)), Round(PadOuterRadius(pad)));
      break;
    }
    case pad_shape::Form::Stroke: {
      if (pad.Points.size() < 2) break;
      SetPenwidth(Round(2.0 * Round(PadOuterRadius(pad))));
      const IntPoint a = ToFile(pad.Points[0]);
      const IntPoint b = ToFile(pad.Points[1]);
      MoveTo(a.x, a.y);
      DrawTo(b.x, b.y);
      break;
    }
    case pad_shape::Form::Polygon:
      if (pad.Points.size() >= 3) Polygon(pad.Points);
      break;
    case pad_shape::Form::None:
      break;
  }
}

void GerberWriter::PlotThermalSpokes(const Element& pad, const BoardRecord& board) {
  const Aperture::Function outer = function_;
  if (content_ == GerberX2Content::Copper) function_ = Aperture::Function::Conductor;
  SetPenwidth(SpokeWidth(pad, board));
  function_ = outer;
  const double phi = PadAngle(pad);
  const IntPoint centre = ToFile({pad.X, pad.Y});
  for (int i = 1; i <= 8; ++i) {
    if ((PadSpokeMask(pad) & (1 << (i - 1))) == 0) continue;
    const IntPoint end = ToFile(SpokeEnd(pad, i, phi, board));
    MoveTo(end.x, end.y);
    DrawTo(centre.x, centre.y);
  }
}

}  // namespace veltrica
