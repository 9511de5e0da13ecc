// The arrow keys as size steps of the pad and SMD-pad tools: Left and Right
// step the first size, Down and Up the second; Ctrl steps by 10.
#pragma once

#include <optional>

#include "editor/editor_events.h"

namespace veltrica {

struct SizeStep {
  bool first = true;  // Left/Right: the first size, Down/Up: the second
  int delta = 0;
};

inline std::optional<SizeStep> SizeStepOf(const KeyEvent& k) {
  if (k.key != Key::Left && k.key != Key::Right && k.key != Key::Up && k.key != Key::Down)
    return std::nullopt;
  const int step = k.mods.ctrl ? 10 : 1;
  const int sign = (k.key == Key::Left || k.key == Key::Down) ? -1 : 1;
  return SizeStep{k.key == Key::Left || k.key == Key::Right, sign * step};
}

}  // namespace veltrica
