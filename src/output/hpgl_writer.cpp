/*
 * Turns a milling job into plotter text. HpglFile walks the steps in order and writes through
 * HpglText, which collects the lines and converts points by HpglX and HpglY. A step that draws
 * travels to its first point with the pen up and ends with PU, so neither the next travel nor a
 * tool change leaves a line.
 */
#include "output/hpgl_writer.h"

#include <algorithm>
#include <cmath>

namespace veltrica {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

class HpglText {
 public:
  HpglText(const MillingJob& job, double factor) : job_(job), factor_(factor) {}

  void Statement(std::string_view s) {
    text_ += s;
    text_ += kLineEnd;
  }
  void PlotAbsolute(const MillingPoint& p) {
    text_ += "PA" + std::to_string(HpglX(p.x, factor_)) + "," +
             std::to_string(HpglY(p.y, job_.boardHeight, factor_)) + ";";
    text_ += kLineEnd;
  }
  // Moves the text out, so it is called once, after the last statement.
  std::string Take() { return std::move(text_); }

 private:
  const MillingJob& job_;
  double factor_;
  std::string text_;
};

// Clamped far beyond any plotter's range, so that no value converts undefined.
std::int64_t RoundWide(double v) {
  constexpr double kLimit = 1e15;
  // std::clamp passes a NaN through, and casting that to an integer is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<std::int64_t>(std::nearbyint(std::clamp(v, -kLimit, kLimit)));
}

}  // namespace

std::int64_t HpglX(double x, double factor) {
  return RoundWide(x * factor);
}

// With height 1000 and factor 0.4, y = -300 gives 700 * 0.4 = 280. The sum is made in double, so
// it cannot overflow an integer.
std::int64_t HpglY(double y, std::int32_t boardHeight, double factor) {
  return RoundWide((y + boardHeight) * factor);
}

std::string HpglFile(const MillingJob& job, double factor) {
  HpglText out(job, factor);
  out.Statement("IN;");
  // IN leaves no pen selected, and a plotter draws nothing until one is; the
  // pen thickness is given within its range of 0.1 to 5 mm, the thinnest.
  out.Statement("SP" + std::to_string(job.firstTool) + ";");
  out.Statement("PT0.1;");
  out.Statement("PU;");
  for (const MillingStep& s : job.steps) {
    switch (s.move) {
      case MillingMove::Mark:
        out.PlotAbsolute(s.points.front());
        out.Statement("PD;");
        out.Statement("PU;");
        break;
      case MillingMove::Pilot:
      case MillingMove::Drill:
        out.PlotAbsolute(s.points.front());
        out.Statement("PD;");
        out.PlotAbsolute(s.points.front());
        out.Statement("PU;");
        break;
      case MillingMove::Circle: {
        out.PlotAbsolute(s.points.front());
        out.Statement("PD;");
        const std::int64_t e = RoundWide(s.radius * factor);
        // A small radius can round to 0: 1 * 0.4 does, and the pen then only marks the centre,
        // while 2 * 0.4 = 0.8 gives CI1.
        if (e > 0)
          out.Statement("CI" + std::to_string(e) + ";");
        else
          out.PlotAbsolute(s.points.front());
        out.Statement("PU;");
        break;
      }
      case MillingMove::Path:
        if (s.points.empty()) break;
        out.PlotAbsolute(s.points.front());
        out.Statement("PD;");
        for (std::size_t i = 1; i < s.points.size(); ++i) out.PlotAbsolute(s.points[i]);
        out.Statement("PU;");
        break;
      case MillingMove::Profile: {
        // A plotter knows no depth: the cutter lifts over the tabs, which
        // stay the board's full thickness.
        if (s.points.size() < 2) break;
        out.PlotAbsolute(s.points.front());
        bool down = false;
        for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
          // Segment i ends at point i + 1; one without an entry in tabs is cut.
          const bool tab = i < s.tabs.size() && s.tabs[i];
          // Equal means the pen must change for this segment: tabs of 0, 1, 1, 0 write PD, PU,
          // nothing, PD. A leading tab writes nothing, as the pen is still up.
          if (tab == down) {
            out.Statement(tab ? "PU;" : "PD;");
            down = !tab;
          }
          out.PlotAbsolute(s.points[i + 1]);
        }
        out.Statement("PU;");
        break;
      }
      case MillingMove::Tool:
        out.Statement("SP" + std::to_string(s.tool) + ";");
        break;
    }
  }
  return out.Take();
}

}  // namespace veltrica
