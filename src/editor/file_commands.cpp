/*
 * Moves the open project between memory and disk: a file is loaded to replace or extend it, or the
 * project is written back, and a cancelled question or a failed step ends the command with false.
 * Every way of opening a file goes through LoadChosen and both saves go through SaveTo, so checks,
 * messages and undo steps live there. The commands share the project, its name and modified flag
 * and the last layout folder, and they tell the window about changes through the hooks. A new file
 * name is set only after the load or write has succeeded.
 */
#include "editor/file_commands.h"

#include <filesystem>
#include <optional>

#include "editor/board_commands.h"
#include "editor/board_extent.h"
#include "language/texts.h"
#include "model/text_encoding.h"

namespace veltrica {

namespace fs = std::filesystem;

namespace {

// "/a/b/x.vel" gives "/a/b/", "/x.vel" gives "/" without a second slash, and a bare "x.vel" gives
// an empty string, which LayoutDialog takes as no folder.
std::string FolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// Ties afterSave to the end of the scope, so it also runs on the early returns of Save and SaveAs,
// when the user cancels or the write fails. A copy would run the hook a second time, hence the
// deleted copy operations.
class FileCommands::SaveScope {
 public:
  explicit SaveScope(const FileCommands& files) : files_(files) {
    files_.Notify(files_.hooks_.beforeSave);
  }
  ~SaveScope() { files_.Notify(files_.hooks_.afterSave); }
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;

