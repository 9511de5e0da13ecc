#include "output/outline_profile.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "output/milling_files.h"

namespace veltrica {

namespace {

// Chain ends this close (units) meet.
constexpr double kJoinTolerance = 2;
// Arcs and offset corners stay this close (units) to the true circle.
constexpr double kArcTolerance = 0.2;
// Clipper works in units of 0.1 µm, so its rounding is far below the tolerance.
constexpr double kScale = 100;

double Gap(const MillingPoint& a, const MillingPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The centre line of a ring or arc on its middle radius, finely enough to
// be compensated.
std::vector<MillingPoint> ArcCentreLine(const Element& e) {
  const double rm =
      CircleInnerRadius(e) + (static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e)) / 2;
  const double a0 = CircleStartAngle(e) * std::numbers::pi / 180;
  const double a1 = CircleStopAngle(e) * std::numbers::pi / 180;
  double span = std::abs(a0 - a1);
  if (a0 > a1) span = 2 * std::numbers::pi - span;
  if (a0 == a1) span = 2 * std::numbers::pi;
  const double step = rm > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / rm) : span;
  const int n = std::clamp(static_cast<int>(std::ceil(span / step)), 4, 100000);
  std::vector<MillingPoint> points;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + span * i / n;
    points.push_back({e.X + rm * std::cos(a), e.Y + rm * std::sin(a)});
  }
  if (a0 == a1) points.back() = points.front();
  return points;
}

ClipperLib::Path ToPath(const std::vector<MillingPoint>& points) {
  ClipperLib::Path path;
  for (const MillingPoint& p : points)
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                    static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))});
  return path;
}

std::vector<MillingPoint> ToPoints(const ClipperLib::Path& path) {
  std::vector<MillingPoint> points;
  for (const ClipperLib::IntPoint& p : path) points.push_back({p.X / kScale, p.Y / kScale});
  return points;
}

// Splits the closed path at the tabs' ends and marks the segments between.
void PlaceTabs(OutlinePath& path, const OutlineCut& cut) {
  std::vector<MillingPoint>& pts = path.points;
  path.tabs.assign(pts.size() - 1, false);
  double length = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) length += Gap(pts[i], pts[i + 1]);
  // The cutter's width is added, so the bridge left standing is the tab width.
  const double span = static_cast<double>(cut.tabWidth) + cut.cutterDiameter;
  int count = cut.tabCount;
  // Tabs take at most half the way round.
  while (count > 0 && count * span * 2 > length) --count;
  if (count <= 0 || cut.tabWidth <= 0) return;
  std::vector<std::pair<double, double>> tabs;  // along the path
  for (int k = 0; k < count; ++k) {
    const double centre = length * (k + 0.5) / count;
    tabs.emplace_back(centre - span / 2, centre + span / 2);
  }
  std::vector<MillingPoint> split{pts.front()};
  std::vector<bool> flags;
  double at = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const MillingPoint a = pts[i], b = pts[i + 1];
    const double len = Gap(a, b);
    double from = at;
    // Cut points inside this segment, in order.
    std::vector<std::pair<double, bool>> cuts;  // distance, a tab begins
    for (const auto& [lo, hi] : tabs) {
      if (lo > at && lo < at + len) cuts.emplace_back(lo, true);
      if (hi > at && hi < at + len) cuts.emplace_back(hi, false);
    }
    auto inTab = [&](double s) {
      for (const auto& [lo, hi] : tabs)
        if (s > lo && s < hi) return true;
      return false;
    };
    for (const auto& [d, begins] : cuts) {
      const double f = (d - at) / len;
      split.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
      flags.push_back(inTab((from + d) / 2));
      from = d;
    }
    split.push_back(b);
    flags.push_back(inTab((from + at + len) / 2));
    at += len;
  }
  // Starting where a tab ends, the path runs in as many cuts as it has tabs.
  std::size_t start = 0;
  while (start < flags.size() && !flags[start]) ++start;
  while (start < flags.size() && flags[start]) ++start;
  split.pop_back();
  std::rotate(split.begin(), split.begin() + static_cast<std::ptrdiff_t>(start % split.size()),
              split.end());
  split.push_back(split.front());
  std::rotate(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(start % flags.size()),
              flags.end());
  pts = std::move(split);
  path.tabs = std::move(flags);
}

}  // namespace

