// The window system's services that commands use, as interfaces: message
// boxes, file dialogs and the busy cursor. The editor talks only to these;
// the Qt implementations live in platform/qt, tests use recording ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrica {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                             MessageButtons buttons) = 0;
  // A question answered by buttons with captions of their own, left to right,
  // the last one cancelling: the index of the button chosen (closing the box
  // chooses the last). Implementations without such buttons offer Yes, No and
  // Cancel for the first three.
  virtual std::size_t Choose(const std::string& text, const std::string& caption, MessageIcon icon,
                             const std::vector<std::string>& buttons) {
    const std::size_t last = buttons.empty() ? 0 : buttons.size() - 1;
    switch (Show(text, caption, icon,
                 buttons.size() <= 2 ? MessageButtons::YesNo : MessageButtons::YesNoCancel)) {
      case MessageResult::Yes:
      case MessageResult::Ok:
        return 0;
      case MessageResult::No:
        return buttons.size() <= 2 ? last : 1;
      case MessageResult::Cancel:
        return last;
    }
    return last;
  }
};

// A file dialog request. `filter` uses the "Description|*.EXT|..." form of
// the texts table; `defaultExtension` is appended when the user types none.
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string initialFolder;  // empty when it does not exist
  std::string defaultExtension;
  std::string initialName;  // file name preset in a save dialog; may be empty
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
};

class BusyCursor {
 public:
  virtual ~BusyCursor() = default;
  virtual void SetBusy(bool busy) = 0;
};

// Shows the busy cursor for the lifetime of the guard.
class BusyScope {
 public:
  explicit BusyScope(BusyCursor* cursor) : cursor_(cursor) {
    if (cursor_) cursor_->SetBusy(true);
  }
  ~BusyScope() {
    if (cursor_) cursor_->SetBusy(false);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyCursor* cursor_;
};

}  // namespace veltrica
