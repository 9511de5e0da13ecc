// The render command: the picture of one board as the drawing area shows it,
// written as a PNG file at a chosen zoom or resolution.
#pragma once

#include "cli/command_line.h"

namespace veltrica::cli {

inline constexpr double kDefaultRenderZoom = 0.1;
// Zoom (pixels per unit) a picture may be drawn at.
inline constexpr double kMinRenderZoom = 0.001;
inline constexpr double kMaxRenderZoom = 10;

extern const Command kRenderCommand;

}  // namespace veltrica::cli
