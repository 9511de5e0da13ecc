// Drawing a board of 20,000 elements: a full redraw of a 1920 x 1080 view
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

#include "cli/cli.h"
#include "geometry/transforms.h"
#include "model/board.h"
#include "model/element.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "platform/qt/qt_canvas.h"
#include "view/board_painter.h"
#include "view/drawing_aids.h"

namespace {

namespace fs = std::filesystem;
using namespace veltrica;

constexpr std::size_t kElements = 20'000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
// One element per cell of a square grid.
constexpr float kPitch = 300;

FloatPoint Cell(std::size_t i, std::size_t columns) {
  const auto col = static_cast<float>(i % columns);
  const auto row = static_cast<float>(i / columns);
  return {500 + col * kPitch, -500 - row * kPitch};
}

// Strokes as the vector font makes them for a short label.
TObjekt MakeText(FloatPoint at, std::size_t i, std::uint8_t layer) {
  TObjekt t = NewText(at, "R" + std::to_string(i), layer, 150, 1, 1, 0, false, false);
  for (int s = 0; s < 4; ++s) {
    TObjekt stroke = NewTrack(15, layer);
    const float x = at.x + static_cast<float>(s) * 40;
    AppendPoint(stroke, {x, at.y});
    AppendPoint(stroke, {x + 30, at.y + 150});
    t.Strokes.push_back(std::move(stroke));
  }
  return t;
}

// Per 20 elements: 5 plated pads of every shape (some turned, some thermal),
// 4 SMD pads on C1, 7 tracks of 2 to 5 points on C1 and C2 (some routed), a
// zone on C2, 2 circles, and a silkscreen text of 4 strokes. The ground
// plane of the active layer C2 is on, so clearances and spokes are drawn.
Board MakeBoard(std::size_t n) {
  Board board("Bench");
  const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  board.Record.BoardWidth = static_cast<std::int32_t>(1000 + columns * kPitch);
  board.Record.BoardHeight = board.Record.BoardWidth;
  board.Record.ActiveLayer = layer::C2;
  board.Record.GroundPlane[layer::C2 - 1] = 1;
  ElementList& list = board.Elements;
  list.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const FloatPoint at = Cell(i, columns);
    const std::size_t slot = i % 20;
    TObjekt e;
    if (slot < 5) {
      const auto shape = static_cast<std::uint8_t>(1 + i % 9);
      e = NewPad(at, layer::C2, shape, 35, 60 + static_cast<float>(i % 3) * 10);
      e.Plated = 1;
      e.FlagA = i % 2;
      if (i % 4 == 0) RotateElement(e, at, 45);
    } else if (slot < 9) {
      e = NewSmdPad(at, 120, 60, layer::C1);
      if (i % 2) RotateElement(e, at, 30);
    } else if (slot < 16) {
      e = NewTrack(25 + static_cast<std::int32_t>(i % 4) * 10, i % 2 ? layer::C1 : layer::C2);
      e.Routed = i % 3 == 0;
      const int points = 2 + static_cast<int>(i % 4);
      for (int p = 0; p < points; ++p)
        AppendPoint(e,
                    {at.x + static_cast<float>(p) * 150, at.y - static_cast<float>(p % 2) * 120});
    } else if (slot == 16) {
      e = NewZone(20, layer::C2);
      const int corners = 4 + static_cast<int>(i % 5);
      for (int p = 0; p < corners; ++p) {
        const double a = 2 * 3.14159265358979 * p / corners;
        AppendPoint(e, {at.x + static_cast<float>(300 * std::cos(a)),
                        at.y + static_cast<float>(220 * std::sin(a))});
      }
      e.Closed = 1;
    } else if (slot < 19) {
      e = NewCircle(at, 100, 80, slot == 17 ? layer::C2 : layer::S1, pad_shape::Round);
      if (slot == 18) {
        e.Angle = 45;
        e.Width = 270;
      }
      e.Filled = i % 3 == 0;
    } else {
      e = MakeText(at, i, layer::S1);
    }
    e.Clearance = kDefaultClearance;
    list.push_back(std::move(e));
  }
  return board;
}

const Board& BenchBoard() {
  static const Board board = MakeBoard(kElements);
  return board;
}

// The zoom at which the whole board fits the view.
double WholeBoardZoom(const TBoardRecord& r) {
  return std::min(static_cast<double>(kViewWidth) / r.BoardWidth,
                  static_cast<double>(kViewHeight) / r.BoardHeight);
}

// A full redraw of the view centred on the board, as the drawing area does
// it: background, ground plane, grid, layers, holes and connections.
void Redraw(benchmark::State& state, double zoomFactor) {
  const Board& board = BenchBoard();
  const double z = WholeBoardZoom(board.Record) * zoomFactor;
  const CanvasMapping mapping{z, -z, kViewWidth / 2.0 - board.Record.BoardWidth / 2.0 * z,
                              kViewHeight / 2.0 - board.Record.BoardHeight / 2.0 * z};
  const PaintClip clip = ClipFromDevice(mapping, 0, 0, kViewWidth, kViewHeight);
  RenderOptions options;
  const GridOptions grid;
  const TemplateImages images;
  InstallDrawingAids(options, board.Record, images, &grid, nullptr);
  QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetMapping(mapping);
    canvas.SetClip(0, 0, kViewWidth, kViewHeight);
    PaintBoard(canvas, board, options, clip);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["zoom"] = z;
}

void BM_RedrawWholeBoard(benchmark::State& state) {
  Redraw(state, 1);
}

void BM_RedrawTenTimesZoom(benchmark::State& state) {
  Redraw(state, 10);
}

// veltrica-cli render BOARD --dpi 600: reading the file, drawing the whole
// board into one picture and writing it as PNG.
void BM_RenderCommand600Dpi(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "veltrica_render_bench";
  fs::create_directories(folder);
  const fs::path in = folder / "board.vel";
  const fs::path out = folder / "board.png";
  const std::vector<Board> boards = {BenchBoard()};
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

BENCHMARK(BM_RedrawWholeBoard)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RedrawTenTimesZoom)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RenderCommand600Dpi)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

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
