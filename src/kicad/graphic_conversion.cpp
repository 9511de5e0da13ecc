// KiCad drawings and texts as tracks, circles, zones and vector texts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/rounding.h"
#include "geometry/transforms.h"
#include "geometry/vector_font.h"
#include "kicad/footprint_conversion.h"
#include "kicad/kicad_geometry.h"
#include "model/text_encoding.h"

namespace veltrica::kicad {

namespace {

// Arcs drawn as polylines keep their chords within 5 micrometres.
constexpr double kArcTolerance = 0.005;
// An arc becomes a circle element when whole-degree ends move its end points
// by no more than this (units).
constexpr double kArcEndSlack = 1.0;
// The font's capital letters are 80 of its 90 glyph units high; KiCad's text
// size is the capital height.
constexpr double kCapitalShare = 80.0 / 90.0;

std::int32_t WidthUnits(double mm) {
  return std::max<std::int32_t>(1, Round(mm * kUnitsPerMm));
}

Element Polyline(const std::vector<Vec>& points, double widthMm, std::uint8_t layer, bool close) {
  Element t = NewTrack(WidthUnits(widthMm), layer);
  for (Vec p : points) AppendPoint(t, ToWorld(p));
  if (close && points.size() > 2) AppendPoint(t, ToWorld(points.front()));
  return t;
}

Element FilledPolygon(const std::vector<Vec>& points, double widthMm, std::uint8_t layer) {
  Element z = NewZone(widthMm > 0 ? WidthUnits(widthMm) : 0, layer);
  for (Vec p : points) AppendPoint(z, ToWorld(p));
  return z;
}

double Wrapped(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d;
}

// A circle element for the ring of radius r (mm) about `centre`.
Element Ring(Vec centre, double r, double widthMm, std::uint8_t layer) {
  const double half = widthMm / 2;
  return NewCircle(ToWorld(centre), static_cast<float>((r + half) * kUnitsPerMm),
                   static_cast<float>(std::max(0.0, r - half) * kUnitsPerMm), layer,
                   pad_shape::Round);
}

void ConvertArc(const Graphic& g, std::uint8_t layer, ElementList& out) {
  const std::optional<ArcCircle> arc = ArcThrough(g.start, g.mid, g.end);
  if (!arc) {
    out.push_back(Polyline({g.start, g.end}, g.width, layer, false));
    return;
  }
  if (arc->sweepDeg >= 360) {
    out.push_back(Ring({arc->centre.x, -arc->centre.y}, arc->radius, g.width, layer));
    return;
  }
  // Circle elements know whole degrees only: where rounding the ends would
  // move them visibly, the arc is drawn as a polyline instead.
  const long start = std::lround(arc->startDeg);
  const long stop = std::lround(arc->startDeg + arc->sweepDeg);
  const double slack =
      std::max(std::abs(start - arc->startDeg), std::abs(stop - (arc->startDeg + arc->sweepDeg))) *
      std::numbers::pi / 180 * arc->radius * kUnitsPerMm;
  if (slack <= kArcEndSlack && stop > start) {
    Element ring = Ring({arc->centre.x, -arc->centre.y}, arc->radius, g.width, layer);
    SetCircleStartAngle(ring, static_cast<std::int32_t>(Wrapped(static_cast<double>(start))));
    SetCircleStopAngle(ring, static_cast<std::int32_t>(Wrapped(static_cast<double>(stop))));
    // Nearly all the way round: the whole ring, whose angles are both 0.
    if (CircleStartAngle(ring) == CircleStopAngle(ring)) {
      SetCircleStartAngle(ring, 0);
      SetCircleStopAngle(ring, 0);
    }
    out.push_back(std::move(ring));
    return;
  }
  out.push_back(Polyline(ArcPoints(g.start, g.mid, g.end, kArcTolerance), g.width, layer, false));
}

// The stroke width of each thickness class for a text of height h (units).
TextThickness NearestThickness(double height, double strokeUnits) {
  TextThickness best = TextThickness::Normal;
  double bestGap = std::numeric_limits<double>::infinity();
  for (TextThickness t : {TextThickness::Thin, TextThickness::Normal, TextThickness::Bold}) {
    const double gap = std::abs(MetricsOf(height, t, TextStyle::Normal).strokeWidth - strokeUnits);
    if (gap < bestGap) {
      bestGap = gap;
      best = t;
    }
  }
  return best;
}

TextStyle NearestStyle(double widthToHeight) {
  if (widthToHeight < 0.85) return TextStyle::Narrow;
  if (widthToHeight > 1.3) return TextStyle::Wide;
  return TextStyle::Normal;
}

std::string Substituted(std::string text, std::string_view reference, std::string_view value) {
  for (const auto& [field, by] :
       {std::pair<std::string_view, std::string_view>{"${REFERENCE}", reference},
        {"${VALUE}", value}}) {
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + by.size()))
      text.replace(at, field.size(), by);
  }
  return text;
}

}  // namespace

