// The copper clearance check against independent geometry on random boards
// of every copper kind: Shapely's exact distances over the same copper (the
// nets, one per touching group, and every pair of nets closer than the rule)
// and KiCad's DRC where its Python module is installed. A disagreement is
// allowed only for a gap within a thousandth of a millimetre of the rule.
//
// VELTRICA_REFERENCE_BOARDS (default 1) boards of VELTRICA_REFERENCE_ELEMENTS
// (default 1500) elements each; the counts of agreement are printed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "check/design_rule_check.h"
#include "check/net_tracer.h"
#include "geometry/bounding_rect.h"
#include "support/copper_json.h"
#include "support/random_copper_board.h"

namespace veltrica {
namespace {

namespace fs = std::filesystem;
using Pair = std::pair<std::size_t, std::size_t>;

constexpr std::int32_t kRule = 15;
constexpr double kBand = 0.1;  // 0.001 mm either side of the rule

std::size_t FromEnvironment(const char* name, std::size_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && std::atoi(v) > 0 ? static_cast<std::size_t>(std::atoi(v)) : fallback;
}

std::string Python() {
  // Debian's Python, where python3-shapely and KiCad's module live.
  return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// What tests/reference/copper_reference.py finds for the board.
nlohmann::json Reference(const Board& board, const std::string& name, bool kicad) {
  const fs::path folder = fs::path(VELTRICA_TEST_TMP) / "reference";
  fs::create_directories(folder);
  const fs::path in = folder / (name + ".json");
  const fs::path out = folder / (name + ".out.json");
  std::ofstream(in) << test::CopperJson(board, kRule);
  const std::string command = Python() + " \"" VELTRICA_SOURCE_DIR
                              "/tests/reference/copper_reference.py\" \"" +
                              in.string() + "\"" + (kicad ? " --kicad" : "") + " > \"" +
                              out.string() + "\"";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "failed: " << command;
    return {};
  }
  std::ifstream result(out);
  return nlohmann::json::parse(result);
}

std::set<Pair> CheckPairs(const Board& board) {
  DrcRules rules;
  rules.drillSpacing = rules.drillMin = rules.drillMax = rules.trackMin = rules.ringMin = false;
  rules.silkMin = rules.silkOnPad = rules.holeOnSmd = rules.padWithoutMask = false;
  rules.maskOffPads = false;
  rules.copperDistance = kRule;
  std::set<Pair> pairs;
  for (const DrcEntry& e : RunDesignRuleCheck(board, rules, BoardRect(board.Record)).entries)
    if (e.finding == DrcFinding::Distance) pairs.insert({e.first, e.second});
  return pairs;
}

struct Tally {
  std::size_t agreed = 0;     // violations both find
  std::size_t missed = 0;     // the reference finds, the check does not
  std::size_t extra = 0;      // the check finds, the reference does not
  std::size_t withinBand = 0;  // disagreements within 0.001 mm of the rule
  std::string Text() const {
    return std::to_string(agreed) + " agreed, " + std::to_string(missed) + " missed, " +
           std::to_string(extra) + " false, " + std::to_string(withinBand) +
           " within 0.001 mm of the rule";
  }
};

// The check against a reference's pairs: gaps from Shapely tell which
// disagreements lie within the band about the rule.
void Compare(const std::set<Pair>& ours, const std::set<Pair>& theirs,
             const std::map<Pair, double>& gaps, Tally& t) {
  auto inBand = [&](const Pair& p) {
    const auto found = gaps.find(p);
    return found != gaps.end() && std::abs(found->second - kRule) < kBand;
  };
  for (const Pair& p : theirs) {
    if (ours.count(p))
      ++t.agreed;
    else if (inBand(p))
      ++t.withinBand;
    else
      ++t.missed;
  }
  for (const Pair& p : ours) {
    if (theirs.count(p)) continue;
    if (inBand(p))
      ++t.withinBand;
    else
      ++t.extra;
  }
}

struct Shapely {
  std::set<Pair> violations;
  std::map<Pair, double> gaps;  // every measured pair of different nets up to the rule + 0.2
  std::vector<int> nets;
};

Shapely ShapelyOf(const nlohmann::json& result) {
  Shapely s;
  for (const auto& c : result["shapely"]["close"]) {
    const Pair p{c[0].get<std::size_t>(), c[1].get<std::size_t>()};
    const double gap = c[2].get<double>();
    s.gaps[p] = gap;
    if (gap < kRule) s.violations.insert(p);
  }
  for (const auto& n : result["shapely"]["nets"]) s.nets.push_back(n.get<int>());
  return s;
}

// Two net numberings that group the elements alike.
bool SameGroups(const std::vector<int>& a, const std::vector<int>& b, const Board& board) {
  std::map<int, int> ab;
  std::map<int, int> ba;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (board.Elements[i].Cutout) continue;
    const auto [x, newX] = ab.emplace(a[i], b[i]);
    const auto [y, newY] = ba.emplace(b[i], a[i]);
    if (x->second != b[i] || y->second != a[i]) return false;
  }
  return true;
}

TEST(CopperReference, CheckAgreesWithShapely) {
  const std::size_t boards = FromEnvironment("VELTRICA_REFERENCE_BOARDS", 1);
  const std::size_t elements = FromEnvironment("VELTRICA_REFERENCE_ELEMENTS", 1500);
  Tally t;
  for (std::size_t k = 0; k < boards; ++k) {
    SCOPED_TRACE(k);
    const Board board = test::RandomCopperBoard(static_cast<std::uint32_t>(k + 1), elements);
    const nlohmann::json result = Reference(board, "shapely" + std::to_string(k), false);
    ASSERT_TRUE(result.contains("shapely"));
    const Shapely s = ShapelyOf(result);
    Compare(CheckPairs(board), s.violations, s.gaps, t);
    // One net per touching group, in the check's tracer too.
    EXPECT_TRUE(SameGroups(NetTracer(board).AllNets(), s.nets, board));
  }
  std::printf("Shapely, %zu boards of %zu elements: %s\n", boards, elements, t.Text().c_str());
  EXPECT_GT(t.agreed, 0u);
  EXPECT_EQ(t.missed, 0u);
  EXPECT_EQ(t.extra, 0u);
}

TEST(CopperReference, CheckAgreesWithKicad) {
  const std::size_t boards = FromEnvironment("VELTRICA_REFERENCE_BOARDS", 1);
  const std::size_t elements = FromEnvironment("VELTRICA_REFERENCE_ELEMENTS", 1500);
  Tally t;
  for (std::size_t k = 0; k < boards; ++k) {
    SCOPED_TRACE(k);
    const Board board = test::RandomCopperBoard(static_cast<std::uint32_t>(k + 1), elements);
    const nlohmann::json result = Reference(board, "kicad" + std::to_string(k), true);
    ASSERT_TRUE(result.contains("kicad"));
    if (result["kicad"].contains("skipped"))
      GTEST_SKIP() << result["kicad"]["skipped"].get<std::string>();
    const Shapely s = ShapelyOf(result);
    // Every element is a net of its own for KiCad, but its connectivity hands
    // a pad's net on to the tracks that touch the pad: a finding names a
    // touching group, not always the element. Pairs of groups are compared,
    // each at the smallest gap between them.
    const auto group = [&](const Pair& p) {
      const auto a = static_cast<std::size_t>(s.nets[p.first]);
      const auto b = static_cast<std::size_t>(s.nets[p.second]);
      return Pair{std::min(a, b), std::max(a, b)};
    };
    std::map<Pair, double> gaps;
    for (const auto& [p, gap] : s.gaps) {
      const auto [at, fresh] = gaps.emplace(group(p), gap);
      if (!fresh) at->second = std::min(at->second, gap);
    }
    std::set<Pair> kicad;
    for (const auto& c : result["kicad"]["close"]) {
      const Pair p{c[0].get<std::size_t>(), c[1].get<std::size_t>()};
      if (s.nets[p.first] != s.nets[p.second]) kicad.insert(group(p));
    }
    std::set<Pair> ours;
    for (const Pair& p : CheckPairs(board)) ours.insert(group(p));
    Compare(ours, kicad, gaps, t);
  }
  std::printf("KiCad, %zu boards of %zu elements, pairs of touching groups: %s\n", boards,
              elements, t.Text().c_str());
  EXPECT_GT(t.agreed, 0u);
  EXPECT_EQ(t.missed, 0u);
  EXPECT_EQ(t.extra, 0u);
}

}  // namespace
}  // namespace veltrica
