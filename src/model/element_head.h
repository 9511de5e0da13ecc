// The 77-byte saved head of an element record, as project and macro files
// store it: packed, little-endian, field by field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/element.h"

namespace veltrica {

class ByteReader;
class ByteWriter;

inline constexpr std::size_t kElementHeadSize = 77;

// Reads the saved head into `e`; the owned lists and unsaved fields stay as they are.
void ReadElementHead(ByteReader& in, Element& e);
void WriteElementHead(const Element& e, ByteWriter& out);

}  // namespace veltrica