std::vector<std::vector<MillingPoint>> OutlineChains(const Board& board, bool selectedOnly) {
  std::vector<std::vector<MillingPoint>> pieces;
  for (const Element& e : board.Elements) {
    if (!IsOutlineElement(e) || (selectedOnly && !e.Selected)) continue;
    if (e.Is(ElementKind::Track)) {
      if (e.Points.size() < 2) continue;
      std::vector<MillingPoint> line;
      for (const FloatPoint& p : e.Points) line.push_back({p.x, p.y});
      pieces.push_back(std::move(line));
    } else {
      pieces.push_back(ArcCentreLine(e));
    }
  }
  // Greedy joining: grow each chain at its end, then at its start.
  std::vector<std::vector<MillingPoint>> chains;
  std::vector<bool> used(pieces.size(), false);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<MillingPoint> chain = pieces[i];
    for (int side = 0; side < 2; ++side) {
      for (bool grown = true; grown && Gap(chain.front(), chain.back()) > kJoinTolerance;) {
        grown = false;
        for (std::size_t j = 0; j < pieces.size(); ++j) {
          if (used[j]) continue;
          std::vector<MillingPoint> p = pieces[j];
          if (Gap(chain.back(), p.back()) <= kJoinTolerance) std::ranges::reverse(p);
          if (Gap(chain.back(), p.front()) > kJoinTolerance) continue;
          chain.insert(chain.end(), p.begin() + 1, p.end());
          used[j] = grown = true;
          break;
        }
      }
      std::ranges::reverse(chain);
    }
    if (chain.size() > 2 && Gap(chain.front(), chain.back()) <= kJoinTolerance)
      chain.back() = chain.front();
    chains.push_back(std::move(chain));
  }
  return chains;
}

std::vector<OutlinePath> OutlinePaths(const std::vector<std::vector<MillingPoint>>& chains,
                                      const OutlineCut& cut) {
  std::vector<OutlinePath> open;
  ClipperLib::Clipper loops;
  bool anyLoop = false;
  for (const std::vector<MillingPoint>& c : chains) {
    const bool closed = c.size() > 3 && Gap(c.front(), c.back()) == 0;
    if (closed && cut.cutterDiameter > 0) {
      ClipperLib::Path path = ToPath(c);
      path.pop_back();
      loops.AddPath(path, ClipperLib::ptSubject, true);
      anyLoop = true;
    } else {
      open.push_back({c, {}, closed, false});
    }
  }
  std::vector<OutlinePath> outer, cutouts;
  if (anyLoop) {
    // Nested loops alternate board and cut-out; the board grown by the
    // cutter's radius moves its edge out and every cut-out's edge in.
    ClipperLib::Paths board;
    loops.Execute(ClipperLib::ctUnion, board, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    ClipperLib::ClipperOffset offset(2, kArcTolerance * kScale);
    offset.AddPaths(board, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown;
    offset.Execute(grown, cut.cutterDiameter / 2.0 * kScale);
    for (ClipperLib::Path& p : grown) {
      if (p.size() < 3) continue;
      const bool hole = !ClipperLib::Orientation(p);
      // Clipper's outer paths run counter-clockwise: reversed, the cutter
      // climbs along the board's edge and along each cut-out's.
      std::ranges::reverse(p);
      p.push_back(p.front());
      OutlinePath path{ToPoints(p), {}, true, hole};
      if (hole) {
        cutouts.push_back(std::move(path));
      } else {
        PlaceTabs(path, cut);
        outer.push_back(std::move(path));
      }
    }
  }
  std::vector<OutlinePath> all = std::move(cutouts);
  all.insert(all.end(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));
  all.insert(all.end(), std::make_move_iterator(outer.begin()),
             std::make_move_iterator(outer.end()));
  return all;
}

ProfileDepth OutlineDepth(const OutlineCut& cut) {
  const std::int32_t depth = std::max<std::int32_t>(1, cut.thickness + cut.breakthrough);
  return {depth, std::max<std::int32_t>(1, cut.stepDown),
          std::max<std::int32_t>(0, cut.thickness - cut.tabHeight)};
}

}  // namespace veltrica
