// Disjoint sets of indices (union-find with path halving): which pieces of
// copper, runs or pads have been joined into one.
#pragma once

#include <cstddef>
#include <numeric>
#include <vector>

namespace veltrica {

class DisjointSets {
 public:
  explicit DisjointSets(std::size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }

  // The representative of i's set; the same for every member until a Join.
  std::size_t Root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }

  void Join(std::size_t a, std::size_t b) { parent_[Root(a)] = Root(b); }

 private:
  std::vector<std::size_t> parent_;
};

}  // namespace veltrica
