// Every caption of the main window and of each dialog, collected offscreen in
// each language slot: none is written in another script than the slot's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdlib>
#include <fstream>
#include <set>

#include "gui/about_dialog.h"
#include "gui/footprint_wizard_dialog.h"
#include "gui/grid_dialog.h"
#include "gui/help_window.h"
#include "gui/image_export_dialog.h"
#include "gui/layer_legend.h"
#include "gui/main_window.h"
#include "gui/milling_dialogs.h"
#include "gui/print_dialog.h"
#include "gui/print_export_commands.h"
#include "gui/print_option_dialogs.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

struct Caption {
  QString where;  // object names from the window down
  QString text;
};

QString PathOf(const QObject* o) {
  QString path;
  for (; o != nullptr; o = o->parent())
    path.prepend('/' +
                 (o->objectName().isEmpty() ? o->metaObject()->className() : o->objectName()));
  return path;
}

// Data, not captions: the languages by their own names, printers, recent
// files, the board tabs (their names live in the project file) and the
// pages of the help, which are English in every language.
bool IsData(const QObject* o) {
  static const std::set<QString> kNames = {"CB_Sprache", "TabSet", "HelpText", "HelpHeadings",
                                           "CB_Drucker"};
  for (; o != nullptr; o = o->parent())
    if (kNames.contains(o->objectName()) || o->objectName().startsWith("History")) return true;
  return false;
}

void AddText(std::vector<Caption>& out, const QObject* from, const QString& text) {
  if (!text.trimmed().isEmpty()) out.push_back({PathOf(from), text});
}

void CollectAction(std::vector<Caption>& out, const QAction* a) {
  if (IsData(a)) return;
  AddText(out, a, a->text());
  AddText(out, a, a->toolTip());
  AddText(out, a, a->statusTip());
  if (const QMenu* m = a->menu()) {
    AddText(out, m, m->title());
    for (const QAction* sub : m->actions()) CollectAction(out, sub);
  }
}

void CollectWidget(std::vector<Caption>& out, const QWidget* w) {
  if (IsData(w)) return;
  AddText(out, w, w->toolTip());
  AddText(out, w, w->statusTip());
  if (w->isWindow()) AddText(out, w, w->windowTitle());
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) AddText(out, w, b->text());
  if (const auto* l = qobject_cast<const QLabel*>(w))
    AddText(out, w,
            Qt::mightBeRichText(l->text())
                ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                : l->text());
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) AddText(out, w, g->title());
  if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
    AddText(out, w, s->specialValueText());
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(w)) AddText(out, w, d->suffix());
    if (const auto* i = qobject_cast<const QSpinBox*>(w)) AddText(out, w, i->suffix());
  }
  if (const auto* c = qobject_cast<const QComboBox*>(w))
    for (int i = 0; i < c->count(); ++i) AddText(out, w, c->itemText(i));
  if (const auto* t = qobject_cast<const QTabWidget*>(w))
    for (int i = 0; i < t->count(); ++i) AddText(out, w, t->tabText(i));
  if (const auto* t = qobject_cast<const QTreeWidget*>(w)) {
    for (int c = 0; c < t->columnCount(); ++c) AddText(out, w, t->headerItem()->text(c));
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
      for (int c = 0; c < t->columnCount(); ++c) AddText(out, w, (*it)->text(c));
  }
  if (const auto* m = qobject_cast<const QMenuBar*>(w))
    for (const QAction* a : m->actions()) CollectAction(out, a);
  if (const auto* m = qobject_cast<const QMenu*>(w)) {
    AddText(out, w, m->title());
    for (const QAction* a : m->actions()) CollectAction(out, a);
  }
  if (const auto* bar = qobject_cast<const QToolBar*>(w))
    for (const QAction* a : bar->actions()) CollectAction(out, a);
  for (const QObject* child : w->children())
    if (const auto* cw = qobject_cast<const QWidget*>(child)) CollectWidget(out, cw);
}

bool HasCyrillic(const QString& s) {
  for (const QChar c : s)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
  return false;
}

