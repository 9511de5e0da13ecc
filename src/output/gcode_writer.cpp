#include "output/gcode_writer.h"

#include "base/work_limits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace veltrica {

namespace {

// Chords of a milled hole stay within this many units of the circle.
constexpr double kCircleTolerance = 0.5;

// Far beyond any machine's travel, and well inside 64 bits.
constexpr double kMaxUnits = 1e15;

std::int64_t Units(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int64_t>(std::nearbyint(std::clamp(v, -kMaxUnits, kMaxUnits)));
}

// What the comment of a tool change names: a drill by its size, else the cutter.
std::string ToolComment(int tool, std::int32_t diameter) {
  std::string text = "(tool " + std::to_string(tool);
  if (diameter > 0) text += ": drill " + GCodeMillimetres(diameter) + " mm";
  return text + ")";
}

// The name of the parameter holding the height probed at grid point (i, j).
std::string HeightName(int i, int j) {
  return "#<_h" + std::to_string(i) + "_" + std::to_string(j) + ">";
}

std::string Decimal(double v, int places) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(places);
  s << v;
  return s.str();
}

class GCodeText {
 public:
  GCodeText(const MillingJob& job, const GCodeSettings& s) : job_(job), s_(s) {
    if (s.probeSpacing > 0) grid_ = ProbeGrid(job, s.probeSpacing, s.referenceMarks);
  }
  bool Probing() const { return grid_.columns > 0; }

  // Probes every grid point, the spindle standing still, with the probe
  // attached before and taken off after.
  void ProbeSurface() {
    Line("(probe the surface: " + std::to_string(grid_.columns) + " x " +
         std::to_string(grid_.rows) + " points; attach the probe)");
    Line("M0");
    for (int j = 0; j < grid_.rows; ++j) {
      for (int i = 0; i < grid_.columns; ++i) {
        const int col = j % 2 ? grid_.columns - 1 - i : i;  // back and forth
        TravelTo({grid_.left + col * grid_.step, grid_.lower + j * grid_.step});
        Line("G38.2 Z" + GCodeMillimetres(-std::int64_t{s_.probeDepth}) + " F" +
             std::to_string(s_.probeFeed));
        Line(HeightName(col, j) + " = #5063");
        Retract(true);
      }
    }
    Line("(take the probe off)");
    Line("M0");
  }

