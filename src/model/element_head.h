// The 77-byte saved head of an element record, as project and macro files
// store it: packed, little-endian, field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/element.h"

namespace veltrica {

class ByteReader;
class ByteWriter;

inline constexpr std::size_t kElementHeadSize = 77;

// Reads the saved head into `e`; the owned lists and unsaved fields stay as they are.
void ReadElementHead(ByteReader& in, Element& e);
void WriteElementHead(const Element& e, ByteWriter& out);
// The same bytes in memory.
void DecodeElementHead(std::span<const std::uint8_t, kElementHeadSize> head, Element& e);
void EncodeElementHead(const Element& e, std::span<std::uint8_t, kElementHeadSize> head);

}  // namespace veltrica
