/*
 * Edits a board's element list in place, addressed through the Selected flag or through an element
 * and node index. Rotating, mirroring and aligning first measure the united box of the selection
 * and then change the elements, so the measure does not shift while they move. Aligning and grid
 * adjustment work on units, in which the selected elements of an outermost group move as one
 * piece. The node commands pass ValidVertex first, directly or through a Can check, and return
 * false without a change when it fails. ResetSolderMask and DeleteOutsideBoard ignore the
 * selection.
 */
#include "editor/selection_commands.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "geometry/bounding_rect.h"
#include "geometry/element_area.h"
#include "geometry/grid.h"
#include "geometry/pad_geometry.h"
#include "geometry/transforms.h"
#include "model/element_list.h"

namespace veltrica {

namespace {

IntRect AreaBox(const Element& e, const BoardRecord& r) {
  return ElementArea(e, r, std::nullopt, Spokes::Excluded).BoundingBox();
}

// Must pass before list[element] or Points[node] is read. Kinds other than track and zone fail,
// whatever points they hold.
bool ValidVertex(const ElementList& list, int element, int node) {
  if (element < 0 || static_cast<std::size_t>(element) >= list.size()) return false;
  const Element& e = list[element];
  return (e.Is(ElementKind::Track) || e.Is(ElementKind::Zone)) && node >= 0 &&
         static_cast<std::size_t>(node) < e.Points.size();
}

FloatPoint Snap(const Board& b, FloatPoint p) {
  return SnapToGrid(p, b.Record.GridStep, b.Record.OriginX, b.Record.OriginY);
}

// Calls visit(indices) once per unit of the selection: an ungrouped element
// alone, or all selected elements of one outermost group, in list order of
// each unit's first element.
template <typename Visit>
void ForEachUnit(const ElementList& list, Visit visit) {
  // Gathered in one pass, so that many small groups cost no more than one.
  std::vector<std::vector<std::size_t>> units;
  // Maps a group id to the index of its unit. Four selected elements with outermost groups 0, 7,
  // 0, 7 give the units {0}, {1, 3}, {2}.
  std::unordered_map<std::int32_t, std::size_t> unitOfGroup;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].Selected) continue;
    const std::int32_t g = OutermostGroup(list[i]);
    if (g == 0) {
      units.push_back({i});
      continue;
    }
    // units.size() is read before the new unit is appended, so it is the index that unit will get.
    // For a known group try_emplace keeps the stored index.
    const auto [it, added] = unitOfGroup.try_emplace(g, units.size());
    if (added) units.emplace_back();
    units[it->second].push_back(i);
  }
  for (const std::vector<std::size_t>& unit : units) visit(unit);
}

// The point a unit is aligned to the grid by.
FloatPoint GridReference(const Element& e) {
  if (e.Is(ElementKind::Pad)) return {e.X, e.Y};
  if (e.Is(ElementKind::Smd)) return SmdCentre(e);
  if ((e.Is(ElementKind::Track) || e.Is(ElementKind::Zone)) && !e.Points.empty())
    return e.Points.front();
  if (e.Is(ElementKind::Text)) return ReferencePoint(e);
  return {e.X, e.Y};
}

}  // namespace

bool AnySelected(const ElementList& list) {
  return std::any_of(list.begin(), list.end(), [](const Element& e) { return e.Selected != 0; });
}

FloatPoint SelectionCentre(const Board& board) {
  IntRect box = IntRect::Empty();
  for (const Element& e : board.Elements)
    if (e.Selected) box = box.United(AreaBox(e, board.Record));
  if (box.empty) return {};
  // Halves are whole numbers counted from the left and the upper edge: a box from 0 to 5 both ways
  // gives x = 2 and y = 5 - 2 = 3.
  return {static_cast<float>(box.left + (box.right - box.left) / 2),
          static_cast<float>(box.upper - (box.upper - box.lower) / 2)};
}

void RotateSelection(Board& board, double degrees) {
  // Fixed before the loop: turning an element changes the united box, so a centre read again would
  // drift from element to element.
  const FloatPoint c = SelectionCentre(board);
  for (Element& e : board.Elements)
    if (e.Selected) RotateElement(e, c, degrees);
}

void MirrorSelection(Board& board, bool horizontal) {
  const FloatPoint c = SelectionCentre(board);
  for (Element& e : board.Elements) {
    if (!e.Selected) continue;
    if (horizontal)
      MirrorElementX(e, c.x);
    else
      MirrorElementY(e, c.y);
  }
}

