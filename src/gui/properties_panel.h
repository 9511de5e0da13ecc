// PropertiesPanel: the docked properties panel: one notebook page per
// element kind for the one selected element, a summary of a multiple
// selection, and the board's size, name and multilayer flag. Thin over
// PropertyEditor and the page values of property_edits.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "app/app_session.h"
#include "editor/property_edits.h"
#include "editor/value_field.h"
#include "language/texts.h"

class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace veltrica {

class NumberEntry;

struct BoardPageValues {
  std::int32_t width = 0;  // units
  std::int32_t height = 0;
  std::string name;
  bool multilayer = false;
  std::int32_t planeEdgeClearance = 0;  // units
};

// What the main window does for the panel.
struct PanelCallbacks {
  std::function<void()> afterElementChange;  // repaint, the size fields follow
  std::function<void()> toggleThroughPad;
  std::function<void(const BoardPageValues&)> applyBoardPage;
  std::function<void()> openCapacitySettings;
  std::function<void()> hide;  // the close button
  // A node drag or the drawing in progress on the element of that index.
  std::function<TrackGesture(int index, const Element& e)> gesture;
};

class PropertiesPanel : public QWidget {  // TEigenschaftenDlg
  Q_OBJECT
 public:
  PropertiesPanel(AppSession& session, UndoRecorder& undo, QWidget* parent = nullptr);

  PanelCallbacks callbacks;
  // The pad and SMD pages' size buttons open these preset menus.
  void SetPresetMenus(QMenu* pad, QMenu* smd);
  // The pad page's shape button: the pad tool's shape menu and its current image.
  void SetShapeMenu(QMenu* shapes, const QIcon& image);

  // RefreshSelectionStatus: fills the page of the current selection.
  void RefreshSelectionStatus();
  std::optional<PanelPage> Page() const { return page_; }
  QStackedWidget* Notebook() const { return notebook_; }
  void SetMil(bool on);
  // While a vertex of the shown track or zone is dragged: its length and nodes.
  void RefreshReadout();
  void SetShapeImage(const QIcon& image);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NumberEntry* Length(QWidget* page, const char* name, NumberEntryLimits limits);
  QCheckBox* Check(QWidget* page, const char* name, TextId caption);
  QRadioButton* Radio(QWidget* page, const char* name, TextId caption);
  QWidget* BuildPadPage();
  QWidget* BuildTrackPage();
  QWidget* BuildZonePage();
  QWidget* BuildTextPage();
  QWidget* BuildSmdPage();
  QWidget* BuildCirclePage();
  QWidget* BuildSelectionPage();
  QWidget* BuildBoardPage();
  NumberEntry* F(const char* name) const { return fields_.at(name); }
  // A recorded edit of the bound element: the handler runs only for its kind.
  template <typename Write>
  void Edit(ElementKind kind, Write write);
  void PadChanged();
  void TrackChanged();
  void ZoneChanged();
  void TextChanged();
  void SmdChanged();
  void CircleChanged();
  void BoardChanged();
  // The note under the board page that names the elements left outside.
  void ShowOutsideCount(const Board& b);
  void RecordUndo();
  void FillTrackReadout(const Element& e);
  void EnableZone();
  bool CutoutEnabled(const Element& e) const;

  AppSession& session_;
  PropertyEditor editor_;
  std::optional<PanelPage> page_;
  int element_ = -1;      // the index the pages edit
  bool filling_ = false;  // PanelFilling
  QLabel* header_ = nullptr;
  QStackedWidget* notebook_ = nullptr;
  std::map<std::string, NumberEntry*> fields_;
  std::map<std::string, QCheckBox*> checks_;
  std::map<std::string, QRadioButton*> radios_;
  QToolButton* padShape_ = nullptr;
  QToolButton* padSize_ = nullptr;
  QToolButton* smdSize_ = nullptr;
  QLabel* length_ = nullptr;
  QLabel* nodes_ = nullptr;
  QLabel* imax_ = nullptr;
  QToolButton* imaxButton_ = nullptr;
  QLabel* zoneNodes_ = nullptr;
  QLabel* filledNote_ = nullptr;
  QLineEdit* text_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QLineEdit* boardName_ = nullptr;
  QLabel* outsideNote_ = nullptr;  // elements the board size left outside
};

}  // namespace veltrica
