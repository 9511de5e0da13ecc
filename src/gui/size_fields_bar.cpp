/*
 * Shows the sizes for tracks, pads and SMD pads in five number fields, with a preset menu for each
 * of the three kinds. An edit runs through FieldChanged into coupling_, which holds the tool
 * parameters and reports whether elements changed; ShowCurrent brings parameters back into the
 * fields. The flag fieldsUpdating_ keeps that second path from being taken for user input. Preset
 * menus are rebuilt at each opening, and changed lists are copied to the settings, for pads and
 * SMD also to the file.
 */
#include "gui/size_fields_bar.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "app/settings_location.h"
#include "base/rounding.h"
#include "gui/icons.h"
#include "gui/number_entry.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

// "Short|Long" hints show their long part as tool tip.
QString Hint(TextId id) {
  // "Outer|Outer diameter" gives "Outer diameter"; a text without a bar is returned whole.
  return T(id).section('|', -1);
}

std::size_t Index(PresetKind k) {
  return static_cast<std::size_t>(k);
}

}  // namespace

SizeFieldsBar::SizeFieldsBar(AppSession& session, UndoRecorder& undo, ToolParameters& params,
                             QWidget* parent)
    : QToolBar(parent),
      session_(session),
      coupling_(session.CurrentProject(), undo, params),
      presets_{PresetMenu(PresetKind::TrackWidth, session.Settings().trackWidthPresets),
               PresetMenu(PresetKind::Pad, session.Settings().padPresets),
               PresetMenu(PresetKind::Smd, session.Settings().smdPresets)} {
  setObjectName("SizeFieldsBar");
  const auto& s = session.Settings().sizes;
  // The start values must be in place before the fields are filled from coupling_ at the end of
  // this constructor.
  coupling_.SetStartValues({s.trackWidth, static_cast<double>(s.padOuterDiameter),
                            static_cast<double>(s.padDrillDiameter), s.smdWidth, s.smdHeight});
  AddContainer(PresetKind::TrackWidth, "SB_LineContainer", "LinienPopup",
               TextId::TrackContainerHint);
  AddField(SizeField::TrackWidth, TextId::TrackWidthFieldHint);
  AddContainer(PresetKind::Pad, "SB_LoetaugenContainer", "LA_Popup", TextId::PadContainerHint);
  AddField(SizeField::PadOuter, TextId::PadOuterFieldHint);
  AddField(SizeField::PadDrill, TextId::PadDrillFieldHint);
  AddContainer(PresetKind::Smd, "SB_SMDContainer", "SMD_Popup", TextId::SmdContainerHint);
  AddField(SizeField::SmdWidth, TextId::SmdWidthFieldHint);
  AddField(SizeField::SmdHeight, TextId::SmdHeightFieldHint);
  // SetMil goes through all the fields, so it can run only after every AddField call.
  SetMil(session.Settings().options.mil);
  for (std::size_t i = 0; i < kFields; ++i) ShowCurrent(static_cast<SizeField>(i));
}

void SizeFieldsBar::AddField(SizeField f, TextId hint) {
  // The names follow the order of SizeField, whose values index this list and fields_.
  static constexpr std::array<const char*, kFields> kNames{"SE_Breite", "SE_Aussen", "SE_Innen",
                                                           "SE_SMDPad_X", "SE_SMDPad_Y"};
  auto* field = new NumberEntry(this, SizeFieldLimits(f));
  field->setObjectName(kNames.at(static_cast<std::size_t>(f)));
  field->setToolTip(Hint(hint));
  fields_.at(static_cast<std::size_t>(f)) = field;
  addWidget(field);
  connect(field, &NumberEntry::editEnter, this, [this, f] { coupling_.Entered(f); });
  connect(field, &NumberEntry::editExit, this, [this, f] {
    // Leaving a field hands over its final value first, and only then tells coupling_ that editing
    // has ended.
    FieldChanged(f);
    coupling_.Left();
  });
  connect(field, &NumberEntry::editChange, this, [this, f] { FieldChanged(f); });
}

void SizeFieldsBar::AddContainer(PresetKind k, const char* button, const char* menu, TextId hint) {
  auto* b = new QToolButton(this);
  b->setObjectName(button);
  b->setToolTip(Hint(hint));
  b->setText(QString::fromUtf8("▾"));
  static constexpr std::array<const char*, 3> kIcons{"track", "pad", "smd"};
  b->setIcon(ProjectIcon(kIcons.at(Index(k))));
  b->setPopupMode(QToolButton::InstantPopup);
  auto* m = new QMenu(b);
  m->setObjectName(menu);
  b->setMenu(m);
  menus_.at(Index(k)) = m;
  containers_.at(Index(k)) = b;
  // The entries depend on the current sizes and the unit, so they are built just before the menu
  // appears.
  connect(m, &QMenu::aboutToShow, this, [this, k] { FillMenu(k); });
  addWidget(b);
}

