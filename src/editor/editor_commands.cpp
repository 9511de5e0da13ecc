// The Editor's commands on the selection and the clipboard: each changes the
// current board in one undo step and repaints it.
#include "editor/editor.h"
#include "editor/tile_copies.h"
#include "model/element_list.h"

namespace veltrica {

// ---------------------------------------------------------------- clipboard

bool Editor::FillClipboard() {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr || !AnySelected(b->Elements)) return false;
  clipboardLayer_ = b->Record.ActiveLayer;
  std::vector<bool> copy(b->Elements.size());
  for (std::size_t i = 0; i < copy.size(); ++i) copy[i] = b->Elements[i].Selected != 0;
  clipboard_.clear();
  DeepCopy(b->Elements, copy, clipboard_);
  for (Element& e : clipboard_) e.Selected = 0;
  clipboardFilled_ = true;
  return true;
}

void Editor::Copy() {
  if (!FillClipboard()) return;
  host_.CopyPicture(*CurrentBoard());
  UpdateCommands();
}

void Editor::Cut() {
  Board* b = CurrentBoard();
  if (b == nullptr || !AnySelected(b->Elements)) return;
  Copy();
  DeleteSelected(TextId::UndoCut);
}

void Editor::Paste() {
  PlaceClipboard(TextId::UndoPaste);
}

void Editor::Duplicate() {
  if (FillClipboard()) PlaceClipboard(TextId::UndoDuplicate);
}

void Editor::PlaceClipboard(TextId label) {
  if (clipboard_.empty() || CurrentBoard() == nullptr) return;
  DeselectAll();
  PlaceBlock(clipboard_, label);
}

// ---------------------------------------------------------------- selection

bool Editor::RunOnSelection(TextId label, const std::function<void(Board&)>& change) {
  return RunCommand(label, [&](Board& b) {
    if (!AnySelected(b.Elements)) return false;
    change(b);
    return true;
  });
}

void Editor::Tile(const TileOptions& options) {
  const std::vector<FloatPoint> offsets = TileOffsets(options);
  const Board* b = project_.CurrentBoard();
  if (offsets.size() < 2 || b == nullptr || !AnySelected(b->Elements)) return;
  // The selection goes to the clipboard too, as a Copy would leave it.
  FillClipboard();
  RunCommand(TextId::UndoTile,
             [&](Board& board) { return TileSelection(board.Elements, offsets); });
}

void Editor::Rotate() {
  RunOnSelection(TextId::UndoRotate, [&](Board& b) { RotateSelection(b, params_.rotationAngle); });
}

void Editor::Mirror(bool horizontal) {
  RunOnSelection(TextId::UndoMirror, [&](Board& b) { MirrorSelection(b, horizontal); });
}

void Editor::BuildGroup() {
  RunCommand(TextId::UndoBuildGroup, [](Board& b) { return veltrica::BuildGroup(b.Elements); });
}

void Editor::SplitGroup() {
  RunCommand(TextId::UndoSplitGroup, [](Board& b) { return veltrica::SplitGroup(b.Elements); });
}

void Editor::Align(Alignment how) {
  RunOnSelection(TextId::UndoAlign, [&](Board& b) { AlignSelection(b, how); });
}

void Editor::AdjustToGrid() {
  RunOnSelection(TextId::UndoAdjustToGrid, [](Board& b) { AdjustSelectionToGrid(b); });
}

void Editor::ChangeBoardSide() {
  RunOnSelection(TextId::UndoChangeBoardSide,
                 [](Board& b) { veltrica::ChangeBoardSide(b.Elements); });
}

void Editor::SetLayer(std::uint8_t l) {
  if (!layer::IsValid(l)) return;
  RunOnSelection(TextId::UndoSetLayer, [&](Board& b) { SetSelectionLayer(b.Elements, l); });
}

void Editor::DeleteOutsideBoard() {
  RunCommand(TextId::UndoDeleteOutsideBoard,
             [](Board& b) { return veltrica::DeleteOutsideBoard(b) > 0; });
}

void Editor::NameSelection(const std::string& name) {
  RunCommand(TextId::UndoName, [&](Board& b) { return veltrica::NameSelection(b.Elements, name); });
}

void Editor::ResetSolderMask() {
  RunCommand(TextId::UndoResetSolderMask,
             [](Board& b) { return veltrica::ResetSolderMask(b.Elements); });
}

bool Editor::AddCorner(int element, int node) {
  return RunCommand(TextId::UndoAddCorner,
                    [&](Board& b) { return veltrica::AddCorner(b, element, node); });
}

bool Editor::AdjustCornerToGrid(int element, int node) {
  return RunCommand(TextId::UndoAdjustToGrid,
                    [&](Board& b) { return veltrica::AdjustCornerToGrid(b, element, node); });
}

bool Editor::AdjustAllCornersToGrid(int element) {
  return RunCommand(TextId::UndoAdjustToGrid,
                    [&](Board& b) { return veltrica::AdjustAllCornersToGrid(b, element); });
}

}  // namespace veltrica
