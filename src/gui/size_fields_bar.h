// SizeFieldsBar: the tool bar with the size fields of new and selected
// elements (SE_Breite, SE_Aussen, SE_Innen, SE_SMDPad_X, SE_SMDPad_Y) and
// the three preset lists (LinienPopup, LA_Popup, SMD_Popup) on their
// drop-down buttons, thin over SizeFieldCoupling and PresetMenu.
#pragma once

#include <QToolBar>
#include <array>
#include <functional>
#include <optional>

#include "app/app_session.h"
#include "editor/preset_lists.h"
#include "editor/size_fields.h"
#include "language/texts.h"

class QMenu;
class QToolButton;

namespace veltrica {

class NumberEntry;

class SizeFieldsBar : public QToolBar {
  Q_OBJECT
 public:
  SizeFieldsBar(AppSession& session, UndoRecorder& undo, ToolParameters& params,
                QWidget* parent = nullptr);

  // After elements changed through a field or a preset (repaint, refill the panel).
  std::function<void()> elementsChanged;
  // The selection's common clearance (units), for the clearance entry.
  std::function<void(std::int32_t)> clearanceLoaded;

  // The fields follow the selection (nothing selected: the remembered values).
  FieldValues LoadValuesFromSelection();
  // Values and lists into the settings for closing.
  void WriteBack();
  void SetMil(bool on);
  // While the user edits a field the program leaves it alone.
  bool Editing() const;
  // The pointer is over a tool button: its fields turn red; nothing (the
  // pointer left) shows again which fields act on the selection.
  void HoverTool(std::optional<Tool> tool);
  // The tool changed the current sizes itself (arrow keys): the fields show
  // them and the remembered values follow.
  void ToolSizesChanged();

  NumberEntry* Field(SizeField f) const { return fields_.at(static_cast<std::size_t>(f)); }
  QMenu* Menu(PresetKind k) const { return menus_.at(static_cast<std::size_t>(k)); }
  QToolButton* Container(PresetKind k) const { return containers_.at(static_cast<std::size_t>(k)); }
  const PresetMenu& Presets(PresetKind k) const { return presets_.at(static_cast<std::size_t>(k)); }
  SizeFieldCoupling& Coupling() { return coupling_; }

 private:
  static constexpr std::size_t kFields = 5;  // the clearance entry sits in the plane bar
  void AddField(SizeField f, TextId hint);
  void AddContainer(PresetKind k, const char* button, const char* menu, TextId hint);
  void FieldChanged(SizeField f);
  void ShowCurrent(SizeField f);
  void Highlight();
  void Paint(SizeField f, bool on);
  void FillMenu(PresetKind k);
  void AddPreset(PresetKind k);
  void RemovePreset(PresetKind k);
  void StorePresets(PresetKind k, bool toFile);

  AppSession& session_;
  SizeFieldCoupling coupling_;
  std::array<NumberEntry*, kFields> fields_{};
  std::array<QMenu*, 3> menus_{};
  std::array<QToolButton*, 3> containers_{};
  std::array<PresetMenu, 3> presets_;
  std::array<int, 3> checkedAtOpen_{-1, -1, -1};
  bool fieldsUpdating_ = false;  // FieldsUpdating
};

}  // namespace veltrica
