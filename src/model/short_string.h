// A length-prefixed string field of fixed size (one length byte and N
// character bytes). The bytes read from a file are kept, so an unchanged
// field is written back exactly as it was read; a changed one is written with
// zeros after its characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrica {

class ByteReader;
class ByteWriter;

class ShortString {
 public:
  explicit ShortString(std::size_t capacity) : capacity_(capacity) {}
  ShortString(std::size_t capacity, std::string_view text) : capacity_(capacity), text_(text) {}

  std::size_t Capacity() const { return capacity_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text.begin(), text.end()); }

  // Reads capacity + 1 bytes. With `strict`, a length byte above the capacity
  // is damage; otherwise the characters are cut at the capacity.
  void Read(ByteReader& in, const char* what, bool strict);
  // Writes capacity + 1 bytes; text beyond the capacity is cut.
  void Write(ByteWriter& out) const;
  void Write(std::uint8_t* out) const;

  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.capacity_ == b.capacity_ && a.text_ == b.text_;
  }

 private:
  std::size_t capacity_;
  std::string text_;
  std::vector<std::uint8_t> asRead_;  // capacity + 1 bytes, or empty
};

}  // namespace veltrica
