// The files of a fab package: which layers get a file and under what name and
// function, the X2 header and the absence of deprecated statements, flashed
// pads with their aperture functions, the profile, drill files that together
// hold the classic drill file's holes, and the file list.
#include "output/fab_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "output/excellon.h"
#include "support/fab_board.h"

namespace veltrica {
namespace {

const FabFile* Find(const std::vector<FabFile>& files, const std::string& name) {
  const auto it =
      std::find_if(files.begin(), files.end(), [&](const FabFile& f) { return f.name == name; });
  return it == files.end() ? nullptr : &*it;
}

bool IsGerber(const FabFile& f) {
  return f.name.find(".G") != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(FabPackageTest, NamesAndFunctionsOfTheFiles) {
  struct Case {
    bool multilayer;
    std::vector<std::pair<std::string, std::string>> gerbers;  // name, function and polarity
  };
  const std::vector<Case> cases = {
      {false,
       {{"pcb.GTO", "Legend,Top*%\r\n%TF.FilePolarity,Positive"},
        {"pcb.GTL", "Copper,L1,Top*%\r\n%TF.FilePolarity,Positive"},
        {"pcb.GBL", "Copper,L2,Bot*%\r\n%TF.FilePolarity,Positive"},
        {"pcb.GBO", "Legend,Bot*%\r\n%TF.FilePolarity,Positive"},
        {"pcb.GTS", "Soldermask,Top*%\r\n%TF.FilePolarity,Negative"},
        {"pcb.GBS", "Soldermask,Bot*%\r\n%TF.FilePolarity,Negative"},
        {"pcb.GKO", "Profile,NP*%\r\n%TF.FilePolarity,Positive"}}},
      {true,
       {{"pcb.GTO", "Legend,Top"},
        {"pcb.GTL", "Copper,L1,Top"},
        {"pcb.G1", "Copper,L2,Inr"},
        {"pcb.G2", "Copper,L3,Inr"},
        {"pcb.GBL", "Copper,L4,Bot"},
        {"pcb.GBO", "Legend,Bot"},
        {"pcb.GTS", "Soldermask,Top"},
        {"pcb.GBS", "Soldermask,Bot"},
        {"pcb.GKO", "Profile,NP"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multilayer);
    const std::vector<FabFile> files = FabPackageFiles(test::FabBoard(c.multilayer), "pcb");
    std::vector<std::string> names;
    for (const FabFile& f : files) names.push_back(f.name);
    std::vector<std::string> expected;
    for (const auto& [name, function] : c.gerbers) expected.push_back(name);
    expected.insert(expected.end(), {"pcb-PTH.drl", "pcb-NPTH.drl", "pcb-README.md"});
    EXPECT_EQ(names, expected);
    for (const auto& [name, function] : c.gerbers) {
      const FabFile* f = Find(files, name);
      ASSERT_NE(f, nullptr) << name;
      EXPECT_NE(f->data.find("%TF.FileFunction," + function + "*%"), std::string::npos) << name;
    }
    const std::string span = c.multilayer ? "1,4" : "1,2";
    EXPECT_NE(Find(files, "pcb-PTH.drl")->data.find("TF.FileFunction,Plated," + span + ",PTH"),
              std::string::npos);
    EXPECT_NE(Find(files, "pcb-NPTH.drl")->data.find("TF.FileFunction,NonPlated," + span + ",NPTH"),
              std::string::npos);
  }
}

// Unused layers get no file; the drill file of a kind without holes is left
// out and the list says so.
TEST(FabPackageTest, LeavesOutWhatTheBoardDoesNotUse) {
  Board b = test::FabBoard();
  std::erase_if(b.Elements, [](const Element& e) {
    return e.Layer == layer::S2 || e.Layer == layer::C2 || (e.Is(ElementKind::Pad) && !e.Plated);
  });
  b.Record.GroundPlane = {};
  const std::vector<FabFile> files = FabPackageFiles(b, "x");
  std::vector<std::string> names;
  for (const FabFile& f : files) names.push_back(f.name);
  // Plated pads still put copper and mask openings on the bottom.
  EXPECT_EQ(names, (std::vector<std::string>{"x.GTO", "x.GTL", "x.GBL", "x.GTS", "x.GBS", "x.GKO",
                                             "x-PTH.drl", "x-README.md"}));
  EXPECT_NE(files.back().data.find("No non-plated holes: no x-NPTH.drl."), std::string::npos);
}

TEST(FabPackageTest, GerberFilesUseTheCurrentConventionsOnly) {
  const std::vector<FabFile> files = FabPackageFiles(test::FabBoard(true), "pcb");
  const std::regex deprecated(
      R"((^|\n)(G54|G55|G70|G71|G90|G91|M00|M01)|%LN|%IP|%AS|%IR|%MI|%OF|%SF)");
  for (const FabFile& f : files) {
    if (!IsGerber(f)) continue;
    SCOPED_TRACE(f.name);
    EXPECT_EQ(
        f.data.rfind("%FSLAX46Y46*%\r\n%MOMM*%\r\n%TF.GenerationSoftware,Veltrica,Veltrica,", 0),
        0u);
    EXPECT_NE(f.data.find("%TF.SameCoordinates,Original*%"), std::string::npos);
    EXPECT_FALSE(std::regex_search(f.data, deprecated));
    EXPECT_EQ(Count(f.data, "G36*"), Count(f.data, "G37*"));
    EXPECT_TRUE(f.data.ends_with("M02*\r\n"));
    // Every aperture is defined before its first use.
    EXPECT_LT(f.data.rfind("%ADD"), f.data.find("%LPD*%"));
  }
}

// Pads and SMD pads are flashed at their centres, with the aperture function
// of their kind; tracks, zones and arcs are conductors. Coordinates count
// millionths of a millimetre from the board's lower-left corner, unmirrored.
TEST(FabPackageTest, CopperPadsAreFlashedWithTheirFunctions) {
  const std::vector<FabFile> files = FabPackageFiles(test::FabBoard(), "pcb");
  const std::string& top = Find(files, "pcb.GTL")->data;
  // Six pads and the SMD pad on C1, and the plated thermal pad of C2.
  EXPECT_EQ(Count(top, "D03*"), 8u) << top;
  for (const std::string function : {"ComponentPad", "SMDPad,CuDef", "Conductor"})
    EXPECT_NE(top.find("%TA.AperFunction," + function + "*%\r\n%ADD"), std::string::npos)
        << function;
  EXPECT_EQ(Count(top, "%TA."), Count(top, "%TD*%"));
  EXPECT_NE(top.find("X10000000Y70000000D02*"), std::string::npos);  // the round pad
  // The bottom's ground plane: the board dark but 0.3 mm off its edge, its
  // cuts clear, then the copper.
  const std::string& bottom = Find(files, "pcb.GBL")->data;
  EXPECT_NE(bottom.find("%TA.AperFunction,Conductor*%\r\nG36*\r\nX300000Y300000D02*\r\n"
                        "X99700000Y300000D01*"),
            std::string::npos)
      << bottom;
  // Dark regions are conductors, the zone's as the plane's; clear ones carry nothing.
  EXPECT_NE(top.find("%TA.AperFunction,Conductor*%\r\nG36*"), std::string::npos) << top;
  for (const std::string* file : {&top, &bottom}) {
    EXPECT_EQ(Count(*file, "G36*"), Count(*file, "%TA.AperFunction,Conductor*%\r\nG36*") +
                                        Count(*file, "%LPC*%\r\nG36*"));
    EXPECT_EQ(Count(*file, "%TA.AperFunction,Conductor*%\r\nG36*"), Count(*file, "G37*\r\n%TD*%"));
  }
  EXPECT_NE(bottom.find("%LPC*%"), std::string::npos);
  const std::string& profile = Find(files, "pcb.GKO")->data;
  EXPECT_NE(profile.find("%TA.AperFunction,Profile*%\r\n%ADD10C,0.20*%"), std::string::npos);
  EXPECT_NE(profile.find("X100000000Y80000000D01*"), std::string::npos);
}

std::multiset<std::pair<long, long>> Holes(const std::string& drill, double perUnit) {
  std::multiset<std::pair<long, long>> holes;
  const std::regex xy(R"(\nX(-?[0-9.]+)Y(-?[0-9.]+)\r)");
  for (auto it = std::sregex_iterator(drill.begin(), drill.end(), xy); it != std::sregex_iterator();
       ++it)
    holes.insert(
        {std::lround(std::stod((*it)[1]) * perUnit), std::lround(std::stod((*it)[2]) * perUnit)});
  return holes;
}

TEST(FabPackageTest, DrillFilesTogetherHoldTheClassicDrillFilesHoles) {
  const Board b = test::FabBoard();
  const std::vector<FabFile> files = FabPackageFiles(b, "pcb");
  const std::string& plated = Find(files, "pcb-PTH.drl")->data;
  const std::string& plain = Find(files, "pcb-NPTH.drl")->data;
  EXPECT_NE(plated.find("\r\nMETRIC,LZ\r\nT1C0.40\r\n"), std::string::npos) << plated;
  std::multiset<std::pair<long, long>> both = Holes(plated, 100);
  EXPECT_EQ(both.size(), 5u);
  EXPECT_EQ(Holes(plain, 100).size(), 2u);
  both.merge(Holes(plain, 100));
  ExcellonOptions classic;
  classic.millimetres = true;
  EXPECT_EQ(both, Holes(ExcellonFile(b, classic), 100));
}

TEST(FabPackageTest, ListNamesEveryOtherFile) {
  const std::vector<FabFile> files = FabPackageFiles(test::FabBoard(), "pcb");
  const std::string& list = files.back().data;
  for (std::size_t i = 0; i + 1 < files.size(); ++i)
    EXPECT_NE(list.find("\n" + files[i].name + "  "), std::string::npos) << files[i].name;
  EXPECT_NE(list.find("pcb.GBL       Copper, bottom (C2)\n"), std::string::npos) << list;
}

TEST(FabPackageTest, BaseNames) {
  for (const auto& [base, ok] :
       std::vector<std::pair<std::string, bool>>{{"board", true},
                                                 {"Плата 1", true},
                                                 {"a.b", true},
                                                 {"", false},
                                                 {".", false},
                                                 {"..", false},
                                                 {"../x", false},
                                                 {"a\\b", false},
                                                 {"c:", false},
                                                 {"tab\there", false},
                                                 {"\xe9t\xe9", false},  // Latin-1, not UTF-8
                                                 {"\xc3\xa9t\xc3\xa9", true},
                                                 {"\xc0\xaf", false},      // overlong "/"
                                                 {"\xed\xa0\x80", false},  // a surrogate
                                                 {"abc\xe2\x82", false},   // cut short
                                                 {"CON", false},
                                                 {"nul", false},
                                                 {"Com1.board", false},
                                                 {"lpt9 ", false},
                                                 {"COM10", true},
                                                 {"console", true},
                                                 {"trail. ", false},
                                                 {"trail.", false},
                                                 {"trail ", false},
                                                 {std::string(101, 'x'), false}})
    EXPECT_EQ(IsFabBaseName(base), ok) << base;
}

}  // namespace
}  // namespace veltrica
