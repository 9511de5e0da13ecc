/*
 * Finds the point a set of elements is measured from and writes them to a macro file shifted so
 * that this point becomes the origin. WriteMacroFile passes its selection filter on to
 * MacroReferencePoint and changes only copies, so the board's own elements stay as they are.
 */
#include "geometry/macro_origin.h"

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/grid.h"
#include "geometry/transforms.h"
#include "model/macro_file.h"

namespace veltrica {

FloatPoint MacroReferencePoint(const ElementList& list, bool selectedOnly,
                               const BoardRecord& board) {
  auto taken = [&](const Element& e) { return !selectedOnly || e.Selected; };
  for (const Element& e : list) {
    if (!taken(e) || !e.IsPadOrSmd()) continue;
    // An SMD pad is placed by its corners, so its centre is the middle of the diagonal from corner
    // 0 to corner 2; with fewer than three points X and Y are used.
    FloatPoint c{e.X, e.Y};
    if (e.Is(ElementKind::Smd) && e.Points.size() >= 3)
      c = {(e.Points[0].x + e.Points[2].x) / 2, (e.Points[0].y + e.Points[2].y) / 2};
    // Whole units: a pad at x 10.4 gives reference 10 and is written at 0.4.
    return {static_cast<float>(Round(c.x)), static_cast<float>(Round(c.y))};
  }
  IntRect box = IntRect::Empty();
  for (const Element& e : list)
    if (taken(e)) box = box.United(BoundingRect(e, board));
  if (box.empty) return {};
  const FloatPoint corner =
      SnapToGrid({static_cast<float>(box.left), static_cast<float>(box.upper)}, board.GridStep,
                 board.OriginX, board.OriginY);
  return {static_cast<float>(Round(corner.x)), static_cast<float>(Round(corner.y))};
}

std::vector<std::uint8_t> WriteMacroFile(const ElementList& list, bool selectedOnly,
                                         const BoardRecord& board, const std::string& text1,
                                         const std::string& text2) {
  const FloatPoint ref = MacroReferencePoint(list, selectedOnly, board);
  ElementList written;
  for (const Element& e : list) {
    if (selectedOnly && !e.Selected) continue;
    Element& copy = written.emplace_back(e);
    MoveElement(copy, -static_cast<double>(ref.x), -static_cast<double>(ref.y));
    copy.Selected = 0;
    copy.Routed = 0;
    copy.RouteFrom = copy.RouteTo = kNoElement;
    copy.Connections.clear();
  }
  return WriteMacroFile(written, text1, text2);
}

}  // namespace veltrica
