// What the picture commands (render, print, image) share: number and layer
// list arguments, the board of a project file they draw, and the offscreen
// Qt application they draw with.
#pragma once

#include <QGuiApplication>
#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/project_io.h"
#include "model/board.h"

namespace veltrica::cli {

std::optional<int> ParseInt(const std::string& text);
// A finite number above zero.
std::optional<double> ParsePositive(const std::string& text);
// "C1,S1,...": one flag per layer 1..7.
std::optional<std::array<bool, 7>> ParseLayers(const std::string& text);

// Loads FILE and picks board N (1-based; the current board when not given).
// On failure reports on err and returns the exit status in `status`.
Board* LoadCommandBoard(std::string_view command, const std::string& file,
                        std::optional<int> boardNumber, ProjectFileContent& content,
                        std::ostream& err, int& status);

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
