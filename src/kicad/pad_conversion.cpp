// One KiCad pad as one pad or SMD pad: the regular shapes where KiCad's
// shape is one of them, an SMD pad for a rectangle without a hole, and
// otherwise a pad whose outline points hold KiCad's copper.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "base/rounding.h"
#include "geometry/area.h"
#include "kicad/footprint_conversion.h"
#include "kicad/kicad_geometry.h"

namespace veltrica::kicad {

namespace {

// Chords of rounded outlines stay within half a micrometre of the curve, so
// that a box around a turned pad is within a micrometre of KiCad's.
constexpr double kOutlineTolerance = 0.0005;
// Sizes closer than this count as equal (KiCad stores nanometres).
constexpr double kSameSize = 1e-6;
// A rounded rectangle drawn with sharp corners may gain this share of area.
constexpr double kSharpCornerShare = 0.02;
// Custom pads are united in micrometres.
constexpr double kCustomScale = 1000;

struct CopperSides {
  bool front = false;
  bool back = false;
  bool mask = false;
};

CopperSides SidesOf(const Pad& pad) {
  CopperSides s;
  for (const std::string& l : pad.layers) {
    if (l == "*.Cu" || l == "F&B.Cu") s.front = s.back = true;
    if (l == "F.Cu") s.front = true;
    if (l == "B.Cu") s.back = true;
    if (l == "*.Mask" || l == "F.Mask" || l == "B.Mask" || l == "F&B.Mask") s.mask = true;
  }
  return s;
}

std::string Mm(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

std::string PadLabel(const Pad& pad) {
  return pad.number.empty() ? std::string("pad without number") : "pad " + pad.number;
}

// Where a point of the pad's copper lands: the copper's own frame (mm, y up,
// centred on the copper) turned by the pad's angle and moved to its place.
struct Placement {
  FloatPoint hole;
  Vec offsetUp;
  double angle = 0;

  FloatPoint Map(Vec localUp) const {
    const Vec v = RotatedCcw({localUp.x + offsetUp.x, localUp.y + offsetUp.y}, angle);
    return {static_cast<float>(hole.x + v.x * kUnitsPerMm),
            static_cast<float>(hole.y + v.y * kUnitsPerMm)};
  }
  std::vector<FloatPoint> Map(const std::vector<Vec>& outline) const {
    std::vector<FloatPoint> out;
    out.reserve(outline.size());
    for (Vec v : outline) out.push_back(Map(v));
    return out;
  }
};

// The copper of a pad in its own frame, as the element it will become.
struct Copper {
  enum class Form : std::uint8_t { Disc, Stroke, Rect, Trapezoid, Polygon };
  Form form = Form::Disc;
  double w = 0;
  double h = 0;
  std::vector<Vec> outline;  // Trapezoid and Polygon
};

bool Same(double a, double b) {
  return std::abs(a - b) < kSameSize;
}

// A rounded rectangle whose sharp-cornered rectangle has at most 2 % more
// area counts as that rectangle.
bool NearlySharp(double w, double h, double r) {
  const double cornerLoss = (4 - std::numbers::pi) * r * r;
  const double rounded = w * h - cornerLoss;
  return rounded > 0 && cornerLoss <= kSharpCornerShare * rounded;
}

void AddStroke(std::vector<Area>& parts, Vec a, Vec b, double width) {
  if (width <= 0) return;
  parts.push_back(Area::ThickSegment(
      {static_cast<float>(a.x * kCustomScale), static_cast<float>(a.y * kCustomScale)},
      {static_cast<float>(b.x * kCustomScale), static_cast<float>(b.y * kCustomScale)},
      width * kCustomScale / 2, AreaFrame::World()));
}

Area PolygonArea(const std::vector<Vec>& up) {
  std::vector<IntPoint> v;
  v.reserve(up.size());
  for (Vec p : up) v.push_back({Round(p.x * kCustomScale), Round(p.y * kCustomScale)});
  return Area::Polygon(v);
}

std::vector<Vec> FlippedY(std::vector<Vec> points) {
  for (Vec& p : points) p.y = -p.y;
  return points;
}

// The anchor and every primitive of a custom pad united; pieces and holes
// are kept in one outline.
Copper CustomCopper(const Pad& pad) {
  std::vector<Area> parts;
  const double w = pad.size.x;
  const double h = pad.size.y;
  if (pad.circleAnchor) {
    const std::int32_t r = Round(w / 2 * kCustomScale);
    if (r > 0) parts.push_back(Area::Ellipse(IntRect::Normalised(-r, -r, r, r)));
  } else if (w > 0 && h > 0) {
    parts.push_back(
        PolygonArea({{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}}));
  }
  for (const Graphic& g : pad.primitives) {
    const Vec s{g.start.x, -g.start.y};
    const Vec e{g.end.x, -g.end.y};
    switch (g.kind) {
      case Graphic::Kind::Line:
        AddStroke(parts, s, e, g.width);
        break;
      case Graphic::Kind::Arc: {
        const std::vector<Vec> points =
            FlippedY(ArcPoints(g.start, g.mid, g.end, kOutlineTolerance));
        for (std::size_t i = 1; i < points.size(); ++i)
          AddStroke(parts, points[i - 1], points[i], g.width);
        break;
      }
      case Graphic::Kind::Circle: {
        const double r = std::hypot(e.x - s.x, e.y - s.y);
        const double outer = r + g.width / 2;
        const ArcLine ring{s.x * kCustomScale, s.y * kCustomScale, r * kCustomScale, 0, 360};
        if (g.filled)
          parts.push_back(Area::Sector(ArcLine{ring.cx, ring.cy, outer * kCustomScale, 0, 360},
                                       AreaFrame::World()));
        else if (g.width > 0)
          parts.push_back(Area::ThickArc(ring, g.width * kCustomScale / 2, AreaFrame::World()));
        break;
      }
      case Graphic::Kind::Rect:
      case Graphic::Kind::Poly: {
        std::vector<Vec> up = g.kind == Graphic::Kind::Rect
                                  ? std::vector<Vec>{s, {e.x, s.y}, e, {s.x, e.y}}
                                  : FlippedY(PolygonPoints(g, kOutlineTolerance));
        if (up.size() >= 3 && g.filled) parts.push_back(PolygonArea(up));
        for (std::size_t i = 0; i < up.size(); ++i)
          AddStroke(parts, up[i], up[(i + 1) % up.size()], g.width);
        break;
      }
    }
  }
  const std::vector<std::vector<IntPoint>> outlines = Area::UnionOf(parts).Outlines();
  Copper c;
  c.form = Copper::Form::Polygon;
  for (const IntPoint& p : SplicedOutline(outlines))
    c.outline.push_back({p.x / kCustomScale, p.y / kCustomScale});
  return c;
}

Copper RoundedCopper(const Pad& pad, double w, double h) {
  const double r = std::clamp(pad.roundRectRatio, 0.0, 0.5) * std::min(w, h);
  const bool chamfered = pad.chamferCorners != 0 && pad.chamferRatio > 0;
  Copper c;
  c.w = w;
  c.h = h;
  if (!chamfered) {
    if (pad.roundRectRatio >= 0.5 - kSameSize) {
      c.form = Same(w, h) ? Copper::Form::Disc : Copper::Form::Stroke;
      return c;
    }
    if (pad.shape == PadShape::Rect || NearlySharp(w, h, r)) {
      c.form = Copper::Form::Rect;
      return c;
    }
  }
  c.form = Copper::Form::Polygon;
  c.outline = RoundedRectOutline(w, h, pad.shape == PadShape::RoundRect ? r : 0,
                                 std::clamp(pad.chamferRatio, 0.0, 0.5) * std::min(w, h),
                                 chamfered ? pad.chamferCorners : 0, kOutlineTolerance);
  return c;
}

std::optional<Copper> CopperOf(const Pad& pad) {
  const double w = pad.size.x;
  const double h = pad.size.y;
  Copper c;
  c.w = w;
  c.h = h;
  switch (pad.shape) {
    case PadShape::Circle:
      c.form = Copper::Form::Disc;
      c.h = w;
      return c;
    case PadShape::Oval:
      c.form = Same(w, h) ? Copper::Form::Disc : Copper::Form::Stroke;
      return c;
    case PadShape::Rect:
    case PadShape::RoundRect:
      return RoundedCopper(pad, w, h);
    case PadShape::Trapezoid:
      if (Same(pad.rectDelta.x, 0) && Same(pad.rectDelta.y, 0)) {
        c.form = Copper::Form::Rect;
      } else {
        c.form = Copper::Form::Trapezoid;
        c.outline = TrapezoidOutline(w, h, pad.rectDelta);
      }
      return c;
    case PadShape::Custom:
      return CustomCopper(pad);
    case PadShape::Unknown:
      break;
  }
  return std::nullopt;
}

// Half sides of the outline's bounding box in the copper's own frame.
Vec HalfExtent(const std::vector<Vec>& outline) {
  Vec e;
  for (Vec p : outline) {
    e.x = std::max(e.x, std::abs(p.x));
    e.y = std::max(e.y, std::abs(p.y));
  }
  return e;
}

// A pad drawn from its outline points. Its shape code and radius say what it
// becomes when its size is changed or it is grown: a square or a 2:1
// rectangle covering the outline.
Element PolygonPad(const Placement& place, const std::vector<Vec>& outline, double drillMm,
                   std::uint8_t layer) {
  const Vec half = HalfExtent(outline);
  const double longer = std::max(half.x, half.y);
  const double shorter = std::min(half.x, half.y);
  std::uint8_t shape = pad_shape::Square;
  double r = longer;
  if (longer > 1.5 * shorter) {
    shape = half.x > half.y ? pad_shape::RectangleH : pad_shape::RectangleV;
    r = std::max(shorter, longer / 2);
  }
  Element e = NewPad(place.hole, layer, shape, static_cast<float>(drillMm / 2 * kUnitsPerMm),
                     static_cast<float>(r * kUnitsPerMm));
  e.Points = place.Map(outline);
  return e;
}

Element HoledPad(const Copper& c, const Placement& place, double drillMm, std::uint8_t layer) {
  const float drillRadius = static_cast<float>(drillMm / 2 * kUnitsPerMm);
  const bool centred = Same(place.offsetUp.x, 0) && Same(place.offsetUp.y, 0);
  const double w = c.w;
  const double h = c.h;
  auto regular = [&](std::uint8_t shape, double r) {
    Element e = NewPad(place.hole, layer, shape, drillRadius, static_cast<float>(r * kUnitsPerMm));
    // The regular outline, unrotated about the copper's centre, then placed.
    std::vector<Vec> local;
    for (FloatPoint p : e.Points)
      local.push_back({(p.x - place.hole.x) / kUnitsPerMm, (p.y - place.hole.y) / kUnitsPerMm});
    e.Points = place.Map(local);
    return e;
  };
  switch (c.form) {
    case Copper::Form::Disc:
      if (centred) return regular(pad_shape::Round, w / 2);
      return PolygonPad(place, RoundedRectOutline(w, w, w / 2, 0, 0, kOutlineTolerance), drillMm,
                        layer);
    case Copper::Form::Stroke: {
      // The two end centres of the oblong; the pen is its shorter side.
      Element e = NewPad(place.hole, layer, w >= h ? pad_shape::RoundedH : pad_shape::RoundedV,
                         drillRadius, static_cast<float>(std::min(w, h) / 2 * kUnitsPerMm));
      const double l = std::abs(w - h) / 2;
      e.Points = w >= h ? place.Map(std::vector<Vec>{{-l, 0}, {l, 0}})
                        : place.Map(std::vector<Vec>{{0, l}, {0, -l}});
      return e;
    }
    case Copper::Form::Rect:
      if (centred && Same(w, h)) return regular(pad_shape::Square, w / 2);
      if (centred && Same(w, 2 * h)) return regular(pad_shape::RectangleH, h / 2);
      if (centred && Same(h, 2 * w)) return regular(pad_shape::RectangleV, w / 2);
      return PolygonPad(place, {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}},
                        drillMm, layer);
    case Copper::Form::Trapezoid:
    case Copper::Form::Polygon:
      if (centred && c.outline.size() == 8 && Same(w, h)) {
        // A square with its corners cut as this program's octagon is one.
        Element octagon = regular(pad_shape::Octagon, w / 2);
        bool same = true;
        for (std::size_t i = 0; i < 8 && same; ++i) {
          const FloatPoint p = place.Map(c.outline[(i + 7) % 8]);
          same = std::abs(p.x - octagon.Points[i].x) < 0.5 &&
                 std::abs(p.y - octagon.Points[i].y) < 0.5;
        }
        if (same) return octagon;
      }
      return PolygonPad(place, c.outline, drillMm, layer);
  }
  return PolygonPad(place, c.outline, drillMm, layer);
}

}  // namespace

bool PadHasCopperOrHole(const Pad& pad) {
  const CopperSides s = SidesOf(pad);
  const bool holed = pad.type == PadType::ThroughHole || pad.type == PadType::NpThroughHole;
  return s.front || s.back || (holed && std::max(pad.drill.x, pad.drill.y) > 0);
}

std::optional<Element> ConvertPad(const Pad& pad, std::vector<Warning>& warnings) {
  if (pad.type == PadType::Unknown || pad.shape == PadShape::Unknown) {
    warnings.push_back(
        {WarningKind::UnknownPad, pad.line,
         PadLabel(pad) + ": unknown pad \"" + pad.typeName + " " + pad.shapeName + "\" left out"});
    return std::nullopt;
  }
  if (!PadHasCopperOrHole(pad)) return std::nullopt;
  const CopperSides sides = SidesOf(pad);
  const std::uint8_t layer = !sides.front && sides.back ? layer::C2 : layer::C1;
  const bool holed = pad.type == PadType::ThroughHole || pad.type == PadType::NpThroughHole;
  double drill = pad.ovalDrill ? std::min(pad.drill.x, pad.drill.y) : pad.drill.x;
  if (holed && pad.ovalDrill && !Same(pad.drill.x, pad.drill.y))
    warnings.push_back({WarningKind::OvalDrill, pad.line,
                        PadLabel(pad) + ": oval hole " + Mm(pad.drill.x) + " x " + Mm(pad.drill.y) +
                            " mm drilled round, " + Mm(drill) + " mm"});
  if (!holed) drill = 0;
  if (holed && drill <= 0) {
    warnings.push_back(
        {WarningKind::NoDrill, pad.line, PadLabel(pad) + ": through-hole pad without a hole"});
    if (pad.type == PadType::NpThroughHole) return std::nullopt;
  }

  Placement place{ToWorld(pad.at), {pad.offset.x, -pad.offset.y}, pad.angle};
  Element e;
  if (pad.type == PadType::NpThroughHole) {
    // KiCad draws no copper around a non-plated hole of its pad's size.
    const float r = static_cast<float>(drill / 2 * kUnitsPerMm);
    e = NewPad(place.hole, layer, pad_shape::Round, r, r);
    e.Plated = 0;
    if ((sides.front || sides.back) && std::max(pad.size.x, pad.size.y) > drill + kSameSize)
      warnings.push_back({WarningKind::UnplatedCopper, pad.line,
                          PadLabel(pad) + ": copper ring of a non-plated hole left out"});
  } else {
    const std::optional<Copper> copper = CopperOf(pad);
    if (!copper) return std::nullopt;
    if (copper->form == Copper::Form::Polygon && copper->outline.size() < 3) {
      warnings.push_back(
          {WarningKind::UnknownPad, pad.line, PadLabel(pad) + ": no copper, left out"});
      return std::nullopt;
    }
    // SMD pads are rectangles: their centre and sides are read from their
    // corners.
    if (drill <= 0 && copper->form == Copper::Form::Rect) {
      const double w = copper->w;
      const double h = copper->h;
      e = NewSmdPad(place.Map(Vec{0, 0}), static_cast<float>(w * kUnitsPerMm),
                    static_cast<float>(h * kUnitsPerMm), layer);
      e.Points = place.Map(
          std::vector<Vec>{{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}});
    } else {
      e = HoledPad(*copper, place, drill, layer);
      e.Plated = pad.type == PadType::ThroughHole && drill > 0 ? 1 : 0;
    }
  }
  e.MaskOpen = sides.mask ? 1 : 0;
  e.Clearance = pad.clearance > 0 ? Round(pad.clearance * kUnitsPerMm) : kDefaultClearance;
  e.Name = pad.number;
  return e;
}

}  // namespace veltrica::kicad
