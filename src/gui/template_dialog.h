// TemplateDialog, the "Scanned copy" window: per board side the template file,
// shown flag, resolution, offsets and colour, thin over the template model.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/help_topics.h"
#include "model/board.h"
#include "platform/mono_image_loader.h"
#include "platform/ui.h"
#include "view/template_image.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace veltrica {

inline constexpr int kTemplateHelpContext = help_context::kTemplate;

class TemplateDialog : public QDialog {  // TVorlageDlg
  Q_OBJECT
 public:
  TemplateDialog(MonoImageLoader& loader, MessageBoxes& messages, FileDialogs& dialogs,
                 QWidget* parent = nullptr);

  // The board whose templates the window edits and the images loaded for it;
  // nullptr for none. The window reads them again.
  void SetBoard(BoardRecord* board, TemplateImages* images);
  // Re-reads the fields after the board changed elsewhere.
  void Refresh();
  // Shows the window on the page of the active layer's side.
  void ShowForActiveSide();

  // The folder the load dialog starts in (Ordner/Vorlage); a load updates it.
  const std::string& LastFolder() const { return lastFolder_; }
  void SetLastFolder(std::string folder) { lastFolder_ = std::move(folder); }

  // Asks for a colour; the Qt colour dialog unless replaced (tests).
  std::function<std::optional<Colour>(Colour current)> pickColour;

  // The page shown: side 1 or 2.
  int CurrentSide() const;
  void SetCurrentSide(int side);

  // What the buttons do, callable without clicking.
  void LoadBitmap(int side);
  void DeleteBitmap(int side);
  void ChooseColour(int side);

 signals:
  // A change the view must show: the active layer belongs to that side.
  void viewChanged();
  // Any change of the board's template settings (sets the modified flag).
  void templateChanged(int side);
  void helpRequested(int context);

 private:
  struct Page {
    QLabel* file = nullptr;
    QPushButton* load = nullptr;
    QPushButton* remove = nullptr;
    QCheckBox* show = nullptr;
    QSpinBox* dpi = nullptr;
    QSpinBox* offsetX = nullptr;
    QSpinBox* offsetY = nullptr;
    QPushButton* colour = nullptr;
  };

  QWidget* BuildPage(int side);
  void RefreshPage(int side);
  // Applies a change of one side's settings and tells who needs to know.
  void Change(int side, const std::function<void(TemplateSettings&)>& edit);
  void Changed(int side);
  Page& PageOf(int side) { return pages_[static_cast<std::size_t>(side - 1)]; }

  MonoImageLoader& loader_;
  MessageBoxes& messages_;
  FileDialogs& dialogs_;
  BoardRecord* board_ = nullptr;
  TemplateImages* images_ = nullptr;
  std::string lastFolder_;
  QTabWidget* tabs_ = nullptr;
  std::array<Page, kTemplateSideCount> pages_{};
  bool refreshing_ = false;
};

}  // namespace veltrica
