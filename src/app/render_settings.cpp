/*
 * Builds the renderer's options from the settings: one colour scheme picked by index, and the
 * switches copied over.
 */
#include "app/render_settings.h"

namespace veltrica {

RenderOptions RenderOptionsFromSettings(
    const AppSettings& settings, const std::array<ColourScheme, kUserSchemeCount + 1>& schemes) {
  RenderOptions o;
  const int index = settings.Optionen.Farbschema;
  // The range is checked before the cast, which would turn -1 into a huge index.
  o.scheme = index >= 0 && index <= kUserSchemeCount ? schemes[static_cast<std::size_t>(index)]
                                                     : DefaultColourScheme();
  o.whiteHoles = settings.Optionen.BohrungenWeiss;
  o.darkGroundPlane = settings.Optionen.AutoMasseDunkel;
  o.transparent = settings.Optionen.Transparent;
  o.virtualNodes = settings.Optionen.VirtuelleKnoten;
  return o;
}

}  // namespace veltrica
