// The macro panel's preview: loading a file with the toggles applied, the
// automatic side choice, and edited text lines going back into their file
// without touching its elements.
#include "editor/macro_preview.h"

#include <gtest/gtest.h>

#include "geometry/macro_origin.h"
#include "model/macro_file.h"
#include "platform/file_io.h"
#include "support/old_file_builder.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Tests how the macro preview turns a file's elements for the active board side and how its two
// text lines get back into the file. Small helpers build tracks, pads and macro bytes and write
// them to a temporary folder. Load then reads a file, may choose the side and applies the toggles,
// which stay set in the preview from one load to the next. Edited texts wait in the preview until
// the next load writes them to the file they belong to, and comparing file bytes shows that
// turning or plating the preview does not reach the disc.
Element Silk(float x, std::uint8_t l) {
  Element t = NewTrack(20, l);
  AppendPoint(t, {x, 0});
  AppendPoint(t, {x + 100, 50});
  return t;
}

Element Pad(float x, std::uint8_t l) {
  return NewPad({x, 0}, l, pad_shape::Round, 30, 80);
}

std::vector<std::uint8_t> MacroBytes(const ElementList& list, const std::string& t1 = "",
                                     const std::string& t2 = "") {
  BoardRecord r;
  r.GridStep = 50;
  return WriteMacroFile(list, false, r, t1, t2);
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
// calling test goes on with the failure recorded.
void Write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  ASSERT_TRUE(WriteFileAtomically(p, bytes).ok);
}

TEST(MacroSideChoiceTest, TurnsMacrosOfTheOtherSideOnly) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> layers;
    int activeLayer;
    bool turned;
  };
  // C1 with S2 counts as a top macro and is turned for C2, but C2 with silkscreen on both sides
  // stays as it is. Without copper the silkscreen decides. Copper on both sides, an outline alone
  // or an active inner layer gives no side to turn to.
  const Case cases[] = {
      {"bottom macro on the top side", {layer::C2, layer::S2}, layer::C1, true},
      {"bottom macro, active S1", {layer::C2}, layer::S1, true},
      {"bottom macro on the bottom side", {layer::C2, layer::S2}, layer::C2, false},
      {"top macro on the bottom side", {layer::C1, layer::S1}, layer::S2, true},
      {"silkscreen only, bottom", {layer::S2}, layer::C1, true},
      {"top copper with bottom silk counts as top", {layer::C1, layer::S2}, layer::C2, true},
      {"both copper sides", {layer::C1, layer::C2}, layer::C2, false},
      {"both silkscreen sides", {layer::C2, layer::S1, layer::S2}, layer::C1, false},
      {"inner layer active", {layer::C2}, layer::I1, false},
      {"outline only", {layer::O}, layer::C1, false},
  };
  for (const Case& k : cases) {
    ElementList list;
    float x = 100;
    // x is raised before it is used, so the first track starts at 300 and the next at 500;
    // mirrored about 0, the first gives the -300 checked below.
    for (std::uint8_t l : k.layers) list.push_back(Silk(x += 200, l));
    // mirror starts off and changeSide on. A turn flips both instead of setting them, so it must
    // end with mirror on and changeSide off, and without a turn both keep their start values.
    MacroToggles toggles{false, true, false};
    EXPECT_EQ(ChooseMacroSide(list, k.activeLayer, toggles), k.turned) << k.what;
    EXPECT_EQ(toggles.mirror, k.turned) << k.what;
    EXPECT_EQ(toggles.changeSide, !k.turned) << k.what;
    if (k.turned) {
      // Mirrored about the reference point and on the other side.
      EXPECT_EQ(list[0].Points[0].x, -300) << k.what;
      EXPECT_NE(list[0].Layer, k.layers[0]) << k.what;
    }
  }
}

