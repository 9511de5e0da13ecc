/*
 * Plots one board layer into a Gerber writer, steered by a dialog state that says what to include
 * and how. `ChooseGerberLayer` sets that state's defaults for a layer, and `PlotGerberLayer` then
 * either writes a mask or lays down the ground plane, the elements and the punched holes in turn.
 * Polarity lives in the writer and later objects paint over earlier ones, so the order of the
 * steps is part of the result. `GerberFile` wraps the plotting with opening and closing; other
 * callers can open the writer themselves.
 */
#include "output/gerber_export.h"

#include <array>

#include "base/rounding.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "output/gerber_writer.h"

namespace veltrica {

namespace {

// What a `GerberLayer` choice stands for. `layer` is the board's own layer number and is not
// unique: copper, solder mask and SMD mask of one side share it. The two arrays are indexed by
// slot.
struct LayerNames {
  int layer;
  std::string_view label;
  std::array<std::string_view, 3> file;
  std::array<std::string_view, 3> name;
};

// In the order of GerberLayer.
constexpr std::array<LayerNames, kGerberLayerCount> kLayers{{
    {1,
     "C1",
     {"Медь  1.GBR", "Copper1.GBR", "Cuivre1.GBR"},
     {"KUPFERSEITE1", "COPPER1", "CUIVRE1"}},
    {2,
     "S1",
     {"Компоненты 1.GBR", "Silkscreen1.GBR", "Serigraphie1.GBR"},
     {"BESTUECKUNG1", "SILKSCREEN1", "SERIGRAPHIE1"}},
    {3,
     "C2",
     {"Медь  2.GBR", "Copper2.GBR", "Cuivre2.GBR"},
     {"KUPFERSEITE2", "COPPER2", "CUIVRE2"}},
    {4,
     "S2",
     {"Компоненты 2.GBR", "Silkscreen2.GBR", "Serigraphie2.GBR"},
     {"BESTUECKUNG2", "SILKSCREEN2", "SERIGRAPHIE2"}},
    {5, "I1", {"Внутр1.GBR", "Внутр1.GBR", "Внутр1.GBR"}, {"INNER1", "INNER1", "INNER1"}},
    {6, "I2", {"Внутр2.GBR", "Внутр2.GBR", "Внутр2.GBR"}, {"INNER2", "INNER2", "INNER2"}},
    {7, "O", {"Контур.GBR", "Outline.GBR", "Outline.GBR"}, {"KONTUR", "OUTLINE", "OUTLINE"}},
    {1,
     "SM1",
     {"Маска   1.GBR", "Soldermask1.GBR", "Masquesoudure1.GBR"},
     {"LOETSTOP1", "SOLDERMASK1", "MASQUESOUDURE1"}},
    {3,
     "SM2",
     {"Маска   2.GBR", "Soldermask2.GBR", "Masquesoudure2.GBR"},
     {"LOETSTOP2", "SOLDERMASK2", "MASQUESOUDURE2"}},
    {1,
     "SMD1",
     {"SMD_клей 1.GBR", "SMD_Mask1.GBR", "SMD_Masque1.GBR"},
     {"SMD_Maske1", "SMD_Mask1", "SMD_Masque1"}},
    {3,
     "SMD2",
     {"SMD_клей 2.GBR", "SMD_Mask2.GBR", "SMD_Masque2.GBR"},
     {"SMD_Maske2", "SMD_Mask2", "SMD_Masque2"}},
}};

const LayerNames& Names(GerberLayer l) {
  // The enum value is the index, unchecked, so a new `GerberLayer` needs its row at the same
  // position in `kLayers`.
  return kLayers[static_cast<std::size_t>(l)];
}

std::size_t Slot(int slot) {
  // A slot outside 0 to 2 falls back to the first entry, which keeps the array access in range.
  return slot >= 0 && slot < 3 ? static_cast<std::size_t>(slot) : 0;
}

std::int32_t Units(double mm) {
  // Rounds because the product can land just under a whole number: 0.29 * 100 is slightly less
  // than 29 in a double, and truncation would give 28.
  return Round(mm * 100);
}

// The board rectangle as a dark region.
void BoardRegion(GerberWriter& f, std::int32_t w, std::int32_t h) {
  f.BeginRegion();
  f.MoveTo(0, 0);
  f.DrawTo(w, 0);
  f.DrawTo(w, h);
  f.DrawTo(0, h);
  f.DrawTo(0, 0);
  f.EndRegion();
}

void WriteMask(GerberWriter& f, const Board& board, const GerberDialogState& o) {
  const std::int32_t w = board.Record.BoardWidth;
  const std::int32_t h = board.Record.BoardHeight;
  // Inverted, the board is filled dark and the openings are cut out of it. Clear polarity stays
  // set on return, which works because `PlotGerberLayer` draws nothing after a mask.
  if (o.invert) {
    BoardRegion(f, w, h);
    f.SetClearPolarity();
  }
  const int l = GerberLayerNumber(o.layer);
  for (const Element& e : board.Elements) {
    if (!OnLayer(e, l) || !e.MaskOpen || e.Cutout) continue;
    if (e.Is(ElementKind::Pad)) {
      if (o.pads) f.PlotElement(e, Units(o.padOffsetMm), false);
    } else if (e.Is(ElementKind::Smd)) {
      if (o.smdPads)
        f.PlotElement(e, LimitedSmdEnlargement(Units(o.smdOffsetMm), SmdWidth(e), SmdHeight(e)),
                      false);
    } else if (o.others) {
      f.PlotElement(e, Units(o.otherOffsetMm), false);
    }
  }
}

// Works on top of what is already plotted, so it has to run after the elements. With `mark`, each
// hole gets the same 0.30 mm spot instead of its own diameter, as a centre for drilling by hand.
void PunchHoles(GerberWriter& f, const Board& board, int l, bool mark) {
  f.BeginPunchLayer();
  for (const Element& e : board.Elements) {
    if (!e.Is(ElementKind::Pad) || !OnLayer(e, l)) continue;
    const std::int32_t hole = Round(2.0 * PadDrillRadius(e));
    // A pad without a hole has nothing to punch or mark.
    if (hole < 1) continue;
    const IntPoint c = f.ToFile({e.X, e.Y});
    f.MoveTo(c.x, c.y);
    f.SetPenwidth(mark ? 30 : hole);
    f.Flash();
  }
}

}  // namespace

int GerberLayerNumber(GerberLayer l) {
  return Names(l).layer;
}

bool IsCopperChoice(GerberLayer l) {
  return l == GerberLayer::C1 || l == GerberLayer::C2 || l == GerberLayer::I1 ||
         l == GerberLayer::I2;
}

bool IsSolderMask(GerberLayer l) {
  return l == GerberLayer::SolderMask1 || l == GerberLayer::SolderMask2;
}

bool IsSmdMask(GerberLayer l) {
  return l == GerberLayer::SmdMask1 || l == GerberLayer::SmdMask2;
}

bool IsMask(GerberLayer l) {
  return IsSolderMask(l) || IsSmdMask(l);
}

std::string_view GerberFileName(GerberLayer l, int slot) {
  return Names(l).file[Slot(slot)];
}

std::string_view GerberLayerName(GerberLayer l, int slot) {
  return Names(l).name[Slot(slot)];
}

std::string_view GerberLayerLabel(GerberLayer l) {
  return Names(l).label;
}

// Resets what depends on the layer and keeps the rest: `punch` survives a change of layer, so
// returning to copper finds `markEnabled` as it was. Since `mirror` and the offsets are
// overwritten, a caller's own values must be set afterwards.
void ChooseGerberLayer(GerberDialogState& s, GerberLayer l) {
  s.layer = l;
  // Bottom-side layers are seen from below: mirrored by default.
  s.mirror = l == GerberLayer::C2 || l == GerberLayer::S2 || l == GerberLayer::SolderMask2 ||
             l == GerberLayer::SmdMask2;
  s.punchEnabled = IsCopperChoice(l);
  s.markEnabled = s.punchEnabled && s.punch;
  s.pads = s.padsEnabled = IsSolderMask(l);
  s.others = s.othersEnabled = IsSolderMask(l);
  s.smdPads = s.smdPadsEnabled = IsMask(l);
  // SMD masks shrink the openings by default, solder masks enlarge them.
  s.smdOffsetMm = IsSmdMask(l) ? -0.10 : 0.10;
  s.invertEnabled = s.padsEnabled || s.smdPadsEnabled || s.othersEnabled;
}

void SetPunch(GerberDialogState& s, bool on) {
  s.punch = on;
  s.markEnabled = on;
  // A mark is a form of punching, so it cannot stay on without it. Switching punching on only
  // makes the mark available.
  if (!on) s.mark = false;
}

GerberDialogState InitialGerberDialogState() {
  GerberDialogState s;
  ChooseGerberLayer(s, GerberLayer::C1);
  return s;
}

std::int32_t LimitedSmdEnlargement(std::int32_t a, double width, double height) {
  // Only shrinking is limited, so that about 5 units of the pad remain. For -10 on a pad 21 by 15,
  // the width gives 1, so `a` becomes -8; the height then gives -1, so `a` becomes -5 and 5 units
  // of height are left. The second test must use the `a` already reduced by the first.
  if (a >= 0) return a;
  if (2.0 * a + width <= 5) a = -Round((width - 5) / 2);
  if (2.0 * a + height <= 5) a = -Round((height - 5) / 2);
  return a;
}

// Writes an area with holes as regions of a single contour each. The direction of an outline tells
// its role: counterclockwise is an outer edge, clockwise a hole. Each hole is joined to its outer
// outline by a line run there and back, which encloses no area.
void PlotAreaRegions(GerberWriter& f, const Area& area) {
  const std::vector<std::vector<IntPoint>> outlines = area.Outlines();
  const auto signedArea = [](const std::vector<IntPoint>& c) {
    double a = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const IntPoint& p = c[i];
      const IntPoint& q = c[(i + 1) % c.size()];
      // Shoelace sum, positive for counterclockwise: the square (0,0), (10,0), (10,10), (0,10)
      // adds up to 200 and yields 100. Converting to double first keeps large coordinates from
      // overflowing the product.
      a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a / 2;
  };
  std::vector<std::size_t> outers;
  std::vector<std::vector<std::size_t>> holes;
  std::vector<double> sizes;
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    if (outlines[i].size() < 3 || signedArea(outlines[i]) <= 0) continue;
    outers.push_back(i);
    holes.emplace_back();
    sizes.push_back(signedArea(outlines[i]));
  }
  // A hole belongs to the smallest outer outline around it.
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    if (outlines[i].size() < 3 || signedArea(outlines[i]) >= 0) continue;
    // `outers.size()` means none found yet. With an island inside another's hole, both outer
    // outlines may contain the point, and the smaller one is the direct owner.
    std::size_t best = outers.size();
    for (std::size_t k = 0; k < outers.size(); ++k)
      if (Area::Polygon(outlines[outers[k]]).ContainsPoint(outlines[i][0]) &&
          (best == outers.size() || sizes[k] < sizes[best]))
        best = k;
    if (best < outers.size()) holes[best].push_back(i);
  }
  const auto to = [&](IntPoint p, bool move) {
    const IntPoint q = f.ToFile(ToFloatPoint(p));
    if (move)
      f.MoveTo(q.x, q.y);
    else
      f.DrawTo(q.x, q.y);
  };
  const auto contour = [&](const std::vector<IntPoint>& c, bool move) {
    // Running to `c.size()` inclusive repeats the first point and closes the contour. Without
    // `move`, even the first point is drawn to, which makes the bridge from the outer outline to a
    // hole.
    for (std::size_t i = 0; i <= c.size(); ++i) to(c[i % c.size()], move && i == 0);
  };
  for (std::size_t k = 0; k < outers.size(); ++k) {
    const std::vector<IntPoint>& outer = outlines[outers[k]];
    f.BeginRegion();
    contour(outer, true);
    for (const std::size_t h : holes[k]) {
      contour(outlines[h], false);
      // Back to the start of the outer outline, so the next hole's bridge begins there and the
      // region ends closed.
      to(outer[0], false);
    }
    f.EndRegion();
  }
}

