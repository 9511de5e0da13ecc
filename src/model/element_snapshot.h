// ElementSnapshot: the elements of an undo step, packed into immutable chunks
// that every step holding them unchanged shares, so that a step costs what
// the command changed, not the board. What a snapshot gives back is what a
// deep copy of the list, every copy unselected, would have been.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/element.h"

namespace veltrica {

class ElementSnapshot {
 public:
  ElementSnapshot() = default;

  // The elements as they are now. Chunks of `basis` (a snapshot of the same
  // board, typically the newest step) that the elements still equal are
  // shared rather than packed again: the unchanged start and end of the
  // list, and between them, while the count is the same, chunk by chunk.
  static ElementSnapshot Take(const ElementList& elements, const ElementSnapshot* basis = nullptr);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Element i as the step restores it (unpacked on each call).
  Element operator[](std::size_t i) const;
  Element front() const { return (*this)[0]; }
  ElementList Elements() const;

  // Makes `list` what this snapshot restores. `current`, a snapshot just
  // taken of `list`, tells which chunks `list` holds already: those are not
  // unpacked again.
  void RestoreInto(ElementList& list, const ElementSnapshot* current = nullptr) const;

  // The bytes the snapshots hold together, each shared chunk counted once.
  static std::size_t HeldBytes(std::span<const ElementSnapshot* const> snapshots);

 private:
  struct Chunk {
    std::uint32_t count = 0;  // elements
    std::vector<std::uint8_t> bytes;
  };
  using ChunkPtr = std::shared_ptr<const Chunk>;

  std::vector<ChunkPtr> chunks_;
  std::size_t count_ = 0;
};

}  // namespace veltrica
