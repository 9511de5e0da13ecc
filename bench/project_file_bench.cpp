// Load and save cost of project files of 1k to 100k elements, next to plain
// buffered file I/O of the same number of bytes and the in-memory parse/serialise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/project_io.h"
#include "model/element.h"
#include "model/project.h"
#include "model/project_file.h"

namespace {

namespace fs = std::filesystem;
using namespace veltrica;

const std::vector<std::int64_t> kSizes = {1'000, 10'000, 100'000};

// Cells of the placement grid, in internal units; the board is large enough
// that a normal save prunes nothing.
constexpr int kColumns = 400;
constexpr float kPitch = 400;
constexpr std::int32_t kBoardSide = 200'000;

fs::path& TempFolder() {
  static fs::path folder;
  return folder;
}

FloatPoint Cell(std::size_t i) {
  const auto col = static_cast<float>(i % kColumns);
  const auto row = static_cast<float>(i / kColumns);
  return {1000 + col * kPitch, -1000 - row * kPitch};
}

// A short label with 3 to 6 two-point strokes, as the vector font makes them.
Element MakeText(FloatPoint at, std::size_t i) {
  Element t = NewText(at, "R" + std::to_string(i), layer::S1, 150, 1, 1, 0, false, false);
  const int strokes = 3 + static_cast<int>(i % 4);
  for (int s = 0; s < strokes; ++s) {
    Element stroke = NewTrack(15, layer::S1);
    const float x = at.x + static_cast<float>(s) * 40;
    AppendPoint(stroke, {x, at.y});
    AppendPoint(stroke, {x + 30, at.y + 150});
    t.Strokes.push_back(std::move(stroke));
  }
  return t;
}

// A board of n elements in a realistic mix: per 20 elements 7 pads (all nine
// shapes, so 2, 4 or 8 outline points), 3 SMD pads, 6 tracks of 2-6 points
// (every third routed between two pads), a zone, 2 circles and a text.
// Pads and SMD pads are connected in pairs; a third of the elements are
// named; a quarter are grouped, some in nested groups. Nothing needs
// normalising or group compaction, so a save writes the board as it is.
Board MakeBoard(std::size_t n) {
  Board board("Bench");
  board.Record.BoardWidth = kBoardSide;
  board.Record.BoardHeight = kBoardSide;
  ElementList& list = board.Elements;
  list.reserve(n);
  std::int32_t pendingPad = kNoElement;  // the first pad of an unfinished pair
  std::vector<std::int32_t> pads;
  for (std::size_t i = 0; i < n; ++i) {
    const FloatPoint at = Cell(i);
    const std::size_t slot = i % 20;
    Element e;
    if (slot < 7) {
      const auto shape = static_cast<std::uint8_t>(1 + i % 9);
      e = NewPad(at, layer::C2, shape, 40, 80);
      e.Plated = 1;
    } else if (slot < 10) {
      e = NewSmdPad(at, 120, 60, layer::C1);
    } else if (slot < 16) {
      e = NewTrack(30, i % 2 ? layer::C1 : layer::C2);
      const int points = 2 + static_cast<int>(i % 5);
      for (int p = 0; p < points; ++p)
        AppendPoint(e, {at.x + static_cast<float>(p) * 60, at.y - static_cast<float>(p % 2) * 60});
      if (i % 3 == 0 && pads.size() >= 2) {
        e.Routed = 1;
        e.RouteFrom = pads[pads.size() - 2];
        e.RouteTo = pads.back();
      }
    } else if (slot == 16) {
      e = NewZone(20, layer::C2);
      const int corners = 4 + static_cast<int>(i % 5);
      for (int p = 0; p < corners; ++p) {
        const float dx = p < corners / 2 ? static_cast<float>(p) * 50 : 300;
        AppendPoint(e, {at.x + dx, at.y - static_cast<float>(p) * 40});
      }
      SetZoneHatched(e, static_cast<std::uint8_t>(i % 2));
    } else if (slot < 19) {
      e = NewCircle(at, 100, 80, layer::S1, pad_shape::Round);
      if (slot == 18) {
        SetCircleStartAngle(e, 45);
        SetCircleStopAngle(e, 270);
      }
      SetCircleFilled(e, i % 3 == 0);
    } else {
      e = MakeText(at, i);
    }
    e.Clearance = kDefaultClearance;
    if (i % 3 == 0) e.Name = (e.IsPadOrSmd() ? "U" : "N") + std::to_string(i / 3) + ".pin";

    // Groups: per block of 200 elements the first 50 form one group and the
    // first 10 of those an inner group, so the ids are 1..k without gaps.
    const auto block = static_cast<std::int32_t>(i / 200);
    if (i % 200 < 10) AddGroup(e, 2 * block + 1);
    if (i % 200 < 50) AddGroup(e, 2 * block + 2);

    const auto index = static_cast<std::int32_t>(list.size());
    if (e.IsPadOrSmd()) {
      pads.push_back(index);
      if (pendingPad == kNoElement) {
        pendingPad = index;
      } else {
        e.Connections.push_back(pendingPad);
        list[static_cast<std::size_t>(pendingPad)].Connections.push_back(index);
        pendingPad = kNoElement;
      }
    }
    list.push_back(std::move(e));
  }
  return board;
}

Project MakeProject(std::size_t n) {
  Project project;
  project.Boards.push_back(MakeBoard(n));
  project.Current = 0;
  project.Info.Title.SetText("Benchmark project");
  project.Info.Author.SetText("Veltrica");
  project.Info.Comment = "Generated for the load and save benchmark.";
  return project;
}

// One prepared project per size: the model, its file bytes and a file on
// disk for the load and plain read benchmarks.
struct Sample {
  Project project;
  std::vector<std::uint8_t> bytes;
  fs::path file;
};

const Sample& SampleOf(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<Sample>> samples;
  auto& slot = samples[n];
  if (!slot) {
    slot = std::make_unique<Sample>();
    slot->project = MakeProject(n);
    slot->bytes = WriteProjectFile(slot->project.Boards, slot->project.Current, slot->project.Info);
    slot->file = TempFolder() / ("sample_" + std::to_string(n) + ".vel");
    std::ofstream(slot->file, std::ios::binary)
        .write(reinterpret_cast<const char*>(slot->bytes.data()),
               static_cast<std::streamsize>(slot->bytes.size()));
  }
  return *slot;
}

void Account(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_Save(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Project project = MakeProject(n);
  const fs::path path = TempFolder() / ("save_" + std::to_string(n) + ".vel");
  for (auto _ : state) {
    const SaveResult result = SaveProjectFile(project, path, SaveMode::Normal);
    if (!result.ok) {
      state.SkipWithError(("save failed: " + result.error).c_str());
      break;
    }
  }
  if (project.Boards.front().Elements.size() != n)
    state.SkipWithError("the save removed elements; the sample is not what is measured");
  std::error_code ec;
  const auto written = fs::file_size(path, ec);
  Account(state, ec ? 0 : static_cast<std::size_t>(written));
}

void BM_Load(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const Sample& sample = SampleOf(n);
  Project project = MakeDefaultProject("Board 1");
  for (auto _ : state) {
    LoadResult loaded = LoadProjectFile(sample.file);
    if (!loaded.Ok()) {
      state.SkipWithError(("load failed: " + loaded.detail).c_str());
      break;
    }
    ReplaceProject(project, std::move(*loaded.content), sample.file.string());
    benchmark::DoNotOptimize(project.Boards.data());
  }
  if (project.Boards.front().Elements.size() != n)
    state.SkipWithError("the load did not give back every element");
  Account(state, sample.bytes.size());
}

// The reference: the same number of bytes through std::ofstream / std::ifstream.
void BM_PlainWrite(benchmark::State& state) {
  const Sample& sample = SampleOf(static_cast<std::size_t>(state.range(0)));
  const fs::path path = TempFolder() / ("plain_" + std::to_string(state.range(0)) + ".bin");
  const auto* data = reinterpret_cast<const char*>(sample.bytes.data());
  const auto size = static_cast<std::streamsize>(sample.bytes.size());
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, size);
    out.close();
    if (!out) {
      state.SkipWithError("plain write failed");
      break;
    }
  }
  Account(state, sample.bytes.size());
}

void BM_PlainRead(benchmark::State& state) {
  const Sample& sample = SampleOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(sample.file, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::vector<char> buffer(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (!in) {
      state.SkipWithError("plain read failed");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  Account(state, sample.bytes.size());
}

// Not part of the reference: what making the bytes durable (fsync) costs,
// since a save must survive a crash and the plain write above need not.
void BM_PlainWriteSynced(benchmark::State& state) {
  const Sample& sample = SampleOf(static_cast<std::size_t>(state.range(0)));
  const fs::path path = TempFolder() / ("synced_" + std::to_string(state.range(0)) + ".bin");
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 &&
                    ::write(fd, sample.bytes.data(), sample.bytes.size()) ==
                        static_cast<ssize_t>(sample.bytes.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) {
      state.SkipWithError("synced write failed");
      break;
    }
  }
  Account(state, sample.bytes.size());
}

// Load plus save against its reference, alternately in every iteration so
// that both see the same load of the machine: a plain read of the file plus
// a write of the same bytes that is fsynced, as a save is. The time is that
// of load plus save; "ratio" is the sum of those over the sum of the plain
// ones, "plainMs" the reference per iteration.
void BM_LoadSaveOverPlain(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const Sample& sample = SampleOf(n);
  const fs::path saved = TempFolder() / ("alternate_" + std::to_string(n) + ".vel");
  const fs::path plain = TempFolder() / ("alternate_" + std::to_string(n) + ".bin");
  Project project = MakeDefaultProject("Board 1");
  using Clock = std::chrono::steady_clock;
  double ours = 0;
  double reference = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      std::ifstream in(sample.file, std::ios::binary);
      in.seekg(0, std::ios::end);
      std::vector<char> buffer(static_cast<std::size_t>(in.tellg()));
      in.seekg(0);
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      const bool ok =
          in && fd >= 0 &&
          ::write(fd, buffer.data(), buffer.size()) == static_cast<ssize_t>(buffer.size()) &&
          ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
      if (!ok) {
        state.SkipWithError("plain read or write failed");
        break;
      }
    }
    const auto t1 = Clock::now();
    LoadResult loaded = LoadProjectFile(sample.file);
    if (!loaded.Ok()) {
      state.SkipWithError(("load failed: " + loaded.detail).c_str());
      break;
    }
    ReplaceProject(project, std::move(*loaded.content), sample.file.string());
    const SaveResult result = SaveProjectFile(project, saved, SaveMode::Normal);
    if (!result.ok) {
      state.SkipWithError(("save failed: " + result.error).c_str());
      break;
    }
    const auto t2 = Clock::now();
    const double mine = std::chrono::duration<double>(t2 - t1).count();
    reference += std::chrono::duration<double>(t1 - t0).count();
    ours += mine;
    state.SetIterationTime(mine);
  }
  if (project.Boards.front().Elements.size() != n)
    state.SkipWithError("the load did not give back every element");
  state.counters["ratio"] = reference > 0 ? ours / reference : 0;
  state.counters["plainMs"] =
      state.iterations() > 0 ? 1e3 * reference / static_cast<double>(state.iterations()) : 0;
}

// In memory, without the disk: parsing (with normalisation) and serialising.
void BM_ReadProjectFile(benchmark::State& state) {
  const Sample& sample = SampleOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ProjectFileContent content = ReadProjectFile(sample.bytes);
    benchmark::DoNotOptimize(content.Boards.data());
  }
  Account(state, sample.bytes.size());
}

