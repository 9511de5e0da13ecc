// The image command: the picture export of one board as BMP, GIF, JPG or PNG
// at a resolution, or as an enhanced metafile at the board's zoom.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "print/picture_export.h"

namespace veltrica::cli {

// The format of a file name's extension (.bmp .gif .jpg .jpeg .emf .png).
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

extern const Command kImageCommand;

}  // namespace veltrica::cli
