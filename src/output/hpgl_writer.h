// The HPGL form of a milling job: one plotter statement per line, plotter
// units of 1/40 mm (or the 0.3937 calibration some machines want).
#pragma once

#include <cstdint>
#include <string>

#include "output/milling_job.h"

namespace veltrica {

inline constexpr double kHpglFactor = 0.4;
inline constexpr double kHpglSpecialFactor = 0.3937;

// A world coordinate in plotter units: x times f, y shifted by the board
// height first, both rounded.
std::int64_t HpglX(double x, double factor);
std::int64_t HpglY(double y, std::int32_t boardHeight, double factor);

std::string HpglFile(const MillingJob& job, double factor);

}  // namespace veltrica
