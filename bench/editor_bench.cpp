// The editor on a board of 20,000 (and 1,000 to 100,000) elements: memory and time of 50 undo
// snapshots, and the time from a press on an element to the first frame of
// the move feedback (hit test, selection, ghost, and the repaint of the
// changed part of the view).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench_board.h"
#include "editor/editor.h"
#include "editor/feedback.h"
#include "platform/qt/qt_canvas.h"
#include "view/board_painter.h"

namespace {

using namespace veltrica;
using namespace veltrica::bench;

std::size_t Bytes(const Element& e) {
  std::size_t n = sizeof(Element) + e.Points.capacity() * sizeof(FloatPoint) +
                  e.Groups.capacity() * 4 + e.Connections.capacity() * 4 + e.Text.capacity() +
                  e.Name.capacity();
  for (const Element& s : e.Strokes) n += Bytes(s);
  return n;
}

void BM_FiftyUndoSnapshots(benchmark::State& state) {
  Board board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  UndoRecorder undo(49);  // 50 snapshots
  for (auto _ : state) {
    board.UndoList.clear();
    for (int i = 0; i < 50; ++i) UndoTransaction(undo, board, TextId::UndoMove).Commit();
    benchmark::DoNotOptimize(board.UndoList.data());
  }
  std::size_t bytes = 0;
  for (const UndoStep& s : board.UndoList)
    for (const Element& e : s.elements) bytes += Bytes(e);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["elements"] = static_cast<double>(board.Elements.size());
  // The process's peak resident set so far; sizes run in ascending order
  // after the reference, so at 100,000 it is the peak of that size.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

class BenchHost : public EditorHost {
 public:
  explicit BenchHost(const BoardRecord& r) {
    view.SetViewportSize({kViewWidth, kViewHeight}, {kViewWidth + 4, kViewHeight + 4});
    view.Load(r);
    view.ZoomToBoard();
  }
  const ViewTransform& View() const override { return view; }
  void InvalidateBoard(const ScreenRect& r) override { dirty = dirty.United(r); }
  void FeedbackChanged(const ScreenRect& a, const ScreenRect& b) override {
    overlay = overlay.United(a).United(b);
  }
  ViewTransform view;
  ScreenRect dirty;
  ScreenRect overlay;
};

void BM_PressToFirstMoveFrame(benchmark::State& state) {
  Project project;
  project.Boards.push_back(BenchBoard(static_cast<std::size_t>(state.range(0))));
  project.Current = 0;
  Board& board = project.Boards[0];
  BenchHost host(board.Record);
  UndoRecorder undo;
  Editor editor(project, undo, host);
  // A pad in the middle of the board.
  const std::size_t middle = board.Elements.size() / 2 - (board.Elements.size() / 2) % 20;
  const IntPoint at = host.view.ToScreen({board.Elements[middle].X, board.Elements[middle].Y});
  RenderOptions options;
  QImage buffer(kViewWidth, kViewHeight, QImage::Format_RGB32);
  buffer.fill(Qt::black);
  QImage frame(kViewWidth, kViewHeight, QImage::Format_RGB32);
  const Modifiers held{false, false, false, true};
  int ghosts = 0;
  for (auto _ : state) {
    host.dirty = host.overlay = {};
    editor.MouseDown(MouseButton::Left, {}, at);
    editor.MouseMove(held, at);
    editor.MouseMove(held, {at.x + 12, at.y});
    // The frame: the board repainted where the selection changed, the
    // figures drawn over a copy of the picture.
    QPainter p(&buffer);
    QtCanvas canvas(p);
    ApplyViewMapping(canvas, host.view);
    const ScreenRect d = host.dirty;
    if (!d.empty) {
      canvas.SetClip(d.left, d.top, d.right + 1, d.bottom + 1);
      PaintBoard(canvas, board, options,
                 ClipFromDevice(canvas.Mapping(), d.left, d.top, d.right + 1, d.bottom + 1));
    }
    p.end();
    QPainter f(&frame);
    f.drawImage(0, 0, buffer);
    QtCanvas overlay(f);
    ApplyViewMapping(overlay, host.view);
    PaintFeedback(overlay, editor.Feedback(), board, editor.Block(), options);
    f.end();
    benchmark::DoNotOptimize(frame.constBits());
    ghosts += editor.Feedback().ghost ? 1 : 0;
    state.PauseTiming();
    editor.CancelGesture();
    editor.DeselectAll();
    state.ResumeTiming();
  }
  // Every frame must have shown the ghost, or the figure measured nothing.
  state.counters["ghostFrames"] = ghosts;
}

BENCHMARK(BM_FiftyUndoSnapshots)->Apply(ScaleSizes)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PressToFirstMoveFrame)
    ->Apply(ScaleSizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
