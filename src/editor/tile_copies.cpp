/*
 * Turns tile options into copy offsets and replaces the selected elements with copies at those
 * offsets. TileOffsets makes the list that TileSelection takes; TileSelection lifts the selection
 * into a separate block, appends it once per offset through AppendBlockCopy, and ties the first
 * copy back to the rest of the board. Elements refer to one another by list index, so links are
 * recorded before the removal and restored after the copies are in place.
 */
#include "editor/tile_copies.h"

#include <algorithm>

#include "base/rounding.h"
#include "geometry/transforms.h"
#include "model/element_list.h"

namespace veltrica {

std::size_t AppendBlockCopy(ElementList& list, const ElementList& block, FloatPoint delta) {
  // Taken before the copies go in, so it depends only on the groups already in the list. One shift
  // for the whole block keeps its inner grouping intact.
  const std::int32_t shift = NextGroupId(list);
  const std::size_t first = list.size();
  DeepCopy(block, std::vector<bool>(block.size(), true), list);
  for (std::size_t i = first; i < list.size(); ++i) {
    Element& e = list[i];
    MoveElement(e, delta.x, delta.y);
    e.Selected = 1;
    e.OldGroup = 0;
    for (std::int32_t& g : e.Groups) g += shift;
  }
  return first;
}

std::vector<FloatPoint> TileOffsets(const TileOptions& o) {
  std::vector<FloatPoint> out;
  // A millimetre is 100 units, so the default 10 mm steps 1000 units.
  const double dx = o.dxMm * 100;
  const double dy = o.dyMm * 100;
  if (o.row) {
    const int n = Round(o.inRow);
    if (n < 2) return out;
    for (int k = 0; k < n; ++k)
      out.push_back({static_cast<float>(dx * k), static_cast<float>(-dy * k)});
    return out;
  }
  const int nx = Round(o.across);
  const int ny = Round(o.down);
  // A single column or row is enough if the other count is 2 or more. Across 0 with down 3 passes
  // this test, but the inner loop never runs and the result is still empty.
  if (nx < 2 && ny < 2) return out;
  for (int r = 0; r < ny; ++r)
    for (int c = 0; c < nx; ++c)
      out.push_back({static_cast<float>(dx * c), static_cast<float>(-dy * r)});
  return out;
}

namespace {

struct OutsideLinks {
  std::vector<std::vector<std::int32_t>> connections;  // per selected element, old indices
  std::vector<std::int32_t> routeFrom;
  std::vector<std::int32_t> routeTo;
};

}  // namespace

bool TileSelection(ElementList& list, const std::vector<FloatPoint>& offsets) {
  if (offsets.size() < 2) return false;
  std::vector<bool> selected(list.size());
  // With five elements of which 1 and 3 are selected, kept holds 0, none, 1, none, 2.
  std::vector<std::int32_t> kept(list.size(), kNoElement);  // old index -> index after removal
  std::int32_t keptCount = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    selected[i] = list[i].Selected != 0;
    if (!selected[i]) kept[i] = keptCount++;
  }
  if (static_cast<std::size_t>(keptCount) == list.size()) return false;

  // Gives the index after removal of an unselected element, and kNoElement for a selected one or
  // an index out of range.
  const auto outside = [&](std::int32_t j) {
    return j >= 0 && static_cast<std::size_t>(j) < list.size() && !selected[j] ? kept[j]
                                                                               : kNoElement;
  };
  OutsideLinks links;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!selected[i]) continue;
    const Element& e = list[i];
    std::vector<std::int32_t> c;
    for (const std::int32_t j : e.Connections)
      if (outside(j) != kNoElement) c.push_back(outside(j));
    links.connections.push_back(std::move(c));
    links.routeFrom.push_back(outside(e.RouteFrom));
    links.routeTo.push_back(outside(e.RouteTo));
  }

  ElementList block;
  DeepCopy(list, selected, block);
  RemoveElements(list, selected);
  for (Element& e : list) e.Selected = 0;
  // The first copy starts here. With three elements left and a block of two, it fills 3 and 4, the
  // second copy 5 and 6.
  const std::size_t m = list.size();

  for (const FloatPoint d : offsets) AppendBlockCopy(list, block, d);

  // The first copy stands where the selection stood: give it back the
  // selection's ties to the rest of the board.
  for (std::size_t p = 0; p < block.size(); ++p) {
    const std::int32_t self = static_cast<std::int32_t>(m + p);
    Element& e = list[m + p];
    for (const std::int32_t j : links.connections[p]) {
      e.Connections.push_back(j);
      std::vector<std::int32_t>& back = list[j].Connections;
      // Connections are held at both ends, so the partner gets the new index too, but not twice.
      if (std::find(back.begin(), back.end(), self) == back.end()) back.push_back(self);
    }
    if (links.routeFrom[p] != kNoElement) e.RouteFrom = links.routeFrom[p];
    if (links.routeTo[p] != kNoElement) e.RouteTo = links.routeTo[p];
  }

  const std::int32_t group = NextGroupId(list);
  for (std::size_t i = m; i < list.size(); ++i) AddGroup(list[i], group);
  return true;
}

}  // namespace veltrica
