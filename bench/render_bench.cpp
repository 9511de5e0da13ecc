// Drawing a board of 20,000 (and 1,000 to 100,000) elements: a full redraw of a 1920 x 1080 view
// at the zoom that shows the whole board and at ten times that zoom, and the
// render command writing the board's picture at 600 dpi. Then the window's
// drawing surface as the user works with it: a pan step, a zoom step and the
// frame after an edit, with the picture and the geometry kept between frames,
// against the same frames drawn in full as before.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench_board.h"
#include "cli/cli.h"
#include "geometry/bounding_rect.h"
#include "geometry/transforms.h"
#include "gui/drawing_surface.h"
#include "model/board.h"
#include "model/element.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "platform/qt/banded_paint.h"
#include "platform/qt/qt_canvas.h"
#include "view/board_geometry.h"
#include "view/board_painter.h"
#include "view/drawing_aids.h"
#include "view/repaint_rects.h"

namespace {

namespace fs = std::filesystem;
using namespace veltrica;
using namespace veltrica::bench;

// The zoom at which the whole board fits the view.
double WholeBoardZoom(const BoardRecord& r) {
  return std::min(static_cast<double>(kViewWidth) / r.BoardWidth,
                  static_cast<double>(kViewHeight) / r.BoardHeight);
}

// A full redraw of the view centred on the board, as the drawing area does
// it: background, ground plane, grid, layers, holes and connections, in
// bands on several cores (or in one band).
void Redraw(benchmark::State& state, double zoomFactor, bool banded) {
  const Board& board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  const double z = WholeBoardZoom(board.Record) * zoomFactor;
  const CanvasMapping mapping{z, -z, kViewWidth / 2.0 - board.Record.BoardWidth / 2.0 * z,
                              kViewHeight / 2.0 - board.Record.BoardHeight / 2.0 * z};
  RenderOptions options;
  const GridOptions grid;
  const TemplateImages images;
  InstallDrawingAids(options, board.Record, images, &grid, nullptr);
  QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
  const QRect all(0, 0, kViewWidth, kViewHeight);
  const int bands = banded ? BandCountFor(all) : 1;
  for (auto _ : state) {
    image.fill(Qt::white);
    // As the drawing area does: the rectangles once, shared by the bands.
    const std::vector<IntRect> boxes = BoundingRects(board.Elements, board.Record);
    options.elementBoxes = &boxes;
    PaintInBands(image, all, bands, [&](QPainter& painter, const QRect& band) {
      QtCanvas canvas(painter);
      canvas.SetMapping(mapping);
      canvas.SetClip(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
      PaintBoard(
          canvas, board, options,
          ClipFromDevice(mapping, band.left(), band.top(), band.right() + 1, band.bottom() + 1));
    });
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["zoom"] = z;
  state.counters["bands"] = bands;
}

void BM_RedrawWholeBoard(benchmark::State& state) {
  Redraw(state, 1, true);
}

void BM_RedrawTenTimesZoom(benchmark::State& state) {
  Redraw(state, 10, true);
}

// The same on one thread, for comparison.
void BM_RedrawWholeBoardOneBand(benchmark::State& state) {
  Redraw(state, 1, false);
}

// veltrica-cli render BOARD --dpi 600: reading the file, drawing the whole
// board into one picture and writing it as PNG.
void BM_RenderCommand600Dpi(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "veltrica_render_bench";
  fs::create_directories(folder);
  const fs::path in = folder / "board.vel";
  const fs::path out = folder / "board.png";
  const std::vector<Board> boards = {BenchBoard(static_cast<std::size_t>(state.range(0)))};
  if (!WriteFileAtomically(in, WriteProjectFile(boards, 0, {})).ok) {
    state.SkipWithError("cannot write the board file");
    return;
  }
  for (auto _ : state) {
    std::ostringstream o;
    std::ostringstream e;
    const int status =
        cli::Run({"render", in.string(), "--out", out.string(), "--dpi", "600"}, o, e);
    if (status != cli::kExitOk) {
      state.SkipWithError(e.str().c_str());
      break;
    }
  }
  state.counters["MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
  fs::remove_all(folder);
}

// The drawing surface of the window, 1920 x 1080, painting the board as the
// window does: with the geometry kept between frames (`kept`), or, as
// before, with every frame's bounding rectangles and plane worked out anew
// and every view change drawn in full.
class SurfaceBench {
 public:
  SurfaceBench(Board& board, bool kept) : board_(board), kept_(kept) {
    InstallDrawingAids(options_, board.Record, images_, &grid_, nullptr);
    surface_.resize(kViewWidth + 4, kViewHeight + 4);  // the frame takes two pixels a side
    surface_.SetPainter([this](Canvas& canvas, const ViewTransform&, int l, int t, int r, int b) {
      ++bands_;
      RenderOptions o = options_;
      if (kept_)
        o.geometry = &geometry_;
      else
        o.elementBoxes = &boxes_;
      PaintBoard(canvas, board_, o, ClipFromDevice(canvas.Mapping(), l, t, r, b));
    });
    if (kept_) {
      surface_.SetChangeFinder([this] {
        SurfaceChanges out;
        const BoardGeometry::Changes c = geometry_.Update(board_.Elements, board_.Record);
        out.everything = c.everything;
        for (const IntRect& r : c.rects)
          out.rects.push_back(WorldRectOnScreen(surface_.View(), r).Grown(5));
        return out;
      });
      surface_.SetPaintPreparer([this](int l, int t, int r, int b) {
        geometry_.PrepareSpokes(board_.Elements, board_.Record,
                                ClipFromDevice(surface_.View().CanvasMap(), l, t, r, b).rect);
      });
    } else {
      surface_.SetPaintPreparer(
          [this](int, int, int, int) { boxes_ = BoundingRects(board_.Elements, board_.Record); });
    }
    surface_.show();
    QApplication::processEvents();
    surface_.LoadBoard(board.Record);
    surface_.ZoomToBoard();
    Frame();
  }

  DrawingSurface& Surface() { return surface_; }
  // Everything asked for is painted and shown.
  void Frame() {
    if (!kept_) surface_.Repaint();  // before, every change of the view drew all
    surface_.viewport()->repaint();
  }
  // Bands painted so far: a benchmark that painted nothing measured nothing.
  int Bands() const { return bands_; }

 private:
  Board& board_;
  bool kept_;
  RenderOptions options_;
  GridOptions grid_;
  TemplateImages images_;
  BoardGeometry geometry_;
  std::vector<IntRect> boxes_;
  std::atomic<int> bands_ = 0;
  DrawingSurface surface_;
};

void CountBands(benchmark::State& state, const SurfaceBench& bench, int before) {
  state.counters["bands"] =
      benchmark::Counter(bench.Bands() - before, benchmark::Counter::kAvgIterations);
}

QPoint Middle() {
  return {kViewWidth / 2, kViewHeight / 2};
}

// One step of a pan at 1.4 times the whole-board zoom (half the board in
// view): 40 pixels down, then back up.
void PanStep(benchmark::State& state, bool kept) {
  Board board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  SurfaceBench bench(board, kept);
  bench.Surface().ZoomIn(Middle());
  bench.Frame();
  int step = 40;
  const int before = bench.Bands();
  for (auto _ : state) {
    bench.Surface().ScrollBy(0, step);
    bench.Frame();
    step = -step;
  }
  CountBands(state, bench, before);
}

void BM_PanStepKept(benchmark::State& state) {
  PanStep(state, true);
}
void BM_PanStepFull(benchmark::State& state) {
  PanStep(state, false);
}

// One wheel step at the whole-board view, in and out again about the middle.
void ZoomStep(benchmark::State& state, bool kept) {
  Board board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  SurfaceBench bench(board, kept);
  bool in = true;
  const int before = bench.Bands();
  // The step out shows the whole board again, the step in a part: each
  // direction's mean as well ("inMs", "outMs").
  using Clock = std::chrono::steady_clock;
  std::array<double, 2> seconds{};
  std::array<int, 2> steps{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (in)
      bench.Surface().ZoomIn(Middle());
    else
      bench.Surface().ZoomOut(Middle());
    bench.Frame();
    seconds[in] += std::chrono::duration<double>(Clock::now() - t0).count();
    ++steps[in];
    in = !in;
  }
  CountBands(state, bench, before);
  for (int d = 0; d < 2; ++d)
    state.counters[d ? "inMs" : "outMs"] = steps[d] ? 1e3 * seconds[d] / steps[d] : 0;
}

void BM_ZoomStepKept(benchmark::State& state) {
  ZoomStep(state, true);
}
void BM_ZoomStepFull(benchmark::State& state) {
  ZoomStep(state, false);
}

// The frame after an edit with the whole board in view: a pad in the middle
// moves by a millimetre and back, as a command and its undo do it.
void FrameAfterEdit(benchmark::State& state, bool kept) {
  Board board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  SurfaceBench bench(board, kept);
  const std::size_t middle = board.Elements.size() / 2 - (board.Elements.size() / 2) % 20;
  double dx = 100;
  const int before = bench.Bands();
  for (auto _ : state) {
    MoveElement(board.Elements[middle], dx, 0);
    bench.Surface().ElementsChanged();
    bench.Frame();
    dx = -dx;
  }
  CountBands(state, bench, before);
}

void BM_FrameAfterEditKept(benchmark::State& state) {
  FrameAfterEdit(state, true);
}
void BM_FrameAfterEditFull(benchmark::State& state) {
  FrameAfterEdit(state, false);
}

void SurfaceSizes(benchmark::internal::Benchmark* b) {
  ScaleSizes(b);
  b->Arg(200'000);
}

// Each kept figure right beside its full-frame reference, in the same run.
BENCHMARK(BM_PanStepKept)->Apply(SurfaceSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PanStepFull)->Apply(SurfaceSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomStepKept)->Apply(SurfaceSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomStepFull)->Apply(SurfaceSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameAfterEditKept)->Apply(SurfaceSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameAfterEditFull)->Apply(SurfaceSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_RedrawWholeBoard)
    ->Apply(ScaleSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9);
BENCHMARK(BM_RedrawTenTimesZoom)
    ->Apply(ScaleSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9);
BENCHMARK(BM_RedrawWholeBoardOneBand)
    ->Apply(ScaleSizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9);
// At 100,000 elements the 600 dpi picture would hold 500 million pixels.
BENCHMARK(BM_RenderCommand600Dpi)
    ->Arg(kElements)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

// Text, images and the drawing surface need a Qt application; no display is needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
