// The element blocks of files of versions 0 to 4, project and macro files
// alike: the older element records decoded into Element, through-plated pads
// stored as two linked pads merged into one, the copper sides of versions 0
// to 3 swapped, and legacy lines turned into tracks.
#pragma once

#include "model/element.h"

namespace veltrica {

class ByteReader;

// The newest version with an element block of its own; later ones use the
// current block.
inline constexpr int kLastOldVersion = 4;

// Reads one element block of version offset 0..4 into `list` (replacing what
// it held) and converts it into the current model. Counts, lengths and
// indices are checked as in the current block; damage throws FileFormatError.
// The list is not normalised.
void ReadOldElementBlock(ByteReader& in, int version, ElementList& list);

}  // namespace veltrica
