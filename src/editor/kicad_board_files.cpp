/*
 * Moves boards between the project and KiCad files in layers. The file functions read or write and
 * return a result without any dialog, the report functions turn counts and notes into lines of
 * text, and the two commands at the end join these with file dialogs and message boxes. An import
 * reaches the project only after reading and converting have both succeeded, so a failure leaves
 * the project as it was. An export takes the project as const and changes nothing in it.
 */
#include "editor/kicad_board_files.h"

#include <algorithm>
#include <cctype>

#include "language/texts.h"
#include "model/element_list.h"
#include "model/text_encoding.h"
#include "platform/file_io.h"

namespace veltrica {

namespace fs = std::filesystem;

namespace {

// Indexed by the numeric value of the note's kind, so the order has to follow that enumeration. A
// missing entry would still compile and leave a zero TextId at the end, giving the wrong text.
constexpr TextId kNoteText[kicad::kImportNoteCount] = {
    TextId::KicadNoteLayerLeftOut,    TextId::KicadNoteInnerLayerLeftOut,
    TextId::KicadNoteOvalDrill,       TextId::KicadNoteNoDrill,
    TextId::KicadNoteUnknownPad,      TextId::KicadNoteUnplatedCopper,
    TextId::KicadNoteBlindVia,        TextId::KicadNoteUnfilledZone,
    TextId::KicadNoteRuleArea,        TextId::KicadNoteFootprintZone,
    TextId::KicadNoteHiddenReference, TextId::KicadNoteSkippedItem,
    TextId::KicadNoteOutsideOutline,  TextId::KicadNoteNoOutline,
};

// Indexed by kind in the same way, but the arguments differ: the GroundPlaneLeftOut text receives
// a layer label, the others a count.
constexpr TextId kExportNoteText[kicad::kExportNoteCount] = {
    TextId::KicadExportGroundPlane,
    TextId::KicadExportCutout,
    TextId::KicadExportFontText,
    TextId::KicadExportPadOffCopper,
};

std::string LayerLabel(int l) {
  // Layers count from 1, and the empty first entry lets the number serve as the index: 3 gives
  // "C2". Numbers outside 1 to 7 give an empty label instead of reading past the table.
  static constexpr std::string_view kLabels[] = {"", "C1", "S1", "C2", "S2", "I1", "I2", "O"};
  return l >= 1 && l <= 7 ? std::string(kLabels[l]) : std::string();
}

}  // namespace

bool IsKicadBoardFileName(const fs::path& path) {
  std::string ext = path.extension().string();
  // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
  // above 127 can be as plain char. "amp.KICAD_PCB" thus compares as ".kicad_pcb".
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == kKicadBoardExtension;
}

KicadBoardImport ImportKicadBoardFile(const fs::path& path) {
  KicadBoardImport result;
  ReadResult read = ReadRegularFile(path);
  // Each failing case returns with `imported` still empty, which is what makes Ok() false. Only a
  // system failure carries a detail text along.
  switch (read.failure) {
    case ReadFailure::None:
      break;
    case ReadFailure::NotFound:
      result.failure.failure = LoadFailure::NotFound;
      return result;
    case ReadFailure::NotRegular:
      result.failure.failure = LoadFailure::NotRegular;
      return result;
    case ReadFailure::TooLarge:
      result.failure.failure = LoadFailure::TooLarge;
      return result;
    case ReadFailure::System:
      result.failure.failure = LoadFailure::Unreadable;
      result.failure.detail = read.error;
      return result;
  }
  // A view of the bytes, not a copy: `read` has to stay alive and unchanged while the parser runs.
  const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
  try {
    const kicad::KicadBoard source = kicad::ReadKicadBoard(text);
    // Assigned only when parsing and conversion have both finished, so an SExprError from either
    // leaves `imported` empty. The file name without its extension goes along, "amp" for
    // amp.kicad_pcb.
    result.imported = kicad::ImportKicadBoard(source, path.stem().string());
  } catch (const kicad::SExprError& e) {
    result.failure.failure = LoadFailure::Damaged;
    result.failure.detail = e.what();
  }
  return result;
}

std::vector<std::string> KicadImportReport(const kicad::ImportedBoard& imported,
                                           const fs::path& path) {
  const kicad::ImportCounts& c = imported.counts;
  std::vector<std::string> lines;
  lines.push_back(
      TrFormat(TextId::KicadImportSummary,
               {path.filename().string(), std::to_string(c.footprints), std::to_string(c.pads),
                std::to_string(c.tracks), std::to_string(c.vias), std::to_string(c.zones),
                std::to_string(c.connections)}));
  // Without notes the report is two lines, the summary and the statement that all arrived.
  if (imported.notes.empty()) {
    lines.push_back(Tr(TextId::KicadImportComplete));
    return lines;
  }
  lines.push_back(Tr(TextId::KicadImportLeftOutHeading));
  for (const kicad::ImportNoteEntry& n : imported.notes) {
    std::string line = "- " + TrFormat(kNoteText[static_cast<std::size_t>(n.kind)],
                                       {std::to_string(n.count), n.subject});
    // The example and the line number are both optional. With both, the note ends in " (example,
    // line)"; with one, the comma is dropped; with none, there are no brackets at all. A firstLine
    // of 0 means no line is known.
    std::vector<std::string> extra;
    if (!n.example.empty()) extra.push_back(TrFormat(TextId::KicadNoteExample, {n.example}));
    if (n.firstLine > 0)
      extra.push_back(TrFormat(TextId::KicadNoteAtLine, {std::to_string(n.firstLine)}));
    for (std::size_t i = 0; i < extra.size(); ++i) line += (i == 0 ? " (" : ", ") + extra[i];
    if (!extra.empty()) line += ')';
    lines.push_back(std::move(line));
  }
  return lines;
}

void AppendKicadBoard(Project& project, kicad::ImportedBoard&& imported) {
  project.Boards.push_back(std::move(imported.board));
  // The new board sits at the end, so its index is the size less one: added to two boards, it
  // becomes number 2. The order matters, as the size has to include it already.
  project.Current = static_cast<int>(project.Boards.size()) - 1;
  CompactGroupIds(project.Boards.back().Elements);
  project.Modified = true;
}

KicadBoardExport ExportKicadBoardFile(const Board& board, const fs::path& path) {
  KicadBoardExport result;
  // The whole text is built in memory before the file is touched. The counts and notes stay in the
  // result even when writing fails, so callers have to check `ok` before reporting them.
  result.exported = kicad::ExportKicadBoard(board);
  const WriteResult written = WriteFileAtomically(path, result.exported.text);
  result.ok = written.ok;
  result.error = written.error;
  return result;
}

std::vector<std::string> KicadExportReport(const kicad::ExportedBoard& exported,
                                           const fs::path& path) {
  const kicad::ExportCounts& c = exported.counts;
  std::vector<std::string> lines;
  lines.push_back(
      TrFormat(TextId::KicadExportSummary,
               {path.filename().string(), std::to_string(c.footprints), std::to_string(c.pads),
                std::to_string(c.tracks), std::to_string(c.vias), std::to_string(c.zones),
                std::to_string(c.nets)}));
  for (const kicad::ExportNoteEntry& n : exported.notes) {
    const TextId id = kExportNoteText[static_cast<std::size_t>(n.kind)];
    lines.push_back("- " + (n.kind == kicad::ExportNote::GroundPlaneLeftOut
                                ? TrFormat(id, {LayerLabel(n.layer)})
                                : TrFormat(id, {std::to_string(n.count)})));
  }
  return lines;
}

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // The line break goes before every line but the first, so the text has none at its end.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

FileDialogRequest KicadDialog(const Project& project, TextId title) {
  FileDialogRequest r;
  r.title = Tr(title);
  r.filter = Tr(TextId::KicadBoardFilter);
  r.defaultExtension = "kicad_pcb";
  std::error_code ec;
  const fs::path folder = fs::path(project.FileName).parent_path();
  // Starts in the folder of the project file. A project without a file name, or one whose folder
  // is gone, leaves initialFolder unset; the error code keeps is_directory from throwing.
  if (!project.FileName.empty() && fs::is_directory(folder, ec)) r.initialFolder = folder.string();
  return r;
}

}  // namespace

