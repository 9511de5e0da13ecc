/*
 * Checks the numbers that the project summary reports about a file. Connected pairs are counted on
 * pads whose connection lists are written out by hand, so one-sided, repeated and self-referring
 * entries can be tried. A second test passes hand-made elements through Summarise and then gives
 * that same summary to FormatInfoText, so the counts and the printed lines are checked against
 * each other.
 */
#include "cli/project_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/info_command.h"

namespace veltrica::cli {
namespace {

// Pads whose connection lists are given; pads are the only kind with one in practice.
ElementList Pads(const std::vector<std::vector<std::int32_t>>& connections) {
  // The numbers in a connection list are positions in this list, from zero. All pads lie on one
  // spot, as the pairs come from the lists.
  ElementList list;
  for (const auto& c : connections) {
    Element pad = NewPad({0, 0}, layer::C1, pad_shape::Round, 20, 50);
    pad.Connections = c;
    list.push_back(std::move(pad));
  }
  return list;
}

TEST(CliProjectSummaryTest, CountsEachConnectedPairOnce) {
  const struct {
    const char* what;
    std::vector<std::vector<std::int32_t>> connections;
    std::size_t pairs;
  } cases[] = {
      {"no connections", {{}, {}}, 0},
      {"recorded at both ends", {{1}, {0}}, 1},
      {"recorded at one end only", {{}, {0}}, 1},
      {"to itself", {{0}, {}}, 0},
      {"listed twice", {{1, 1}, {0, 0}}, 1},
      {"triangle", {{1, 2}, {0, 2}, {0, 1}}, 3},
      {"star", {{1, 2, 3}, {0}, {0}, {0}}, 3},
      {"chain", {{1}, {0, 2}, {1, 3}, {2}}, 3},
      {"pairs differing in one end", {{1, 2}, {}, {}}, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountConnectedPairs(Pads(c.connections)), c.pairs) << c.what;
}

// Sets the two bytes directly, so values outside the named ones can be given.
Element Raw(ElementKind kind, std::uint8_t layerNo) {
  Element e;
  e.Kind = kind;
  e.Layer = layerNo;
  return e;
}

// Kind and Layer bytes the seven keys do not name are counted aside, so that
// the per-key counts stay exact and nothing is lost from the text form.
TEST(CliProjectSummaryTest, CountsUnnamedKindsAndLayersAside) {
  ProjectFileContent content;
  Board& b = content.Boards.emplace_back("B");
  // LegacyLine and 9 go to the other kinds, 8 and 255 to the other layers: 3 named + 2 other = 5
  // elements both ways.
  b.Elements = {Raw(ElementKind::Pad, layer::C1), Raw(ElementKind::LegacyLine, layer::S1),
                Raw(static_cast<ElementKind>(9), layer::O), Raw(ElementKind::Zone, 8),
                Raw(ElementKind::Smd, 255)};
  const ProjectSummary s = Summarise(content);
  ASSERT_EQ(s.boards.size(), 1u);
  const BoardSummary& board = s.boards[0];
  EXPECT_EQ(board.elements, 5u);
  EXPECT_EQ(board.kinds, (std::array<std::size_t, 7>{1, 1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(board.otherKinds, 2u);
  EXPECT_EQ(board.layers, (std::array<std::size_t, 7>{1, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(board.otherLayers, 2u);

  const std::string text = FormatInfoText(s);
  EXPECT_NE(text.find("By kind: pad 1, smd 1, track 0, zone 1, circle 0, text 0, fonttext 0, "
                      "other 2\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("By layer: C1 1, S1 1, C2 0, S2 0, I1 0, I2 0, O 1, other 2\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace veltrica::cli