// Checks the inner edit boxes, since they hold the keyboard focus rather than the NumberEntry
// around them.
bool SizeFieldsBar::Editing() const {
  for (const NumberEntry* f : fields_)
    if (f->Box()->hasFocus()) return true;
  return false;
}

void SizeFieldsBar::ShowCurrent(SizeField f) {
  // The earlier flag value is restored instead of plain false, so a call nested in another update
  // does not lift the guard too soon.
  const bool was = fieldsUpdating_;
  fieldsUpdating_ = true;
  Field(f)->SetValue(SizeFieldMm(coupling_.Parameters(), f));
  fieldsUpdating_ = was;
}

void SizeFieldsBar::FieldChanged(SizeField f) {
  if (fieldsUpdating_) return;
  NumberEntry* field = Field(f);
  bool changed = false;
  // Changing one size may move a second one; coupling_ then returns that field as the follower and
  // it is redrawn under the guard. `changed` tells whether elements were altered and the owner
  // must be notified.
  const auto follower = coupling_.Changed(f, field->GetValue(), field->Box()->hasFocus(), &changed);
  if (follower) ShowCurrent(*follower);
  if (changed && elementsChanged) elementsChanged();
}

FieldValues SizeFieldsBar::LoadValuesFromSelection() {
  // The Ctrl key is read at the moment of loading and passed on with the option that may require
  // it for capturing values.
  const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
  FieldValues v =
      coupling_.LoadValuesFromSelection(ctrl, session_.Settings().options.captureNeedsCtrl);
  for (std::size_t i = 0; i < kFields; ++i) {
    const auto f = static_cast<SizeField>(i);
    // Only fields for which the selection gave a value are redrawn, and the one being typed in is
    // left alone.
    if (v[f] && !Field(f)->Box()->hasFocus()) ShowCurrent(f);
  }
  // The clearance has no field in this bar, so its value is passed to the owner.
  if (v[SizeField::Clearance] && clearanceLoaded) clearanceLoaded(coupling_.Parameters().clearance);
  Highlight();
  return v;
}

void SizeFieldsBar::ToolSizesChanged() {
  const ToolParameters& p = coupling_.Parameters();
  // The parameters keep pad radii while the remembered values are diameters: an outer radius of 80
  // is remembered as 160.
  coupling_.Remembered() = {p.trackWidth, 2 * p.padOuterRadius, 2 * p.padDrillRadius, p.smdWidth,
                            p.smdHeight};
  for (std::size_t i = 0; i < kFields; ++i) ShowCurrent(static_cast<SizeField>(i));
}

void SizeFieldsBar::Paint(SizeField f, bool on) {
  Field(f)->SetEditBKColor(on ? Qt::red : Qt::black);
  Field(f)->SetEditTextColor(on ? Qt::white : Qt::yellow);
}

// All five fields are painted on each call, so the previous tool's marks disappear: Track turns
// the width field red and the other four black. Without a tool the colours of the selection
// return.
void SizeFieldsBar::HoverTool(std::optional<Tool> tool) {
  if (!tool) {
    Highlight();
    return;
  }
  const bool width = tool == Tool::Track || tool == Tool::Zone || tool == Tool::Circle;
  Paint(SizeField::TrackWidth, width);
  Paint(SizeField::PadOuter, tool == Tool::Pad);
  Paint(SizeField::PadDrill, tool == Tool::Pad);
  Paint(SizeField::SmdWidth, tool == Tool::Smd);
  Paint(SizeField::SmdHeight, tool == Tool::Smd);
}

void SizeFieldsBar::Highlight() {
  // Red fields act on the selection.
  const bool width = coupling_.ListActsOnSelection(PresetKind::TrackWidth);
  // The two pad fields share one answer, as do the two SMD fields, because each pair belongs to
  // one preset list.
  const bool pad = coupling_.ListActsOnSelection(PresetKind::Pad);
  const bool smd = coupling_.ListActsOnSelection(PresetKind::Smd);
  Paint(SizeField::TrackWidth, width);
  Paint(SizeField::PadOuter, pad);
  Paint(SizeField::PadDrill, pad);
  Paint(SizeField::SmdWidth, smd);
  Paint(SizeField::SmdHeight, smd);
}

void SizeFieldsBar::SetMil(bool on) {
  const bool was = fieldsUpdating_;
  // Change signals raised by switching the unit are ignored under this guard, so a mere change of
  // display never edits an element.
  fieldsUpdating_ = true;
  for (NumberEntry* f : fields_) f->SetMIL(on);
  fieldsUpdating_ = was;
}

