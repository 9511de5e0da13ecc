// "Complete..." design rule check of the benchmark board at 1,000 to
// 200,000 elements (same density), every rule on, so the growth shows; and
// the copper clearance check alone. `--dump-copper FILE [N]` writes the
// copper of the N-element board (20,000 by default) with its nets as
// tests/reference/copper_reference.py reads it, for drc_vs_kicad.py.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "bench_board.h"
#include "check/design_rule_check.h"
#include "check/net_tracer.h"
#include "geometry/bounding_rect.h"
#include "support/copper_json.h"

namespace {

using namespace veltrica;

DrcRules CopperOnly() {
  DrcRules r;
  r.drillSpacing = r.drillMin = r.drillMax = r.trackMin = r.ringMin = r.silkMin = false;
  r.silkOnPad = r.holeOnSmd = r.padWithoutMask = r.maskOffPads = false;
  return r;
}

void Run(benchmark::State& state, const DrcRules& rules) {
  const Board board = bench::MakeBoard(static_cast<std::size_t>(state.range(0)));
  const IntRect area = BoardRect(board.Record);
  std::size_t entries = 0;
  for (auto _ : state) {
    const DrcResult result = RunDesignRuleCheck(board, rules, area);
    entries = result.entries.size();
    benchmark::DoNotOptimize(result.entries.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetComplexityN(state.range(0));
}

void BM_DesignRuleCheck(benchmark::State& state) {
  Run(state, DrcRules{});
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

void BM_CopperClearance(benchmark::State& state) {
  Run(state, CopperOnly());
}
BENCHMARK(BM_CopperClearance)->Arg(20'000)->Unit(benchmark::kMillisecond);

// With its nets, one per touching group, as a reference check is given them.
int DumpCopper(const char* file, std::size_t n) {
  const Board board = bench::MakeBoard(n);
  const std::vector<int> nets = NetTracer(board).AllNets();
  std::ofstream(file) << test::CopperJson(board, DrcRules{}.copperDistance, &nets);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--dump-copper") == 0)
    return DumpCopper(argv[2], argc == 4 ? std::strtoul(argv[3], nullptr, 10) : bench::kElements);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
