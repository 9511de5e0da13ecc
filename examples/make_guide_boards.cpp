// Writes the demo board as it stands after each step of the first-board
// walkthrough: make-guide-boards DEMO.vel OUTPUT_FOLDER. The pictures of the
// guide are taken of these files, so they follow the demo board.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "editor/project_io.h"
#include "model/element.h"
#include "model/project_file.h"

namespace {

using namespace veltrica;

bool IsOutline(const Element& e) {
  return e.Layer == layer::O;
}
// A track drawn on the copper, not the outline of a placed part.
bool IsDrawnTrack(const Element& e) {
  return e.Kind == ElementKind::Track && e.Groups.empty() && layer::IsCopper(e.Layer);
}

struct Stage {
  const char* file;
  std::function<bool(const Element&)> drop;
  bool plane;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-guide-boards DEMO.vel OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = argv[2];
  const LoadResult demo = LoadProjectFile(argv[1]);
  if (!demo.Ok()) {
    std::cerr << LoadFailureMessage(demo, argv[1]) << "\n";
    return 3;
  }
  const std::vector<Stage> stages = {
      {"1-outline.vel", [](const Element& e) { return !IsOutline(e); }, false},
      {"2-parts.vel", IsDrawnTrack, false},
      {"3-tracks.vel", [](const Element&) { return false; }, false},
      {"4-plane.vel", [](const Element&) { return false; }, true},
  };
  for (const Stage& s : stages) {
    ProjectFileContent c = *demo.content;
    Board& b = c.Boards[c.Current];
    std::erase_if(b.Elements, s.drop);
    // The plane is the last step; before it the top copper is the one drawn on.
    if (!s.plane) {
      b.Record.GroundPlane.fill(0);
      b.Record.ActiveLayer = layer::C1;
    }
    const std::vector<std::uint8_t> bytes = WriteProjectFile(c.Boards, c.Current, c.Info);
    std::ofstream f(out / s.file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      std::cerr << (out / s.file).string() << ": cannot write\n";
      return 3;
    }
  }
  return 0;
}