// A Russian caption may hold names and abbreviations in Latin letters, but
// no word of English.
QString EnglishWordIn(const QString& s) {
  static const std::set<QString> kNames = {
      "Veltrica", "Gerber", "Excellon", "EXCELLON", "HPGL", "SMD", "DRC", "THT", "SIP", "DIP",
      "QUAD", "BMP", "JPG", "GIF", "EMF", "PDF", "RS-274X", "RS274X", "G-code", "Imax", "dpi",
      "plt", "PLT", "gbr", "vel", "VEL", "drl", "DRL", "vmk", "VMK", "bmp", "BMP", "jpg", "gif",
      "emf", "pdf", "nc", "Font-Text", "zip", "CTRL", "Qt", "bak", "Del",
      // The licence by its name.
      "GNU", "General", "Public", "License", "GPL-3", "or-later",
      // KiCad's footprint libraries: the program, the Debian package and the
      // command that installs it, the environment variable and the folder.
      "KiCad", "Debian", "kicad-footprints", "apt", "install", "KICAD", "FOOTPRINT", "DIR", "usr",
      "share", "kicad", "footprints"};
  static const QRegularExpression word("[A-Za-z][A-Za-z0-9-]*[A-Za-z0-9]");
  for (auto it = word.globalMatch(s); it.hasNext();) {
    const QString w = it.next().captured();
    if (w.size() >= 3 && !kNames.contains(w)) return w;
  }
  return {};
}

class CaptionLanguageTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { SetLanguageSlot(0); }

  test::TempFolder dir;
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
};

TEST_P(CaptionLanguageTest, EveryCaptionIsInTheLanguageOfTheSlot) {
  const int slot = GetParam();
  fs::create_directories(dir / "bin");
  std::ofstream(dir / "bin" / "SPRACHE.INI") << "[Sprache]\nSprache=" << slot << "\n";
  // No KiCad library, whatever the machine has: its names are data, and the
  // note that says where to get them is checked instead (naming a folder
  // without words of any language).
  setenv("KICAD_FOOTPRINT_DIR", "/0", 1);
  MainWindow w(test::TestStartOptions(dir.Path(), messages, dialogs));
  unsetenv("KICAD_FOOTPRINT_DIR");
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(LanguageSlot(), slot);

  // The dialogs made on demand, made here so that their captions count too.
  const BoardRecord& board = w.Session().CurrentProject().CurrentBoard()->Record;
  PrintSettings print;
  std::vector<std::unique_ptr<QWidget>> extra;
  extra.push_back(std::make_unique<GridDialog>(&w));
  extra.push_back(std::make_unique<LayerLegendDialog>(w.Rendering().scheme, &w));
  extra.push_back(std::make_unique<AboutDialog>(&w));
  extra.push_back(std::make_unique<FootprintWizardDialog>(w.Rendering(), &w));
  extra.push_back(std::make_unique<ContourProgressWindow>(&w));
  for (const PictureFormat f : {PictureFormat::Bmp, PictureFormat::Gif, PictureFormat::Jpg})
    extra.push_back(std::make_unique<ImageExportDialog>(f, board, 300, messages, &w));
  extra.push_back(std::make_unique<PrintCorrectionDialog>(print, messages, &w));
  extra.push_back(std::make_unique<PrintCopiesDialog>(print, &w));
  extra.push_back(std::make_unique<PrintOptionsDialog>(print, false, &w));
  w.PrintExport().PrintWindow();
  w.Help();
  w.RebuildGridMenu();  // built when it opens

  std::vector<Caption> captions;
  CollectWidget(captions, &w);
  ASSERT_GT(captions.size(), 500u);
  int wrong = 0;
  for (const Caption& c : captions) {
    // The window's title holds the file name, which is the user's.
    if (c.where == "/Form1" && c.text == w.windowTitle()) continue;
    const QString english = slot == 0 ? EnglishWordIn(c.text) : QString();
    const bool bad = slot == 0 ? !english.isEmpty() : HasCyrillic(c.text);
    if (bad && ++wrong <= 40)
      ADD_FAILURE() << c.where.toStdString() << ": \"" << c.text.toStdString() << "\""
                    << (english.isEmpty() ? "" : " (" + english.toStdString() + ")");
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, CaptionLanguageTest, ::testing::Values(0, 1, 2), [](const auto& info) {
      return std::string(info.param == 0 ? "Russian" : info.param == 1 ? "English" : "French");
    });

}  // namespace
}  // namespace veltrica
