#include "geometry/transforms.h"

#include <algorithm>
#include <limits>

#include "base/rounding.h"
#include "geometry/pad_geometry.h"

namespace veltrica {

namespace {

// Integer fields of damaged elements may hold any value; sums saturate
// instead of overflowing.
std::int32_t Saturated(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t PlusFullTurnIfNegative(std::int64_t degrees) {
  return Saturated(degrees < 0 ? degrees + 360 : degrees);
}

// 360 - a, where a full turn reads as 0.
std::int32_t ReversedTextAngle(std::int32_t a) {
  const std::int32_t r = Saturated(360 - static_cast<std::int64_t>(a));
  return r == 360 ? 0 : r;
}

// Before a pad that lies across its natural direction is turned, it is given
// the label of the other orientation, which describes the same outline.
void RelabelAcross(Element& pad) {
  const std::int32_t f = Round(PadAngle(pad));
  if (!((f >= 45 && f <= 135) || (f >= 225 && f <= 315))) return;
  std::uint8_t other = 0;
  std::size_t cycles = 1;
  switch (PadShape(pad)) {
    case pad_shape::RoundedH:
      other = pad_shape::RoundedV;
      break;
    case pad_shape::RectangleH:
      other = pad_shape::RectangleV;
      break;
    case pad_shape::RoundedV:
      other = pad_shape::RoundedH;
      break;
    case pad_shape::RectangleV:
      other = pad_shape::RectangleH;
      break;
    case pad_shape::OctagonH:
      other = pad_shape::OctagonV;
      cycles = 2;
      break;
    case pad_shape::OctagonV:
      other = pad_shape::OctagonH;
      cycles = 2;
      break;
    default:
      return;  // round, octagon and square look the same both ways
  }
  SetPadShape(pad, other);
  if (!pad.Points.empty()) {
    auto& v = pad.Points;
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(cycles % v.size()), v.end());
  }
}

void RotatePoints(std::vector<FloatPoint>& points, FloatPoint pivot, double degrees) {
  for (FloatPoint& p : points) p = RotatePoint(p, pivot, -degrees);
}

void RotateReference(Element& e, FloatPoint pivot, double degrees) {
  const FloatPoint c = RotatePoint({e.X, e.Y}, pivot, -degrees);
  e.X = c.x;
  e.Y = c.y;
}

void MirrorPointsX(std::vector<FloatPoint>& points, double px) {
  for (FloatPoint& p : points) p.x = static_cast<float>(2 * px - p.x);
}

void MirrorPointsY(std::vector<FloatPoint>& points, double py) {
  for (FloatPoint& p : points) p.y = static_cast<float>(2 * py - p.y);
}

// Grows by a (shrinks for negative a); the caller has checked a != 0.
void GrowBy(Element& e, std::int64_t a) {
  const double half = static_cast<double>(a) / 2;
  switch (e.Kind) {
    case ElementKind::Pad: {
      SetPadOuterRadius(e, static_cast<float>(PadOuterRadius(e) + half));
      // An oblong pad is stroked from its end centres with a pen of the grown
      // diameter, so its ends stay where they are; the other shapes get the
      // outline of the new size. Unknown shapes have no outline to rebuild.
      const pad_shape::Form form = pad_shape::FormOf(PadShape(e));
      if (form == pad_shape::Form::Disc || form == pad_shape::Form::Polygon) RebuildPadOutline(e);
      break;
    }
    case ElementKind::Zone:
    case ElementKind::Track:
      SetLineWidth(e, Saturated(LineWidth(e) + a));
      break;
    case ElementKind::Circle:
      SetCircleOuterRadius(e, static_cast<float>(CircleOuterRadius(e) + half));
      SetCircleInnerRadius(e, static_cast<float>(CircleInnerRadius(e) - half));
      break;
    case ElementKind::Text:
      for (Element& s : e.Strokes) SetLineWidth(s, Saturated(LineWidth(s) + a));
      break;
    case ElementKind::Smd:
      // From the current side lengths: the sizes stored at creation are out of
      // date once the pad has been resized by hand. A side shrunk past zero
      // stays at zero (a negative length would mean "keep this side").
      ResizeSMD(e, std::max(0.0, SmdWidth(e) + static_cast<double>(a)),
                std::max(0.0, SmdHeight(e) + static_cast<double>(a)));
      break;
    default:
      break;
  }
}

}  // namespace

void MoveElement(Element& e, double dx, double dy) {
  auto moveRef = [&] {
    e.X = static_cast<float>(e.X + dx);
    e.Y = static_cast<float>(e.Y + dy);
  };
  auto movePoints = [&] {
    for (FloatPoint& p : e.Points) p = MakePoint(p.x + dx, p.y + dy);
  };
  switch (e.Kind) {
    case ElementKind::Pad:
      moveRef();
      movePoints();
      break;
    case ElementKind::FontText: {
      moveRef();
      const FloatPoint corner = FontTextCorner(e);
      SetFontTextCorner(e, {static_cast<float>(corner.x + dx), static_cast<float>(corner.y + dy)});
      break;
    }
    case ElementKind::Zone:
    case ElementKind::Track:
    case ElementKind::Smd:
      movePoints();
      break;
    case ElementKind::Circle:
      moveRef();
      break;
    case ElementKind::Text:
      moveRef();
      for (Element& s : e.Strokes) MoveElement(s, dx, dy);
      break;
    default:
      break;
  }
}

void RotateElement(Element& e, FloatPoint pivot, double degrees) {
  switch (e.Kind) {
    case ElementKind::Pad:
      RelabelAcross(e);
      RotateReference(e, pivot, degrees);
      RotatePoints(e.Points, pivot, degrees);
      break;
    case ElementKind::FontText: {
      // A font text only knows quarter turns: always one clockwise.
      const double px = pivot.x;
      const double py = pivot.y;
      auto turn = [&](float& x, float& y) {
        const double ox = x;
        const double oy = y;
        x = static_cast<float>(px - py + oy);
        y = static_cast<float>(py + px - ox);
      };
      turn(e.X, e.Y);
      FloatPoint corner = FontTextCorner(e);
      turn(corner.x, corner.y);
      SetFontTextCorner(e, corner);
      const std::int32_t rotation = FontTextRotation(e);
      SetFontTextRotation(e, rotation == 270 ? 0 : Saturated(std::int64_t{rotation} + 90));
      break;
    }
    case ElementKind::Circle: {
      RotateReference(e, pivot, degrees);
      const std::int64_t turn = Round(degrees);
      SetCircleStartAngle(e, PlusFullTurnIfNegative(CircleStartAngle(e) - turn));
      SetCircleStopAngle(e, PlusFullTurnIfNegative(CircleStopAngle(e) - turn));
      break;
    }
    case ElementKind::Text: {
      std::int64_t a = static_cast<std::int64_t>(TextAngle(e)) + Round(degrees);
      if (a > 359) a -= 360;
      SetTextAngle(e, Saturated(a));
      RotateReference(e, pivot, degrees);
      for (Element& s : e.Strokes) RotateElement(s, pivot, degrees);
      break;
    }
    case ElementKind::Zone:
    case ElementKind::Track:
    case ElementKind::Smd:
      RotatePoints(e.Points, pivot, degrees);
      break;
    default:
      break;
  }
}

void MirrorElementX(Element& e, double px) {
  switch (e.Kind) {
    case ElementKind::Pad:
      e.X = static_cast<float>(2 * px - e.X);
      MirrorPointsX(e.Points, px);
      break;
    case ElementKind::FontText: {
      // The box keeps its corner order: the corners trade their x.
      const double x1 = e.X;
      const FloatPoint corner = FontTextCorner(e);
      e.X = static_cast<float>(2 * px - corner.x);
      SetFontTextCorner(e, {static_cast<float>(2 * px - x1), corner.y});
      break;
    }
    case ElementKind::Zone:
    case ElementKind::Track:
    case ElementKind::Smd:
      MirrorPointsX(e.Points, px);
      break;
    case ElementKind::Circle: {
      e.X = static_cast<float>(e.X + Round(2 * (px - e.X)));
      const std::int64_t start = CircleStartAngle(e);
      const std::int64_t stop = CircleStopAngle(e);
      SetCircleStartAngle(e, PlusFullTurnIfNegative(180 - stop));
      SetCircleStopAngle(e, PlusFullTurnIfNegative(180 - start));
      break;
    }
    case ElementKind::Text:
      SetTextMirroredX(e, TextMirroredX(e) ? 0 : 1);
      e.X = static_cast<float>(2 * px - e.X);
      for (Element& s : e.Strokes) MirrorElementX(s, px);
      SetTextAngle(e, ReversedTextAngle(TextAngle(e)));
      break;
    default:
      break;
  }
}

void MirrorElementY(Element& e, double py) {
  switch (e.Kind) {
    case ElementKind::Pad:
      e.Y = static_cast<float>(2 * py - e.Y);
      MirrorPointsY(e.Points, py);
      break;
    case ElementKind::FontText: {
      const double y1 = e.Y;
      const FloatPoint corner = FontTextCorner(e);
      e.Y = static_cast<float>(2 * py - corner.y);
      SetFontTextCorner(e, {corner.x, static_cast<float>(2 * py - y1)});
      break;
    }
    case ElementKind::Zone:
    case ElementKind::Track:
    case ElementKind::Smd:
      MirrorPointsY(e.Points, py);
      break;
    case ElementKind::Circle: {
      e.Y = static_cast<float>(e.Y + Round(2 * (py - e.Y)));
      // 360 - 0 stays 360: the same direction as 0.
      const std::int64_t start = CircleStartAngle(e);
      const std::int64_t stop = CircleStopAngle(e);
      SetCircleStartAngle(e, PlusFullTurnIfNegative(360 - stop));
      SetCircleStopAngle(e, PlusFullTurnIfNegative(360 - start));
      break;
    }
    case ElementKind::Text:
      SetTextMirroredY(e, TextMirroredY(e) ? 0 : 1);
      e.Y = static_cast<float>(2 * py - e.Y);
      for (Element& s : e.Strokes) MirrorElementY(s, py);
      SetTextAngle(e, ReversedTextAngle(TextAngle(e)));
      break;
    default:
      break;
  }
}

void GrowElement(Element& e, std::int32_t a) {
  if (a != 0) GrowBy(e, a);
}

void ShrinkElement(Element& e, std::int32_t a) {
  if (a != 0) GrowBy(e, -static_cast<std::int64_t>(a));
}

Element Grown(const Element& e, std::int32_t a) {
  Element copy = e;
  GrowElement(copy, a);
  return copy;
}

}  // namespace veltrica
