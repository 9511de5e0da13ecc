// A long, seeded random editing session driven through the editor as a user
// would: drawing, selecting, moving, rotating, mirroring, copy and paste,
// deleting, grouping, undo, redo and board switches. Every window of
// operations is undone completely and redone again; every 1,000 operations
// the project is saved, reloaded and saved back. The run length comes from
// VELTRICA_SOAK_OPERATIONS (5,000 by default; 100,000 for the long run), the
// seed from VELTRICA_SOAK_SEED.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "editor/board_commands.h"
#include "editor/editor_fixture.h"
#include "editor/project_io.h"
#include "geometry/bounding_rect.h"
#include "model/byte_io.h"
#include "model/element_list.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

constexpr std::uint32_t kSeed = 20261225;
constexpr int kDefaultOperations = 5000;
constexpr int kSaveEvery = 1000;
// Each operation records at most one snapshot, so a window this short never
// reaches the undo depth and can be undone to its start.
constexpr int kUndoWindow = UndoRecorder::kMaxDepth - 10;
constexpr int kBoards = 3;
// Above this the session deletes more, keeping each board small enough for
// the checks after every window.
constexpr std::size_t kCrowded = 60;

// A positive number from the environment, or `fallback`.
long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  const long n = v ? std::atol(v) : 0;
  return n > 0 ? n : fallback;
}

// A board's elements as the file writes them, unselected.
std::vector<std::uint8_t> ElementBytes(const ElementList& list) {
  ByteWriter out;
  WriteElementBlock(Snapshot(list), out);
  return out.Take();
}
std::vector<std::uint8_t> ElementBytes(const Board& b) {
  return ElementBytes(b.Elements);
}

std::vector<std::vector<std::uint8_t>> AllElementBytes(const Project& p) {
  std::vector<std::vector<std::uint8_t>> all;
  for (const Board& b : p.Boards) all.push_back(ElementBytes(b));
  return all;
}

enum class Op {
  Track,
  Zone,
  Pad,
  Smd,
  ClickSelect,
  FrameSelect,
  SelectAll,
  DragMove,
  ArrowMove,
  Rotate,
  Mirror,
  CopyPaste,
  Duplicate,
  Cut,
  Delete,
  Group,
  Ungroup,
  Undo,
  Redo,
  SwitchBoard,
  Count
};

class SoakSessionTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A tab switch keeps the boards where they are while the editor runs.
    project.Boards.reserve(kBoards);
    for (int i = 1; i < kBoards; ++i) boards.AddBoard();
    boards.SelectBoard(0);
    for (Board& b : project.Boards) b.Record.GridStep = 100;
    editor.BoardChanged();
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // A pixel well inside the view, away from the edges where dragging scrolls.
  IntPoint AnyPixel() { return {Uniform(20, 780), Uniform(20, 580)}; }
  // The view pixel of a vertex of a random element, or any pixel on an empty board.
  IntPoint ElementPixel() {
    if (elements().empty()) return AnyPixel();
    const Element& e = elements()[Uniform(0, static_cast<int>(elements().size()) - 1)];
    if (e.Points.empty()) return AnyPixel();
    const FloatPoint p = e.Points.front();
    return {static_cast<int>(p.x / 10), static_cast<int>(-p.y / 10)};
  }

  void Draw(Tool tool, int vertices) {
    editor.SelectTool(tool);
    for (int i = 0; i < vertices; ++i) MoveAndClick(AnyPixel());
    RightClick(AnyPixel());
  }

  void Run(Op op) {
    switch (op) {
      case Op::Track:
        Draw(Tool::Track, Uniform(1, 4));
        break;
      case Op::Zone:
        Draw(Tool::Zone, Uniform(2, 5));
        break;
      case Op::Pad:
      case Op::Smd:
        editor.SelectTool(op == Op::Pad ? Tool::Pad : Tool::Smd);
        MoveAndClick(AnyPixel());
        break;
      case Op::ClickSelect:
        editor.SelectTool(Tool::Edit);
        Click(ElementPixel(), Modifiers{Uniform(0, 1) == 1, false, false, false});
        break;
      case Op::FrameSelect: {
        editor.SelectTool(Tool::Edit);
        editor.DeselectAll();
        const IntPoint a = AnyPixel();
        Drag({a, {a.x + 1, a.y + 1}, AnyPixel()}, Modifiers{true, false, false, false});
        break;
      }
      case Op::SelectAll:
        editor.SelectTool(Tool::Edit);
        editor.SelectAll();
        break;
      case Op::DragMove: {
        editor.SelectTool(Tool::Edit);
        const IntPoint from = ElementPixel();
        Drag({from, {from.x + 2, from.y}, {from.x + Uniform(-30, 30), from.y + Uniform(-30, 30)}});
        break;
      }
      case Op::ArrowMove:
        editor.SelectTool(Tool::Edit);
        editor.ShortCut(K(Uniform(0, 1) ? Key::Left : Key::Down));
        break;
      case Op::Rotate:
        editor.Rotate();
        break;
      case Op::Mirror:
        editor.Mirror(Uniform(0, 1) == 1);
        break;
      case Op::CopyPaste:
      case Op::Duplicate:
        if (op == Op::CopyPaste) {
          editor.Copy();
          editor.Paste();
        } else {
          editor.Duplicate();
        }
        if (editor.CurrentTool() == Tool::PlaceBlock) {
          const IntPoint at = AnyPixel();
          editor.MouseMove(kNone, {at.x + 1, at.y});
          MoveAndClick(at);
          editor.SelectTool(Tool::Edit);
        }
        break;
      case Op::Cut:
        editor.Cut();
        break;
      case Op::Delete:
        editor.DeleteSelection();
        break;
      case Op::Group:
        editor.BuildGroup();
        break;
      case Op::Ungroup:
        editor.SplitGroup();
        break;
      case Op::Undo:
        editor.Undo();
        break;
      case Op::Redo:
        editor.Redo();
        break;
      case Op::SwitchBoard:
        editor.CancelGesture();
        boards.SelectBoard(Uniform(0, kBoards - 1));
        editor.BoardChanged();
        break;
      case Op::Count:
        break;
    }
  }

  Op NextOp() {
    if (elements().size() > kCrowded && Uniform(0, 3) == 0) {
      editor.SelectTool(Tool::Edit);
      editor.SelectAll();
      return Op::Delete;
    }
    return static_cast<Op>(Uniform(0, static_cast<int>(Op::Count) - 1));
  }

  // Starts a window with fresh histories (as a reload leaves them) and
  // notes what undoing everything has to bring back.
  void StartWindow() {
    editor.SelectTool(Tool::Edit);
    for (Board& b : project.Boards) {
      b.UndoList.clear();
      b.RedoList.clear();
    }
    windowStart = AllElementBytes(project);
  }

  // Undoes every board to its window start and redoes it to the end again.
  void CheckWindow(int done) {
    editor.SelectTool(Tool::Edit);
    const auto end = AllElementBytes(project);
    const int current = project.Current;
    for (int i = 0; i < kBoards; ++i) {
      project.Current = i;
      editor.BoardChanged();
      ASSERT_LE(board().UndoList.size(), static_cast<std::size_t>(kUndoWindow));
      int undone = 0;
      for (; !board().UndoList.empty(); ++undone) {
        ASSERT_LE(undone, kUndoWindow) << "undo makes no progress on board " << i;
        editor.Undo();
      }
      ASSERT_EQ(ElementBytes(board()), windowStart[i]) << "undo all, board " << i << " at " << done;
      // The redo list may hold steps undone before; only this undo is taken back.
      for (int n = 0; n < undone; ++n) editor.Redo();
      ASSERT_EQ(ElementBytes(board()), end[i]) << "redo all, board " << i << " at " << done;
    }
    project.Current = current;
    editor.BoardChanged();
  }

  // Saves, reloads the file in place of the project and saves it back.
  void SaveAndReload(int done) {
    editor.SelectTool(Tool::Edit);
    const auto first = folder / "session.vel";
    const auto again = folder / "again.vel";
    // A selected element is stored as selected and comes back unselected:
    // only a save without selection can come back byte for byte.
    for (Board& b : project.Boards) {
      for (Element& e : b.Elements) e.Selected = 0;
    }
    auto live = AllElementBytes(project);
    // A normal save drops what was moved wholly off the current board and
    // numbers its groups 1, 2, ... afresh; nothing else may change.
    ElementList kept = Snapshot(elements());
    std::vector<bool> off(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
      off[i] = !BoundingRect(kept[i], board().Record).Intersects(BoardRect(board().Record));
    RemoveElements(kept, off);
    CompactGroupIds(kept);
    live[project.Current] = ElementBytes(kept);
    ASSERT_TRUE(SaveProjectFile(project, first, SaveMode::Normal).ok);
    LoadResult loaded = LoadProjectFile(first);
    ASSERT_TRUE(loaded.Ok()) << loaded.detail << " at " << done;
    ReplaceProject(project, std::move(*loaded.content), first.string());
    project.Boards.reserve(kBoards);
    editor.BoardChanged();
    ASSERT_EQ(AllElementBytes(project), live) << "reload differs at " << done;
    ASSERT_TRUE(SaveProjectFile(project, again, SaveMode::Normal).ok);
    ASSERT_EQ(ReadFileBytes(first), ReadFileBytes(again)) << "save-back differs at " << done;
  }

  test::FakeMessages messages;
  BoardCommands boards{project, undo, messages};
  test::TempFolder folder;
  std::mt19937 rng{static_cast<std::uint32_t>(EnvNumber("VELTRICA_SOAK_SEED", kSeed))};
  std::vector<std::vector<std::uint8_t>> windowStart;
};

TEST_F(SoakSessionTest, ALongSessionUndoesRedoesAndReloadsWithoutLoss) {
  const int total = static_cast<int>(EnvNumber("VELTRICA_SOAK_OPERATIONS", kDefaultOperations));
  std::vector<int> counts(static_cast<int>(Op::Count));
  StartWindow();
  for (int done = 1; done <= total; ++done) {
    const Op op = NextOp();
    ++counts[static_cast<int>(op)];
    Run(op);
    ASSERT_FALSE(editor.DrawingElement()) << "operation " << done;
    // What the editor makes never needs repairing on the way to a file.
    for (const Board& b : project.Boards) {
      ASSERT_FALSE(NeedsNormalise(b.Elements)) << "operation " << done;
    }
    if (done % kUndoWindow == 0 || done % kSaveEvery == 0) {
      ASSERT_NO_FATAL_FAILURE(CheckWindow(done));
      if (done % kSaveEvery == 0) {
        ASSERT_NO_FATAL_FAILURE(SaveAndReload(done));
      }
      StartWindow();
    }
  }
  // The session must have exercised every operation and left work behind.
  for (int i = 0; i < static_cast<int>(Op::Count); ++i) {
    EXPECT_GT(counts[i], 0) << "operation kind " << i;
  }
  std::size_t left = 0;
  for (const Board& b : project.Boards) left += b.Elements.size();
  EXPECT_GT(left, 0u);
}

}  // namespace
}  // namespace veltrica
