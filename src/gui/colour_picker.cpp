/*
 * Moves colours between the settings folder's file and QColorDialog's custom slots. Qt keeps those
 * slots for the whole application, not for one dialog object, so neither loading nor saving needs
 * an open dialog.
 */
#include "gui/colour_picker.h"

#include <QColorDialog>
#include <vector>

#include "app/custom_colours.h"

namespace veltrica {

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}

Colour FromQColor(const QColor& c) {
  return Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

void LoadCustomColours(const std::string& settingsFolder) {
  const std::vector<Colour> stored = ReadCustomColours(CustomColoursPath(settingsFolder));
  // The shorter of the two sets the end: surplus stored colours are dropped, and slots beyond a
  // short list keep their colour.
  for (std::size_t i = 0; i < stored.size() && static_cast<int>(i) < QColorDialog::customCount();
       ++i)
    QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(stored[i]));
}

WriteResult SaveCustomColours(const std::string& settingsFolder) {
  std::vector<Colour> custom;
  for (int i = 0; i < QColorDialog::customCount(); ++i)
    custom.push_back(FromQColor(QColorDialog::customColor(i)));
  return WriteCustomColours(CustomColoursPath(settingsFolder), custom);
}

}  // namespace veltrica