void BM_WriteProjectFile(benchmark::State& state) {
  const Sample& sample = SampleOf(static_cast<std::size_t>(state.range(0)));
  const Project& p = sample.project;
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = WriteProjectFile(p.Boards, p.Current, p.Info);
    benchmark::DoNotOptimize(bytes.data());
  }
  Account(state, sample.bytes.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t n : kSizes) b->Arg(n);
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_PlainWrite)->Apply(Sizes);
BENCHMARK(BM_PlainRead)->Apply(Sizes);
BENCHMARK(BM_PlainWriteSynced)->Apply(Sizes);
BENCHMARK(BM_LoadSaveOverPlain)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectFile)->Apply(Sizes);
BENCHMARK(BM_WriteProjectFile)->Apply(Sizes);

// Prints the usual table, then per size the ratio of load + save to plain
// read + write and the time per element of each operation.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::int64_t n = std::stoll(r.run_name.args);
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") median_[r.run_name.function_name][n] = t;
        continue;
      }
      // Without a median the fastest repetition stands: the least disturbed one.
      auto [at, fresh] = fastest_[r.run_name.function_name].try_emplace(n, t);
      if (!fresh) at->second = std::min(at->second, t);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%9s %10s %10s %10s %10s %8s %8s | ns per element: %7s %7s %7s %7s\n", "elements",
                "save ms", "load ms", "write ms", "read ms", "ratio", "synced", "save", "load",
                "parse", "serial");
    for (std::int64_t n : kSizes) {
      const double save = Get("BM_Save", n), load = Get("BM_Load", n);
      const double write = Get("BM_PlainWrite", n), read = Get("BM_PlainRead", n);
      const double synced = Get("BM_PlainWriteSynced", n);
      const double parse = Get("BM_ReadProjectFile", n);
      const double serial = Get("BM_WriteProjectFile", n);
      if (save < 0 || load < 0 || write < 0 || read < 0) continue;
      const double perElement = 1e9 / static_cast<double>(n);
      // "synced": the same ratio with a durable (fsync'ed) plain write.
      std::printf("%9lld %10.3f %10.3f %10.3f %10.3f %8.2f %8.2f | %22.1f %7.1f %7.1f %7.1f\n",
                  static_cast<long long>(n), save * 1e3, load * 1e3, write * 1e3, read * 1e3,
                  (load + save) / (read + write),
                  synced < 0 ? 0.0 : (load + save) / (read + synced), save * perElement,
                  load * perElement, parse * perElement, serial * perElement);
    }
    std::fflush(stdout);
  }

 private:
  double Get(const std::string& name, std::int64_t n) const {
    for (const auto* table : {&median_, &fastest_}) {
      const auto f = table->find(name);
      if (f == table->end()) continue;
      const auto s = f->second.find(n);
      if (s != f->second.end()) return s->second;
    }
    return -1;
  }

  using Seconds = std::map<std::string, std::map<std::int64_t, double>>;
  Seconds median_;   // from repetitions
  Seconds fastest_;  // from single runs
};

}  // namespace

int main(int argc, char** argv) {
  // --write-project FILE N: saves the benchmark's board of N elements, to
  // look at in the editor, and stops.
  if (argc == 4 && std::string(argv[1]) == "--write-project") {
    Project project = MakeProject(static_cast<std::size_t>(std::stoul(argv[3])));
    const SaveResult saved = SaveProjectFile(project, argv[2], SaveMode::Autosave);
    if (!saved.ok) std::fprintf(stderr, "%s\n", saved.error.c_str());
    return saved.ok ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TempFolder() = fs::temp_directory_path() / ("veltrica_bench_" + std::to_string(::getpid()));
  fs::create_directories(TempFolder());
  SummaryReporter reporter(isatty(STDOUT_FILENO) ? SummaryReporter::OO_ColorTabular
                                                 : SummaryReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(TempFolder(), ec);
  return 0;
}
