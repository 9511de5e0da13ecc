// The KiCad libraries in the macro panel, offscreen: the tree of a folder
// of .pretty libraries, the search across them, a footprint converted into
// the preview, dropped as one group in one undo step and saved as a macro.
#include "gui/kicad_library_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gui/drawing_surface.h"
#include "gui/macro_panel.h"
#include "gui/main_window.h"
#include "language/texts.h"
#include "model/macro_file.h"
#include "platform/file_io.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"
#include "support/test_window.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VELTRICA_SOURCE_DIR) / "tests/kicad/fixtures";

class KicadLibraryPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    fs::create_directories(libraries / "Connector_USB.pretty");
    fs::create_directories(libraries / "Drawings.pretty");
    // The file is stored under another name than the footprint inside it, Pad_Forms, so the test
    // can tell which of the two the panel shows where.
    fs::copy_file(kFixtures / "pads.kicad_mod",
                  libraries / "Connector_USB.pretty" / "USB_C_Receptacle_Test.kicad_mod");
    fs::copy_file(kFixtures / "kicad8.kicad_mod",
                  libraries / "Connector_USB.pretty" / "USB_Micro-B_Test.kicad_mod");
    fs::copy_file(kFixtures / "graphics.kicad_mod",
                  libraries / "Drawings.pretty" / "Drawings.kicad_mod");
    fs::create_directories(dir / "bin" / "Makros");
    // This has to come before the window is built: the first test finds the libraries in the tree
    // without ever setting a folder.
    setenv("KICAD_FOOTPRINT_DIR", libraries.string().c_str(), 1);
    window = std::make_unique<MainWindow>(test::TestStartOptions(dir.Path(), messages, dialogs));
    // Set again after the window is built, so that later texts such as "KiCad (1 found)" come from
    // slot 1 whatever the start chose.
    SetLanguageSlot(1);
  }
  // The environment belongs to the whole process, so the variable would otherwise reach tests that
  // run later.
  void TearDown() override { unsetenv("KICAD_FOOTPRINT_DIR"); }

  void Drop(QPoint at) {
    QMimeData data;
    // The data carries the type but no bytes, so what is placed has to come from the panel's
    // current selection.
    data.setData("application/x-veltrica-macro", QByteArray());
    QWidget* viewport = window->Surface()->viewport();
    // Enter and move come before the drop, as in a real drag.
    for (QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove}) {
      QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, type);
      QApplication::sendEvent(viewport, &move);
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
  }

  test::TempFolder dir;
  // Initialised from dir, so dir has to stay declared above it.
  fs::path libraries = dir / "kicad";
  test::FakeMessages messages;
  test::FakeDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

