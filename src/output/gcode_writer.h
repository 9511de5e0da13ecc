// The G-code form of a milling job for common hobby controllers: millimetres,
// absolute coordinates, travel at a safe height, cuts and plunges with feed
// rates; every hole is a plunge, a milled hole a circle of straight cuts.
#pragma once

#include <cstdint>
#include <string>

#include "output/milling_job.h"

namespace veltrica {

// Heights and depths in units (0.01 mm), feeds in mm per minute.
struct GCodeSettings {
  std::int32_t safeHeight = 200;  // travel height above the board surface
  std::int32_t cutDepth = 10;     // depth of milling cuts and marks
  std::int32_t drillDepth = 180;  // depth of drilled and milled holes
  std::int32_t feedRate = 200;    // along the board
  std::int32_t plungeRate = 60;   // into the board
  friend bool operator==(const GCodeSettings&, const GCodeSettings&) = default;
};

// A length in units as millimetres with two decimals ("-0.10", "12.34").
std::string GCodeMillimetres(std::int64_t units);

std::string GCodeFile(const MillingJob& job, const GCodeSettings& settings);

}  // namespace veltrica
