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

// What the comment of a tool change names: a drill by its size, else the cutter.
std::string ToolComment(int tool, std::int32_t diameter) {
  std::string text = "(tool " + std::to_string(tool);
  if (diameter > 0) text += ": drill " + GCodeMillimetres(diameter) + " mm";
  return text + ")";
}

class GCodeText {
 public:
  GCodeText(const MillingJob& job, const GCodeSettings& s) : job_(job), s_(s) {}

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
  void Retract() {
    const std::string up = "G0 Z" + GCodeMillimetres(s_.safeHeight);
    if (last_ != up) Line(up);
  }
  void TravelTo(const MillingPoint& p) { Line("G0 " + Xy(p)); }
  // Down (or up) to `depth` below the surface at the plunge rate.
  void PlungeTo(std::int64_t depth) {
    Line("G1 " + Z(depth) + " F" + std::to_string(s_.plungeRate));
  }
  void CutTo(const MillingPoint& p) { Line("G1 " + Xy(p) + " F" + std::to_string(s_.feedRate)); }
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
  // The first tool is in the spindle when the program starts; a changer
  // fetches it, by hand it is only named.
  if (s.toolChanger)
    out.LoadTool(job.firstTool, job.firstDiameter);
  else
    out.Line(ToolComment(job.firstTool, job.firstDiameter));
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