TEST_F(KicadLibraryPanelTest, SearchPreviewDropAndSaveAsMacro) {
  MacroPanel* panel = window->Macros();
  KicadLibraryPanel* kicad = panel->Kicad();
  QTreeWidget* tree = kicad->Tree();
  // Counts are asserted before items are fetched, because Qt returns a null item for an index out
  // of range.
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0).toStdString(), "KiCad");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0).toStdString(), "Connector_USB");
  // A library is read when it is opened.
  EXPECT_EQ(root->child(0)->childCount(), 0);
  root->child(0)->setExpanded(true);
  EXPECT_EQ(root->child(0)->childCount(), 2);

  // The space matches the underscore in USB_C. USB_Micro-B_Test also contains "usb" and a "c",
  // inside Micro, and still is not found.
  kicad->SearchField()->setText("usb c");
  // The root is fetched again because a search may rebuild the tree and leave the old pointer
  // dangling.
  root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0).toStdString(), "KiCad (1 found)");
  ASSERT_EQ(root->childCount(), 1);
  ASSERT_EQ(root->child(0)->childCount(), 1);
  EXPECT_EQ(root->child(0)->child(0)->text(0).toStdString(), "USB_C_Receptacle_Test");

  Board& board = *window->Session().CurrentProject().CurrentBoard();
  board.Record.ActiveLayer = layer::C2;
  // Layer and mirroring are set before the footprint is selected, so that the preview is made
  // under them.
  window->Session().Settings().options.autoMirror = true;
  ASSERT_TRUE(kicad->SelectFootprint("Connector_USB", "USB_C_Receptacle_Test"));
  EXPECT_EQ(kicad->SelectedFile(),
            libraries / "Connector_USB.pretty" / "USB_C_Receptacle_Test.kicad_mod");
  const ElementList& preview = panel->Preview().Elements();
  ASSERT_EQ(preview.size(), 16u);
  EXPECT_EQ(panel->findChild<QLineEdit*>("E_Makrotext1")->text().toStdString(), "Pad_Forms");
  EXPECT_FALSE(panel->findChild<QLineEdit*>("E_Makrotext1")->isEnabled());
  // With copper on both sides it is never turned.
  EXPECT_FALSE(panel->findChild<QToolButton*>("SB_MakroSpiegeln")->isChecked());
  // It stays on C1 although C2 is active and automatic mirroring is on.
  EXPECT_EQ(preview[0].Layer, layer::C1);
  EXPECT_TRUE(messages.shown.empty());

  // Dropped elements are appended, so this count is also the index of the first new one.
  const std::size_t before = board.Elements.size();
  Drop({200, 150});
  ASSERT_EQ(board.Elements.size(), before + 16);
  const std::int32_t group = board.Elements[before].Groups.back();
  for (std::size_t i = before; i < board.Elements.size(); ++i) {
    EXPECT_EQ(board.Elements[i].Groups.back(), group);
    EXPECT_EQ(board.Elements[i].Selected, 1);
  }
  EXPECT_EQ(board.Elements[before].Name, "1");

  // Saved as a macro, the placed footprint is a plain macro file.
  const fs::path saved = dir / "bin" / "Makros" / "USB-C.vmk";
  // The answer is queued before the click, as the fake dialog has to have it ready when the panel
  // asks for a path.
  dialogs.paths.push_back(saved.string());
  panel->SaveAsMacroClicked();
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(saved);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(ReadMacroFile(*bytes).Elements.size(), 16u);

  // The drop was one step.
  ASSERT_TRUE(window->Undo().Undo(board));
  // One undo takes back all 16 elements. As the save lies between the drop and this undo, it also
  // shows that saving recorded no step of its own.
  EXPECT_EQ(board.Elements.size(), before);

  kicad->SearchField()->clear();
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "KiCad");
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);

  // A footprint on C1 and S1 while C2 is active: turned over, both toggles down.
  ASSERT_TRUE(kicad->SelectFootprint("Connector_USB", "USB_Micro-B_Test"));
  // Automatic mirroring is still on from above, and this footprint, unlike the first, has copper
  // on one side only. Its elements move from C1 and S1 to C2 and S2.
  EXPECT_TRUE(panel->findChild<QToolButton*>("SB_MakroSpiegeln")->isChecked());
  EXPECT_TRUE(panel->findChild<QToolButton*>("SB_MakroLayerChange")->isChecked());
  for (const Element& e : panel->Preview().Elements())
    EXPECT_TRUE(e.Layer == layer::C2 || e.Layer == layer::S2);
}

TEST_F(KicadLibraryPanelTest, MissingLibrariesSayWhereToGetThem) {
  KicadLibraryPanel* kicad = window->Macros()->Kicad();
  // The folder is never created. The note has to name it as well as the library to get, so the
  // user sees which path was searched.
  kicad->SetFolder(dir / "nothing here");
  EXPECT_TRUE(kicad->Tree()->isHidden());
  const std::string note = kicad->MissingNote()->text().toStdString();
  EXPECT_NE(note.find("kicad-footprints"), std::string::npos) << note;
  EXPECT_NE(note.find("nothing here"), std::string::npos) << note;
}

TEST_F(KicadLibraryPanelTest, ADamagedFootprintIsReportedWithItsLine) {
  std::ofstream(libraries / "Drawings.pretty" / "Broken.kicad_mod")
      << "(footprint x\n (pad 1 smd rect";
  KicadLibraryPanel* kicad = window->Macros()->Kicad();
  // The file was added after the window was built, so the folder is set again to have it read
  // anew.
  kicad->SetFolder(libraries);
  // Selecting succeeds because the file exists; the damage is reported through the messages
  // instead.
  ASSERT_TRUE(kicad->SelectFootprint("Drawings", "Broken"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Broken.kicad_mod: line 2"), std::string::npos)
      << messages.shown[0].text;
}

}  // namespace
}  // namespace veltrica
