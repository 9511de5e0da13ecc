/*
 * Hands four settings to EditorOptions by position, so their order here matters.
 */
#include "app/editor_settings.h"

namespace veltrica {

EditorOptions EditorOptionsFromSettings(const AppSettings& settings) {
  const auto& o = settings.options;
  return {o.captureNeedsCtrl, o.virtualNodes, o.hotkeys, o.autoMirror};
}

}  // namespace veltrica
