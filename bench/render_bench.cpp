// Drawing a board of 20,000 (and 1,000 to 100,000) elements: a full redraw of a 1920 x 1080 view
// at the zoom that shows the whole board and at ten times that zoom, and the
// render command writing the board's picture at 600 dpi.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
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
#include "model/board.h"
#include "model/element.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "platform/qt/banded_paint.h"
#include "platform/qt/qt_canvas.h"
#include "view/board_painter.h"
#include "view/drawing_aids.h"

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

// Text and images need a Qt application; no display is needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