// Paints in four layers: dark fill, clear gaps around foreign copper, dark thermal spokes, then
// clear trimming of the spokes. Each step corrects the one before, so they cannot be swapped. No
// `area` means the whole board; an empty one means no fill at all.
void PlotGroundPlane(GerberWriter& f, const GerberPlane& plane, const BoardRecord& board) {
  if (!plane.area) {
    BoardRegion(f, board.BoardWidth, board.BoardHeight);
  } else if (!plane.area->empty) {
    // Kept off the board's edge: the plane's rectangle, in file coordinates.
    const IntRect& r = *plane.area;
    const IntPoint a = f.ToFile({static_cast<float>(r.left), static_cast<float>(r.lower)});
    const IntPoint b = f.ToFile({static_cast<float>(r.right), static_cast<float>(r.upper)});
    f.BeginRegion();
    f.MoveTo(a.x, a.y);
    f.DrawTo(b.x, a.y);
    f.DrawTo(b.x, b.y);
    f.DrawTo(a.x, b.y);
    f.DrawTo(a.x, a.y);
    f.EndRegion();
  }
  f.SetClearPolarity();
  for (const GerberPlane::Clear& c : plane.clears) f.PlotElement(*c.element, c.enlargement, true);
  for (const std::vector<IntPoint>& polygon : plane.clearRegions) {
    if (polygon.size() < 3) continue;
    f.BeginRegion();
    for (std::size_t i = 0; i <= polygon.size(); ++i) {
      const IntPoint p = f.ToFile(ToFloatPoint(polygon[i % polygon.size()]));
      if (i == 0)
        f.MoveTo(p.x, p.y);
      else
        f.DrawTo(p.x, p.y);
    }
    f.EndRegion();
  }
  f.SetDarkPolarity();
  for (const Element* pad : plane.spokePads) f.PlotThermalSpokes(*pad, board);
  // Both ways out leave the polarity dark, which the elements plotted next rely on.
  if (plane.spokeTrim.IsEmpty()) return;
  f.SetClearPolarity();
  PlotAreaRegions(f, plane.spokeTrim);
  f.SetDarkPolarity();
}

