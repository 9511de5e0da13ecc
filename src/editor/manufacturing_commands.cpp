/*
 * Runs the Gerber, drill and fab package exports, each from dialog to written file and message,
 * and builds the drill list text. The exports share SaveRequest, which proposes a folder and name,
 * and EnterFolderOf, which remembers the folder after a successful write so the next save dialog
 * can start from it. Dialog settings live in gerberState_ and drillOptions_ and so carry over from
 * one export to the next. Callbacks are tested before use, and an export without its dialog
 * callback does nothing.
 */
#include "editor/manufacturing_commands.h"

#include <ctime>
#include <filesystem>

#include "editor/fab_export.h"
#include "editor/output_location.h"
#include "language/texts.h"
#include "output/fab_package.h"
#include "platform/file_io.h"

namespace veltrica {

ManufacturingCommands::ManufacturingCommands(MessageBoxes& messages, FileDialogs& dialogs,
                                             ManufacturingDialogs hooks)
    : messages_(messages), dialogs_(dialogs), hooks_(std::move(hooks)) {}

FileDialogRequest ManufacturingCommands::SaveRequest(std::string filter, std::string extension,
                                                     std::string name) const {
  FileDialogRequest r;
  r.filter = std::move(filter);
  r.defaultExtension = std::move(extension);
  // The extension is read from the request because the parameter has been moved from. Without a
  // project callback an empty project path is passed.
  const OutputStart start =
      OutputStartFor(gerberFolder_, programFolder_, projectFile_ ? projectFile_() : std::string(),
                     name, r.defaultExtension);
  r.initialFolder = start.folder;
  r.initialName = start.name;
  return r;
}

// Called only after a successful write, so a cancelled or failed export does not change where the
// next dialog starts. The fab package shares this folder with the Gerber and drill files.
void ManufacturingCommands::EnterFolderOf(const std::string& path) {
  gerberFolder_ = std::filesystem::path(path).parent_path().string();
}

void ManufacturingCommands::GerberExport(const Board& board) {
  if (!hooks_.gerber) return;
  // Offered once, ahead of the loop, and not again for each layer.
  if (hooks_.fontTextOffer) hooks_.fontTextOffer();
  // Only the dialog returning false ends the loop. It edits gerberState_ directly, so each round
  // opens with the choices of the round before.
  while (hooks_.gerber(gerberState_)) {
    const GerberLayer l = gerberState_.layer;
    const std::optional<std::string> path = dialogs_.SaveFile(SaveRequest(
        Tr(TextId::GerberFilter), "GBR", std::string(GerberFileName(l, LanguageSlot()))));
    // Cancelling the save dialog leads back to the Gerber dialog, where another layer can be
    // chosen.
    if (!path) continue;
    const int number = GerberLayerNumber(l);
    std::optional<GerberPlane> plane;
    // The plane is computed only for a copper layer whose ground plane is on. In other cases, or
    // when the callback yields nothing, GerberFile gets a null pointer.
    if (IsCopperChoice(l) && board.Record.GroundPlaneOn(number) && hooks_.plane)
      plane = hooks_.plane(board, number);
    const std::string text =
        GerberFile(board, gerberState_, LanguageSlot(), plane ? &*plane : nullptr);
    // The file is complete on disk before success is reported.
    if (WriteFileAtomically(*path, text).ok) {
      messages_.Show(Tr(TextId::GerberCreated), Tr(TextId::GerberMessageCaption),
                     MessageIcon::Information, MessageButtons::Ok);
      EnterFolderOf(*path);
    } else {
      messages_.Show(Tr(TextId::GerberNotCreated), Tr(TextId::GerberMessageCaption),
                     MessageIcon::Error, MessageButtons::Ok);
    }
  }
}

bool ManufacturingCommands::DrillExport(const Board& board) {
  // A missing dialog callback counts as a cancelled dialog.
  if (!hooks_.excellon || !hooks_.excellon(drillOptions_)) return false;
  const std::optional<std::string> path =
      dialogs_.SaveFile(SaveRequest(Tr(TextId::DrillFilter), "DRL", {}));
  if (!path) return false;
  if (!WriteFileAtomically(*path, ExcellonFile(board, drillOptions_)).ok) {
    messages_.Show(TrFormat(TextId::CannotWrite, {*path}), Tr(TextId::ProductName),
                   MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  EnterFolderOf(*path);
  return true;
}

bool ManufacturingCommands::FabPackage(const Board& board, const std::string& projectFile) {
  // The stem drops only the last extension, so "amp.v2.prj" gives "amp.v2". A stem that
  // IsFabBaseName rejects is replaced by "board", because the base also names the package for
  // ExportFabPackage.
  std::string base = std::filesystem::path(projectFile).stem().string();
  if (!IsFabBaseName(base)) base = "board";
  // Puts everything into one message box: a line for each problem, then the closing sentence.
  const auto report = [&](const std::vector<FabProblem>& problems, std::string last,
                          MessageIcon icon) {
    std::string text;
    for (const FabProblem& p : problems) text += FabProblemText(p) + "\n";
    messages_.Show(text + last, Tr(TextId::FabCaption), icon, MessageButtons::Ok);
  };
  // An error is told before the user picks a file that would not be written.
  const std::vector<FabProblem> problems = CheckForFab(board);
  // Problems that are not errors do not stop the export here; they are left to the message after
  // writing.
  if (HasFabErrors(problems)) {
    report(problems, Tr(TextId::FabNotWritten), MessageIcon::Error);
    return false;
  }
  const std::optional<std::string> path =
      dialogs_.SaveFile(SaveRequest(Tr(TextId::FabFilter), "zip", base + ".zip"));
  if (!path) return false;
  // The export returns its own problem list, and the messages below use that one instead of the
  // list from the earlier check.
  const FabExport result = ExportFabPackage(board, *path, base, false, std::time(nullptr));
  if (result.outcome != FabOutcome::Written) {
    report(result.problems, TrFormat(TextId::CannotWrite, {*path}) + " (" + result.error + ")",
           MessageIcon::Error);
    return false;
  }
  // The file exists by now, so remaining problems only change the icon from information to
  // warning.
  report(result.problems, TrFormat(TextId::FabWritten, {*path}),
         result.problems.empty() ? MessageIcon::Information : MessageIcon::Warning);
  EnterFolderOf(*path);
  return true;
}

std::string DrillListText(const ElementList& elements, bool withSimple, bool withThrough,
                          bool inMil) {
  std::string text;
  for (const std::string& line :
       DrillListLines(elements, withSimple, withThrough, inMil,
                      {Tr(TextId::UnitMm), Tr(TextId::UnitMil), Tr(TextId::DrillListTotal)})) {
    // The break goes in front of a line once there is text, so the result has no trailing newline.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace veltrica
