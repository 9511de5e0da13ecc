// The layer controls of the editor: the active layer and the visibility of
// each layer, as the layer bar, the layer menus and the function keys set them.
#include "editor/editor.h"
#include "view/repaint_rects.h"

namespace veltrica {

namespace {

bool Offered(const BoardRecord& r, int l) {
  if (!layer::IsValid(l)) return false;
  return (l != layer::I1 && l != layer::I2) || r.InnerLayers != 0;
}

}  // namespace

bool Editor::SetActiveLayer(int l) {
  Board* b = ctx_.CurrentBoard();
  if (b == nullptr || !Offered(b->Record, l) || b->Record.ActiveLayer == l) return false;
  // A hidden layer is shown before it becomes the one drawn on.
  b->Record.LayerVisible[l - 1] = 1;
  b->Record.ActiveLayer = l;
  ctx_.host.LayersChanged();
  UpdateCommands();
  ctx_.host.RepaintBoard();
  return true;
}

bool Editor::ToggleLayerVisible(int l) {
  Board* b = ctx_.CurrentBoard();
  // The active layer cannot be hidden.
  if (b == nullptr || !layer::IsValid(l) || b->Record.ActiveLayer == l) return false;
  std::uint8_t& v = b->Record.LayerVisible[l - 1];
  v = v ? 0 : 1;
  if (!v)
    for (Element& e : b->Elements)
      if (e.Layer == l) e.Selected = 0;
  ctx_.host.LayersChanged();
  UpdateCommands();
  ctx_.host.RepaintBoard();
  return true;
}

}  // namespace veltrica
