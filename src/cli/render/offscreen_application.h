// The offscreen Qt application the picture commands (render, print, image)
// draw with.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace veltrica::cli {

// Fonts and images need a Qt application; a command-line run gets an
// offscreen one for as long as it draws, unless the process has one already.
class OffscreenApplication {
 public:
  OffscreenApplication();
  ~OffscreenApplication();
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  QtMessageHandler previous_ = nullptr;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace veltrica::cli