bool ImportKicadBoardCommand(Project& project, MessageBoxes& messages, FileDialogs& dialogs,
                             UndoRecorder* undo, BusyCursor* busy) {
  const std::optional<std::string> chosen =
      dialogs.OpenFile(KicadDialog(project, TextId::KicadImportCaption));
  if (!chosen) return false;
  const fs::path path(*chosen);
  KicadBoardImport imported;
  {
    // The inner block destroys the scope before any message box opens, so the busy cursor covers
    // only the reading.
    BusyScope scope(busy);
    imported = ImportKicadBoardFile(path);
  }
  if (!imported.Ok()) {
    const MessageIcon icon = imported.failure.failure == LoadFailure::NotFound
                                 ? MessageIcon::Warning
                                 : MessageIcon::Error;
    messages.Show(LoadFailureMessage(imported.failure, path.string()),
                  Tr(TextId::KicadImportCaption), icon, MessageButtons::Ok);
    return false;
  }
  // The report and `complete` are taken before the append, which moves the board out of the
  // import.
  const std::vector<std::string> report = KicadImportReport(*imported.imported, path);
  const bool complete = imported.imported->notes.empty();
  AppendKicadBoard(project, std::move(*imported.imported));
  // Runs after the append, when CurrentBoard is the new board, so the step is recorded for that
  // one and not for the board that was current before.
  if (Board* b = project.CurrentBoard(); undo && b)
    UndoTransaction(*undo, *b, TextId::UndoSelectBoard).Commit();
  messages.Show(Joined(report), Tr(TextId::KicadImportCaption),
                complete ? MessageIcon::Information : MessageIcon::Warning, MessageButtons::Ok);
  return true;
}

bool ExportKicadBoardCommand(const Project& project, MessageBoxes& messages, FileDialogs& dialogs,
                             BusyCursor* busy) {
  const Board* board = project.CurrentBoard();
  if (!board) return false;
  FileDialogRequest request = KicadDialog(project, TextId::KicadExportCaption);
  // The board's name is held in the file's text encoding and is converted to UTF-8 before it is
  // proposed as a file name.
  request.initialName = FileTextToUtf8(board->Name.Text()) + std::string(kKicadBoardExtension);
  const std::optional<std::string> chosen = dialogs.SaveFile(request);
  if (!chosen) return false;
  const fs::path path(*chosen);
  KicadBoardExport written;
  {
    BusyScope scope(busy);
    written = ExportKicadBoardFile(*board, path);
  }
  if (!written.ok) {
    messages.Show(TrFormat(TextId::CannotWrite, {path.string()}) + " (" + written.error + ")",
                  Tr(TextId::KicadExportCaption), MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  messages.Show(Joined(KicadExportReport(written.exported, path)), Tr(TextId::KicadExportCaption),
                MessageIcon::Information, MessageButtons::Ok);
  return true;
}

}  // namespace veltrica
