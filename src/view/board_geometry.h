// BoardGeometry: what the view keeps of a board's elements between frames —
// every element's bounding rectangle, a grid over them and the thermal
// spokes of the ground plane shown — brought up to date by comparing a
// fingerprint of every element, so that a repaint after an edit covers only
// what the edit touched and a frame draws only the elements it shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/int_rect.h"
#include "check/plane_shape.h"
#include "model/board.h"
#include "model/element.h"

namespace veltrica {

// Hashes of what an element's picture depends on. `shape`: its own fields,
// points, strokes, text and connections, which also decide the ground
// plane's spokes; `look`: that with its selection and, for a pad, the
// anchors and selection of the elements its rubber bands run to.
struct ElementPrint {
  std::uint64_t shape = 0;
  std::uint64_t look = 0;
  friend bool operator==(const ElementPrint&, const ElementPrint&) = default;
};
ElementPrint PrintOf(const ElementList& list, std::size_t i);

class BoardGeometry {
 public:
  // What an update found out of date, in world units: `everything` after a
  // rebuild (another list, another plane, or too much changed to list).
  struct Changes {
    bool everything = false;
    std::vector<IntRect> rects;
    bool Empty() const { return !everything && rects.empty(); }
  };

  // Brings the cache up to the elements as they are now. Rectangles cover
  // an element's old and new picture, its rubber bands included, and the
  // spokes of the thermal pads whose trimming it may change.
  Changes Update(const ElementList& elements, const BoardRecord& board);
  // Forgets everything; the next update rebuilds.
  void Clear();

  // Whether the cache holds this list and record as the last update saw them.
  bool Holds(const ElementList& elements, const BoardRecord& board) const {
    return list_ == &elements && boxes_.size() == elements.size() && key_ == KeyOf(board);
  }
  const std::vector<IntRect>& Boxes() const { return boxes_; }

  // Works out the spokes of the thermal pads whose box meets `clip` (as
  // PaintClip::Meets) and that are not known yet. Call before painting in
  // several threads; painting only reads.
  void PrepareSpokes(const ElementList& list, const BoardRecord& board, const IntRect& clip);
  // The spokes of a thermal pad of the plane shown, in direction order;
  // nullptr when they were not prepared or no plane is shown.
  const std::vector<PlaneSpoke>* SpokesOf(std::size_t pad) const;

 private:
  // What the boxes and spokes depend on besides the elements.
  struct Key {
    std::int32_t activeLayer = 0;
    bool plane = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // The rest of the record that the picture shows: a change repaints all.
  struct Look {
    std::array<std::uint8_t, 7> planes{};
    std::array<std::uint8_t, 7> visible{};
    std::uint8_t innerLayers = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  static Key KeyOf(const BoardRecord& board);
  static Look LookOf(const BoardRecord& board);
  Changes Rebuild(const ElementList& elements, const BoardRecord& board);
  // The box and rubber bands of element i of the current list.
  IntRect ReachOf(const ElementList& list, std::size_t i) const;
  // Thermal pads whose known spokes a change in `rects` may trim otherwise
  // lose them; their boxes join `changes`.
  void ForgetSpokesNear(const std::vector<IntRect>& rects, Changes& changes);

  const ElementList* list_ = nullptr;
  Key key_;
  Look look_;
  std::vector<ElementPrint> prints_;
  std::vector<IntRect> boxes_;
  std::vector<IntRect> reach_;  // box united with the element's rubber bands
  // How far past its box a known spoke reaches (its trimming looks that far).
  std::int64_t spokeMargin_ = 0;
  std::vector<std::vector<PlaneSpoke>> spokes_;
  std::vector<char> spokesKnown_;
};

}  // namespace veltrica
