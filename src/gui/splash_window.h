// SplashWindow: the title picture shown on top of everything while the
// program starts (TITEL.BMP of the original). The main window shows it as it
// is built and closes it half a second after its start-up timer has run.
#pragma once

#include <QPixmap>
#include <QSplashScreen>
#include <QString>
#include <string>
#include <vector>

namespace veltrica {

// The title picture (:/pictures/title.svg) at `width` logical pixels for a
// screen of `ratio` device pixels per logical pixel.
QPixmap TitlePicture(int width, qreal ratio);

// Whether the program shows the splash window: not with --no-splash (taken
// out of `parameters`, which then name the project alone), not while a
// screenshot is taken, not on a platform without a screen (offscreen, minimal).
bool WantsSplash(std::vector<std::string>& parameters, bool screenshot, const QString& platform);

class SplashWindow : public QSplashScreen {
  Q_OBJECT
 public:
  SplashWindow();

  // How long the window stays once the start-up timer has run (ms).
  static constexpr int kLingerMs = 500;
};

}  // namespace veltrica
