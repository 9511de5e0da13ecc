// Recording stand-ins for message boxes and file dialogs, answering from a script.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace veltrica::test {

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageIcon icon;
  MessageButtons buttons;
  std::vector<std::string> choices;  // the captions of a Choose question
};

class FakeMessages : public MessageBoxes {
 public:
  MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                     MessageButtons buttons) override {
    shown.push_back({text, caption, icon, buttons, {}});
    if (answers.empty()) return MessageResult::Ok;
    const MessageResult a = answers.front();
    answers.pop_front();
    return a;
  }
  // A scripted Yes, No or Cancel picks the first, second or last choice.
  std::size_t Choose(const std::string& text, const std::string& caption, MessageIcon icon,
                     const std::vector<std::string>& buttons) override {
    const std::size_t i = MessageBoxes::Choose(text, caption, icon, buttons);
    shown.back().choices = buttons;
    return i;
  }
  std::deque<MessageResult> answers;
  std::vector<ShownMessage> shown;
};

class FakeDialogs : public FileDialogs {
 public:
  // Open and save requests share one queue, so their answers must be interleaved as the calls are.
  std::optional<std::string> OpenFile(const FileDialogRequest& r) override { return Next(r); }
  std::optional<std::string> SaveFile(const FileDialogRequest& r) override { return Next(r); }
  std::deque<std::optional<std::string>> paths;  // nullopt = cancelled
  std::vector<FileDialogRequest> requests;

 private:
  std::optional<std::string> Next(const FileDialogRequest& r) {
    requests.push_back(r);
    // A used-up script acts like a cancelled dialog, and the request stays recorded.
    if (paths.empty()) return std::nullopt;
    auto p = paths.front();
    paths.pop_front();
    return p;
  }
};

}  // namespace veltrica::test
