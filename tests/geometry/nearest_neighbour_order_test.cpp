// The greedy nearest-neighbour order: the same tour as the plain quadratic
// search, ties included, and a search effort that grows about n log n.
#include "geometry/nearest_neighbour_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace veltrica {
namespace {

// Every step scans all unvisited points; the lowest index wins a tie.
std::vector<std::size_t> PlainOrder(const std::vector<FloatPoint>& points, FloatPoint start) {
  std::vector<bool> used(points.size());
  std::vector<std::size_t> order;
  double px = start.x, py = start.y;
  for (std::size_t step = 0; step < points.size(); ++step) {
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (used[i]) continue;
      const double dx = points[i].x - px, dy = points[i].y - py;
      if (dx * dx + dy * dy < bestDistance) {
        bestDistance = dx * dx + dy * dy;
        best = i;
      }
    }
    used[best] = true;
    order.push_back(best);
    px = points[best].x;
    py = points[best].y;
  }
  return order;
}

std::vector<FloatPoint> Grid(int columns, int rows, float pitch) {
  std::vector<FloatPoint> p;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      p.push_back({500 + static_cast<float>(c) * pitch, -500 - static_cast<float>(r) * pitch});
  return p;
}

std::vector<FloatPoint> Random(std::size_t n, float side, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(0, side);
  std::vector<FloatPoint> p;
  for (std::size_t i = 0; i < n; ++i) p.push_back({d(rng), -d(rng)});
  return p;
}

// Two dense clusters far apart, with duplicates, and a lone point between.
std::vector<FloatPoint> Clusters() {
  std::vector<FloatPoint> p = Random(150, 300, 7);
  for (const FloatPoint q : Random(150, 300, 8)) p.push_back({q.x + 90000, q.y - 40000});
  p.push_back({45000, -20000});
  p.push_back(p[3]);
  p.push_back(p[200]);
  return p;
}

// Points on a diagonal line, as a row of turned pads.
std::vector<FloatPoint> Diagonal(std::size_t n) {
  std::vector<FloatPoint> p;
  for (std::size_t i = 0; i < n; ++i)
    p.push_back({static_cast<float>(i) * 50, -static_cast<float>(i) * 50});
  return p;
}

// Dense parts (pin fields of 400) spread over an empty board.
std::vector<FloatPoint> PinFields(std::size_t parts) {
  std::vector<FloatPoint> p;
  for (std::size_t k = 0; k < parts; ++k)
    for (const FloatPoint q : Grid(20, 20, 10))
      p.push_back(
          {q.x + static_cast<float>(k % 7) * 40000, q.y - static_cast<float>(k / 7) * 40000});
  return p;
}

struct OrderCase {
  std::string name;
  std::vector<FloatPoint> points;
  FloatPoint start;
};

TEST(NearestNeighbourOrderTest, VisitsInTheOrderOfThePlainSearch) {
  const std::vector<OrderCase> cases = {
      {"one point", {{10, -10}}, {0, -1000}},
      {"equal distances everywhere", Grid(37, 23, 250), {0, -8000}},
      {"grid, start inside", Grid(30, 30, 100), {1700, -1700}},
      {"random", Random(2000, 20000, 1), {0, -20000}},
      {"random, start far outside", Random(1500, 5000, 2), {-90000, 70000}},
      {"clusters and duplicates", Clusters(), {0, -60000}},
      {"on one line", Grid(500, 1, 37), {0, 0}},
      {"all in one place", std::vector<FloatPoint>(40, FloatPoint{5, -5}), {0, -100}},
      {"pin fields", PinFields(9), {0, -90000}},
  };
  for (const OrderCase& c : cases)
    EXPECT_EQ(NearestNeighbourOrder(c.points, c.start), PlainOrder(c.points, c.start)) << c.name;
  EXPECT_TRUE(NearestNeighbourOrder({}, {0, 0}).empty());
}

// The plain search looks at n²/2 points: 200 million for 20,000 holes.
TEST(NearestNeighbourOrderTest, SearchesAFewNodesPerPoint) {
  const std::vector<OrderCase> cases = {
      {"grid", Grid(200, 100, 300), {0, -30000}},
      {"random", Random(20000, 60000, 3), {0, -60000}},
      {"diagonal", Diagonal(20000), {0, -1000000}},
      {"pin fields", PinFields(50), {0, -300000}},
      {"all in one place", std::vector<FloatPoint>(20000, FloatPoint{5, -5}), {0, 0}},
  };
  for (const OrderCase& c : cases) {
    std::size_t examined = 0;
    const std::vector<std::size_t> order = NearestNeighbourOrder(c.points, c.start, &examined);
    ASSERT_EQ(order.size(), c.points.size()) << c.name;
    EXPECT_LT(examined, 200 * c.points.size()) << c.name;
  }
}

}  // namespace
}  // namespace veltrica
