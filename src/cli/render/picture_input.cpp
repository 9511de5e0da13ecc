/*
 * Parses numbers and layer lists strictly, finds the board a command works on and keeps a Qt
 * application alive while it draws. The parsers return an empty optional for bad text and leave
 * ranges and messages to their callers. The board lookup reports its own errors and hands back a
 * pointer into the caller's project content.
 */
#include "cli/render/picture_input.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/area_command.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/options.h"

namespace veltrica::cli {

namespace {

// Qt's notes about the missing desktop session are no concern of a
// command-line run; only its errors are passed on.
void OnlyErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Debug, info and warning messages are dropped here.
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fputs((message.toStdString() + "\n").c_str(), stderr);
}

// Qt keeps references to the arguments for the application's lifetime.
char gName[] = "veltrica-cli";
// Ends with a null pointer like the argv of main.
char* gArgv[] = {gName, nullptr};
int gArgc = 1;

}  // namespace

std::optional<int> ParseInt(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be used up: "12a", " 5", "+5" and "" give nothing, as does a number too
  // large for int. "-3" is accepted, so callers check the range.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::optional<double> ParsePositive(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // std::from_chars also reads "inf" and "nan", hence the finite test.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v) || !(v > 0))
    return std::nullopt;
  return v;
}

std::optional<std::array<bool, 7>> ParseLayers(const std::string& text) {
  std::array<bool, 7> shown{};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is huge and substr stops at the end of the text. "C1,S1"
    // gives "C1" and then "S1"; a repeated label just sets its flag again.
    const std::string label = text.substr(start, comma - start);
    const std::optional<int> l = ParseLayer(label);
    if (!l) return std::nullopt;
    shown[static_cast<std::size_t>(*l - 1)] = true;
    if (comma == std::string::npos) return shown;
    start = comma + 1;
  }
}

Board* LoadCommandBoard(std::string_view command, const std::string& file,
                        std::optional<int> boardNumber, ProjectFileContent& content,
                        std::ostream& err, int& status) {
  std::optional<ProjectFileContent> loaded = LoadInput(file, err);
  if (!loaded) {
    status = kExitIo;
    return nullptr;
  }
  // Moved to the caller before picking, because the returned pointer refers to its Boards and must
  // outlast this call.
  content = std::move(*loaded);
  const int count = static_cast<int>(content.Boards.size());
  int index = boardNumber ? *boardNumber - 1 : content.Current;
  // A number asked for must exist: with 2 boards, 3 becomes index 2 and is refused. A stored
  // current index out of range falls back to the first board instead.
  if (boardNumber && index >= count) {
    status = CommandUsageError(err, command,
                               "there is no board " + std::to_string(*boardNumber) +
                                   " (the file has " + std::to_string(count) + ")");
    return nullptr;
  }
  if (index < 0 || index >= count) {
    if (count == 0) {
      status = CommandUsageError(err, command, "the file holds no board");
      return nullptr;
    }
    index = 0;
  }
  status = kExitOk;
  return &content.Boards[static_cast<std::size_t>(index)];
}

OffscreenApplication::OffscreenApplication() {
  // `app_` stays null here, which tells the destructor to leave the application and message
  // handler of the process alone.
  if (QCoreApplication::instance() != nullptr) return;
  // Qt reads this while the application is constructed, so it is set first; a platform chosen in
  // the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previous_ = qInstallMessageHandler(&OnlyErrors);
  app_ = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

OffscreenApplication::~OffscreenApplication() {
  if (!app_) return;
  // The application goes first, so messages from its shutdown still pass through OnlyErrors.
  app_.reset();
  qInstallMessageHandler(previous_);
}

}  // namespace veltrica::cli
