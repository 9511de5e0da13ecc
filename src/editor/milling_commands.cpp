/*
 * Runs isolation and outline milling from the board check through the dialog and preview to the
 * written files. Both commands share the output settings in isolation_.output, the corner choice,
 * the output folder and one on-screen preview, which each clears before filling it anew. The
 * preview is filled before the save dialog opens, so it stays visible even if no file is written.
 * AskPath depends on the format chosen in the dialog and must run after it.
 */
#include "editor/milling_commands.h"

#include "editor/output_location.h"
#include "geometry/layer_predicates.h"
#include "language/texts.h"
#include "output/excellon.h"
#include "platform/file_io.h"

namespace veltrica {

void ScanIsolationBoard(const Board& board, IsolationDialogState& state) {
  // The state outlives the dialog, so flags from an earlier scan have to be cleared first.
  state.unselectedTexts = state.selectedTexts = state.holes = false;
  for (const Element& e : board.Elements) {
    if (!layer::IsCopper(e.Layer)) continue;
    // A cutout text sets neither flag, and each other copper text sets the one matching its
    // selection.
    if (e.Is(ElementKind::Text) && !e.Cutout)
      (e.Selected ? state.selectedTexts : state.unselectedTexts) = true;
    // Every pad with a hole, plated or not: the pads of a milled
    // single-sided board are usually not plated.
    if (HoleDiameter(e) > 0) state.holes = true;
  }
  // Drilling choices remembered from an earlier board would otherwise stay active on a board
  // without holes.
  if (!state.holes) {
    state.options.drills = DrillOutput::None;
    state.options.pilotHoles = false;
  }
}

std::optional<std::string> WriteMillingFiles(const std::filesystem::path& path,
                                             const std::vector<MillingFile>& files) {
  for (const MillingFile& f : files) {
    // An empty name stands for the chosen path itself. With "out/a.NC" chosen, a file named "b.NC"
    // goes to "out/b.NC".
    const std::filesystem::path target = f.name.empty() ? path : path.parent_path() / f.name;
    const WriteResult r = WriteFileAtomically(target, f.text);
    // Stops at the first failure; files written before it stay on disk.
    if (!r.ok) return TrFormat(TextId::CannotWrite, {target.string()}) + " (" + r.error + ")";
  }
  return std::nullopt;
}

MillingCommands::MillingCommands(MessageBoxes& messages, FileDialogs& dialogs, BusyCursor* busy,
                                 MillingDialogs hooks)
    : messages_(messages), dialogs_(dialogs), busy_(busy), hooks_(std::move(hooks)) {}

void MillingCommands::RemoveContours() {
  // With nothing on screen the callback is not called, which spares a needless repaint.
  if (!HasContours()) return;
  contours_.clear();
  // clear() keeps the capacity; this asks for the memory of a large contour set to be released.
  contours_.shrink_to_fit();
  drillOrder_.clear();
  outline_paths_.clear();
  if (hooks_.contoursChanged) hooks_.contoursChanged();
}

std::optional<std::string> MillingCommands::AskPath(const std::string& caption) {
  FileDialogRequest r;
  r.title = caption;
  // Decides filter and extension together, so the proposed name matches the format that will be
  // written.
  const bool gcode = Output().format == MillingFormat::GCode;
  r.filter = Tr(gcode ? TextId::GCodeFilter : TextId::HpglFilter);
  r.defaultExtension = gcode ? "NC" : "PLT";
  const OutputStart start =
      OutputStartFor(folder_, programFolder_, projectFile_ ? projectFile_() : std::string(), {},
                     r.defaultExtension);
  r.initialFolder = start.folder;
  r.initialName = start.name;
  return dialogs_.SaveFile(r);
}

bool MillingCommands::Write(const std::string& path, const std::vector<MillingFile>& files,
                            const std::string& caption) {
  if (const std::optional<std::string> failure = WriteMillingFiles(path, files)) {
    messages_.Show(*failure, caption, MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  // Reached only when all files were written, so a failed output does not move the start folder.
  folder_ = std::filesystem::path(path).parent_path().string();
  return true;
}

bool MillingCommands::IsolationMilling(const Board& board, bool specialFactor) {
  // Must precede the dialog, which offers its text and drilling options according to these flags.
  ScanIsolationBoard(board, isolation_);
  if (!hooks_.isolation || !hooks_.isolation(isolation_)) return false;
  // Done only after confirmation, so cancelling the dialog keeps the previous preview.
  RemoveContours();
  const IsolationMillingOptions& o = isolation_.options;
  const IsolationInput in = ContourInput(o);
  const std::string caption = Tr(TextId::IsolationCaption);
  // Only a warning: the computation goes on without the plane.
  if (board.Record.GroundPlaneOn(o.layer))
    messages_.Show(Tr(TextId::IsolationPlaneIgnored), caption, MessageIcon::Warning,
                   MessageButtons::Ok);
  if (!HasMillingElements(board, in)) {
    messages_.Show(Tr(TextId::IsolationNoElements), caption, MessageIcon::Warning,
                   MessageButtons::Ok);
    return false;
  }
  {
    // The enclosing block ends the busy state before any message or save dialog opens. The
    // progress object is declared later and so is destroyed first.
    const BusyScope busy(busy_);
    std::unique_ptr<ContourProgress> progress = hooks_.progress ? hooks_.progress() : nullptr;
    IsolationResult result = ComputeIsolation(board, in, progress.get());
    contours_ = std::move(result.contours);
    notIsolated_ = std::move(result.notIsolated);
    // The holes as the drilling file takes them: per drill, nearest first.
    if (o.drills != DrillOutput::None)
      for (const std::int32_t d : CollectToolSizes(board.Elements, true, true))
        for (const Element* h :
             CollectHoles(board.Elements, board.Record.BoardHeight, d, true, true, true))
          drillOrder_.push_back({h->X, h->Y});
  }
  if (hooks_.contoursChanged) hooks_.contoursChanged();
  if (!notIsolated_.empty()) {
    std::string text = Tr(TextId::IsolationNotIsolated);
    for (const std::string& line : NotIsolatedLines(notIsolated_)) text += "\n" + line;
    messages_.Show(text, caption, MessageIcon::Warning, MessageButtons::Ok);
  }
  const std::optional<std::string> path = AskPath(caption);
  if (!path) return false;
  // A copy, so that specialFactor applies to this output and does not enter the settings shared
  // with the dialogs.
  MillingOutput output = Output();
  output.specialFactor = specialFactor;
  return Write(*path, IsolationMillingFiles(board, contours_, o, LanguageSlot(), output), caption);
}

bool MillingCommands::OutlineMilling(const Board& board, bool specialFactor) {
  const std::string caption = Tr(TextId::OutlineCaption);
  if (!HasOutlineElements(board, false)) {
    messages_.Show(Tr(TextId::OutlineNoElements), caption, MessageIcon::Warning,
                   MessageButtons::Ok);
    return false;
  }
  // Looked up afresh for each call; a remembered "selected only" is dropped when no selected
  // outline exists, as it would leave nothing to mill.
  outline_.selectedAvailable = HasOutlineElements(board, true);
  if (!outline_.selectedAvailable) outline_.options.selectedOnly = false;
  // The corner buttons and the output settings are those of the isolation dialog.
  outline_.options.corners = isolation_.options.corners;
  outline_.output = Output();
  if (!hooks_.outline) return false;
  const bool confirmed = hooks_.outline(outline_);
  // Copied back before the confirmation is tested, so corners and output settings left by the
  // dialog are kept even when it was cancelled. Output() must be current before the paths and the
  // file are made from it.
  isolation_.options.corners = outline_.options.corners;
  Output() = outline_.output;
  if (!confirmed) return false;
  // The cutter's paths with their tabs stay on screen.
  RemoveContours();
  // Uses the same selection choice and output settings as the file below, so the preview
  // corresponds to what is written.
  outline_paths_ =
      OutlinePaths(OutlineChains(board, outline_.options.selectedOnly), Output().outline);
  if (hooks_.contoursChanged) hooks_.contoursChanged();
  const std::optional<std::string> path = AskPath(caption);
  if (!path) return false;
  MillingOutput output = Output();
  output.specialFactor = specialFactor;
  // The single file has an empty name, which makes WriteMillingFiles use the chosen path
  // unchanged.
  return Write(*path, {{{}, OutlineMillingFile(board, outline_.options, output)}}, caption);
}

}  // namespace veltrica