void SizeFieldsBar::FillMenu(PresetKind k) {
  QMenu* m = Menu(k);
  m->clear();
  const PresetMenu& list = Presets(k);
  const bool mil = session_.Settings().options.mil;
  const int checked = list.Checked(coupling_.Parameters(), mil);
  // Kept for RemovePreset, which removes the entry that was checked when the menu opened.
  checkedAtOpen_.at(Index(k)) = checked;
  for (std::size_t i = 0; i < list.Tags().size(); ++i) {
    QAction* a = m->addAction(QString::fromStdString(list.Caption(i, mil)));
    a->setCheckable(true);
    a->setChecked(static_cast<int>(i) == checked);
    // The lambda carries the preset's value and not its position, so it does not depend on the
    // list staying in the same order.
    const int tag = list.Tags()[i];
    connect(a, &QAction::triggered, this, [this, k, tag] {
      const bool changed = coupling_.ChoosePreset(k, tag);
      // A pad or SMD preset sets two sizes, so all fields are reloaded instead of working out
      // which ones changed.
      for (std::size_t f = 0; f < kFields; ++f) ShowCurrent(static_cast<SizeField>(f));
      if (changed && elementsChanged) elementsChanged();
    });
  }
  static constexpr std::array<std::array<const char*, 3>, 3> kFixed{
      {{"L_Trenner", "L_Hinzufuegen", "L_Entfernen"},
       {"LA_Trenner", "LA_Hinzufuegen", "LA_Entfernen"},
       {"SMD_Trenner", "SMD_Hinzufuegen", "SMD_Entfernen"}}};
  QAction* sep = m->addSeparator();
  sep->setObjectName(kFixed[Index(k)][0]);
  sep->setVisible(!list.Tags().empty());
  QAction* add = m->addAction(T(TextId::PresetAdd));
  add->setObjectName(kFixed[Index(k)][1]);
  // Add is available only when no preset matches the current sizes and Remove only when one does,
  // so exactly one of the two is enabled.
  add->setEnabled(checked < 0);
  connect(add, &QAction::triggered, this, [this, k] { AddPreset(k); });
  QAction* remove = m->addAction(T(TextId::PresetRemove));
  remove->setObjectName(kFixed[Index(k)][2]);
  remove->setEnabled(checked >= 0);
  connect(remove, &QAction::triggered, this, [this, k] { RemovePreset(k); });
}

void SizeFieldsBar::AddPreset(PresetKind k) {
  // Rounding matters because 0.29 * 100 comes out slightly below 29 in floating point and would be
  // cut to 28.
  auto units = [this](SizeField f) { return Round(Field(f)->GetValue() * 100); };
  // A track preset is the plain width. Pad and SMD presets pack two values into one number: outer
  // 1.60 and drill 0.80 give 160 * kPresetPairFactor + 80. Pairs stay distinct only while the
  // second value is below the factor.
  int tag = coupling_.Parameters().trackWidth;
  if (k == PresetKind::Pad)
    tag = units(SizeField::PadOuter) * kPresetPairFactor + units(SizeField::PadDrill);
  if (k == PresetKind::Smd)
    tag = units(SizeField::SmdWidth) * kPresetPairFactor + units(SizeField::SmdHeight);
  presets_.at(Index(k)).Add(tag);
  StorePresets(k, k != PresetKind::TrackWidth);
}

void SizeFieldsBar::RemovePreset(PresetKind k) {
  PresetMenu& list = presets_.at(Index(k));
  if (k == PresetKind::TrackWidth) {
    // The first preset of the current width.
    const auto& tags = list.Tags();
    // The list is searched by value, and when the current width is not in it nothing is removed.
    const auto it = std::ranges::find(tags, coupling_.Parameters().trackWidth);
    if (it != tags.end()) list.RemoveAt(static_cast<int>(it - tags.begin()));
  } else {
    // The index is valid here because the Remove entry is enabled only when the menu opened with a
    // checked preset.
    list.RemoveAt(checkedAtOpen_.at(Index(k)));
  }
  StorePresets(k, k != PresetKind::TrackWidth);
}

void SizeFieldsBar::StorePresets(PresetKind k, bool toFile) {
  AppSettings& s = session_.Settings();
  const std::vector<int>& tags = Presets(k).Tags();
  (k == PresetKind::TrackWidth ? s.trackWidthPresets
   : k == PresetKind::Pad      ? s.padPresets
                               : s.smdPresets) = tags;
  // The settings object is updated in every case; track width lists stop here and are not written
  // to the file by this call.
  if (!toFile) return;
  // The pad and SMD lists reach the settings file at once.
  Presets(k).Save(session_.Ini());
  SaveSettingsFile(session_.Ini(), session_.SettingsFile());
}

// Sizes are taken from the fields as displayed, not from the tool parameters. The three lists are
// copied into the settings without writing the file.
void SizeFieldsBar::WriteBack() {
  auto& s = session_.Settings().sizes;
  auto units = [this](SizeField f) { return Round(Field(f)->GetValue() * 100); };
  s.trackWidth = units(SizeField::TrackWidth);
  s.padOuterDiameter = units(SizeField::PadOuter);
  s.padDrillDiameter = units(SizeField::PadDrill);
  s.smdWidth = units(SizeField::SmdWidth);
  s.smdHeight = units(SizeField::SmdHeight);
  StorePresets(PresetKind::TrackWidth, false);
  StorePresets(PresetKind::Pad, false);
  StorePresets(PresetKind::Smd, false);
}

}  // namespace veltrica
