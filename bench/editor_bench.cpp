// The editor on a board of 20,000 (and 1,000 to 100,000) elements: memory and time of 50 undo
// snapshots and of fifty one-element moves, undo and redo of a change of the
// whole board, and the time from a press on an element to the first frame of
// the move feedback (hit test, selection, ghost, and the repaint of the
// changed part of the view).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench_board.h"
#include "editor/editor.h"
#include "editor/feedback.h"
#include "geometry/transforms.h"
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

std::size_t Bytes(const ElementList& list) {
  std::size_t n = 0;
  for (const Element& e : list) n += Bytes(e);
  return n;
}

// The bytes the steps hold: their element lists, or their packed chunks,
// each shared chunk once (so the benchmark also builds where steps are lists).
template <class Step>
std::size_t HeldBytes(const std::vector<Step>& steps) {
  using Elements = decltype(Step::elements);
  if constexpr (std::is_same_v<Elements, ElementList>) {
    std::size_t n = 0;
    for (const Step& s : steps) n += Bytes(s.elements);
    return n;
  } else {
    std::vector<const Elements*> all;
    for (const Step& s : steps) all.push_back(&s.elements);
    return Elements::HeldBytes(all);
  }
}

// The bytes the allocator has handed out and not had back. (The resident
// set would not show growth: memory freed by earlier runs is reused.)
double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_FiftyUndoSnapshots(benchmark::State& state) {
  Board board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  UndoRecorder undo(49);  // 50 snapshots
  for (auto _ : state) {
    board.UndoList.clear();
    for (int i = 0; i < 50; ++i) UndoTransaction(undo, board, TextId::UndoMove).Commit();
    benchmark::DoNotOptimize(board.UndoList.data());
  }
  state.counters["MB"] = static_cast<double>(HeldBytes(board.UndoList)) / 1e6;
  state.counters["elements"] = static_cast<double>(board.Elements.size());
  // The process's peak resident set so far; sizes run in ascending order
  // after the reference, so at 100,000 it is the peak of that size.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// Fifty commands that each move one element, spread over the board: what
// the fifty steps hold, and how much the process grew, over the board itself.
void BM_FiftySingleMoves(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  double grown = 0;
  std::size_t held = 0;
  std::size_t board = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Board>(BenchBoard(n));
    UndoRecorder undo(49);
    const double before = HeapBytes();
    state.ResumeTiming();
    for (std::size_t i = 0; i < 50; ++i) {
      UndoTransaction step(undo, *b, TextId::UndoMove);
      MoveElement(b->Elements[(i * 7919) % n], 100, 0);
      step.Commit();
    }
    state.PauseTiming();
    grown = HeapBytes() - before;
    held = HeldBytes(b->UndoList);
    board = Bytes(b->Elements);
    b.reset();
    state.ResumeTiming();
  }
  state.counters["stepsMB"] = static_cast<double>(held) / 1e6;
  state.counters["grownMB"] = grown / 1e6;
  state.counters["boardMB"] = static_cast<double>(board) / 1e6;
}

// Undo and redo of one command that moved every element of the board.
void BM_UndoRedoWholeBoard(benchmark::State& state) {
  Board board = BenchBoard(static_cast<std::size_t>(state.range(0)));
  UndoRecorder undo;
  {
    UndoTransaction step(undo, board, TextId::UndoMove);
    for (Element& e : board.Elements) MoveElement(e, 100, 0);
    step.Commit();
  }
  for (auto _ : state) {
    undo.Undo(board);
    undo.Redo(board);
  }
  if (board.Elements[0].X != BenchBoard(board.Elements.size()).Elements[0].X + 100)
    state.SkipWithError("redo did not bring the move back");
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
BENCHMARK(BM_FiftySingleMoves)->Apply(ScaleSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoRedoWholeBoard)->Apply(ScaleSizes)->Unit(benchmark::kMillisecond);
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