  void Line(std::string_view l) {
    text_ += l;
    text_ += '\n';
    last_ = l;
  }
  std::string Xy(const MillingPoint& p) const {
    return "X" + GCodeMillimetres(Units(p.x)) + " Y" +
           GCodeMillimetres(Units(p.y + job_.boardHeight));
  }
  std::string Z(std::int64_t depth) const { return "Z" + GCodeMillimetres(-depth); }
  // Up to the safe height, unless the last line went there.
  void Retract(bool always = false) {
    const std::string up = "G0 Z" + GCodeMillimetres(s_.safeHeight);
    if (always || last_ != up) Line(up);
    depth_ = -1;
  }
  void TravelTo(const MillingPoint& p) {
    Line("G0 " + Xy(p));
    at_ = p;
  }
  // `depth` below the surface at `p`: with probing, below the surface the
  // grid measured there (bilinear between its four points).
  std::string ZAt(const MillingPoint& p, std::int64_t depth) const {
    if (!Probing()) return Z(depth);
    const double gx = std::clamp((p.x - grid_.left) / grid_.step, 0.0, grid_.columns - 1.0);
    const double gy = std::clamp((p.y - grid_.lower) / grid_.step, 0.0, grid_.rows - 1.0);
    const int i = std::min(static_cast<int>(gx), std::max(0, grid_.columns - 2));
    const int j = std::min(static_cast<int>(gy), std::max(0, grid_.rows - 2));
    const double fx = gx - i, fy = gy - j;
    std::string e = "Z[" + GCodeMillimetres(-depth);
    auto term = [&](double w, int a, int b) {
      if (w > 1e-6) e += "+" + Decimal(w, 4) + "*" + HeightName(a, b);
    };
    const int i1 = std::min(i + 1, grid_.columns - 1), j1 = std::min(j + 1, grid_.rows - 1);
    term((1 - fx) * (1 - fy), i, j);
    term(fx * (1 - fy), i1, j);
    term((1 - fx) * fy, i, j1);
    term(fx * fy, i1, j1);
    return e + "]";
  }
  // Down (or up) to `depth` below the surface at the plunge rate.
  void PlungeTo(std::int64_t depth) {
    Line("G1 " + ZAt(at_, depth) + " F" + std::to_string(s_.plungeRate));
    depth_ = depth;
  }
  void CutTo(const MillingPoint& p) {
    if (Probing() && depth_ >= 0) {
      // In steps of half the grid, so the cut follows the surface.
      const double length = std::hypot(p.x - at_.x, p.y - at_.y);
      const int n = std::max(1, static_cast<int>(std::ceil(length / (grid_.step / 2))));
      const MillingPoint from = at_;
      for (int k = 1; k <= n; ++k) {
        const MillingPoint q{from.x + (p.x - from.x) * k / n, from.y + (p.y - from.y) * k / n};
        Line("G1 " + Xy(q) + " " + ZAt(q, depth_) + " F" + std::to_string(s_.feedRate));
      }
    } else {
      Line("G1 " + Xy(p) + " F" + std::to_string(s_.feedRate));
    }
    at_ = p;
  }
  void SpindleOn() {
    Line("M3 S" + std::to_string(s_.spindleSpeed));
    Line("G4 P" + std::to_string(s_.spinUpDwell));
  }
  // Tool `tool` in the spindle, which stands still.
  void LoadTool(int tool, std::int32_t diameter) {
    Line(ToolComment(tool, diameter));
    if (s_.toolChanger)
      Line("T" + std::to_string(tool) + " M6");
    else
      Line("M0");
  }
  // Down at `p`, back up again.
  void Plunge(const MillingPoint& p, std::int32_t depth) {
    TravelTo(p);
    PlungeTo(depth);
    Retract();
  }
  void Cut(const std::vector<MillingPoint>& points, std::int32_t depth) {
    if (points.empty()) return;
    TravelTo(points.front());
    PlungeTo(depth);
    for (std::size_t i = 1; i < points.size(); ++i) CutTo(points[i]);
    Retract();
  }
  // Through the board in passes of the step-down; a closed path runs round
  // again from its start, an open one back and forth. Over a tab the cutter
  // rises to the tab's top once a pass goes deeper.
  void Profile(const MillingStep& step) {
    const std::vector<MillingPoint>& pts = step.points;
    if (pts.size() < 2) return;
    const ProfileDepth& d = step.profile;
    const std::int32_t stepDown = std::max<std::int32_t>(1, d.stepDown);
    const std::int32_t total = std::max<std::int32_t>(1, d.depth);
    const bool closed =
        Units(pts.front().x) == Units(pts.back().x) && Units(pts.front().y) == Units(pts.back().y);
    const std::size_t segments = pts.size() - 1;
    auto tab = [&](std::size_t i) { return i < step.tabs.size() && step.tabs[i]; };
    TravelTo(pts.front());
    bool forward = true;
    std::int64_t z = -1;  // above the surface
    for (std::int32_t pass = std::min(stepDown, total);; pass = std::min(pass + stepDown, total)) {
      for (std::size_t k = 0; k < segments; ++k) {
        const std::size_t i = forward ? k : segments - 1 - k;
        const std::int64_t wanted = tab(i) ? std::min<std::int64_t>(pass, d.tabTop) : pass;
        if (wanted != z) PlungeTo(z = wanted);
        CutTo(pts[forward ? i + 1 : i]);
      }
      if (pass >= total) break;
      if (!closed) forward = !forward;
    }
    Retract();
  }
  std::string Take() { return std::move(text_); }

