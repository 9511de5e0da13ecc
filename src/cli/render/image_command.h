// The image command: the picture export of one board as BMP, GIF, JPG or PNG
// at a resolution, or as an enhanced metafile at the board's zoom.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "print/picture_export.h"

namespace veltrica::cli {

struct ImageRequest {
  std::string file;
  std::string out;
  PictureFormat format = PictureFormat::Bmp;
  std::optional<int> board;  // 1-based; the current board when not given
  int dpi = kDefaultExportDpi;
  // BMP pictures are black and white unless asked otherwise, as in the
  // export window; the other raster formats are always in colour.
  bool colour = false;
  int scheme = 0;
  std::optional<double> zoom;  // EMF: pixels per unit, the board's zoom when not given
};

// The format of a file name's extension (.bmp .gif .jpg .jpeg .emf .png).
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

std::variant<ImageRequest, std::string> ParseImageArguments(const std::vector<std::string>& args);

int RunImage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrica::cli
