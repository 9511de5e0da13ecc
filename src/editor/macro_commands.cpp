/*
 * Wraps saving and deleting macro files in the questions and error messages the user sees. Saving
 * asks first and touches the board's element list only once a file has been chosen; deleting
 * checks the place of the file before it asks. Both report a failed file operation themselves, so
 * callers need only look at the result.
 */
#include "editor/macro_commands.h"

#include <algorithm>
#include <system_error>

#include "editor/macro_library.h"
#include "geometry/macro_origin.h"
#include "language/texts.h"
#include "model/element_list.h"
#include "model/macro_file.h"
#include "platform/file_io.h"

namespace veltrica {

std::optional<std::filesystem::path> SaveBoardAsMacro(Board& board,
                                                      const std::filesystem::path& folder,
                                                      MessageBoxes& messages, FileDialogs& dialogs,
                                                      BusyCursor* busy) {
  ElementList& list = board.Elements;
  if (list.empty()) {
    messages.Show(Tr(TextId::MacroNoElements), Tr(TextId::MacroSaveCaption), MessageIcon::Warning,
                  MessageButtons::Ok);
    return std::nullopt;
  }
  const bool selectedOnly =
      std::any_of(list.begin(), list.end(), [](const Element& e) { return e.Selected != 0; });
  // The question appears only when nothing is selected; with a selection the && stops before Show
  // is called.
  if (!selectedOnly &&
      messages.Show(Tr(TextId::MacroSaveWholeQuestion), Tr(TextId::MacroSaveAsCaption),
                    MessageIcon::Question, MessageButtons::YesNo) != MessageResult::Yes)
    return std::nullopt;
  std::error_code ec;
  FileDialogRequest request;
  request.title = Tr(TextId::MacroSaveAsCaption);
  request.filter = Tr(TextId::MacroFilter);
  request.defaultExtension = "VMK";
  if (std::filesystem::is_directory(folder, ec)) request.initialFolder = folder.string();
  const std::optional<std::string> chosen = dialogs.SaveFile(request);
  if (!chosen) return std::nullopt;
  const BusyScope hourglass(busy);
  // Works on the board's own list, not on a copy, and has to come before the bytes are built from
  // it. Every cancel has returned by now, so stopping leaves the list as it was.
  Normalise(list);
  const std::vector<std::uint8_t> bytes = WriteMacroFile(list, selectedOnly, board.Record, "", "");
  const WriteResult written = WriteFileAtomically(*chosen, bytes);
  if (!written.ok) {
    messages.Show(TrFormat(TextId::CannotWrite, {*chosen}), Tr(TextId::ProductName),
                  MessageIcon::Error, MessageButtons::Ok);
    return std::nullopt;
  }
  return std::filesystem::path(*chosen);
}

bool DeleteMacroAsked(const std::filesystem::path& root, const std::filesystem::path& path,
                      MessageBoxes& messages) {
  // A path outside the root is refused without a message. DeleteMacroFile checks again, which
  // covers a path that changed while the question was open.
  if (!IsInsideMacroRoot(root, path)) return false;
  if (messages.Show(TrFormat(TextId::MacroDeleteQuestion, {path.filename().string()}),
                    Tr(TextId::ProductName), MessageIcon::Question,
                    MessageButtons::OkCancel) != MessageResult::Ok)
    return false;
  // The returned text doubles as the status: empty means deleted.
  if (const std::string error = DeleteMacroFile(root, path); !error.empty()) {
    messages.Show(error, Tr(TextId::ProductName), MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  return true;
}

}  // namespace veltrica
