/*
 * Builds new pads, SMD pads, tracks, zones, circles and texts, and appends points and group ids to
 * existing elements. Pads and SMD pads get their outline here, while tracks and zones leave with
 * an empty point list for AppendPoint to fill. Sizes and layers are stored as given, without
 * checks.
 */
#include "model/element.h"

#include "model/pad_outline.h"

namespace veltrica {

Element NewPad(FloatPoint centre, std::uint8_t layerNo, std::uint8_t shape, float drillRadius,
               float outerRadius) {
  Element e;
  e.Kind = ElementKind::Pad;
  e.X = centre.x;
  e.Y = centre.y;
  e.Layer = layerNo;
  e.Shape = shape;
  e.SizeA = outerRadius;
  e.SizeB = drillRadius;
  e.Points = PadOutline(centre, shape, outerRadius, 0);
  e.MaskOpen = 1;
  // 85 is 1 + 4 + 16 + 64, so bits 0, 2, 4 and 6 are set: up, right, down and left.
  e.Angle = 85;  // four orthogonal thermal spokes
  e.Param = 100;
  e.PadMarker = kPadMarkerValid;
  return e;
}

Element NewSmdPad(FloatPoint c, float width, float height, std::uint8_t layerNo) {
  Element e;
  e.Kind = ElementKind::Smd;
  e.X = c.x;
  e.Y = c.y;
  e.SizeA = width;
  e.SizeB = height;
  e.Layer = layerNo;
  const double hw = static_cast<double>(width) / 2;
  const double hh = static_cast<double>(height) / 2;
  auto pt = [](double x, double y) {
    return FloatPoint{static_cast<float>(x), static_cast<float>(y)};
  };
  // Clockwise from the upper left, y up: 20 by 10 about (100, 50) gives (90, 55), (110, 55), (110,
  // 45), (90, 45).
  e.Points = {pt(c.x - hw, c.y + hh), pt(c.x + hw, c.y + hh), pt(c.x + hw, c.y - hh),
              pt(c.x - hw, c.y - hh)};
  e.MaskOpen = 1;
  return e;
}

Element NewTrack(std::int32_t width, std::uint8_t layerNo) {
  Element e;
  e.Kind = ElementKind::Track;
  e.Width = width;
  e.Layer = layerNo;
  return e;
}

Element NewZone(std::int32_t width, std::uint8_t layerNo) {
  Element e;
  e.Kind = ElementKind::Zone;
  e.Width = width;
  e.Layer = layerNo;
  e.Closed = 1;
  e.FlagB = 1;  // hatch spacing follows the outline width
  // Takes effect once FlagB is cleared: at width 10 the hatch lines then lie 10 apart instead of
  // 20.
  e.Param = width;
  return e;
}

Element NewCircle(FloatPoint centre, float outerRadius, float innerRadius, std::uint8_t layerNo,
                  std::uint8_t currentPadShape) {
  // Angle and Width stay 0, and equal start and stop angles make the full ring.
  Element e;
  e.Kind = ElementKind::Circle;
  e.X = centre.x;
  e.Y = centre.y;
  e.SizeA = outerRadius;
  e.SizeB = innerRadius;
  e.Layer = layerNo;
  e.Shape = currentPadShape;
  return e;
}

Element NewText(FloatPoint anchor, std::string text, std::uint8_t layerNo, float height,
                float thicknessClass, std::int32_t style, std::int32_t angle, bool mirrorX,
                bool mirrorY) {
  Element e;
  e.Kind = ElementKind::Text;
  e.X = anchor.x;
  e.Y = anchor.y;
  e.Text = std::move(text);
  e.Layer = layerNo;
  e.SizeA = height;
  e.SizeB = thicknessClass;
  e.Width = style;
  e.Param = angle;
  e.FlagA = mirrorX ? 1 : 0;
  e.FlagB = mirrorY ? 1 : 0;
  return e;
}

void AppendPoint(Element& e, FloatPoint p) {
  e.Points.push_back(p);
}

void AppendPoint(Element& e, std::int32_t x, std::int32_t y) {
  e.Points.push_back({static_cast<float>(x), static_cast<float>(y)});
}

// The id added last is the outermost group, the one NextGroupId looks at.
void AddGroup(Element& e, std::int32_t id) {
  e.Groups.push_back(id);
}

}  // namespace veltrica
