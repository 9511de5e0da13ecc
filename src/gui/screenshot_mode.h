// Screenshot mode: with VELTRICA_SCREENSHOT set, the editor presses a list of
// menu entries and buttons, grabs the screen into that PNG file and quits, so
// the pictures of the documentation can be made again by a script.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace veltrica {

struct ScreenshotRequest {
  QString picture;  // PNG written from the whole screen
  // Menu entry, button or tree entry texts, "&" ignored, pressed in turn; or
  // "type:NAME=TEXT", "drop:NAME" (screenshot_mode.cpp).
  QStringList clicks;
};

// The request from VELTRICA_SCREENSHOT and VELTRICA_SCREENSHOT_CLICKS (texts
// separated by "|"); empty when the first is not set.
ScreenshotRequest ScreenshotRequestFromEnvironment();

// Starts the presses once the event loop runs; every step gets its own timer so
// a modal dialog opened by one press is served by the next. Exits the
// application with 0 when the picture was written, 1 otherwise.
void StartScreenshot(QWidget& window, const ScreenshotRequest& request);

}  // namespace veltrica
