/*
 * Turns a board, its ready-made isolation contours and the dialog choices into the text of the
 * milling and drilling files. For each file a JobBuilder opens a job with its reference marks,
 * mirrors the points and collects the steps in the order they are to run; Text then writes the
 * finished job as G-code or HPGL. The files of one board share the extents of all its elements, so
 * marks, contours and holes line up from file to file. Contours should be computed from
 * ContourInput of the same options, since the main file relies on it to tell outlined texts from
 * single-line ones.
 */
#include "output/milling_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "geometry/bounding_rect.h"
#include "geometry/layer_predicates.h"
#include "output/excellon.h"
#include "output/hpgl_writer.h"

namespace veltrica {

namespace {

std::string Text(const MillingJob& job, const MillingOutput& output) {
  if (output.format == MillingFormat::GCode) return GCodeFile(job, output.gcode);
  return HpglFile(job, output.specialFactor ? kHpglSpecialFactor : kHpglFactor);
}

// Builds the steps of one job in mirrored world coordinates.
class JobBuilder {
 public:
  JobBuilder(const Board& board, const IntRect& extents, const ReferenceCorners& corners,
             Mirror mirror, int firstTool = 1)
      : mirror_(mirror, extents),
        job_(StartMillingJob(extents, board.Record.BoardHeight, corners, firstTool)) {}

  void FirstDrill(std::int32_t diameter) { job_.firstDiameter = diameter; }
  MillingPoint At(double x, double y) const { return mirror_(x, y); }
  void Hole(MillingMove move, const Element& pad) {
    job_.steps.push_back(MakeStep(move, {At(pad.X, pad.Y)}));
  }
  void Add(MillingStep step) { job_.steps.push_back(std::move(step)); }
  // Moves the job out, so a builder is spent after this call.
  MillingJob Take() { return std::move(job_); }

