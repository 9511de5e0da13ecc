// The settings as the editor takes them, at start-up and after every OK in
// the general settings dialog.
#pragma once

#include "app/settings.h"
#include "editor/editor.h"

namespace veltrica {

EditorOptions EditorOptionsFromSettings(const AppSettings& settings);

}  // namespace veltrica
