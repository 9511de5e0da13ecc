// The drawing switches of the settings file as the renderer takes them.
#pragma once

#include <array>
#include <filesystem>

#include "app/settings.h"
#include "view/colour_scheme.h"
#include "view/render_options.h"

namespace veltrica {

// The schemes of the program folder and the options the settings ask for,
// with the scheme chosen by `colourSchemeIndex` (the built-in one when out of range).
RenderOptions RenderOptionsFromSettings(
    const AppSettings& settings, const std::array<ColourScheme, kUserSchemeCount + 1>& schemes);

}  // namespace veltrica
