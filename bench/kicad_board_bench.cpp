// KiCad board files in and out: the benchmark board (20,000 elements)
// written as a .kicad_pcb file, with its nets traced, and that file read
// and converted back into a board with its rubber bands. `--write FILE`
// writes the file, so that KiCad's own load and save can be timed on it
// (bench/kicad_board_vs_pcbnew.py).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_board.h"
#include "editor/kicad_board_files.h"
#include "kicad/board.h"
#include "kicad/sexpr.h"

namespace veltrica {
namespace {

const std::filesystem::path& BoardFile() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / "veltrica_bench.kicad_pcb";
    ExportKicadBoardFile(bench::MakeBoard(bench::kElements), p);
    return p;
  }();
  return path;
}

void BM_KicadBoardExport(benchmark::State& state) {
  const Board board = bench::MakeBoard(static_cast<std::size_t>(state.range(0)));
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / "veltrica_bench_out.kicad_pcb";
  for (auto _ : state) {
    const KicadBoardExport written = ExportKicadBoardFile(board, out);
    benchmark::DoNotOptimize(written.ok);
  }
}
BENCHMARK(BM_KicadBoardExport)->Arg(bench::kElements)->Unit(benchmark::kMillisecond);

// The same board without its automatic ground plane, which KiCad files do
// not hold: the nets are traced without the plane's raster.
void BM_KicadBoardExportWithoutPlane(benchmark::State& state) {
  Board board = bench::MakeBoard(static_cast<std::size_t>(state.range(0)));
  board.Record.GroundPlane.fill(0);
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / "veltrica_bench_out.kicad_pcb";
  for (auto _ : state) {
    const KicadBoardExport written = ExportKicadBoardFile(board, out);
    benchmark::DoNotOptimize(written.ok);
  }
}
BENCHMARK(BM_KicadBoardExportWithoutPlane)->Arg(bench::kElements)->Unit(benchmark::kMillisecond);

void BM_KicadBoardImport(benchmark::State& state) {
  const std::filesystem::path& file = BoardFile();
  for (auto _ : state) {
    const KicadBoardImport imported = ImportKicadBoardFile(file);
    benchmark::DoNotOptimize(imported.imported->board.Elements.size());
  }
}
BENCHMARK(BM_KicadBoardImport)->Arg(bench::kElements)->Unit(benchmark::kMillisecond);

// The reading of the file's text alone, without the conversion.
void BM_KicadBoardRead(benchmark::State& state) {
  std::ifstream in(BoardFile(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    const kicad::KicadBoard board = kicad::ReadKicadBoard(text);
    benchmark::DoNotOptimize(board.tracks.size());
  }
}
BENCHMARK(BM_KicadBoardRead)->Arg(bench::kElements)->Unit(benchmark::kMillisecond);

// The parse into S-expressions alone.
void BM_KicadBoardParse(benchmark::State& state) {
  std::ifstream in(BoardFile(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    const kicad::SExpr root = kicad::ParseSExpr(text);
    benchmark::DoNotOptimize(root.items.size());
  }
}
BENCHMARK(BM_KicadBoardParse)->Arg(bench::kElements)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrica

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    const veltrica::KicadBoardExport written = veltrica::ExportKicadBoardFile(
        veltrica::bench::MakeBoard(veltrica::bench::kElements), argv[2]);
    return written.ok ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
