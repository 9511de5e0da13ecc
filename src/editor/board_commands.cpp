/*
 * Edits the project's board list and the record of its current board. Adding, copying and deleting
 * all pass through one selection step, which repairs the record, has the window reload it and
 * takes an undo snapshot; the other edits write into the list or record without an undo step of
 * their own. The callbacks run after the change they announce, so a listener reads the new state.
 * Board names are held in the file's text encoding and are converted to UTF-8 for messages.
 */
#include "editor/board_commands.h"

#include <algorithm>
#include <cmath>

#include "language/texts.h"
#include "model/element_list.h"
#include "model/text_encoding.h"

namespace veltrica {

// Both inner layers follow the flag, so switching it on also shows one that had been hidden on its
// own. Only switching off has to look at the active layer, since drawing must not go on in a layer
// that is now hidden.
bool ApplyMultilayer(BoardRecord& r, bool on) {
  r.InnerLayers = on ? 1 : 0;
  r.LayerVisible[layer::I1 - 1] = on ? 1 : 0;
  r.LayerVisible[layer::I2 - 1] = on ? 1 : 0;
  if (!on && (r.ActiveLayer == layer::I1 || r.ActiveLayer == layer::I2)) {
    r.ActiveLayer = layer::C2;
    return true;
  }
  return false;
}

// With a grid of 25, a click at x = 137.4 becomes 137, then 5 steps = 125, stored as 125000; with
// Ctrl it stays 137000. A grid step of 0 or less skips the snapping and so the division.
OriginValue OriginAtClick(FloatPoint world, double gridStep, bool ctrl) {
  double x = std::nearbyint(world.x);
  double y = std::nearbyint(world.y);
  if (!ctrl && gridStep > 0) {
    x = std::nearbyint(x / gridStep) * gridStep;
    y = std::nearbyint(y / gridStep) * gridStep;
  }
  // 64-bit and clamped: a far click on a huge board must not wrap around.
  auto scaled = [](double v) {
    return static_cast<std::int32_t>(std::clamp(std::llround(v * 1000.0),
                                                static_cast<long long>(INT32_MIN),
                                                static_cast<long long>(INT32_MAX)));
  };
  return {scaled(x), scaled(y)};
}

BoardCommands::BoardCommands(Project& project, UndoRecorder& undo, MessageBoxes& messages)
    : project_(project), undo_(undo), messages_(messages) {}

// Adds an empty board at the end and returns its index. It neither selects the board nor marks the
// project modified nor notifies; the callers do that once the board is filled.
int BoardCommands::Append(std::string_view name) {
  project_.Boards.emplace_back(name);
  return BoardCount() - 1;
}

int BoardCommands::AddBoard() {
  const std::string name = Tr(TextId::BoardNamePrefix) + std::to_string(BoardCount() + 1);
  const int index = Append(Utf8ToFileText(name));
  // Selected before the list is announced, so a listener that rebuilds the tabs finds the new
  // board already current.
  SelectBoard(index);
  project_.Modified = true;
  Notify(boardsChanged);
  messages_.Show(TrFormat(TextId::BoardAdded, {name}), Tr(TextId::ProductName),
                 MessageIcon::Information, MessageButtons::Ok);
  return index;
}

int BoardCommands::CopyBoard() {
  const Board* source = project_.CurrentBoard();
  if (source == nullptr) return -1;
  const int sourceIndex = project_.Current;
  // The name must be built before the append: growing the list can move the boards in memory and
  // leave `source` dangling. That is also why the source is looked up again by index below. Only
  // the prefix is converted, since the source name is already file text.
  const std::string name = Utf8ToFileText(Tr(TextId::CopyOfPrefix)) + source->Name.Text();
  const int index = Append(name);
  Board& copy = project_.Boards[index];
  // The copy's own histories start empty; only the selection below records.
  const Board& from = project_.Boards[sourceIndex];
  copy.Record = from.Record;
  DeepCopy(from.Elements, std::vector<bool>(from.Elements.size(), true), copy.Elements);
  // The copied elements bring their selection marks along; the new board starts with nothing
  // selected.
  for (Element& e : copy.Elements) e.Selected = 0;
  SelectBoard(index);
  project_.Modified = true;
  Notify(boardsChanged);
  return index;
}

bool BoardCommands::DeleteBoard() {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return false;
  if (BoardCount() <= 1) {
    messages_.Show(Tr(TextId::AtLeastOneBoard), Tr(TextId::ProductName), MessageIcon::Information,
                   MessageButtons::Ok);
    return false;
  }
  const MessageResult answer =
      messages_.Show(TrFormat(TextId::DeleteBoardQuestion, {FileTextToUtf8(b->Name.Text())}),
                     Tr(TextId::ProductName), MessageIcon::Question, MessageButtons::OkCancel);
  if (answer != MessageResult::Ok) return false;
  // The count is still the one before the removal, so the last index afterwards is count - 2. Of
  // three boards, deleting index 2 selects 1, while deleting index 0 selects 0, the former second
  // board.
  const int index = project_.Current;
  // The tab strip then shows the tab that took the deleted one's place, or
  // the new last one.
  RemoveBoard(index, std::min(index, BoardCount() - 2));
  return true;
}

// Works without a question and without keeping a last board; DeleteBoard adds both. `next` is an
// index into the shortened list, and one outside it leaves no board current.
void BoardCommands::RemoveBoard(int index, int next) {
  if (index < 0 || index >= BoardCount()) return;
  project_.Boards.erase(project_.Boards.begin() + index);
  project_.Current = -1;
  project_.Modified = true;
  if (next >= 0 && next < BoardCount()) SelectBoard(next);
  Notify(boardsChanged);
}

// The range check also serves the one-step moves: moving the first board left passes -1 and simply
// returns false. `to` is the final position, which holds because the board is erased before it is
// inserted again.
bool BoardCommands::MoveBoard(int from, int to) {
  const int n = BoardCount();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
  const int current = project_.Current;
  Board moved = std::move(project_.Boards[from]);
  project_.Boards.erase(project_.Boards.begin() + from);
  project_.Boards.insert(project_.Boards.begin() + to, std::move(moved));
  // Current must keep naming the same board. Moving A in A B C D from 0 to 2 gives B C A D, so a
  // current B goes from 1 to 0.
  if (current == from)
    project_.Current = to;
  else if (from < current && to >= current)
    --project_.Current;
  else if (from > current && to <= current)
    ++project_.Current;
  project_.Modified = true;
  Notify(boardsChanged);
  return true;
}

// The order matters: the record is repaired first, then the inner layers are matched to its flag,
// and only then does the window load it. The snapshot comes last and therefore holds the repaired
// record.
void BoardCommands::SelectBoard(int index) {
  if (index < 0 || index >= BoardCount()) return;
  project_.Current = index;
  Board& b = project_.Boards[index];
  RepairBoardRecord(b.Record);
  ApplyMultilayer(b.Record, b.Record.InnerLayers != 0);
  Notify(boardSelected);
  UndoTransaction(undo_, project_, TextId::UndoSelectBoard).Commit();
}

void BoardCommands::RenameCurrent(std::string_view name) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr || b->Name.Text() == name) return;
  b->Name.SetText(name);
  project_.Modified = true;
  Notify(boardsChanged);
}

