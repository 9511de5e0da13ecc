/*
 * Condenses a loaded project into a ProjectSummary. Summarise converts the project texts to UTF-8
 * and calls SummariseBoard per board, which tallies each element once by kind and once by layer
 * and has CountConnectedPairs count the links.
 */
#include "cli/project_summary.h"

#include <algorithm>
#include <utility>

#include "model/text_encoding.h"

namespace veltrica::cli {

namespace {

BoardSummary SummariseBoard(const Board& board) {
  BoardSummary s;
  s.name = Windows1252ToUtf8(board.Name.Text());
  s.width = board.Record.BoardWidth;
  s.height = board.Record.BoardHeight;
  s.multilayer = board.Record.InnerLayers != 0;
  s.grid = board.Record.GridStep;
  s.elements = board.Elements.size();
  for (const Element& e : board.Elements) {
    const auto kind = std::find_if(kKindKeys.begin(), kKindKeys.end(),
                                   [&](const KindKey& k) { return k.kind == e.Kind; });
    // The position in kKindKeys is also the index into kinds, so reordering that table reorders
    // the counts with it.
    if (kind != kKindKeys.end())
      ++s.kinds[static_cast<std::size_t>(kind - kKindKeys.begin())];
    else
      ++s.otherKinds;
    // Layer bytes start at 1, so layer 1 counts in layers[0]; the test keeps other bytes from
    // indexing outside the array.
    if (layer::IsValid(e.Layer))
      ++s.layers[e.Layer - 1u];
    else
      ++s.otherLayers;
  }
  s.connections = CountConnectedPairs(board.Elements);
  return s;
}

}  // namespace

std::size_t CountConnectedPairs(const ElementList& list) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto self = static_cast<std::int32_t>(i);
    // Each link is stored as (smaller, larger), so 0 listing 2 and 2 listing 0 both give (0, 2).
    // Sorting then puts equal pairs side by side, which std::unique needs to drop the repeats.
    for (const std::int32_t other : list[i].Connections)
      if (other != self) pairs.emplace_back(std::min(self, other), std::max(self, other));
  }
  std::sort(pairs.begin(), pairs.end());
  return static_cast<std::size_t>(std::unique(pairs.begin(), pairs.end()) - pairs.begin());
}

ProjectSummary Summarise(const ProjectFileContent& content) {
  ProjectSummary s;
  s.version = content.Version;
  s.current = content.Current;
  s.title = Windows1252ToUtf8(content.Info.Title.Text());
  s.author = Windows1252ToUtf8(content.Info.Author.Text());
  s.company = Windows1252ToUtf8(content.Info.Company.Text());
  s.comment = Windows1252ToUtf8(content.Info.Comment);
  s.boards.reserve(content.Boards.size());
  for (const Board& b : content.Boards) s.boards.push_back(SummariseBoard(b));
  return s;
}

}  // namespace veltrica::cli
