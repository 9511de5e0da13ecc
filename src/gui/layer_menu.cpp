/*
 * Builds a menu with two submenus over the same four layers, one setting the active layer and one
 * toggling visibility. The actions call the editor directly and then run a shared notification.
 * Check marks are not tracked between uses but read from the board whenever the menu is about to
 * open.
 */
#include "gui/layer_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <memory>

#include "editor/editor.h"
#include "language/texts.h"

namespace veltrica {

namespace {

QString T(TextId id) {
  return QString::fromStdString(Tr(id));
}

struct LayerEntry {
  std::uint8_t layer;
  TextId text;
};

// Both submenus are filled in this order and the marks are later matched to the actions by
// position, so an extra action placed among them would shift the marks.
constexpr std::array<LayerEntry, 4> kEntries = {{{layer::C1, TextId::MenuLayerCopper1},
                                                 {layer::S1, TextId::MenuLayerSilk1},
                                                 {layer::C2, TextId::MenuLayerCopper2},
                                                 {layer::S2, TextId::MenuLayerSilk2}}};

}  // namespace

QMenu* AddLayerMenu(QMenuBar* bar, Editor& editor, std::function<const Board*()> board,
                    std::function<void()> changed) {
  QMenu* menu = bar->addMenu(T(TextId::MenuLayer));
  menu->setObjectName("Layer1");
  QMenu* active = menu->addMenu(T(TextId::MenuActiveLayer));
  active->setObjectName("AktiverLayer1");
  QMenu* visible = menu->addMenu(T(TextId::MenuVisibleLayers));
  visible->setObjectName("SichtbareLayer1");
  auto* group = new QActionGroup(active);
  // The action handlers share one callable; moving changed into the first handler would leave
  // nothing for the others.
  auto notify = std::make_shared<std::function<void()>>(std::move(changed));
  for (const LayerEntry& e : kEntries) {
    const int l = e.layer;
    QAction* a = active->addAction(T(e.text));
    a->setObjectName(QString("AktiverLayer%1").arg(l));
    a->setCheckable(true);
    group->addAction(a);
    // With menu as the context object, the connection ends when the menu is destroyed. The editor
    // is captured by reference and must live as long as the menu.
    QObject::connect(a, &QAction::triggered, menu, [&editor, l, notify] {
      if (editor.SetActiveLayer(l) && *notify) (*notify)();
    });
    QAction* v = visible->addAction(T(e.text));
    v->setObjectName(QString("SichtbarerLayer%1").arg(l));
    v->setCheckable(true);
    QObject::connect(v, &QAction::triggered, menu, [&editor, l, notify] {
      editor.DeselectAll();
      editor.ToggleLayerVisible(l);
      // A refused toggle (the active layer) still deselected: the commands follow.
      editor.UpdateCommands();
      if (*notify) (*notify)();
    });
  }
  // The marks show the board's layers each time the menu opens.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [board = std::move(board), active, visible] {
    // A click flips an action's own mark even if the editor refused the toggle; reading the board
    // here sets it right at the next opening. Without a board the marks stay as they are.
    const Board* b = board ? board() : nullptr;
    if (b == nullptr) return;
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      const int l = kEntries[i].layer;
      active->actions().at(static_cast<qsizetype>(i))->setChecked(b->Record.ActiveLayer == l);
      visible->actions()
          .at(static_cast<qsizetype>(i))
          ->setChecked(b->Record.LayerVisible[l - 1] != 0);
    }
  });
  return menu;
}

}  // namespace veltrica
