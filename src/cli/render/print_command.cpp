/*
 * Parses the print options into settings, loads and prepares the board and paints it into a PDF.
 * Settings start from their defaults and each option changes just its own part. The painting runs
 * inside a callback of PaintPdf, because the page geometry that places the board is known only
 * there. Usage errors end the run before Qt starts; a failed PDF is reported at the end.
 */
#include "cli/render/print_command.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <ostream>

#include "cli/cli.h"
#include "cli/options.h"
#include "cli/render/board_picture.h"
#include "cli/render/picture_input.h"
#include "editor/project_io.h"
#include "platform/qt/qt_picture.h"
#include "print/print_layout.h"
#include "print/print_render.h"

namespace veltrica::cli {

namespace {

// `i` is a reference handed on to OptionValue, so a change made there reaches the caller's loop. A
// missing value and a malformed one both come back empty, which lets the caller use one message
// for both.
std::optional<double> ParseFactor(const std::vector<std::string>& args, std::size_t& i,
                                  std::string_view name) {
  const std::optional<std::string> v = OptionValue(args, i, name);
  return v ? ParsePositive(*v) : std::nullopt;
}

}  // namespace

std::variant<PrintRequest, std::string> ParsePrintArguments(const std::vector<std::string>& args) {
  PrintRequest r;
  std::vector<std::string> operands;
  std::optional<std::string> pdf;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a single "-" are operands, as is everything after "--".
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--mirror") {
      r.settings.mirror = true;
    } else if (arg == "--invert") {
      r.settings.invert = true;
    } else if (arg == "--frame") {
      r.settings.frame = true;
    } else if (arg == "--targets") {
      r.settings.targets = true;
    } else if (arg == "--no-info") {
      r.settings.infoLine = false;
    } else if (IsOption(arg, "--board")) {
      const std::optional<std::string> v = OptionValue(args, i, "--board");
      // A missing value gets its own message because there is no text to quote, as the next check
      // does.
      if (!v) return std::string("--board needs a board number");
      r.board = ParseInt(*v);
      if (!r.board || *r.board < 1) return "\"" + *v + "\" is not a board number (1, 2, ...)";
    } else if (IsOption(arg, "--pdf")) {
      pdf = OptionValue(args, i, "--pdf");
      if (!pdf || pdf->empty()) return std::string("--pdf needs a file name");
    } else if (IsOption(arg, "--layers")) {
      const std::optional<std::string> v = OptionValue(args, i, "--layers");
      const std::optional<std::array<bool, 7>> layers = v ? ParseLayers(*v) : std::nullopt;
      if (!layers) return std::string("--layers needs a list of layers (C1 S1 C2 S2 I1 I2 O)");
      // Replaces all seven flags at once: layers not in the list are unticked, and a second
      // --layers overrides the first.
      r.settings.layerTicked = *layers;
    } else if (IsOption(arg, "--scale")) {
      const std::optional<std::string> v = OptionValue(args, i, "--scale");
      const std::optional<int> percent = v ? ParseInt(*v) : std::nullopt;
      // The setting stores the scale in steps of ten percent, so 105 could not be kept and is
      // refused.
      if (!percent || *percent < 10 || *percent > 1000 || *percent % 10 != 0)
        return std::string("--scale needs a percentage from 10 to 1000 in steps of 10");
      // 100 gives oneToOne with position 10, and 150 gives position 15 without it. Both are set
      // each time, so a later --scale fully replaces an earlier one.
      r.settings.oneToOne = *percent == 100;
      r.settings.scalePosition = *percent / 10;
    } else if (IsOption(arg, "--scale-x")) {
      const std::optional<double> f = ParseFactor(args, i, "--scale-x");
      // CalibrationAcceptable takes a pair of factors. The other one is passed as a neutral 1, so
      // each axis is judged alone and the order of the two options does not matter.
      if (!f || !CalibrationAcceptable(*f, 1)) return std::string("--scale-x needs 0.8 to 1.2");
      r.settings.calibrationX = *f;
    } else if (IsOption(arg, "--scale-y")) {
      const std::optional<double> f = ParseFactor(args, i, "--scale-y");
      if (!f || !CalibrationAcceptable(1, *f)) return std::string("--scale-y needs 0.8 to 1.2");
      r.settings.calibrationY = *f;
    } else {
      return "unknown option \"" + arg + "\"";
    }
  }
  // Left until all arguments are read, since FILE may stand before, between or after the options.
  if (operands.size() != 1) return std::string("needs exactly one FILE");
  if (!pdf) return std::string("--pdf is required");
  r.file = operands.front();
  r.pdf = *pdf;
  return r;
}

int RunPrint(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  auto parsed = ParsePrintArguments(args);
  if (const std::string* reason = std::get_if<std::string>(&parsed))
    return CommandUsageError(err, "print", *reason);
  const PrintRequest& r = std::get<PrintRequest>(parsed);
  ProjectFileContent content;
  int status = kExitOk;
  const Board* board = LoadCommandBoard("print", r.file, r.board, content, err, status);
  if (!board) return status;

  // Qt has to be running before templates are loaded and text is drawn. The declaration order also
  // makes `prepared` go away before the application does.
  const OffscreenApplication app;
  PreparedBoard prepared;
  PrepareBoard(*board, PictureOptions{}, err, prepared);
  // The file is shown as it was typed, followed by the board: "amp.brd [Power]" for a board named
  // Power.
  const std::string info = r.file + " [" + board->Name.Text() + "]";
  const QLocale locale;
  // Read once, so the date and the time belong to the same moment even around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const std::string when = (locale.toString(now.date(), QLocale::ShortFormat) + " " +
                            locale.toString(now.time(), QLocale::LongFormat))
                               .toStdString();
  const PrintJobInput input{prepared.shown, prepared.images, r.settings, prepared.render, false};
  const bool ok =
      PaintPdf(QString::fromStdString(r.pdf), QString::fromStdString(PrintJobTitle(r.file)),
               DefaultPdfLayout(), kPrintPdfDpi, [&](Canvas& canvas, const PageGeometry& page) {
                 // Drawn ahead of the board, so the print comes on top where the two overlap.
                 if (r.settings.infoLine)
                   DrawInfoLine(canvas, 0, 0, page.pageWidth, page.pageHeight, info, when);
                 // RenderPrint asks for the mapping of a copy by row and column. The inner lambda
                 // answers from the page of this callback, so both run within PaintPdf and may
                 // capture local variables by reference.
                 RenderPrint(canvas, input, [&](int row, int column) {
                   return PageCopyMapping(r.settings, prepared.shown.Record, page, row, column);
                 });
               });
  // The status of the run depends on this result alone; template warnings have gone to `err` by
  // now and do not make it fail.
  if (!ok) {
    err << SaveFailureMessage(r.pdf) << '\n';
    return kExitIo;
  }
  return kExitOk;
}

}  // namespace veltrica::cli
