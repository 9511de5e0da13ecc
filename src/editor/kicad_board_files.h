// KiCad board files: one read and converted into a board, a board written
// as one, and what either did, worded in the user's language. File ▸
// Import/Export ▸ KiCad board... and veltrica-cli's convert and kicad share
// these.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/project_io.h"
#include "editor/undo_history.h"
#include "kicad/board_export.h"
#include "kicad/board_import.h"
#include "model/project.h"
#include "platform/ui.h"

namespace veltrica {

inline constexpr std::string_view kKicadBoardExtension = ".kicad_pcb";

// Whether the file's name ends in .kicad_pcb, in any letter case.
bool IsKicadBoardFileName(const std::filesystem::path& path);

struct KicadBoardImport {
  LoadResult failure;  // failure.Ok() when the board was read
  std::optional<kicad::ImportedBoard> imported;
  bool Ok() const { return imported.has_value(); }
};

// Reads and converts the file; a damaged file names its line and reason.
KicadBoardImport ImportKicadBoardFile(const std::filesystem::path& path);

// The report of an import: what arrived, then one line per kind of item
// that could not be held, with its count, its first line and an example.
std::vector<std::string> KicadImportReport(const kicad::ImportedBoard& imported,
                                           const std::filesystem::path& path);

// The imported board appended to the project and made current.
void AppendKicadBoard(Project& project, kicad::ImportedBoard&& imported);

struct KicadBoardExport {
  bool ok = false;
  std::string error;  // the system's reason when !ok
  kicad::ExportedBoard exported;
};

// Writes the board as a KiCad board file (atomically, as every save).
KicadBoardExport ExportKicadBoardFile(const Board& board, const std::filesystem::path& path);

// What an export wrote, and what it could not say.
std::vector<std::string> KicadExportReport(const kicad::ExportedBoard& exported,
                                           const std::filesystem::path& path);

// File ▸ Import ▸ KiCad board...: asks for the file, appends its board to
// the project and makes it current (its first undo step recorded when
// `undo` is given), then shows the report. A damaged file is named with its
// line and reason and changes nothing. Returns whether the project changed.
bool ImportKicadBoardCommand(Project& project, MessageBoxes& messages, FileDialogs& dialogs,
                             UndoRecorder* undo, BusyCursor* busy = nullptr);

// File ▸ Export ▸ KiCad board...: asks where, writes the current board and
// shows what was written. Returns whether a file was written.
bool ExportKicadBoardCommand(const Project& project, MessageBoxes& messages, FileDialogs& dialogs,
                             BusyCursor* busy = nullptr);

}  // namespace veltrica
