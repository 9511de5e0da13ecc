// The Layer menu of the main window: "Active layer" and "Visible layers",
// each with the copper and silk-screen layers of both sides. Making a layer
// visible or hidden from the menu deselects every element first.
#pragma once

#include <functional>

#include "model/board.h"

class QMenu;
class QMenuBar;

namespace veltrica {

class Editor;

// Adds the menu to `bar` for the current board `board` gives; `changed` runs
// after a layer command (the layer buttons follow). Returns the menu.
QMenu* AddLayerMenu(QMenuBar* bar, Editor& editor, std::function<const Board*()> board,
                    std::function<void()> changed);

}  // namespace veltrica
