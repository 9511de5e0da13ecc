// What the info command reports about a loaded project: the project
// information and, per board, its size, grid and counts of elements and
// connected pairs. Strings are converted to UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/element.h"
#include "model/project_file.h"

namespace veltrica::cli {

struct KindKey {
  ElementKind kind;
  std::string_view key;
};

// The kinds counted, in the order they are reported.
inline constexpr std::array<KindKey, 7> kKindKeys = {{
    {ElementKind::Pad, "pad"},
    {ElementKind::Smd, "smd"},
    {ElementKind::Track, "track"},
    {ElementKind::Zone, "zone"},
    {ElementKind::Circle, "circle"},
    {ElementKind::Text, "text"},
    {ElementKind::FontText, "fonttext"},
}};

// Labels of layers 1..7.
inline constexpr std::array<std::string_view, layer::kCount> kLayerKeys = {"C1", "S1", "C2", "S2",
                                                                           "I1", "I2", "O"};

struct BoardSummary {
  std::string name;
  std::int32_t width = 0;  // internal units
  std::int32_t height = 0;
  bool multilayer = false;
  double grid = 0;  // internal units
  std::size_t elements = 0;
  std::array<std::size_t, kKindKeys.size()> kinds{};  // in the order of kKindKeys
  std::size_t otherKinds = 0;                         // a Kind byte outside kKindKeys
  std::array<std::size_t, layer::kCount> layers{};    // by Layer byte 1..7
  std::size_t otherLayers = 0;                        // a Layer byte outside 1..7
  std::size_t connections = 0;
};

struct ProjectSummary {
  int version = 0;  // the format version offset of the file
  int current = 0;  // 0-based board index
  std::string title;
  std::string author;
  std::string company;
  std::string comment;
  std::vector<BoardSummary> boards;
};

ProjectSummary Summarise(const ProjectFileContent& content);

// Distinct pairs {i, j}, i != j, joined by a connection. A connection is
// recorded at both ends but counts once; a one-sided record counts too.
std::size_t CountConnectedPairs(const ElementList& list);

}  // namespace veltrica::cli
