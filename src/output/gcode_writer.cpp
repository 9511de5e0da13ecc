#include "output/gcode_writer.h"

#include "base/work_limits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

class GCodeText {
 public:
  GCodeText(const MillingJob& job, const GCodeSettings& s) : job_(job), s_(s) {}

  void Line(std::string_view l) {
    text_ += l;
    text_ += '\n';
  }
  std::string Xy(const MillingPoint& p) const {
    return "X" + GCodeMillimetres(Units(p.x)) + " Y" +
           GCodeMillimetres(Units(p.y + job_.boardHeight));
  }
  void Retract() { Line("G0 Z" + GCodeMillimetres(s_.safeHeight)); }
  void TravelTo(const MillingPoint& p) { Line("G0 " + Xy(p)); }
  void PlungeTo(std::int32_t depth) {
    Line("G1 Z" + GCodeMillimetres(-std::int64_t{depth}) + " F" + std::to_string(s_.plungeRate));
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
    for (std::size_t i = 1; i < points.size(); ++i)
      Line("G1 " + Xy(points[i]) + " F" + std::to_string(s_.feedRate));
    Retract();
  }
  std::string Take() { return std::move(text_); }

 private:
  const MillingJob& job_;
  const GCodeSettings& s_;
  std::string text_;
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

std::string GCodeMillimetres(std::int64_t units) {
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
  if (job.firstTool != 1) out.Line("(tool " + std::to_string(job.firstTool) + ")");
  for (const MillingStep& step : job.steps) {
    switch (step.move) {
      case MillingMove::Mark:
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
      case MillingMove::Tool:
        // A pause for the tool change, at the safe height.
        out.Line("(tool " + std::to_string(step.tool) + ": " + GCodeMillimetres(step.diameter) +
                 " mm)");
        out.Line("M0");
        break;
    }
  }
  out.Line("M2");
  return out.Take();
}

}  // namespace veltrica