std::optional<std::uint8_t> ElementLayerOf(std::string_view l) {
  if (l == "F.Cu") return layer::C1;
  if (l == "B.Cu") return layer::C2;
  if (l == "F.SilkS" || l == "F.Silkscreen") return layer::S1;
  if (l == "B.SilkS" || l == "B.Silkscreen") return layer::S2;
  return std::nullopt;
}

void ConvertGraphic(const Graphic& g, std::uint8_t layer, ElementList& out) {
  const std::size_t first = out.size();
  switch (g.kind) {
    case Graphic::Kind::Line:
      out.push_back(Polyline({g.start, g.end}, g.width, layer, false));
      break;
    case Graphic::Kind::Arc:
      ConvertArc(g, layer, out);
      break;
    case Graphic::Kind::Circle: {
      const double r = std::hypot(g.end.x - g.start.x, g.end.y - g.start.y);
      Element ring = Ring(g.start, r, g.width, layer);
      if (g.filled) SetCircleFilled(ring, 1);
      out.push_back(std::move(ring));
      break;
    }
    case Graphic::Kind::Rect: {
      const std::vector<Vec> corners{g.start, {g.end.x, g.start.y}, g.end, {g.start.x, g.end.y}};
      out.push_back(g.filled ? FilledPolygon(corners, g.width, layer)
                             : Polyline(corners, g.width, layer, true));
      break;
    }
    case Graphic::Kind::Poly: {
      const std::vector<Vec> points = PolygonPoints(g, kArcTolerance);
      if (points.size() < 2) break;
      out.push_back(g.filled && points.size() >= 3 ? FilledPolygon(points, g.width, layer)
                                                   : Polyline(points, g.width, layer, true));
      break;
    }
  }
  // Copper drawings keep the usual distance from a ground plane.
  if (layer::IsCopper(layer))
    for (std::size_t i = first; i < out.size(); ++i) out[i].Clearance = kDefaultClearance;
}

std::optional<Element> ConvertText(const Text& t, std::uint8_t layer, std::string_view reference,
                                   std::string_view value) {
  if (t.hidden) return std::nullopt;
  const std::string text = Utf8ToFileText(Substituted(t.text, reference, value));
  if (text.empty()) return std::nullopt;
  const double height = t.height / kCapitalShare * kUnitsPerMm;
  if (!(height > 0)) return std::nullopt;
  const TextThickness thickness = NearestThickness(height, t.thickness * kUnitsPerMm);
  const TextStyle style = NearestStyle(t.height > 0 ? t.width / t.height : 1);
  const FloatPoint at = ToWorld(t.at);
  Element e = NewText(at, text, layer, static_cast<float>(height),
                      static_cast<float>(static_cast<int>(thickness)), static_cast<int>(style), 0,
                      t.mirrored, false);
  BuildTextStrokes(e);
  // Justified about KiCad's anchor: the box of the strokes' points, with the
  // capitals' height for the vertical extent.
  double left = std::numeric_limits<double>::infinity();
  double right = -left;
  for (const Element& s : e.Strokes)
    for (FloatPoint p : s.Points) {
      left = std::min<double>(left, p.x);
      right = std::max<double>(right, p.x);
    }
  if (left > right) return std::nullopt;
  const double capital = height * kCapitalShare;
  // Unmirrored, the text runs right from the anchor; mirrored, left.
  const double x = t.horizontal < 0   ? (t.mirrored ? right : left)
                   : t.horizontal > 0 ? (t.mirrored ? left : right)
                                      : (left + right) / 2;
  const double y = t.vertical < 0 ? at.y + capital : t.vertical > 0 ? at.y : at.y + capital / 2;
  MoveElement(e, at.x - x, at.y - y);
  const double turn = Wrapped(-t.angle);
  if (turn != 0) RotateElement(e, at, turn);
  return e;
}

}  // namespace veltrica::kicad
