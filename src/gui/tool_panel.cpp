/*
 * Builds the vertical bar of tool buttons and turns clicks on them into signals. AddTool makes
 * each checkable tool button, puts it into the exclusive group_ and records it in buttons_, where
 * Button and ShowTool look it up; the photo button is kept apart in photo_. A user's click goes
 * out as toolClicked, while ShowTool only changes which button is pressed. ShowCaptions works on
 * the child buttons that exist when it runs, so the constructor calls it after adding them.
 */
#include "gui/tool_panel.h"

#include <QButtonGroup>
#include <QToolButton>

#include "gui/dialog_texts.h"
#include "gui/icons.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

}  // namespace

ToolPanel::ToolPanel(QWidget* parent) : QToolBar(T(TextId::ToolPanelCaption), parent) {
  setObjectName("P_Werkzeuge");
  setOrientation(Qt::Vertical);
  setMovable(false);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(24, 24));
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);

  AddTool(Tool::Edit, "SB_Standard", static_cast<int>(TextId::ToolEdit),
          static_cast<int>(TextId::ToolEditHint), "edit");
  AddTool(Tool::Zoom, "SB_Zoom", static_cast<int>(TextId::ToolZoom),
          static_cast<int>(TextId::ToolZoomHint), "zoom");
  // Shares Tool::Zoom with the button above; only the photo flag of toolClicked tells the two
  // apart.
  photo_ = AddTool(Tool::Zoom, "SB_RealAnsicht", static_cast<int>(TextId::ToolPhotoview),
                   static_cast<int>(TextId::ToolPhotoviewHint), "photoview");
  AddTool(Tool::Track, "SB_Line", static_cast<int>(TextId::ToolTrack),
          static_cast<int>(TextId::ToolTrackHint), "track");
  AddTool(Tool::Pad, "SB_Circle", static_cast<int>(TextId::ToolPad),
          static_cast<int>(TextId::ToolPadHint), "pad");
  AddTool(Tool::Smd, "SB_SMDPad", static_cast<int>(TextId::ToolSmd),
          static_cast<int>(TextId::ToolSmdHint), "smd");
  AddTool(Tool::Circle, "SB_Ring", static_cast<int>(TextId::ToolCircle),
          static_cast<int>(TextId::ToolCircleHint), "circle");
  AddTool(Tool::Zone, "SB_Polygon", static_cast<int>(TextId::ToolZone),
          static_cast<int>(TextId::ToolZoneHint), "zone");
  AddTool(Tool::SpecialForm, "SB_Vieleck", static_cast<int>(TextId::ToolSpecialForm),
          static_cast<int>(TextId::ToolSpecialFormHint), "specialform");
  AddTool(Tool::Text, "SB_LineText", static_cast<int>(TextId::ToolText),
          static_cast<int>(TextId::ToolTextHint), "text");
  AddTool(Tool::Connections, "SB_Connect", static_cast<int>(TextId::ToolConnections),
          static_cast<int>(TextId::ToolConnectionsHint), "connections");
  AddTool(Tool::Autoroute, "SB_AutoRoute", static_cast<int>(TextId::ToolAutoroute),
          static_cast<int>(TextId::ToolAutorouteHint), "autoroute");
  AddTool(Tool::Test, "SB_Test", static_cast<int>(TextId::ToolTest),
          static_cast<int>(TextId::ToolTestHint), "test");
  AddTool(Tool::Measure, "SB_Messen", static_cast<int>(TextId::ToolMeasure),
          static_cast<int>(TextId::ToolMeasureHint), "measure");
  AddTool(Tool::SolderMask, "SB_Loetstopp", static_cast<int>(TextId::ToolSolderMask),
          static_cast<int>(TextId::ToolSolderMaskHint), "soldermask");
  // Relies on the AddTool calls above: for a missing key, operator[] would insert a null pointer
  // and setChecked would be called through it.
  buttons_[Tool::Edit]->setChecked(true);

  addSeparator();
  transparent_ = new QToolButton(this);
  transparent_->setObjectName("SB_Transparent");
  transparent_->setCheckable(true);
  SetHint(transparent_, TextId::TransparentHint);
  // The hint has to be set first, as the caption is taken from the tool tip.
  transparent_->setText(transparent_->toolTip());
  transparent_->setIcon(ProjectIcon("transparent"));
  transparent_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  addWidget(transparent_);
  // Unlike the clicked signal used for the tools, toggled also fires when code changes the state
  // with setChecked.
  connect(transparent_, &QToolButton::toggled, this, &ToolPanel::transparentToggled);

  addSeparator();
  auto plain = [this](const char* name, TextId caption, const char* icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    QString text = T(caption);
    // The captions are menu texts, where & marks the shortcut letter; a text like &Undo becomes
    // Undo, as a tool tip would show the sign.
    text.remove('&');
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(ProjectIcon(icon));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addWidget(b);
    return b;
  };
  undo_ = plain("TB_Undo", TextId::MenuEditUndo, "undo");
  redo_ = plain("TB_Redo", TextId::MenuEditRedo, "redo");
  ShowCaptions(false);
  connect(undo_, &QToolButton::clicked, this, &ToolPanel::undoClicked);
  connect(redo_, &QToolButton::clicked, this, &ToolPanel::redoClicked);
}

QToolButton* ToolPanel::AddTool(Tool tool, const char* name, int caption, int hint,
                                const char* icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setCheckable(true);
  b->setText(T(static_cast<TextId>(caption)));
  SetHint(b, static_cast<TextId>(hint));
  b->setIcon(ProjectIcon(icon));
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  group_->addButton(b);
  addWidget(b);
  const bool photo = std::string_view(name) == "SB_RealAnsicht";
  // The map holds one button per tool, so the photo button, added after Zoom under the same key,
  // would take the Zoom button's place.
  if (!photo) buttons_[tool] = b;
  // The tool and the flag are captured by value, since the parameters are gone when a click comes.
  // setChecked doesn't emit clicked, so ShowTool raises no toolClicked.
  connect(b, &QToolButton::clicked, this, [this, tool, photo] { emit toolClicked(tool, photo); });
  return b;
}

void ToolPanel::ShowCaptions(bool on) {
  // Without captions the button's tip names it.
  const Qt::ToolButtonStyle style = on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
  for (QToolButton* b : findChildren<QToolButton*>()) {
    // Names starting with qt_ belong to Qt's own children, such as the button that opens an
    // overfull tool bar; these keep their style.
    if (b->objectName().startsWith("qt_")) continue;
    b->setToolButtonStyle(style);
    if (b->toolTip().isEmpty()) b->setToolTip(b->text());
  }
  captions_ = on;
}

// Gives null for a tool without a button, such as PlaceBlock; for Zoom it gives the plain zoom
// button, not the photo one.
QToolButton* ToolPanel::Button(Tool tool) const {
  const auto it = buttons_.find(tool);
  return it == buttons_.end() ? nullptr : it->second;
}

// With photoView set, the tool is ignored. For a tool without a button, the one pressed last stays
// pressed.
void ToolPanel::ShowTool(Tool tool, bool photoView) {
  // The block-placing tool has no button; Edit shows while it runs.
  QToolButton* b = photoView ? photo_ : Button(tool == Tool::PlaceBlock ? Tool::Edit : tool);
  if (b != nullptr) b->setChecked(true);
}

}  // namespace veltrica
