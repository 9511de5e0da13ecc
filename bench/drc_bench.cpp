// "Complete..." design rule check of the benchmark board at 1,000 to
// 200,000 elements (same density), every rule on, so the growth shows.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "check/design_rule_check.h"
#include "geometry/bounding_rect.h"

namespace {

using namespace veltrica;

void BM_DesignRuleCheck(benchmark::State& state) {
  const Board board = bench::MakeBoard(static_cast<std::size_t>(state.range(0)));
  const IntRect area = BoardRect(board.Record);
  std::size_t entries = 0;
  for (auto _ : state) {
    const DrcResult result = RunDesignRuleCheck(board, DrcRules{}, area);
    entries = result.entries.size();
    benchmark::DoNotOptimize(result.entries.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DesignRuleCheck)
    ->Arg(1'000)
    ->Arg(2'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
