// The PNG picture of a whole board as the drawing area shows it, drawn by Qt
// on an offscreen application.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "model/board.h"
#include "view/render_options.h"
#include "view/template_image.h"

namespace veltrica::cli {

struct PictureOptions {
  double zoom = 0.1;   // pixels per unit
  int scheme = 0;      // 0 built in, 1..3 the user schemes of the program folder
  bool photo = false;  // the photo view of the active layer's side
  bool grid = false;
};

struct PictureSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The paint surface: round(W * z + 1) x round(H * z + 1) pixels.
PictureSize PictureSizeOf(const BoardRecord& board, double zoom);

// Pictures no larger than this on either side, and this many pixels at most.
inline constexpr std::int64_t kMaxPictureSide = 32767;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;

// A board ready to draw: its templates loaded from their files (those that
// cannot be read are left out, each with a line to `warnings`) and the
// drawing options of `options`. The render options refer to `shown` and
// `images`, so it is filled in place and stays there while it draws.
struct PreparedBoard {
  Board shown;
  TemplateImages images;
  RenderOptions render;
  PreparedBoard() = default;
  PreparedBoard(const PreparedBoard&) = delete;
  PreparedBoard& operator=(const PreparedBoard&) = delete;
};
void PrepareBoard(const Board& board, const PictureOptions& options, std::ostream& warnings,
                  PreparedBoard& p);

// The PNG bytes of the board's picture, without selection, crosshair or
// rulers; nothing when Qt could not make it.
// Template files that cannot be loaded are left out, each with a line to
// `warnings`.
std::optional<std::vector<std::uint8_t>> RenderBoardPng(const Board& board,
                                                        const PictureOptions& options,
                                                        std::ostream& warnings);

}  // namespace veltrica::cli