TEST(MacroPreviewTest, LoadAppliesTogglesAndTheSideChoiceInOrder) {
  test::TempFolder dir;
  // A macro on C2 and S2, loaded while C1 is active: shown mirrored on C1/S1
  // and both toggles change state.
  Write(dir / "part.vmk", MacroBytes({Pad(0, layer::C2), Silk(200, layer::S2)}, "Part", "Desc"));
  MacroPreview preview;
  ASSERT_TRUE(preview.Load(dir / "part.vmk", layer::C1, true).loaded);
  EXPECT_TRUE(preview.Toggles().mirror);
  EXPECT_TRUE(preview.Toggles().changeSide);
  ASSERT_EQ(preview.Elements().size(), 2u);
  EXPECT_EQ(preview.Elements()[0].Layer, layer::C1);
  EXPECT_EQ(preview.Elements()[1].Layer, layer::S1);
  // The track starts at 200 in the file and is mirrored about the reference point at 0.
  EXPECT_EQ(preview.Elements()[1].Points[0].x, -200);
  EXPECT_EQ(preview.Text1(), "Part");
  EXPECT_EQ(preview.Text2(), "Desc");

  // Loaded again with the toggles down and the side choice off: the toggles
  // alone turn it; through-plating plates the pad and off unplates it.
  preview.SetThroughPlate(true);
  // The mirror and side toggles are still on from the first load, so the pad reaches C1 although
  // the side choice is off.
  ASSERT_TRUE(preview.Load(dir / "part.vmk", layer::C1, false).loaded);
  EXPECT_EQ(preview.Elements()[0].Layer, layer::C1);
  EXPECT_EQ(preview.Elements()[0].Plated, 1);
  preview.SetThroughPlate(false);
  EXPECT_EQ(preview.Elements()[0].Plated, 0);
  // The toggles act on the macro already loaded, without another load: the track goes back from S1
  // at -200 to S2 at 200, as its file has it.
  preview.SetMirror(false);
  preview.SetChangeSide(false);
  EXPECT_EQ(preview.Elements()[1].Layer, layer::S2);
  EXPECT_EQ(preview.Elements()[1].Points[0].x, 200);

  // Folders, missing files and other extensions leave the preview as it was.
  std::filesystem::create_directory(dir / "folder.vmk");
  // This file holds valid macro bytes, so only its extension can be the reason it is not loaded;
  // folder.vmk has the right extension but is a folder.
  Write(dir / "other.vel", MacroBytes({Pad(0, layer::C1)}));
  for (const char* name : {"folder.vmk", "missing.vmk", "other.vel"}) {
    EXPECT_FALSE(preview.Load(dir / name, layer::C1, true).loaded) << name;
    EXPECT_EQ(preview.Elements().size(), 2u) << name;
    EXPECT_EQ(preview.Path(), dir / "part.vmk");
  }
  // A damaged file empties the preview and says why.
  Write(dir / "broken.VMK", {1, 2, 3});
  // The upper-case extension is accepted, so the load gets as far as the three bytes and fails on
  // them. Unlike the names above, this clears the elements shown before.
  const MacroPreview::LoadResult broken = preview.Load(dir / "broken.VMK", layer::C1, true);
  EXPECT_FALSE(broken.loaded);
  EXPECT_NE(broken.error.find("broken.VMK"), std::string::npos);
  EXPECT_TRUE(preview.Elements().empty());
}

TEST(MacroPreviewTest, EditedTextsRewriteOnlyTheirBytesWhenAnotherMacroIsChosen) {
  test::TempFolder dir;
  Element plated = Pad(0, layer::C2);
  plated.Plated = 1;
  // One pad is plated and this one is not, so plating written back by mistake would show. 500.25
  // is exact as a float, which lets the position be compared for equality at the end.
  Element unplated = Pad(500.25f, layer::C2);
  const std::vector<std::uint8_t> original =
      MacroBytes({plated, unplated, Silk(100, layer::S2)}, "Old", "");
  Write(dir / "a.vmk", original);
  Write(dir / "b.vmk", MacroBytes({Pad(0, layer::C1)}));

  MacroPreview preview;
  ASSERT_TRUE(preview.Load(dir / "a.vmk", layer::C1, true).loaded);  // turned to the top
  preview.SetThroughPlate(true);
  preview.SetTexts("Resistor", "0.25 W");
  EXPECT_TRUE(preview.TextsEdited());
  // Choosing b.vmk is what saves the texts of a.vmk: SaveTexts is not called here, and the edited
  // mark is gone afterwards.
  const MacroPreview::LoadResult next = preview.Load(dir / "b.vmk", layer::C1, true);
  EXPECT_TRUE(next.loaded);
  EXPECT_TRUE(next.error.empty()) << next.error;
  EXPECT_FALSE(preview.TextsEdited());

  const std::vector<std::uint8_t> now = *ReadFileBytes(dir / "a.vmk");
  ASSERT_EQ(now.size(), original.size());
  // The size stays the same although "Old" grows to "Resistor" and the empty second line to "0.25
  // W". Differences are allowed only in the last 102 bytes, so everything before them, elements
  // included, must match byte for byte.
  EXPECT_TRUE(std::equal(original.begin(), original.end() - 102, now.begin()));
  const MacroFileContent c = ReadMacroFile(now);
  EXPECT_EQ(c.Text1, "Resistor");
  EXPECT_EQ(c.Text2, "0.25 W");
  EXPECT_EQ(c.Elements[0].Plated, 1);  // through-plating the preview left the file alone
  EXPECT_EQ(c.Elements[1].X, 500.25f);
}

TEST(MacroPreviewTest, OldMacrosShowInnerLayerPadsOnTheOuterSideAndKeepNoTexts) {
  test::TempFolder dir;
  // MacroBytes has no parameter for a file version, so the old file is put together field by
  // field. The version given to the header is passed to pad.Write as well; keep the two the same.
  test::RawFileBuilder f;
  test::WriteVersion(f, 3);
  f.I32(1);
  test::OldElement pad = test::MakeOld(2, 100, -100, 80, 30, 5);
  pad.shape = pad_shape::Round;
  pad.Write(f, 3);
  f.I32(0);
  Write(dir / "old.vmk", f.Bytes());
  MacroPreview preview;
  ASSERT_TRUE(preview.Load(dir / "old.vmk", layer::C2, true).loaded);
  ASSERT_EQ(preview.Elements().size(), 1u);
  EXPECT_EQ(preview.Elements()[0].Layer, layer::C2);
  EXPECT_FALSE(preview.TextsStorable());
  preview.SetTexts("new", "");
  // SaveTexts returns an error text, empty on success. Here it must refuse, since the texts of
  // this file are not storable, and the comparison below shows that the file was not rewritten.
  EXPECT_FALSE(preview.SaveTexts().empty());
  EXPECT_EQ(*ReadFileBytes(dir / "old.vmk"), f.Bytes());
}

}  // namespace
}  // namespace veltrica
