// The milling dialogs' output settings in the settings file: the output
// format and the G-code heights, depth and feed rates (section "Milling").
#pragma once

#include "output/milling_files.h"
#include "platform/ini_file.h"

namespace veltrica {

// Values out of range are replaced by the defaults; the HPGL calibration
// is a general setting and is not read here.
MillingOutput ReadMillingSettings(const IniFile& ini);
void WriteMillingSettings(const MillingOutput& output, IniFile& ini);

}  // namespace veltrica
