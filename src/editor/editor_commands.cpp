// The Editor's commands on the selection, the clipboard and the pad tool's
// switches: each changes the current board in one undo step and repaints it.
#include <algorithm>

#include "editor/editor.h"
#include "editor/tile_copies.h"
#include "geometry/pad_geometry.h"
#include "model/element_list.h"

namespace veltrica {

// Runs `change` on the current board as one undo step. An unfinished element is ended before the
// new step opens. `change` must return true whenever it altered the board: on false the method
// leaves before the commit, the repaint and the command refresh, and the caller gets false as
// well.
bool Editor::RunCommand(TextId label, const std::function<bool(Board&)>& change) {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return false;
  Current().FinishElement();
  // A command that changes nothing keeps the redo list and the oldest step.
  UndoTransaction step(ctx_.undo, ctx_.project, label);
  if (!change(*b)) return false;
  step.Commit();
  ctx_.host.RepaintChangedElements();
  UpdateCommands();
  return true;
}

// The selection is tested inside the command, after RunCommand has ended an unfinished element.
// Since `change` reports nothing, a run with a selection counts as a change and makes a step, even
// if the elements end up as they were.
bool Editor::RunOnSelection(TextId label, const std::function<void(Board&)>& change) {
  return RunCommand(label, [&](Board& b) {
    if (!AnySelected(b.Elements)) return false;
    change(b);
    return true;
  });
}

// ---------------------------------------------------------------- selection

void Editor::SelectAll() {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return;
  for (std::size_t i = 0; i < b->Elements.size(); ++i)
    if (ctx_.Selectable(b->Elements[i])) ctx_.SetSelected(static_cast<int>(i), true);
  UpdateCommands();
}

// Replaces the selection: with `alone` set, each element is judged by its own exact name, its
// group does not follow, and elements with another name lose their flag. An empty name is refused,
// since it would match the unnamed elements.
void Editor::SelectByName(const std::string& name) {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr || name.empty()) return;
  for (std::size_t i = 0; i < b->Elements.size(); ++i)
    ctx_.SetSelected(static_cast<int>(i), b->Elements[i].Name == name, true);
  UpdateCommands();
}

void Editor::DeleteSelection() {
  DeleteSelectionAs(TextId::UndoDelete);
}

void Editor::DeleteSelectionAs(TextId label) {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr) return;
  Current().FinishElement();
  UndoTransaction step(ctx_.undo, ctx_.project, label);
  // The rectangle is worked out from the selected elements, so it has to be taken before they are
  // deleted.
  ctx_.ElementsChanged(ctx_.SelectionRepaintRect());
  DeleteSelected(b->Elements);
  step.Commit();
  UpdateCommands();
}

// ---------------------------------------------------------------- clipboard

bool Editor::FillClipboard() {
  const Board* b = ctx_.CurrentBoard();
  if (b == nullptr || !AnySelected(b->Elements)) return false;
  // One flag per element, in list order, tells DeepCopy which ones to take. With nothing selected
  // the method has already returned, and the old clipboard stays as it was.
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
  ctx_.host.CopyPicture(*ctx_.CurrentBoard());
  UpdateCommands();
}

void Editor::Cut() {
  Board* b = ctx_.CurrentBoard();
  // Copy gives no result, so the selection is tested here too. Copy has to run before the deletion
  // because it reads the selected elements from the board.
  if (b == nullptr || !AnySelected(b->Elements)) return;
  Copy();
  DeleteSelectionAs(TextId::UndoCut);
}

// Takes over a finished block in place of a copied selection. An empty block clears the clipboard
// and marks it as not filled.
void Editor::SetClipboard(ElementList block) {
  for (Element& e : block) e.Selected = 0;
  clipboard_ = std::move(block);
  clipboardFilled_ = !clipboard_.empty();
  UpdateCommands();
}

void Editor::Paste() {
  PlaceClipboard(TextId::UndoPaste);
}

void Editor::Duplicate() {
  // Goes through the clipboard and replaces its contents. Without a selection nothing is placed,
  // rather than whatever an earlier Copy left there.
  if (FillClipboard()) PlaceClipboard(TextId::UndoDuplicate);
}

void Editor::PlaceClipboard(TextId label) {
  if (clipboard_.empty() || ctx_.CurrentBoard() == nullptr) return;
  // The originals lose their flags before the block is placed.
  ctx_.DeselectAll();
  PlaceBlock(clipboard_, label);
}

// ---------------------------------------------------------------- commands

