// Writes the sample projects of this folder with the program's own model and
// writer: make-examples OUTPUT_FOLDER.
#include <filesystem>
#include <iostream>

#include "editor/project_io.h"
#include "model/element.h"
#include "model/project.h"

namespace {

using namespace veltrica;

TObjekt Pad(float x, float y, std::uint8_t shape, const char* name) {
  TObjekt p = NewPad({x, y}, layer::C2, shape, 40, 90);
  p.Plated = 1;
  p.Clearance = kDefaultClearance;
  p.Name = name;
  return p;
}

TObjekt Track(std::initializer_list<FloatPoint> points, std::int32_t width, std::uint8_t l) {
  TObjekt t = NewTrack(width, l);
  t.Clearance = kDefaultClearance;
  for (FloatPoint p : points) AppendPoint(t, p);
  return t;
}

void Connect(ElementList& list, std::size_t a, std::size_t b) {
  list[a].Connections.push_back(static_cast<std::int32_t>(b));
  list[b].Connections.push_back(static_cast<std::int32_t>(a));
}

// A small two-sided board: a connector, a resistor, an SMD capacitor, a
// ground zone and the outline.
Project Demo() {
  Project p = MakeDefaultProject("Board 1");
  p.Info.Title.SetText("Veltrica demo board");
  p.Info.Author.SetText("Veltrica");
  p.Info.Comment = "A small two-sided board made by make-examples.";
  Board& b = p.Boards[0];
  b.Record.BoardWidth = 6000;
  b.Record.BoardHeight = 4000;
  b.Record.Zoom = 0.15;
  ElementList& e = b.Elements;

  const float y0 = -1000;
  e.push_back(Pad(1000, y0, pad_shape::Square, "J1.1"));           // 0
  e.push_back(Pad(1000, y0 - 254, pad_shape::Round, "J1.2"));      // 1
  e.push_back(Pad(2500, y0, pad_shape::OctagonH, "R1.1"));         // 2
  e.push_back(Pad(2500 + 1016, y0, pad_shape::OctagonH, "R1.2"));  // 3
  TObjekt c1 = NewSmdPad({4500, -2500}, 90, 180, layer::C1);
  c1.Clearance = kDefaultClearance;
  c1.Name = "C1.1";
  e.push_back(c1);  // 4
  TObjekt c2 = NewSmdPad({4700, -2500}, 90, 180, layer::C1);
  c2.Clearance = kDefaultClearance;
  c2.Name = "C1.2";
  e.push_back(c2);  // 5

  e.push_back(Track({{1000, y0}, {2500, y0}}, 80, layer::C2));
  e.push_back(Track({{3516, y0}, {4500, y0}, {4500, -2500}}, 80, layer::C1));
  e.push_back(
      Track({{1000, y0 - 254}, {1000, -3000}, {4700, -3000}, {4700, -2500}}, 100, layer::C1));

  TObjekt zone = NewZone(40, layer::C2);
  zone.Clearance = kDefaultClearance;
  for (FloatPoint pt : {FloatPoint{300, -3300}, {2200, -3300}, {2200, -3700}, {300, -3700}})
    AppendPoint(zone, pt);
  e.push_back(zone);

  TObjekt hole = NewCircle({300, -300}, 150, 110, layer::S1, pad_shape::Round);
  hole.Clearance = kDefaultClearance;
  e.push_back(hole);

  e.push_back(Track({{0, 0}, {6000, 0}, {6000, -4000}, {0, -4000}, {0, 0}}, 20, layer::O));

  Connect(e, 1, 5);  // still to be routed: a rubber band
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-examples OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  Project demo = Demo();
  const auto result = SaveProjectFile(demo, folder / "demo.vel", SaveMode::Normal);
  if (!result.ok) {
    std::cerr << "demo.vel: " << result.error << "\n";
    return 3;
  }
  return 0;
}