 private:
  const MillingJob& job_;
  const GCodeSettings& s_;
  std::string text_;
  std::string last_;
  HeightGrid grid_;
  MillingPoint at_;
  std::int64_t depth_ = -1;  // below the surface while cutting
};

std::vector<MillingPoint> CirclePoints(const MillingPoint& c, double r) {
  // However large the hole, its outline has at most the vertices of any other circle.
  const double step = 2 * std::acos(std::max(-1.0, 1 - kCircleTolerance / r));
  const double wanted = std::ceil(2 * std::numbers::pi / step);
  const int n = std::isfinite(wanted)
                    ? static_cast<int>(std::clamp(wanted, 8.0, double{limits::kMaxCircleVertices}))
                    : limits::kMaxCircleVertices;
  std::vector<MillingPoint> points;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * std::numbers::pi * (i % n) / n;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return points;
}

}  // namespace

HeightGrid ProbeGrid(const MillingJob& job, std::int32_t spacing, bool withMarks) {
  double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
  for (const MillingStep& s : job.steps) {
    if (s.move == MillingMove::Mark && !withMarks) continue;
    const double reach = s.move == MillingMove::Circle ? std::max(0.0, s.radius) : 0;
    for (const MillingPoint& p : s.points) {
      l = std::min(l, p.x - reach), r = std::max(r, p.x + reach);
      b = std::min(b, p.y - reach), t = std::max(t, p.y + reach);
    }
  }
  if (l > r || spacing <= 0) return {};
  // Whole steps of at most the spacing, the grid's edges on the cuts' box.
  const double w = r - l, h = t - b;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(w, h) / spacing)));
  const double step = std::max(std::max(w, h) / steps, 1.0);
  return {l, b, step, static_cast<int>(std::ceil(w / step - 1e-9)) + 1,
          static_cast<int>(std::ceil(h / step - 1e-9)) + 1};
}

std::string GCodeMillimetres(std::int64_t units) {
  // The sign is split off first, since -5 / 100 is 0 and would lose it: -5 becomes -0.05.
  const std::int64_t magnitude = units < 0 ? -units : units;
  std::string cents = std::to_string(magnitude % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return (units < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

std::string GCodeFile(const MillingJob& job, const GCodeSettings& s) {
  GCodeText out(job, s);
  out.Line("G21");
  out.Line("G90");
  out.Line("G94");
  out.Retract();
  // The first tool is in the spindle when the program starts; a changer
  // fetches it, by hand it is only named.
  if (s.toolChanger)
    out.LoadTool(job.firstTool, job.firstDiameter);
  else
    out.Line(ToolComment(job.firstTool, job.firstDiameter));
  if (out.Probing()) out.ProbeSurface();
  out.SpindleOn();
  for (const MillingStep& step : job.steps) {
    switch (step.move) {
      case MillingMove::Mark:
        if (s.referenceMarks) out.Plunge(step.points.front(), s.cutDepth);
        break;
      case MillingMove::Pilot:
        out.Plunge(step.points.front(), s.cutDepth);
        break;
      case MillingMove::Drill:
        out.Plunge(step.points.front(), s.drillDepth);
        break;
      case MillingMove::Circle:
        if (Units(step.radius) > 0)
          out.Cut(CirclePoints(step.points.front(), step.radius), s.drillDepth);
        else
          out.Plunge(step.points.front(), s.drillDepth);
        break;
      case MillingMove::Path:
        out.Cut(step.points, s.cutDepth);
        break;
      case MillingMove::Profile:
        out.Profile(step);
        break;
      case MillingMove::Tool:
        // The spindle stops high above the board for the change, and spins
        // up again before the next cut.
        out.Line("G0 Z" + GCodeMillimetres(std::max(s.toolChangeHeight, s.safeHeight)));
        out.Line("M5");
        out.LoadTool(step.tool, step.diameter);
        out.Retract();
        out.SpindleOn();
        break;
    }
  }
  out.Retract();
  out.Line("M5");
  out.Line("M30");
  return out.Take();
}

}  // namespace veltrica
