/*
 * Keeps fingerprints, boxes, rubber-band reaches and plane spokes in vectors indexed like the
 * element list. Update hashes the list as it stands, compares it with the stored hashes and turns
 * the differences into rectangles to repaint; another list or key sends it to Rebuild. Spokes are
 * filled later and only where wanted: PrepareSpokes works them out for the thermal pads in a clip,
 * and a change of shape nearby drops them again. A frame that uses cached spokes therefore needs
 * Update, then PrepareSpokes, then SpokesOf.
 */
#include "view/board_geometry.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

// Changing more than this share of the elements repaints everything: one
// full frame costs less than many scattered rectangles.
constexpr std::size_t kMostChanged = 8;

// Running 64-bit hash that depends on the order of the words added. The multiplier is odd and the
// xor-shift can be undone, so two inputs of equal length that differ in a single word cannot
// collide.
class Print {
 public:
  void Add(std::uint64_t v) {
    h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  void Add(float a, float b) {
    Add(std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b));
  }
  // The casts to unsigned matter: with b = -1 a plain widening would fill the upper half with ones
  // and wipe out a.
  void Add(std::int32_t a, std::int32_t b) {
    Add(std::uint64_t{static_cast<std::uint32_t>(a)} << 32 | static_cast<std::uint32_t>(b));
  }
  // The length goes in first, because the zero-filled tail alone could not tell a text from the
  // same text with zero bytes behind it. 11 bytes add the length, one whole word and a tail of 3
  // bytes.
  void Bytes(const char* p, std::size_t n) {
    Add(n);
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t v = 0;
      std::memcpy(&v, p, 8);
      Add(v);
    }
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    Add(v);
  }
  std::uint64_t Value() const { return h_; }

 private:
  std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

std::uint64_t Pack(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e,
                   std::uint8_t f, std::uint8_t g, std::uint8_t h) {
  return std::uint64_t{a} | std::uint64_t{b} << 8 | std::uint64_t{c} << 16 |
         std::uint64_t{d} << 24 | std::uint64_t{e} << 32 | std::uint64_t{f} << 40 |
         std::uint64_t{g} << 48 | std::uint64_t{h} << 56;
}

// Everything of the element itself that drawing reads (not its name, the
// saved handles or the fields only the file and the router use), but its
// selection and highlight, which change colours and never the shape.
void AddShape(Print& p, const Element& e) {
  p.Add(Pack(static_cast<std::uint8_t>(e.Kind), e.Layer, e.Shape, e.Mark, e.Filled, e.Routed,
             e.FlagA, e.FlagB));
  p.Add(Pack(e.Cutout, e.Plated, e.MaskOpen, e.Closed, e.Reserved1, 0, 0, 0));
  p.Add(e.X, e.Y);
  p.Add(e.SizeA, e.SizeB);
  p.Add(e.Width, e.Angle);
  p.Add(e.Clearance, e.Param);
  p.Add(std::uint64_t{static_cast<std::uint16_t>(e.OldGroup)} << 32 | e.Points.size());
  for (const FloatPoint& q : e.Points) p.Add(q.x, q.y);
  p.Add(e.Groups.size());
  for (const std::int32_t g : e.Groups) p.Add(std::uint64_t{static_cast<std::uint32_t>(g)});
  p.Bytes(e.Text.data(), e.Text.size());
  p.Add(e.Strokes.size());
  for (const Element& s : e.Strokes) {
    AddShape(p, s);
    // A stroke's own selection and highlight enter the shape hash, so changing one counts as a
    // reshape of the element that holds it.
    p.Add(Pack(s.Selected, s.Highlight, 0, 0, 0, 0, 0, 0));
  }
}

bool ValidPartner(const ElementList& list, std::int32_t j) {
  return j >= 0 && static_cast<std::size_t>(j) < list.size() && list[j].IsPadOrSmd();
}

IntRect LineBox(FloatPoint a, FloatPoint b) {
  return IntRect::Normalised(Round(a.x), Round(a.y), Round(b.x), Round(b.y));
}

bool PlaneThermal(const Element& e, int l) {
  return e.Is(ElementKind::Pad) && PadThermal(e) && OnLayer(e, l);
}

bool Meets(const IntRect& box, const IntRect& clip) {
  return !box.empty && !clip.empty && box.left <= clip.right && clip.left <= box.right &&
         box.lower <= clip.upper && clip.lower <= box.upper;
}

// How far a spoke's stroke, grown as its trimming looks, reaches past the pad's box.
std::int64_t Excess(const PlaneSpoke& s, const IntRect& box) {
  // Half the stroke plus 4 units, a width below 1 being taken as 1. A spoke 20 wide gives 14; if
  // it runs right to x = 110 and the box ends at 100, it reaches 124 and the excess is 24.
  const double h = std::max(s.width, 1) / 2.0 + 4;
  const double left = std::min(s.end.x, s.centre.x) - h;
  const double right = std::max(s.end.x, s.centre.x) + h;
  const double lower = std::min(s.end.y, s.centre.y) - h;
  const double upper = std::max(s.end.y, s.centre.y) + h;
  const double out =
      std::max({box.left - left, right - box.right, box.lower - lower, upper - box.upper, 0.0});
  return static_cast<std::int64_t>(std::ceil(std::min(out, 1e9)));
}

}  // namespace

