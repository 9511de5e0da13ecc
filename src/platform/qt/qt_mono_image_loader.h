// Reading template pictures through Qt's image readers into monochrome images.
#pragma once

#include <QImage>

#include "platform/mono_image_loader.h"

namespace veltrica {

// Pixels darker than middle grey are foreground; a two-colour BMP maps its
// black pixels there.
MonoImage ToMonoImage(const QImage& image);

class QtMonoImageLoader final : public MonoImageLoader {
 public:
  // The path is UTF-8.
  std::optional<MonoImage> Load(const std::string& path) override;
};

}  // namespace veltrica