bool LayerHoldsElements(const Board& board, int l) {
  const bool inner = l == layer::I1 || l == layer::I2;
  for (const Element& e : board.Elements) {
    // Counts whatever is stored on the layer, even an inner one of a two-layer board;
    // `FabPackageFiles` rules that case out itself.
    if (e.Layer == l) return true;
    // A plated pad shows on both sides, and on the inner layers of a multilayer board.
    if (IsPlatedCopperPad(e) && layer::IsCopper(l) && (!inner || board.Record.InnerLayers))
      return true;
  }
  return false;
}

bool LayerHoldsPads(const Board& board, int l) {
  for (const Element& e : board.Elements)
    if (e.IsPadOrSmd() && OnLayer(e, l)) return true;
  return false;
}

std::string GerberFile(const Board& board, const GerberDialogState& o, int slot,
                       const GerberPlane* plane) {
  GerberWriter f(board.Record.BoardWidth, board.Record.BoardHeight, o.mirror);
  f.OpenFile(GerberLayerName(o.layer, slot));
  PlotGerberLayer(f, board, o, plane);
  return f.CloseFile();
}

void PlotGerberLayer(GerberWriter& f, const Board& board, const GerberDialogState& o,
                     const GerberPlane* plane) {
  const std::int32_t w = board.Record.BoardWidth;
  const std::int32_t h = board.Record.BoardHeight;
  // Drawn before the mask branch, so masks get the frame as well. The pen of 20 units is 0.20 mm.
  if (o.outline) {
    f.SetPenwidth(20);
    f.MoveTo(0, 0);
    f.DrawTo(w, 0);
    f.DrawTo(w, h);
    f.DrawTo(0, h);
    f.DrawTo(0, 0);
  }
  if (IsMask(o.layer)) {
    WriteMask(f, board, o);
    return;
  }
  const int l = GerberLayerNumber(o.layer);
  const bool copper = IsCopperChoice(o.layer);
  // The plane goes first because its clear gaps erase what lies beneath; tracks and pads are then
  // drawn into those gaps. Plotted later, it would wipe them out.
  if (copper && plane) PlotGroundPlane(f, *plane, board.Record);
  for (const Element& e : board.Elements)
    if (OnLayer(e, l) && !e.Cutout) f.PlotElement(e, 0, false);
  if (copper && o.punch) PunchHoles(f, board, l, o.mark);
}

}  // namespace veltrica
