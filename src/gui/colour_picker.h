// The platform colour dialog's side of our colours: conversion to and from
// QColor, and its sixteen custom colours kept in COLORS.DAT of the settings
// folder, shared by every window that opens the dialog.
#pragma once

#include <QColor>
#include <string>

#include "platform/canvas.h"
#include "platform/file_io.h"

namespace veltrica {

QColor ToQColor(Colour c);
Colour FromQColor(const QColor& c);

// The dialog's custom colours from the file (left as they are when it is
// missing), and back. Saving returns what the write did.
void LoadCustomColours(const std::string& settingsFolder);
WriteResult SaveCustomColours(const std::string& settingsFolder);

}  // namespace veltrica
