// Hatch lines of zones: vertical lines first, vertices nudged off the lines,
// crossings rounded and collected once.
#include "geometry/hatch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace veltrica {
namespace {

struct HatchCase {
  std::string name;
  std::vector<FloatPoint> vertices;
  std::int32_t width;
  std::int32_t clearance;
  std::int32_t pitch;
  std::vector<HatchSegment> expected;
};

void PrintTo(const HatchCase& c, std::ostream* os) {
  *os << c.name;
}

class HatchTest : public testing::TestWithParam<HatchCase> {};

TEST_P(HatchTest, Segments) {
  const HatchCase& c = GetParam();
  Element zone = NewZone(c.width, layer::C1);
  zone.Clearance = c.clearance;
  for (const FloatPoint& p : c.vertices) AppendPoint(zone, p);
  EXPECT_EQ(HatchSegments(zone, c.pitch, kHatchEverywhere).segments, c.expected);
}

std::vector<HatchSegment> SquareOnTheLines() {
  // The sides x = 0, 1000 and y = 0, -1000 are hatch lines; shifted by 2
  // they leave every line inside crossed exactly twice.
  std::vector<HatchSegment> out;
  for (std::int32_t x = 100; x <= 1000; x += 100) out.push_back({{x, -1000}, {x, 0}});
  for (std::int32_t y = -900; y <= 0; y += 100) out.push_back({{0, y}, {1000, y}});
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    HatchTest, HatchTest,
    testing::Values(HatchCase{"SquareOnHatchLines",
                              {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}},
                              20,
                              40,
                              100,
                              SquareOnTheLines()},
                    // The crossing at x = 100 is y = 2.5, which rounds to 2.
                    HatchCase{"CrossingsRoundHalfToEven",
                              {{50, 0}, {150, 5}, {150, -100}, {50, -100}},
                              0,
                              0,
                              100,
                              {{{100, -100}, {100, 2}}, {{50, 0}, {150, 0}}}},
                    // Two crossings per line: a U-shaped zone.
                    HatchCase{"Concave",
                              {{10, 10},
                               {290, 10},
                               {290, -290},
                               {210, -290},
                               {210, -90},
                               {90, -90},
                               {90, -290},
                               {10, -290}},
                              0,
                              0,
                              100,
                              {{{100, -90}, {100, 10}},
                               {{200, -90}, {200, 10}},
                               {{10, -200}, {90, -200}},
                               {{210, -200}, {290, -200}},
                               {{10, -100}, {90, -100}},
                               {{210, -100}, {290, -100}},
                               {{10, 0}, {290, 0}}}},
                    // Both edges at the spike's tip cross x = 100 at y = 5 once rounded:
                    // the point is collected once, and the odd one is dropped.
                    HatchCase{"SpikeCollectedOnce", {{0, 0}, {101, 5}, {0, 10}}, 0, 0, 100, {}},
                    HatchCase{"TwoVertices", {{0, 0}, {1000, -1000}}, 20, 0, 100, {}},
                    HatchCase{"NoVertices", {}, 20, 0, 100, {}},
                    HatchCase{"PitchZero", {{0, 0}, {1000, 0}, {1000, -1000}}, 20, 0, 0, {}}),
    [](const testing::TestParamInfo<HatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace veltrica
