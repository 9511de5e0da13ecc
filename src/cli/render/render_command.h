// The render command: the picture of one board as the drawing area shows it,
// written as a PNG file at a chosen zoom or resolution.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/render/board_picture.h"

namespace veltrica::cli {

inline constexpr double kDefaultRenderZoom = 0.1;
// Zoom (pixels per unit) a picture may be drawn at.
inline constexpr double kMinRenderZoom = 0.001;
inline constexpr double kMaxRenderZoom = 10;

struct RenderRequest {
  std::string file;
  std::string out;
  std::optional<int> board;  // 1-based; the current board when not given
  PictureOptions picture;
  // Layers shown, by number 1..7; every layer as the board says when empty.
  std::optional<std::array<bool, 7>> layers;
};

// The request of the arguments after the command name, or the reason they
// are wrong.
std::variant<RenderRequest, std::string> ParseRenderArguments(const std::vector<std::string>& args);

// The arguments after the command name; returns the exit status.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
