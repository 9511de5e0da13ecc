// The demo project: a 555 blinker made of starter-library parts, routed,
// with a ground plane. Its nets are the circuit's, and it passes the design
// rule check with the default rules.
#include <gtest/gtest.h>

#include <map>

#include "check/net_tracer.h"
#include "model/project_file.h"
#include "platform/file_io.h"
#include "support/complete_drc.h"

namespace veltrica {
namespace {

Board DemoBoard() {
  const auto bytes =
      ReadFileBytes(std::filesystem::path(VELTRICA_SOURCE_DIR) / "examples" / "demo.vel");
  EXPECT_TRUE(bytes);
  return ReadProjectFile(bytes.value_or(std::vector<std::uint8_t>{}), "Board").Boards.at(0);
}

TEST(DemoProjectTest, NetsAreTheCircuitsAndTheGroundPinsJoinThePlane) {
  const Board board = DemoBoard();
  EXPECT_TRUE(board.Record.GroundPlaneOn(layer::C2));
  NetTracer tracer(board);
  const std::vector<int> nets = tracer.AllNets();
  std::map<std::string, int> netOf;
  for (std::size_t i = 0; i < board.Elements.size(); ++i)
    if (board.Elements[i].IsPadOrSmd()) netOf[board.Elements[i].Name] = nets[i];
  ASSERT_EQ(netOf.size(), 22u);
  const std::vector<std::vector<std::string>> circuit = {
      {"U1.1", "J1.2", "C1.2", "C2.2", "D1.2"},  // ground, through the plane
      {"U1.8", "U1.4", "J1.1", "R1.1", "C2.1"},  // supply
      {"U1.7", "R1.2", "R2.1"},                  // discharge
      {"U1.6", "U1.2", "R2.2", "C1.1"},          // threshold and trigger
      {"U1.3", "R3.1"},                          // output
      {"R3.2", "D1.1"},                          // LED
      {"U1.5"}};                                 // control, open
  std::map<int, std::size_t> netToGroup;
  for (std::size_t g = 0; g < circuit.size(); ++g) {
    for (const std::string& pin : circuit[g]) {
      ASSERT_TRUE(netOf.count(pin)) << pin;
      const auto [it, fresh] = netToGroup.emplace(netOf[pin], g);
      EXPECT_EQ(it->second, g) << pin << " is joined to another net";
      EXPECT_EQ(netOf[pin], netOf[circuit[g].front()]) << pin << " is not joined";
    }
  }
  EXPECT_EQ(netToGroup.size(), circuit.size());
}

TEST(DemoProjectTest, PassesTheDesignRuleCheck) {
  const Board board = DemoBoard();
  const DrcResult clean = test::CompleteDrc(board);
  EXPECT_TRUE(clean.entries.empty()) << test::EntryList(clean);

  // The check sees the plane as it is made: the header's ground pin with its
  // fourth spoke back, towards the supply pin, is trimmed by that pin's
  // clearance and stays clear of it...
  Board spoked = board;
  for (Element& e : spoked.Elements)
    if (e.Name == "J1.2") SetPadSpokeMask(e, 85);
  const DrcResult trimmed = test::CompleteDrc(spoked);
  EXPECT_TRUE(trimmed.entries.empty()) << test::EntryList(trimmed);
  // ...unless that clearance is under the rule and the spoke, made wider,
  // reaches it: then the trimmed spoke ends too near.
  for (Element& e : spoked.Elements) {
    if (e.Name == "J1.1") e.Clearance = 10;
    if (e.Name == "J1.2") SetPadSpokeWidthPercent(e, 150);
  }
  const DrcResult found = test::CompleteDrc(spoked);
  ASSERT_EQ(found.entries.size(), 2u) << test::EntryList(found);
  EXPECT_EQ(found.entries[0].finding, DrcFinding::Distance);
  EXPECT_EQ(found.entries[0].layer, layer::C2);
  EXPECT_EQ(found.entries[1].finding, DrcFinding::GroundPlaneDistance);
}

}  // namespace
}  // namespace veltrica
