/*
 * Passes the press to TestClick as a rounded board point, then has the board repainted whatever
 * was hit.
 */
#include "editor/tools/test_tool.h"

#include "base/rounding.h"
#include "editor/connection_commands.h"

namespace veltrica {

void TestTool::Press(Modifiers, IntPoint pixel) {
  TestClick(*ctx_.CurrentBoard(), RoundPoint(ctx_.WorldAt(pixel)), ctx_.View().Mapping(),
            ctx_.host.Busy());
  ctx_.host.RepaintBoard();
}

}  // namespace veltrica
