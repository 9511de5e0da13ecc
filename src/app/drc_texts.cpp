#include "app/drc_texts.h"

namespace veltrica {

// The findings and their texts are listed in the same order.
TextId DrcFindingText(DrcFinding f) {
  return static_cast<TextId>(static_cast<int>(TextId::DrcDrillsTooClose) + static_cast<int>(f));
}

static_assert(static_cast<int>(TextId::DrcMaskOffPads) -
                  static_cast<int>(TextId::DrcDrillsTooClose) ==
              static_cast<int>(DrcFinding::MaskOffPads));

}  // namespace veltrica