void Editor::Tile(const TileOptions& options) {
  const std::vector<FloatPoint> offsets = TileOffsets(options);
  const Board* b = ctx_.CurrentBoard();
  // The refusals come before FillClipboard, so a tile that cannot run leaves the clipboard alone.
  if (offsets.size() < 2 || b == nullptr || !AnySelected(b->Elements)) return;
  // The selection goes to the clipboard too, as a Copy would leave it.
  FillClipboard();
  RunCommand(TextId::UndoTile,
             [&](Board& board) { return TileSelection(board.Elements, offsets); });
}

void Editor::Rotate() {
  RunOnSelection(TextId::UndoRotate,
                 [&](Board& b) { RotateSelection(b, ctx_.params.rotationAngle); });
}

void Editor::Mirror(bool horizontal) {
  RunOnSelection(TextId::UndoMirror, [&](Board& b) { MirrorSelection(b, horizontal); });
}

void Editor::BuildGroup() {
  // The qualified name is needed: inside this method a plain BuildGroup would find the member, not
  // the model function. The same holds for the other commands that share a name with theirs.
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
  // Refused before RunOnSelection, so that an invalid layer neither ends an unfinished element nor
  // opens a step.
  if (!layer::IsValid(l)) return;
  RunOnSelection(TextId::UndoSetLayer, [&](Board& b) { SetSelectionLayer(b.Elements, l); });
}

void Editor::DeleteOutsideBoard() {
  // Needs no selection. The number of deleted elements decides: 0 records nothing, while 3 make
  // one step for all three.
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

// ---------------------------------------------------------------- node menu

bool Editor::RemoveCorner(int element, int node) {
  // The indices are passed on as given. The model function's result decides whether a step is
  // recorded, and it is also what the caller gets.
  return RunCommand(TextId::UndoRemoveCorner,
                    [&](Board& b) { return veltrica::RemoveCorner(b.Elements, element, node); });
}

// One undo step: the new track is part of the split.
bool Editor::SplitTrack(int element, int node) {
  return RunCommand(TextId::UndoSplitTrack, [&](Board& b) {
    return veltrica::SplitTrack(b.Elements, element, node, ctx_.params.clearance);
  });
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

// ---------------------------------------------------------------- pad switches

bool Editor::ThroughPadAllowed() const {
  const Board* b = ctx_.CurrentBoard();
  // With no selection the switch concerns only pads still to be placed, so it is allowed. With a
  // selection, one selected pad on a copper layer is enough.
  if (b == nullptr || !AnySelected(b->Elements)) return true;
  return std::any_of(b->Elements.begin(), b->Elements.end(), [](const Element& e) {
    return e.Selected && e.Is(ElementKind::Pad) && layer::IsCopper(e.Layer);
  });
}

void Editor::SetThroughPad(bool on) {
  // Sets the tool's switch alone; pads already on the board keep their plating.
  pad_.SetThroughPad(on);
  ctx_.host.PadToolChanged(on, ctx_.params.padShape);
}

void Editor::ToggleThroughPad() {
  const bool on = !pad_.ThroughPad();
  // Set outside the command, so the switch changes even when there is no board or no selected pad
  // and RunCommand returns false.
  pad_.SetThroughPad(on);
  RunCommand(TextId::UndoThroughPad, [&](Board& b) {
    bool changed = false;
    for (Element& e : b.Elements) {
      if (!e.Selected || !e.Is(ElementKind::Pad) || !LayerVisible(b.Record, e.Layer)) continue;
      // A pad off the copper layers gets 0 even when the switch goes on, so a mixed selection is
      // plated only where it lies on copper.
      const std::uint8_t plated = on && layer::IsCopper(e.Layer) ? 1 : 0;
      // Compared before the overwrite. If the selected pads already have the wanted value, no step
      // is recorded.
      changed = changed || e.Plated != plated;
      e.Plated = plated;
    }
    return changed;
  });
  ctx_.host.PadToolChanged(on, ctx_.params.padShape);
}

void Editor::SetPadShape(std::uint8_t shape) {
  // Relies on the shape constants being consecutive from Round to RectangleV; a value outside
  // leaves both the tool and the board alone.
  if (shape < pad_shape::Round || shape > pad_shape::RectangleV) return;
  ctx_.params.padShape = shape;
  RunCommand(TextId::UndoPadShape, [&](Board& b) {
    bool changed = false;
    for (Element& e : b.Elements)
      if (e.Selected && e.Is(ElementKind::Pad) && LayerVisible(b.Record, e.Layer)) {
        RebuildPadOutline(e, shape);
        // Counts as a change even if the pad had this shape before, because its outline is rebuilt
        // in any case.
        changed = true;
      }
    return changed;
  });
  ctx_.host.PadToolChanged(pad_.ThroughPad(), ctx_.params.padShape);
}

}  // namespace veltrica
