// Writes the sample projects of this folder with the program's own model and
// writer: make-examples OUTPUT_FOLDER MACRO_ROOT. The parts come from the
// macro library under MACRO_ROOT, dropped as the macro panel drops them.
#include <filesystem>
#include <iostream>

#include "editor/macro_drop.h"
#include "editor/macro_preview.h"
#include "editor/project_io.h"
#include "editor/undo_history.h"
#include "model/element.h"
#include "model/project.h"

namespace {

using namespace veltrica;

constexpr std::int32_t kSignal = 40;  // 0.4 mm
constexpr std::int32_t kSupply = 60;  // 0.6 mm

// Drops the macro with its pin 1 at `at` and names its pads REF.PIN. Ground
// pins are joined to the ground plane by thermal spokes.
void Place(Board& board, const std::filesystem::path& root, const std::string& macro,
           const std::string& ref, FloatPoint at, std::initializer_list<const char*> groundPins) {
  MacroPreview preview;
  const MacroPreview::LoadResult r = preview.Load(root / macro, board.Record.ActiveLayer, false);
  if (!r.loaded) throw std::runtime_error(macro + ": " + r.error);
  UndoRecorder undo(0);
  const std::size_t first = DropMacro(board, preview.Elements(), at, undo);
  for (std::size_t i = first; i < board.Elements.size(); ++i) {
    Element& e = board.Elements[i];
    e.Selected = 0;
    if (!e.IsPadOrSmd()) continue;
    for (const char* pin : groundPins)
      if (e.Name == pin) SetPadThermal(e, 1);
    e.Name = ref + "." + e.Name;
  }
}

// Thermal spoke directions of a pad (y up).
constexpr std::int32_t kSpokeUp = 1, kSpokeRight = 4, kSpokeDown = 16;

// Gives the pad named `name` the spokes of `mask`.
void SetSpokes(Board& board, const std::string& name, std::int32_t mask) {
  for (Element& e : board.Elements)
    if (e.IsPadOrSmd() && e.Name == name) SetPadSpokeMask(e, mask);
}

void Track(Board& board, std::initializer_list<FloatPoint> points, std::int32_t width,
           std::uint8_t l = layer::C1) {
  Element t = NewTrack(width, l);
  t.Clearance = kDefaultClearance;
  for (FloatPoint p : points) AppendPoint(t, p);
  board.Elements.push_back(std::move(t));
}

// A 555 astable blinker: the timer, its two timing resistors and capacitor,
// an LED with its series resistor, a decoupling capacitor and the supply
// header. Signals run on the top copper, the supply crosses under the timer
// on the bottom, and the bottom is a ground plane that takes every ground pin.
Project Demo(const std::filesystem::path& root) {
  Project p = MakeDefaultProject("Blinker");
  p.Info.Title.SetText("555 LED blinker");
  p.Info.Author.SetText("Veltrica");
  p.Info.Comment = "Made by make-examples from the starter library.";
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 5000;
  b.Record.BoardHeight = 3500;
  b.Record.Zoom = 0.2;
  b.Record.ActiveLayer = layer::C1;
  b.Record.GroundPlane[layer::C2 - 1] = 1;

  Place(b, root, "Through-hole/DIL/DIL-8.vmk", "U1", {2000, -2200}, {"1"});
  Place(b, root, "Through-hole/Headers/SIL-02.vmk", "J1", {476, -1900}, {"2"});
  Place(b, root, "Through-hole/Resistors/R-axial-10.16.vmk", "R1", {476, -500}, {});
  Place(b, root, "Through-hole/Resistors/R-axial-10.16.vmk", "R2", {1492, -900}, {});
  Place(b, root, "Through-hole/Resistors/R-axial-10.16.vmk", "R3", {3200, -2500}, {});
  Place(b, root, "Through-hole/Capacitors/C-radial-2.5x5.vmk", "C1", {2254, -2850}, {"2"});
  Place(b, root, "Through-hole/Capacitors/C-radial-2.5x5.vmk", "C2", {476, -2500}, {"2"});
  Place(b, root, "Through-hole/LEDs/LED-5mm.vmk", "D1", {4216, -1900}, {"2"});
  // The header's 1.7 mm pads stand 2.54 mm apart: a spoke from the ground pin
  // towards the supply pin would end nearer to it than the copper distance.
  SetSpokes(b, "J1.2", kSpokeUp | kSpokeRight | kSpokeDown);

  // Supply: header, R1, decoupling capacitor, pins 8 and (underneath) 4.
  Track(b, {{476, -2500}, {476, -500}}, kSupply);
  Track(b, {{476, -1300}, {1800, -1300}, {2000, -1438}}, kSupply);
  Track(b, {{2000, -1438}, {2100, -1819}, {2660, -1819}, {2762, -2200}}, kSupply, layer::C2);
  // Discharge: pin 7 to R1 and R2.
  Track(b, {{2254, -1438}, {2254, -1150}, {1492, -1150}, {1492, -500}}, kSignal);
  // Threshold and trigger: pins 6 and 2, R2 and the timing capacitor.
  Track(b, {{2508, -900}, {2508, -1438}, {2254, -2200}, {2254, -2850}}, kSignal);
  // Output through R3 to the LED.
  Track(b, {{2508, -2200}, {2508, -2500}, {3200, -2500}}, kSignal);
  Track(b, {{4216, -2500}, {4216, -1900}}, kSignal);

  Track(b, {{0, 0}, {5000, 0}, {5000, -3500}, {0, -3500}, {0, 0}}, 20, layer::O);
  // The plane is drawn while its layer is the active one.
  b.Record.ActiveLayer = layer::C2;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-examples OUTPUT_FOLDER MACRO_ROOT\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    Project demo = Demo(argv[2]);
    const auto result = SaveProjectFile(demo, folder / "demo.vel", SaveMode::Normal);
    if (!result.ok) {
      std::cerr << "demo.vel: " << result.error << "\n";
      return 3;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 3;
  }
  return 0;
}
