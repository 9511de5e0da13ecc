/*
 * Copies the drawing switches of the settings into the renderer's options and resolves the scheme
 * number to its colours.
 */
#include "app/render_settings.h"

namespace veltrica {

RenderOptions RenderOptionsFromSettings(
    const AppSettings& settings, const std::array<ColourScheme, kUserSchemeCount + 1>& schemes) {
  RenderOptions o;
  const auto& s = settings.options;
  const int index = s.colourSchemeIndex;
  // The check keeps a bad index from reading past the array's kUserSchemeCount + 1 entries.
  o.scheme = index >= 0 && index <= kUserSchemeCount ? schemes[static_cast<std::size_t>(index)]
                                                     : DefaultColourScheme();
  o.whiteHoles = s.whiteHoles;
  o.darkGroundPlane = s.darkGroundPlane;
  o.transparent = s.transparent;
  o.virtualNodes = s.virtualNodes;
  return o;
}

}  // namespace veltrica