// One running hash is read twice: shape is its value halfway, and look goes on from there. When a
// partner pad moves, this pad's look changes but its shape stays, which tells Update to renew the
// rubber bands and keep the box.
ElementPrint PrintOf(const ElementList& list, std::size_t i) {
  Print p;
  const Element& e = list[i];
  AddShape(p, e);
  p.Add(e.Connections.size());
  for (const std::int32_t j : e.Connections) p.Add(std::uint64_t{static_cast<std::uint32_t>(j)});
  const std::uint64_t shape = p.Value();
  p.Add(Pack(e.Selected, e.Highlight, 0, 0, 0, 0, 0, 0));
  if (e.IsPadOrSmd()) {
    for (const std::int32_t j : e.Connections) {
      if (!ValidPartner(list, j)) continue;
      // The rubber band to it moves, or changes colour, with the partner.
      const Element& other = list[static_cast<std::size_t>(j)];
      const FloatPoint a = ConnectionAnchor(other);
      p.Add(a.x, a.y);
      p.Add(std::uint64_t{other.Selected});
    }
  }
  return {shape, p.Value()};
}

BoardGeometry::Key BoardGeometry::KeyOf(const BoardRecord& board) {
  return {board.ActiveLayer, PlaneShown(board), board.BoardWidth, board.BoardHeight};
}

BoardGeometry::Look BoardGeometry::LookOf(const BoardRecord& board) {
  return {board.GroundPlane, board.LayerVisible, board.InnerLayers};
}

void BoardGeometry::Clear() {
  *this = BoardGeometry();
}

IntRect BoardGeometry::ReachOf(const ElementList& list, std::size_t i) const {
  const Element& e = list[i];
  IntRect r = boxes_[i];
  if (!e.IsPadOrSmd()) return r;
  const FloatPoint from = ConnectionAnchor(e);
  for (const std::int32_t j : e.Connections)
    if (ValidPartner(list, j))
      r = r.United(LineBox(from, ConnectionAnchor(list[static_cast<std::size_t>(j)])));
  return r;
}

BoardGeometry::Changes BoardGeometry::Rebuild(const ElementList& list, const BoardRecord& board) {
  Clear();
  list_ = &list;
  key_ = KeyOf(board);
  look_ = LookOf(board);
  const std::size_t n = list.size();
  prints_.resize(n);
  boxes_.resize(n);
  reach_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    prints_[i] = PrintOf(list, i);
    boxes_[i] = BoundingRect(list[i], board);
  }
  for (std::size_t i = 0; i < n; ++i) reach_[i] = ReachOf(list, i);
  spokes_.resize(n);
  spokesKnown_.assign(n, 0);
  return {true, {}};
}

