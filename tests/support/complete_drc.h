// The design rule check as "Complete..." and veltrica-cli drc run it with the
// default rules, over the whole board, and its entries listed for messages.
#pragma once

#include <string>

#include "check/design_rule_check.h"
#include "geometry/bounding_rect.h"
#include "model/board.h"

namespace veltrica::test {

inline DrcResult CompleteDrc(const Board& board) {
  return RunDesignRuleCheck(board, DrcRules{}, BoardRect(board.Record));
}

// "code 0 layer 3 at 552,-1915-582,-1885" per entry, one a line.
inline std::string EntryList(const DrcResult& result) {
  std::string out;
  for (const DrcEntry& e : result.entries)
    out += "code " + std::to_string(DrcCode(e.finding)) + " layer " + std::to_string(e.layer) +
           " at " + std::to_string(e.marker.left) + "," + std::to_string(e.marker.lower) + "-" +
           std::to_string(e.marker.right) + "," + std::to_string(e.marker.upper) + "\n";
  return out;
}

}  // namespace veltrica::test
