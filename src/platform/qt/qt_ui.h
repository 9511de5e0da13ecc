// Qt implementations of the message box, file dialog and busy cursor services.
#pragma once

#include <QString>

#include "platform/ui.h"

class QWidget;

namespace veltrica {

// "Description (*.vel)|*.VEL|All files (*.*)|*.*" as a Qt name filter list.
// Patterns match both cases, since Linux file systems tell them apart.
QString ToQtNameFilters(const std::string& filter);

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
  MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                     MessageButtons buttons) override;
  std::size_t Choose(const std::string& text, const std::string& caption, MessageIcon icon,
                     const std::vector<std::string>& buttons) override;

 private:
  QWidget* parent_;
};

class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> Run(const FileDialogRequest& request, bool save);
  QWidget* parent_;
};

class QtBusyCursor : public BusyCursor {
 public:
  void SetBusy(bool busy) override;

 private:
  int depth_ = 0;
};

}  // namespace veltrica