bool CanBuildGroup(const ElementList& list) {
  int count = 0;
  std::int32_t group = -1;
  bool same = true;
  for (const Element& e : list) {
    if (!e.Selected) continue;
    ++count;
    const std::int32_t g = OutermostGroup(e);
    // Outermost groups 3, 3 leave `same` true; 3, 5 or 3, 0 clear it, since an ungrouped element
    // counts as different.
    if (g == 0 || (group >= 0 && g != group)) same = false;
    group = g;
  }
  return count >= 2 && !same;
}

bool BuildGroup(ElementList& list) {
  if (!CanBuildGroup(list)) return false;
  const std::int32_t id = NextGroupId(list);
  for (Element& e : list)
    if (e.Selected) AddGroup(e, id);
  return true;
}

bool SplitGroup(ElementList& list) {
  bool changed = false;
  for (Element& e : list)
    if (e.Selected && !e.Groups.empty()) {
      // Takes off the outermost level alone: groups {2, 5} become {2}. Members of the group that
      // are not selected keep their entry.
      e.Groups.pop_back();
      changed = true;
    }
  return changed;
}

void AlignSelection(Board& board, Alignment how) {
  ElementList& list = board.Elements;
  // The reference box is complete before a unit moves, so the order of the units does not
  // influence the result.
  IntRect all = IntRect::Empty();
  for (const Element& e : list)
    if (e.Selected) all = all.United(AreaBox(e, board.Record));
  if (all.empty) return;
  ForEachUnit(list, [&](const std::vector<std::size_t>& unit) {
    IntRect b = IntRect::Empty();
    for (const std::size_t i : unit) b = b.United(AreaBox(list[i], board.Record));
    if (b.empty) return;
    double dx = 0;
    double dy = 0;
    switch (how) {
      case Alignment::Top:
        dy = all.upper - b.upper;
        break;
      case Alignment::Bottom:
        dy = all.lower - b.lower;
        break;
      case Alignment::Left:
        dx = all.left - b.left;
        break;
      case Alignment::Right:
        dx = all.right - b.right;
        break;
      case Alignment::HorizontalCentre:
        // Centres can fall on halves, so the shift is rounded: 0 to 100 against 10 to 31 is 50 -
        // 20.5 = 29.5, which becomes 30.
        dx = std::nearbyint((all.left + all.right) / 2.0 - (b.left + b.right) / 2.0);
        break;
      case Alignment::VerticalCentre:
        dy = std::nearbyint((all.lower + all.upper) / 2.0 - (b.lower + b.upper) / 2.0);
        break;
    }
    for (const std::size_t i : unit) MoveElement(list[i], dx, dy);
  });
}

void AdjustSelectionToGrid(Board& board) {
  ElementList& list = board.Elements;
  ForEachUnit(list, [&](const std::vector<std::size_t>& unit) {
    const Element& first = list[unit.front()];
    FloatPoint ref;
    bool round = false;
    if (OutermostGroup(first) != 0) {
      const auto pad = std::find_if(unit.begin(), unit.end(),
                                    [&](std::size_t i) { return list[i].IsPadOrSmd(); });
      ref = GridReference(list[pad != unit.end() ? *pad : unit.front()]);
      // A group without a pad moves by whole units, so its reference may end beside the grid: from
      // 10.25 to a grid point at 25 the shift 14.75 becomes 15 and the point lands on 25.25. With
      // a pad the exact shift is kept.
      round = pad == unit.end();
    } else {
      // A text without strokes has no point to align.
      if (first.Is(ElementKind::Text) && first.Strokes.empty()) return;
      ref = GridReference(first);
    }
    const FloatPoint s = Snap(board, ref);
    double dx = static_cast<double>(s.x) - ref.x;
    double dy = static_cast<double>(s.y) - ref.y;
    if (round) {
      dx = std::nearbyint(dx);
      dy = std::nearbyint(dy);
    }
    for (const std::size_t i : unit) MoveElement(list[i], dx, dy);
  });
}

void ChangeBoardSide(ElementList& list) {
  for (Element& e : list) {
    if (!e.Selected) continue;
    e.Layer = layer::OtherSide(e.Layer);
    // Strokes are drawn on their text's layer.
    for (Element& s : e.Strokes) s.Layer = e.Layer;
  }
}

void SetSelectionLayer(ElementList& list, std::uint8_t l) {
  if (!layer::IsValid(l)) return;
  for (Element& e : list) {
    if (!e.Selected) continue;
    e.Layer = l;
    // Cut-outs and through-plating exist only on copper.
    if (!layer::IsCopper(l)) e.Cutout = e.Plated = 0;
    // Has to follow the line above, because the strokes copy the cut-out flag after it may have
    // been cleared.
    for (Element& s : e.Strokes) {
      s.Layer = l;
      s.Cutout = e.Cutout;
    }
  }
}

std::size_t DeleteSelected(ElementList& list) {
  std::vector<bool> remove(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) remove[i] = list[i].Selected != 0;
  return RemoveElements(list, remove);
}