 private:
  MillingMirror mirror_;
  MillingJob job_;
};

// Callers pass 0 where holes of all sizes go into one run, else one size from CollectToolSizes.
std::vector<const Element*> AllHoles(const Board& board, std::int32_t diameter) {
  return CollectHoles(board.Elements, board.Record.BoardHeight, diameter, true, true, true);
}

void AddPolyline(JobBuilder& b, const std::vector<FloatPoint>& points) {
  if (points.size() < 2) return;
  MillingStep s = MakeStep(MillingMove::Path);
  for (const FloatPoint& p : points) s.points.push_back(b.At(p.x, p.y));
  b.Add(std::move(s));
}

std::string MainIsolationFile(const Board& board, const std::vector<Contour>& contours,
                              const IsolationMillingOptions& o, const IntRect& extents,
                              const MillingOutput& output) {
  JobBuilder b(board, extents, o.corners, o.mirror);
  for (const Contour& c : contours) {
    // An empty contour has no front() to close on.
    if (c.empty()) continue;
    MillingStep s = MakeStep(MillingMove::Path);
    // Contours leave the closing edge implicit but a path does not, so a square of 4 vertices
    // becomes 5 points.
    s.points.reserve(c.size() + 1);
    for (const IntPoint& p : c) s.points.push_back(b.At(p.x, p.y));
    s.points.push_back(s.points.front());  // closed back to its start
    b.Add(std::move(s));
  }
  // The same input decides here and in the contour computation, so a text is milled either around
  // its outline or along its strokes, not both.
  const IsolationInput in = ContourInput(o);
  for (const Element& e : board.Elements) {
    if (e.Layer != o.layer || !MilledAsSingleLine(e, in)) continue;
    for (const Element& stroke : e.Strokes) AddPolyline(b, stroke.Points);
  }
  if (o.pilotHoles) {
    std::vector<const Element*> holes =
        CollectHoles(board.Elements, board.Record.BoardHeight, 0, false, true, true);
    // Filtered before sorting, so that dropped holes do not shape the route between those that
    // stay.
    std::erase_if(holes, [&](const Element* h) { return !OnLayer(*h, o.layer); });
    SortNearestNeighbour(holes, board.Record.BoardHeight);
    for (const Element* h : holes) b.Hole(MillingMove::Pilot, *h);
  }
  return Text(b.Take(), output);
}

}  // namespace

IsolationInput ContourInput(const IsolationMillingOptions& o) {
  // The braces fill IsolationInput in its declared order; swapping its two text fields there would
  // silently swap them here. Without includeWidth the width is 0 and the contours lie on the
  // copper's edge. A width of 20 keeps them 10 units away.
  IsolationInput in{o.layer, o.includeWidth ? o.width : 0, o.unselectedTexts, o.selectedTexts};
  in.passes = o.passes;
  in.overlapPercent = o.overlapPercent;
  return in;
}

// Counts elements of every layer, not just the milled one. A board without elements yields the
// empty rectangle, for which a job gets no reference marks.
IntRect MillingExtents(const Board& board) {
  IntRect r = IntRect::Empty();
  for (const Element& e : board.Elements) r = r.United(BoundingRect(e, board.Record));
  return r;
}

// A slot outside 0 to 2 falls back to 1, so slot 5 with OneFile and HPGL gives "DRILLING.PLT". The
// diameter matters for EachDiameter only.
std::string DrillFileName(DrillOutput kind, std::int32_t diameter, int slot, MillingFormat format) {
  const std::size_t s = slot >= 0 && slot <= 2 ? static_cast<std::size_t>(slot) : 1;
  const std::string ext = format == MillingFormat::GCode ? ".NC" : ".PLT";
  switch (kind) {
    case DrillOutput::OneFile: {
      static constexpr std::array<const char*, 3> kNames{"BOHRUNG", "DRILLING", "PERCAGES"};
      return kNames[s] + ext;
    }
    case DrillOutput::EachDiameter: {
      static constexpr std::array<const char*, 3> kPrefixes{"BOHR_", "DRIL_", "PERC_"};
      return kPrefixes[s] + std::to_string(diameter) + ext;
    }
    case DrillOutput::Milling:
      return (s == 0 ? "BOHR_FRS" : "DRIL_MIL") + ext;
    case DrillOutput::None:
      break;
  }
  return {};
}

std::vector<MillingFile> IsolationMillingFiles(const Board& board,
                                               const std::vector<Contour>& contours,
                                               const IsolationMillingOptions& o, int slot,
                                               const MillingOutput& output) {
  const IntRect extents = MillingExtents(board);
  std::vector<MillingFile> files;
  // The main file comes first; its empty name stands for the file the user chose.
  files.push_back({{}, MainIsolationFile(board, contours, o, extents, output)});
  auto name = [&](std::int32_t d) { return DrillFileName(o.drills, d, slot, output.format); };
  switch (o.drills) {
    case DrillOutput::None:
      break;
    case DrillOutput::OneFile: {
      JobBuilder b(board, extents, o.corners, o.mirror);
      if (output.format == MillingFormat::GCode) {
        // A machine stops for every drill, numbered from 1; the first is
        // in the spindle at the start.
        int tool = 1;
        // For sizes 60, 80 and 100 the job starts with drill 60 and no tool step, then changes to
        // tool 2 for 80 and tool 3 for 100.
        for (const std::int32_t d : CollectToolSizes(board.Elements, true, true)) {
          if (tool == 1)
            b.FirstDrill(d);
          else
            b.Add(ToolStep(tool, d));
          ++tool;
          for (const Element* h : AllHoles(board, d)) b.Hole(MillingMove::Drill, *h);
        }
      } else if (o.toolPerDiameter) {
        // Pen 1 is already selected and draws the reference marks, so sizes 60 and 80 get pens 2
        // and 3.
        int tool = 2;
        for (const std::int32_t d : CollectToolSizes(board.Elements, true, true)) {
          b.Add(ToolStep(tool++, d));
          for (const Element* h : AllHoles(board, d)) b.Hole(MillingMove::Drill, *h);
        }
      } else {
        for (const Element* h : AllHoles(board, 0)) b.Hole(MillingMove::Drill, *h);
      }
      files.push_back({name(0), Text(b.Take(), output)});
      break;
    }
    case DrillOutput::EachDiameter:
      for (const std::int32_t d : CollectToolSizes(board.Elements, true, true)) {
        // A fresh builder per size gives every file its own reference marks; a board without holes
        // adds no file.
        JobBuilder b(board, extents, o.corners, o.mirror);
        b.FirstDrill(d);
        for (const Element* h : AllHoles(board, d)) b.Hole(MillingMove::Drill, *h);
        files.push_back({name(d), Text(b.Take(), output)});
      }
      break;
    case DrillOutput::Milling: {
      JobBuilder b(board, extents, o.corners, o.mirror, o.secondTool ? 2 : 1);
      const std::int32_t half = Round(o.holeMillingWidth / 2.0);
      for (const Element* h : AllHoles(board, 0)) {
        MillingStep s = MakeStep(MillingMove::Circle, {b.At(h->X, h->Y)});
        // The cutter's centre runs half its width inside the hole's edge: drill radius 50 and
        // width 80 give 10. Drill radius 30 gives -10, which a Circle step takes as a plunge.
        s.radius = static_cast<double>(PadDrillRadius(*h)) - half;
        b.Add(std::move(s));
      }
      files.push_back({name(0), Text(b.Take(), output)});
      break;
    }
  }
  return files;
}

bool IsOutlineElement(const Element& e) {
  return e.Layer == layer::O && (e.Is(ElementKind::Track) || e.Is(ElementKind::Circle));
}

bool HasOutlineElements(const Board& board, bool selectedOnly) {
  for (const Element& e : board.Elements)
    if (IsOutlineElement(e) && (!selectedOnly || e.Selected)) return true;
  return false;
}

std::string OutlineMillingFile(const Board& board, const OutlineMillingOptions& o,
                               const MillingOutput& output) {
  JobBuilder b(board, MillingExtents(board), o.corners, o.mirror);
  const bool gcode = output.format == MillingFormat::GCode;
  const ProfileDepth depth = OutlineDepth(output.outline);
  // A path through the board for G-code, a pen-down run for HPGL.
  auto add = [&](std::vector<MillingPoint> points, std::vector<bool> tabs) {
    if (points.size() < 2) return;
    // In HPGL only paths that carry tab flags become profiles; in G-code every path does, so that
    // it is cut through in passes.
    MillingStep s = MakeStep(gcode || !tabs.empty() ? MillingMove::Profile : MillingMove::Path,
                             std::move(points));
    s.tabs = std::move(tabs);
    s.profile = depth;
    b.Add(std::move(s));
  };
  if (output.outline.cutterDiameter > 0) {
    // Mirroring turns every path round; turned back, the cutter still climbs.
    const bool turn = o.mirror != Mirror::None;
    // Joining, compensation and tabs are worked out in unmirrored coordinates; only the finished
    // points are mirrored.
    for (OutlinePath& p : OutlinePaths(OutlineChains(board, o.selectedOnly), output.outline)) {
      for (MillingPoint& q : p.points) q = b.At(q.x, q.y);
      if (turn && p.closed) {
        std::ranges::reverse(p.points);
        // The flags must turn with the points: A B C A with a tab on A-B becomes A C B A, and the
        // tab's flag moves from first to last.
        std::reverse(p.tabs.begin(), p.tabs.end());
      }
      add(std::move(p.points), std::move(p.tabs));
    }
    return Text(b.Take(), output);
  }
  // Without a cutter diameter each element is its own path, neither joined nor compensated.
  for (const Element& e : board.Elements) {
    if (!IsOutlineElement(e) || (o.selectedOnly && !e.Selected)) continue;
    std::vector<MillingPoint> points;
    if (e.Is(ElementKind::Track)) {
      for (const FloatPoint& p : e.Points) points.push_back(b.At(p.x, p.y));
      add(std::move(points), {});
      continue;
    }
    // The centre line of the ring or arc.
    const std::int32_t rm =
        Round(CircleInnerRadius(e) +
              (static_cast<double>(CircleOuterRadius(e)) - CircleInnerRadius(e)) / 2);
    // The segment count grows with the radius but not with the angle: radius 1200 gives 42
    // segments, hence 43 points.
    const int n = rm / 100 + 30;
    const double a0 = CircleStartAngle(e) * std::numbers::pi / 180;
    const double a1 = CircleStopAngle(e) * std::numbers::pi / 180;
    // Angles run from start up to stop, possibly through 0: 300 to 30 degrees differ by 270, so
    // the span is 90. Equal angles mean a full circle, which would otherwise have no length.
    double span = std::abs(a0 - a1);
    if (a0 > a1) span = 2 * std::numbers::pi - span;
    if (a0 == a1) span = 2 * std::numbers::pi;
    for (int i = 0; i <= n; ++i) {
      const double a = a0 + span * i / n;
      points.push_back(b.At(Round(e.X + rm * std::cos(a)), Round(e.Y + rm * std::sin(a))));
    }
    add(std::move(points), {});
  }
  return Text(b.Take(), output);
}

}  // namespace veltrica
