// The milling dialogs' output settings in the settings file (section
// "Milling"): the output format, the G-code machine profile (heights, depths,
// feeds, spindle, tool change) and how the outline is cut.
#pragma once

#include "output/milling_files.h"
#include "platform/ini_file.h"

namespace veltrica {

// Values out of range are replaced by the defaults; the HPGL calibration
// is a general setting and is not read here.
MillingOutput ReadMillingSettings(const IniFile& ini);
void WriteMillingSettings(const MillingOutput& output, IniFile& ini);

}  // namespace veltrica
