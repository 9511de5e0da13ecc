/*
 * Prints one board to an A4 PDF with the settings the options change. DeclarePrint lets the
 * options write into a shared PrintSettings; Print then loads the board, prepares its drawing
 * under an offscreen Qt application and hands PaintPdf a callback. That callback draws the info
 * line, if wanted, and lets RenderPrint place the board, with PageCopyMapping giving the position
 * of a copy by row and column. Wrong arguments throw CommandUsage, while a failed load or PDF
 * returns kExitIo.
 */
#include "cli/render/print_command.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/option_values.h"
#include "cli/render/board_picture.h"
#include "cli/render/offscreen_application.h"
#include "editor/project_io.h"
#include "platform/qt/qt_picture.h"
#include "print/print_layout.h"
#include "print/print_render.h"

namespace veltrica::cli {

namespace {

constexpr UsageForm kPrintForms[] = {
    {"print FILE [--board N] --pdf OUT.pdf [--layers C1,...] [--mirror] [--invert]\n"
     "        [--frame] [--targets] [--no-info] [--scale PERCENT]\n"
     "        [--scale-x F --scale-y F]",
     "The printout of board N on an A4 page as PDF, with the\n"
     "print window's defaults: scale 100 %, info line on.\n"
     "--scale 10..1000 in steps of 10, --scale-x and --scale-y\n"
     "the calibration factors 0.8 to 1.2."},
};

struct PrintArguments {
  std::vector<std::string> operands;
  std::optional<std::string> pdf;
  std::optional<int> board;  // 1-based; the current board when not given
  // Starts with the defaults of PrintSettings; an option that is not given leaves its field at
  // that default.
  PrintSettings settings;
};

int Print(const PrintArguments& a, std::ostream& err) {
  if (a.operands.size() != 1) throw CommandUsage("print", "needs exactly one FILE");
  if (!a.pdf) throw CommandUsage("print", "--pdf is required");
  const std::string& file = a.operands.front();
  const std::optional<ChosenBoard> chosen = LoadBoard(file, a.board, "print", err);
  if (!chosen) return kExitIo;
  const Board& board = chosen->board();

  // Declared before prepared so that the images are released while the application still exists;
  // locals are destroyed in reverse order.
  const OffscreenApplication app;
  PreparedBoard prepared;
  PrepareBoard(board, PictureOptions{}, err, prepared);
  // For a FILE of x and a board named Main this reads "x [Main]"; the path appears as it was
  // given.
  const std::string info = file + " [" + board.Name.Text() + "]";
  const QLocale locale;
  // The clock is read once, so the date and the time of the info line cannot fall on two sides of
  // midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const std::string when = (locale.toString(now.date(), QLocale::ShortFormat) + " " +
                            locale.toString(now.time(), QLocale::LongFormat))
                               .toStdString();
  const PrintSettings& settings = a.settings;
  const PrintJobInput input{prepared.shown, prepared.images, settings, prepared.render, false};
  const bool ok =
      PaintPdf(QString::fromStdString(*a.pdf), QString::fromStdString(PrintJobTitle(file)),
               DefaultPdfLayout(), kPrintPdfDpi, [&](Canvas& canvas, const PageGeometry& page) {
                 if (settings.infoLine)
                   DrawInfoLine(canvas, 0, 0, page.pageWidth, page.pageHeight, info, when);
                 RenderPrint(canvas, input, [&](int row, int column) {
                   return PageCopyMapping(settings, prepared.shown.Record, page, row, column);
                 });
               });
  if (!ok) {
    err << SaveFailureMessage(*a.pdf) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

std::optional<int> ParseScale(const std::string& text) {
  const std::optional<int> percent = ParseInt(text);
  // The step rule keeps the later division by ten exact: 250 passes, while 255 leaves a remainder
  // of 5 and is refused.
  if (!percent || *percent < 10 || *percent > 1000 || *percent % 10 != 0) return std::nullopt;
  return percent;
}

CommandWork DeclarePrint(CommandLine& line) {
  auto a = std::make_shared<PrintArguments>();
  // The setters below keep references to these settings; the returned work holds the shared
  // pointer that keeps them alive until Print runs.
  PrintSettings& settings = a->settings;
  line.Operands(a->operands);
  DeclareBoardOption(line, a->board, BoardIsNoNumber());
  DeclareOutputOption(line, {"--pdf", "OUT.pdf", "the PDF file to write (required)", ""}, a->pdf);
  line.Value(
      {"--layers", "C1,...", "the layers printed", "every layer"}, ParseLayerList,
      [&settings](const std::array<bool, 7>& layers) { settings.layerTicked = layers; },
      Needs("--layers needs a list of layers (C1 S1 C2 S2 I1 I2 O)"));
  line.Switch({"--mirror", "", "print mirrored", ""}, settings.mirror);
  line.Switch({"--invert", "", "print inverted", ""}, settings.invert);
  line.Switch({"--frame", "", "add a frame", ""}, settings.frame);
  line.Switch({"--targets", "", "add registration targets", ""}, settings.targets);
  // The setting is stored positively, so this switch writes false instead of true.
  line.Switch({"--no-info", "", "leave out the info line of file, board and time", ""},
              settings.infoLine, false);
  line.Value(
      {"--scale", "PERCENT", "10 to 1000 in steps of 10", "100"}, ParseScale,
      [&settings](int percent) {
        // 100 sets oneToOne and position 10; 250 clears oneToOne and gives position 25.
        settings.oneToOne = percent == 100;
        settings.scalePosition = percent / 10;
      },
      Needs("--scale needs a percentage from 10 to 1000 in steps of 10"));
  line.Value(
      {"--scale-x", "F", "the calibration factor across, 0.8 to 1.2", "1"},
      [](const std::string& text) {
        const std::optional<double> f = ParsePositive(text);
        // The other factor is passed as a neutral 1, so each axis is judged by itself.
        return f && CalibrationAcceptable(*f, 1) ? f : std::nullopt;
      },
      [&settings](double f) { settings.calibrationX = f; }, Needs("--scale-x needs 0.8 to 1.2"));
  line.Value(
      {"--scale-y", "F", "the calibration factor down, 0.8 to 1.2", "1"},
      [](const std::string& text) {
        const std::optional<double> f = ParsePositive(text);
        return f && CalibrationAcceptable(1, *f) ? f : std::nullopt;
      },
      [&settings](double f) { settings.calibrationY = f; }, Needs("--scale-y needs 0.8 to 1.2"));
  return [a](std::ostream&, std::ostream& err) { return Print(*a, err); };
}

}  // namespace

constexpr Command kPrintCommand{"print", kPrintForms, DeclarePrint};

}  // namespace veltrica::cli