std::size_t DeleteOutsideBoard(Board& board) {
  ElementList& list = board.Elements;
  const IntRect inside = BoardRect(board.Record);
  std::vector<bool> remove(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // With the left edge at 0, a box whose right side is 0 stays and one ending at -1 goes. An
    // element with an empty box is removed too.
    const IntRect r = BoundingRect(list[i], board.Record);
    // Touching the edge counts as inside.
    remove[i] = r.empty || r.right < inside.left || r.left > inside.right ||
                r.upper < inside.lower || r.lower > inside.upper;
  }
  return RemoveElements(list, remove);
}

std::string FirstSelectedName(const ElementList& list) {
  for (const Element& e : list)
    if (e.Selected && !e.Name.empty()) return e.Name;
  return {};
}

bool NameSelection(ElementList& list, const std::string& name) {
  const auto first = name.find_first_not_of(' ');
  // Cuts spaces but not tabs. In "  R1 " the first other character is at 2 and the last at 3, so
  // the length is 2. A name of spaces alone becomes empty and clears the names.
  const std::string trimmed = first == std::string::npos
                                  ? std::string{}
                                  : name.substr(first, name.find_last_not_of(' ') - first + 1);
  bool changed = false;
  for (Element& e : list)
    if (e.Selected && e.Name != trimmed) {
      e.Name = trimmed;
      changed = true;
    }
  return changed;
}

bool ResetSolderMask(ElementList& list) {
  bool changed = false;
  for (Element& e : list) {
    const std::uint8_t open = e.IsPadOrSmd() && layer::IsCopper(e.Layer) ? 1 : 0;
    if (e.MaskOpen != open) {
      e.MaskOpen = open;
      changed = true;
    }
  }
  return changed;
}

bool CanRemoveCorner(const ElementList& list, int element, int node) {
  if (!ValidVertex(list, element, node)) return false;
  const Element& e = list[element];
  // A track must keep two points and a zone three.
  return e.Points.size() > (e.Is(ElementKind::Track) ? 2u : 3u);
}

bool RemoveCorner(ElementList& list, int element, int node) {
  if (!CanRemoveCorner(list, element, node)) return false;
  Element& e = list[element];
  e.Points.erase(e.Points.begin() + node);
  return true;
}

bool AddCorner(Board& board, int element, int node) {
  if (!ValidVertex(board.Elements, element, node)) return false;
  Element& e = board.Elements[element];
  const FloatPoint v = e.Points[node];
  // Vertex 0 has no predecessor, so this offset applies, for a zone too, instead of a midpoint to
  // its last point.
  FloatPoint added{v.x - 254, v.y + 254};
  if (node > 0) {
    const FloatPoint p = e.Points[node - 1];
    added = {(p.x + v.x) / 2, (p.y + v.y) / 2};
  }
  e.Points.insert(e.Points.begin() + node, Snap(board, added));
  return true;
}

bool AdjustCornerToGrid(Board& board, int element, int node) {
  if (!ValidVertex(board.Elements, element, node)) return false;
  FloatPoint& v = board.Elements[element].Points[node];
  const FloatPoint s = Snap(board, v);
  if (s == v) return false;
  v = s;
  return true;
}

bool AdjustAllCornersToGrid(Board& board, int element) {
  if (!ValidVertex(board.Elements, element, 0)) return false;
  bool changed = false;
  for (FloatPoint& v : board.Elements[element].Points) {
    const FloatPoint s = Snap(board, v);
    changed = changed || s != v;
    v = s;
  }
  return changed;
}

bool CanSplitTrack(const ElementList& list, int element, int node) {
  // Both ends are excluded, as one part would be left with a single point: of four vertices, 1 and
  // 2 can be split.
  return ValidVertex(list, element, node) && list[element].Is(ElementKind::Track) && node > 0 &&
         static_cast<std::size_t>(node) + 1 < list[element].Points.size();
}

bool SplitTrack(ElementList& list, int element, int node, std::int32_t clearance) {
  if (!CanSplitTrack(list, element, node)) return false;
  Element& t = list[element];
  Element second = NewTrack(LineWidth(t), t.Layer);
  second.Clearance = clearance;
  // rend() - node leaves out the first `node` points. For A, B, C, D and node 1 the new track gets
  // D, C, B, and the resize then leaves A, B. Resizing first would lose C and D.
  second.Points.assign(t.Points.rbegin(), t.Points.rend() - node);
  t.Points.resize(static_cast<std::size_t>(node) + 1);
  // Comes last because appending can move the list's storage, after which `t` would no longer be
  // valid.
  list.push_back(std::move(second));
  return true;
}

}  // namespace veltrica
