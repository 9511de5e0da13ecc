// The KiCad footprint library (Debian's kicad-footprints, or
// KICAD_FOOTPRINT_DIR): the whole library read and converted next to merely
// reading its files, the KiCad tree of the macro panel opened and filtered
// by a search word, and a footprint from its selection to its painted
// preview.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "editor/macro_preview.h"
#include "gui/kicad_library_panel.h"
#include "kicad/footprint_library.h"
#include "platform/qt/qt_canvas.h"
#include "view/element_preview.h"
#include "view/render_options.h"

namespace {

namespace fs = std::filesystem;
using namespace veltrica;

const fs::path& Folder() {
  static const fs::path folder = kicad::KicadFootprintFolder("");
  return folder;
}

const std::vector<fs::path>& Files() {
  static const std::vector<fs::path> files = [] {
    std::vector<fs::path> all;
    for (const fs::path& lib : kicad::ListLibraries(Folder()))
      for (const fs::path& f : kicad::ListFootprints(lib)) all.push_back(f);
    return all;
  }();
  return files;
}

bool HaveLibrary(benchmark::State& state) {
  if (!Files().empty()) return true;
  state.SkipWithError("no KiCad footprint library (kicad-footprints)");
  return false;
}

void BM_ConvertWholeLibrary(benchmark::State& state) {
  if (!HaveLibrary(state)) return;
  for (auto _ : state) {
    std::size_t elements = 0;
    for (const fs::path& f : Files())
      elements += kicad::LoadFootprintFile(f).converted.elements.size();
    benchmark::DoNotOptimize(elements);
  }
  state.counters["footprints/s"] = benchmark::Counter(
      static_cast<double>(Files().size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConvertWholeLibrary)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The reference: the same files read into memory, nothing more.
void BM_ReadWholeLibraryFiles(benchmark::State& state) {
  if (!HaveLibrary(state)) return;
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const fs::path& f : Files()) {
      std::ifstream in(f, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadWholeLibraryFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The panel's KiCad tree shown for the folder, then filtered by "usb c"
// (which reads the names of every library the first time).
void BM_OpenTreeAndSearch(benchmark::State& state) {
  if (!HaveLibrary(state)) return;
  std::size_t found = 0;
  for (auto _ : state) {
    KicadLibraryPanel panel([] {}, nullptr);
    panel.SetFolder(Folder());
    panel.SearchField()->setText("usb c");
    found = panel.Tree()->topLevelItem(0)->childCount();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OpenTreeAndSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// A footprint from its file to the painted preview: read, converted, the
// toggles and side choice applied, and drawn into a box of the panel's size.
void BM_SelectToPreview(benchmark::State& state) {
  if (!HaveLibrary(state)) return;
  const fs::path file =
      Folder() / "Connector_USB.pretty" / "USB_C_Receptacle_GCT_USB4085.kicad_mod";
  if (!fs::exists(file)) {
    state.SkipWithError("no USB_C_Receptacle_GCT_USB4085 in the library");
    return;
  }
  RenderOptions options;
  MacroPreview preview;
  QImage image(260, 200, QImage::Format_RGB32);
  for (auto _ : state) {
    kicad::LoadedFootprint loaded = kicad::LoadFootprintFile(file);
    preview.Show(std::move(loaded.converted.elements), loaded.footprint.name,
                 loaded.footprint.description, file, layer::C2, true);
    image.fill(Qt::black);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    PaintElementPreview(canvas, preview.Elements(), image.width(), image.height(), options,
                        layer::C2);
  }
  benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_SelectToPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