// Clamping comes before the comparison, so asking for 40000 on a board already 30000 wide counts
// as unchanged. The elements stay where they are, even if they end up outside.
bool BoardCommands::ResizeCurrent(std::int32_t width, std::int32_t height) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr) return false;
  width = std::clamp(width, kMinBoardSize, kMaxBoardSize);
  height = std::clamp(height, kMinBoardSize, kMaxBoardSize);
  if (width == b->Record.BoardWidth && height == b->Record.BoardHeight) return false;
  b->Record.BoardWidth = width;
  b->Record.BoardHeight = height;
  project_.Modified = true;
  Notify(boardSelected);
  return true;
}

// The result of ApplyMultilayer is not needed: the notification makes the window reload the whole
// record, including an active layer that moved.
void BoardCommands::SetMultilayer(bool on) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr) return;
  ApplyMultilayer(b->Record, on);
  project_.Modified = true;
  Notify(boardSelected);
}

void BoardCommands::SetPlaneEdgeClearance(std::int32_t units) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr) return;
  // Clamped before the narrowing to one byte: 300 becomes 255, where a bare cast would wrap to 44.
  const auto value = static_cast<std::uint8_t>(std::clamp(units, 0, 255));
  if (value == b->Record.PlaneEdgeClearance) return;
  b->Record.PlaneEdgeClearance = value;
  project_.Modified = true;
}

// No callback runs here, so the caller has to act on the returned true to show the new origin.
bool BoardCommands::SetOriginAtClick(FloatPoint world, bool ctrl) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr) return false;
  const OriginValue o = OriginAtClick(world, b->Record.GridStep, ctrl);
  if (o.x == b->Record.OriginX && o.y == b->Record.OriginY) return false;
  b->Record.OriginX = o.x;
  b->Record.OriginY = o.y;
  return true;
}

bool BoardCommands::ResetOrigin() {
  Board* b = project_.CurrentBoard();
  if (b == nullptr || (b->Record.OriginX == 0 && b->Record.OriginY == 0)) return false;
  b->Record.OriginX = 0;
  b->Record.OriginY = 0;
  return true;
}

}  // namespace veltrica