BoardGeometry::Changes BoardGeometry::Update(const ElementList& list, const BoardRecord& board) {
  if (list_ != &list || KeyOf(board) != key_) return Rebuild(list, board);
  Changes changes;
  // The comparison below still runs, since the cache must follow the elements even when the whole
  // picture is repainted.
  if (LookOf(board) != look_) {
    look_ = LookOf(board);
    changes.everything = true;
  }
  const std::size_t n0 = prints_.size();
  const std::size_t n1 = list.size();
  std::vector<ElementPrint> prints(n1);
  for (std::size_t i = 0; i < n1; ++i) prints[i] = PrintOf(list, i);

  // The changed stretch: lists of one length compare element by element,
  // others by what their two ends have in common (an insertion or removal
  // moves everything behind it). `reshaped` changed more than colours.
  std::vector<std::size_t> changed;  // indices into the new list
  std::vector<char> reshaped;
  std::vector<IntRect> before;  // what changed elements covered
  std::vector<IntRect> moved;   // ... of those that changed shape
  std::size_t prefix = 0;
  std::size_t suffix = 0;
  if (n0 == n1) {
    for (std::size_t i = 0; i < n1; ++i) {
      if (prints[i] == prints_[i]) continue;
      changed.push_back(i);
      reshaped.push_back(prints[i].shape != prints_[i].shape);
      before.push_back(reach_[i]);
      if (reshaped.back()) moved.push_back(reach_[i]);
    }
  } else {
    const std::size_t common = std::min(n0, n1);
    while (prefix < common && prints[prefix] == prints_[prefix]) ++prefix;
    // Stopping at common - prefix keeps the two ends from overlapping: from A A to A A A the
    // prefix takes 2, the suffix may take 0, and index 2 counts as new. Fingerprints hold
    // connection indices, so a pad whose partners were renumbered ends the suffix.
    while (suffix < common - prefix && prints[n1 - 1 - suffix] == prints_[n0 - 1 - suffix])
      ++suffix;
    for (std::size_t i = prefix; i < n0 - suffix; ++i) before.push_back(reach_[i]);
    moved = before;
    for (std::size_t i = prefix; i < n1 - suffix; ++i) changed.push_back(i);
    reshaped.assign(changed.size(), 1);
  }
  if (changed.empty() && before.empty()) return changes;
  // For 800 elements the limit is 100 + 64 = 164. At this point moved holds old reaches only, so a
  // large insertion passes the next test and is caught by the one further down.
  const std::size_t most = n1 / kMostChanged + 64;
  if (moved.size() > most) return Rebuild(list, board);

  if (n0 != n1) {
    // Keep what both ends hold; the stretch between them is new.
    auto keepEnds = [&](std::vector<IntRect>& v) {
      // Entries between the two ends stay empty until the loop below fills them, as the whole
      // stretch is marked reshaped.
      std::vector<IntRect> out(n1, IntRect::Empty());
      std::copy(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(prefix), out.begin());
      std::copy(v.end() - static_cast<std::ptrdiff_t>(suffix), v.end(),
                out.end() - static_cast<std::ptrdiff_t>(suffix));
      v = std::move(out);
    };
    keepEnds(boxes_);
    keepEnds(reach_);
    // Spokes name elements by their index, which moved behind the stretch.
    spokes_.assign(n1, {});
    spokesKnown_.assign(n1, 0);
  }
  prints_ = std::move(prints);
  for (std::size_t k = 0; k < changed.size(); ++k) {
    const std::size_t i = changed[k];
    if (!reshaped[k]) continue;
    boxes_[i] = BoundingRect(list[i], board);
    spokes_[i].clear();
    spokesKnown_[i] = 0;
  }
  for (std::size_t k = 0; k < changed.size(); ++k) {
    const std::size_t i = changed[k];
    // Done for recoloured elements too, because a partner that moved shifts their rubber bands.
    // For reshaped ones the old reach may already be in moved and the new one joins it, as spokes
    // near either place can be trimmed otherwise.
    reach_[i] = ReachOf(list, i);
    if (reshaped[k]) moved.push_back(reach_[i]);
  }
  // With lists of one length a changed element counts twice, once in each vector: of 800 elements,
  // 83 recoloured ones give 166 and exceed 164.
  if (changed.size() + before.size() > most) {
    // Colours of much of the board (a selection of everything): one full frame.
    changes.everything = true;
    // The outdated spokes must go even though a full frame needs no rectangles.
    Changes ignored;
    ForgetSpokesNear(moved, ignored);
    return changes;
  }
  changes.rects = std::move(before);
  for (const std::size_t i : changed) changes.rects.push_back(reach_[i]);
  ForgetSpokesNear(moved, changes);
  return changes;
}

void BoardGeometry::ForgetSpokesNear(const std::vector<IntRect>& rects, Changes& changes) {
  if (rects.empty()) return;
  const std::int64_t m = spokeMargin_ + 1;
  IntRect all = IntRect::Empty();
  for (const IntRect& r : rects) all = all.United(r);
  all = all.Grown(m);
  const std::size_t count = rects.size();
  for (std::size_t i = 0; i < spokesKnown_.size(); ++i) {
    if (!spokesKnown_[i] || spokes_[i].empty()) continue;
    const IntRect near = boxes_[i].Grown(m);
    // The union is grown by the same margin as the box, so this quick test cannot turn away a pad
    // that the exact test below would accept.
    if (!Meets(near, all)) continue;
    for (std::size_t k = 0; k < count; ++k) {
      if (!Meets(near, rects[k])) continue;
      spokesKnown_[i] = 0;
      spokes_[i].clear();
      // The grown box is reported because the old spokes may reach outside the pad's own.
      changes.rects.push_back(near);
      break;
    }
  }
}

// Does nothing on a stale cache, so Update must come first; without prepared spokes the board
// painter falls back to DrawPlaneCuts.
void BoardGeometry::PrepareSpokes(const ElementList& list, const BoardRecord& board,
                                  const IntRect& clip) {
  if (!Holds(list, board) || !key_.plane) return;
  const int l = board.ActiveLayer;
  std::vector<char> needed(list.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (spokesKnown_[i] || !Meets(boxes_[i], clip) || !PlaneThermal(list[i], l)) continue;
    needed[i] = 1;
    any = true;
  }
  if (!any) return;
  const PlaneShape shape(
      list, board, l, [&](std::size_t i) { return needed[i] != 0; }, &boxes_);
  for (const PlaneSpoke& spoke : shape.Spokes()) {
    // One margin serves all pads and only grows until the next Clear, so it covers the farthest
    // spoke worked out since then.
    spokeMargin_ = std::max(spokeMargin_, Excess(spoke, boxes_[spoke.pad]));
    spokes_[spoke.pad].push_back(spoke);
  }
  // Pads that got no spokes are marked too: an empty list then means worked out, and they are not
  // tried again.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (needed[i]) spokesKnown_[i] = 1;
}

// The pointer leads into the cache, so it must not be kept across an Update or Clear.
const std::vector<PlaneSpoke>* BoardGeometry::SpokesOf(std::size_t pad) const {
  if (!key_.plane || pad >= spokesKnown_.size() || !spokesKnown_[pad]) return nullptr;
  return &spokes_[pad];
}

}  // namespace veltrica
