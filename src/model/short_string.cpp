/*
 * Reads and writes a fixed-size text field, keeping the raw bytes beside the text so that Write
 * can tell whether the text still matches them.
 */
#include "model/short_string.h"

#include <algorithm>
#include <cstring>

#include "model/byte_io.h"

namespace veltrica {

void ShortString::Read(ByteReader& in, const char* what, bool strict) {
  asRead_.resize(capacity_ + 1);
  in.Bytes(std::span<std::uint8_t>(asRead_), what);
  std::size_t length = asRead_[0];
  if (length > capacity_) {
    if (strict)
      throw FileFormatError(std::string(what) + " claims " + std::to_string(length) +
                            " characters where at most " + std::to_string(capacity_) + " fit");
    length = capacity_;
  }
  text_.assign(reinterpret_cast<const char*>(asRead_.data() + 1), length);
}

void ShortString::Write(std::uint8_t* out) const {
  // With capacity 4 and a length byte of 9 read without `strict`, the text has 4 characters; both
  // lengths then compare as 4 and the original 9 goes back out.
  const std::size_t length = std::min(text_.size(), capacity_);
  // The kept bytes stand as long as they still spell the same text.
  if (asRead_.size() == capacity_ + 1 && std::min<std::size_t>(asRead_[0], capacity_) == length &&
      std::memcmp(asRead_.data() + 1, text_.data(), length) == 0) {
    std::memcpy(out, asRead_.data(), asRead_.size());
    return;
  }
  // One length byte is enough only for a capacity up to 255.
  out[0] = static_cast<std::uint8_t>(length);
  std::memcpy(out + 1, text_.data(), length);
  std::memset(out + 1 + length, 0, capacity_ - length);
}

void ShortString::Write(ByteWriter& out) const {
  Write(out.Extend(capacity_ + 1));
}

}  // namespace veltrica