 private:
  const FileCommands& files_;
};

FileCommands::FileCommands(Project& project, MessageBoxes& messages, FileDialogs& dialogs,
                           BusyCursor* busy)
    : project_(project), messages_(messages), dialogs_(dialogs), busy_(busy) {}

FileDialogRequest FileCommands::LayoutDialog(bool save) const {
  FileDialogRequest r;
  r.filter = Tr(save ? TextId::LayoutFilterSave : TextId::LayoutFilter);
  r.defaultExtension = "VEL";
  std::error_code ec;
  // With the error code, a folder that has gone gives false instead of an exception, and the
  // request keeps its default initial folder.
  if (!lastLayoutFolder_.empty() && fs::is_directory(lastLayoutFolder_, ec))
    r.initialFolder = lastLayoutFolder_;
  return r;
}

void FileCommands::New() {
  if (!SavePrompt()) return;
  project_ = MakeDefaultProject(Utf8ToFileText(Tr(TextId::DefaultBoardName)));
  Notify(hooks_.captionChanged);
  Notify(hooks_.projectReplaced);
}

bool FileCommands::HasUnsavedChanges() const {
  return !project_.IsEmpty() && project_.Modified;
}

bool FileCommands::SavePrompt() {
  if (HasUnsavedChanges()) {
    const MessageResult answer = messages_.Show(Tr(TextId::SaveChanges), Tr(TextId::ProductName),
                                                MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageResult::Cancel) return false;
    // Yes counts only if the file was written: a cancelled Save As or a failed write returns
    // false, and the caller must keep the project. No falls through to true with the modified flag
    // still set.
    if (answer == MessageResult::Yes && !Save()) return false;
  }
  return true;
}

bool FileCommands::Open() {
  Notify(hooks_.cancelPendingDrawing);
  const auto path = dialogs_.OpenFile(LayoutDialog(false));
  if (!path) return false;
  return LoadChosen(*path, false);
}

bool FileCommands::Import() {
  Notify(hooks_.cancelPendingDrawing);
  const auto path = dialogs_.OpenFile(LayoutDialog(false));
  if (!path) return false;
  return LoadChosen(*path, true);
}

bool FileCommands::OpenFromCommandLine(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return false;
  return LoadChosen(path, false);
}

bool FileCommands::OpenRecovered(const std::string& backup, const std::string& projectPath) {
  if (!LoadChosen(backup, false)) return false;
  // Name and flag must follow the load, which replaces the project and would overwrite both. The
  // caption is announced again because LoadChosen announced it for the backup's path.
  project_.FileName = projectPath;
  project_.Modified = true;
  Notify(hooks_.captionChanged);
  if (hooks_.fileEntered) hooks_.fileEntered(projectPath);
  return true;
}

bool FileCommands::OpenRecent(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    messages_.Show(Tr(TextId::RecentFileNotFound), Tr(TextId::CaptionOpen), MessageIcon::Warning,
                   MessageButtons::Ok);
    return false;
  }
  return LoadChosen(path, false);
}

bool FileCommands::LoadChosen(const std::string& path, bool append) {
  // The file is read and checked completely before anything is asked or
  // replaced, so a damaged file leaves the open project as it was.
  LoadResult loaded;
  {
    // The inner block ends the busy state before a message or question appears.
    BusyScope busy(busy_);
    loaded = LoadProjectFile(path);
  }
  if (!loaded.Ok()) {
    const MessageIcon icon =
        loaded.failure == LoadFailure::NotFound ? MessageIcon::Warning : MessageIcon::Error;
    messages_.Show(LoadFailureMessage(loaded, path), Tr(TextId::CaptionOpen), icon,
                   MessageButtons::Ok);
    return false;
  }
  // Read now, because the content is moved away below.
  const int version = loaded.content->Version;
  if (append) {
    AppendBoards(project_, std::move(*loaded.content));
  } else {
    // Only a replacement asks, since appending discards nothing. The prompt may save the old
    // project under its old name, so it must come before ReplaceProject.
    if (!SavePrompt()) return false;
    ReplaceProject(project_, std::move(*loaded.content), path);
    lastLayoutFolder_ = FolderOf(path);
    Notify(hooks_.captionChanged);
  }
  // The board the file selects records its first step, as selecting any
  // board does; the modified flag stays as the load set it.
  if (Board* b = project_.CurrentBoard(); undo_ && b)
    UndoTransaction(*undo_, *b, TextId::UndoSelectBoard).Commit();
  Notify(hooks_.projectReplaced);
  // A version 2 file zooms here and gets the copper side message in AfterLoad, version 3 gets only
  // the message, and version 4 gets neither.
  if (version <= 2) Notify(hooks_.zoomToBoard);
  if (hooks_.fileEntered) hooks_.fileEntered(path);
  AfterLoad(version);
  return true;
}

void FileCommands::AfterLoad(int version) {
  if (OfferFontTextConversion(project_, messages_, newText_)) Notify(hooks_.elementsChanged);
  // Files before version 4 numbered the copper sides the other way round.
  if (version <= 3)
    messages_.Show(Tr(TextId::OlderLayoutCopperSides), Tr(TextId::ProductName),
                   MessageIcon::Warning, MessageButtons::Ok);
}

bool FileCommands::Save() {
  // Handing over before the scope exists keeps beforeSave and afterSave from running twice.
  if (project_.FileName.empty()) return SaveAs();
  const SaveScope scope(*this);
  // Asked inside the scope, so the elements are counted after beforeSave has run.
  if (!ConfirmOutsideElements()) return false;
  BusyScope busy(busy_);
  return SaveTo(project_.FileName);
}

bool FileCommands::SaveAs() {
  const SaveScope scope(*this);
  const auto path = dialogs_.SaveFile(LayoutDialog(true));
  if (!path) return false;
  if (!ConfirmOutsideElements()) return false;
  if (!SaveTo(*path)) return false;
  project_.FileName = *path;  // kept whole: a cut name would make the next Save write elsewhere
  lastLayoutFolder_ = FolderOf(*path);
  Notify(hooks_.captionChanged);
  return true;
}

// Loops because the count is taken afresh after each enlargement, and zero outside ends it with
// true. If the board cannot grow enough within kMaxBoardSize, the question returns without the
// Enlarge button, so the failed attempt is not offered again. Without a current board there is
// nothing to ask.
bool FileCommands::ConfirmOutsideElements() {
  bool canGrow = true;
  for (;;) {
    Board* b = project_.CurrentBoard();
    const std::size_t outside = b ? CountOutsideBoard(*b) : 0;
    if (outside == 0) return true;
    std::vector<std::string> buttons = {Tr(TextId::SaveAnywayButton)};
    if (canGrow) buttons.push_back(Tr(TextId::EnlargeBoardButton));
    buttons.push_back(Tr(TextId::DialogCancel));
    const std::size_t choice =
        messages_.Choose(TrFormat(TextId::SaveDropsElements,
                                  {std::to_string(outside), std::to_string(b->Elements.size())}),
                         Tr(TextId::ProductName), MessageIcon::Warning, buttons);
    if (choice == 0) return true;
    // The positions depend on the buttons shown: with Enlarge, 1 is Enlarge and 2 is Cancel;
    // without it, 1 is Cancel.
    if (!canGrow || choice != 1) return false;
    std::optional<UndoTransaction> step;
    if (undo_) step.emplace(*undo_, *b, TextId::UndoEnlargeBoard);
    canGrow = GrowBoardToHold(*b, kMaxBoardSize);
    if (!canGrow) continue;
    if (step) step->Commit();
    project_.Modified = true;
    Notify(hooks_.boardEdited);
  }
}

bool FileCommands::SaveTo(const std::string& path) {
  // What the save leaves out is one undo step, recorded once the file is written.
  std::optional<UndoTransaction> step;
  // Opened before the write because SaveProjectFile itself may take elements out of the board, and
  // the step needs the state before that. A failed save returns without committing.
  if (Board* b = project_.CurrentBoard(); undo_ && b && CountOutsideBoard(*b) > 0)
    step.emplace(*undo_, *b, TextId::UndoSaveDropOutside);
  const SaveResult result = SaveProjectFile(project_, path, SaveMode::Normal);
  if (!result.ok) {
    messages_.Show(SaveFailureMessage(path, result.error), Tr(TextId::ProductName),
                   MessageIcon::Information, MessageButtons::Ok);
    return false;
  }
  if (step && result.dropped > 0) step->Commit();
  // The save may have removed elements outside the board; a placement in
  // progress and the print position stay as they were.
  if (result.dropped > 0) Notify(hooks_.boardEdited);
  if (hooks_.fileEntered) hooks_.fileEntered(path);
  return true;
}

std::string FileCommands::WindowCaption() const {
  std::string caption = Tr(TextId::WindowCaption);
  if (!project_.FileName.empty()) caption += " - [" + project_.FileName + "]";
  return caption;
}

}  // namespace veltrica
