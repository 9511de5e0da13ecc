// Builds little-endian test files byte by byte, independent of the writers
// under test, and remembers where named fields start so tests can damage them.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace veltrica::test {

// Appends values to one byte vector, low byte first, and returns the builder from each writer so
// that calls chain in file order. Wider integers and floating-point numbers all end in U8, which
// keeps the byte order independent of the host. Mark notes the current size under a name before a
// field is written; At gives that offset back, for PatchI32 to overwrite the field in a copy from
// Bytes.
class RawFileBuilder {
 public:
  // Using a name twice moves the mark to the later place.
  RawFileBuilder& Mark(const std::string& name) {
    marks_[name] = bytes_.size();
    return *this;
  }
  RawFileBuilder& U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  RawFileBuilder& I16(std::int16_t v) {
    // -2 becomes FE FF.
    U8(static_cast<std::uint8_t>(v));
    return U8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
  }
  RawFileBuilder& I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  RawFileBuilder& F32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<std::int32_t>(u));
  }
  RawFileBuilder& F64(double d) {
    // The bit pattern is copied, not converted, and its lower half goes first.
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    I32(static_cast<std::int32_t>(u));
    return I32(static_cast<std::int32_t>(u >> 32));
  }
  RawFileBuilder& Fill(std::size_t n, std::uint8_t v) {
    bytes_.insert(bytes_.end(), n, v);
    return *this;
  }
  RawFileBuilder& Chars(const std::string& s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  // A length byte, the characters, then `filler` up to the capacity.
  RawFileBuilder& ShortString(const std::string& s, std::size_t capacity, std::uint8_t filler) {
    // The text must fit the capacity: the subtraction is unsigned and would wrap to a huge fill.
    U8(static_cast<std::uint8_t>(s.size()));
    Chars(s);
    return Fill(capacity - s.size(), filler);
  }

  // Throws std::out_of_range for a name never marked.
  std::size_t At(const std::string& name) const { return marks_.at(name); }
  std::vector<std::uint8_t> Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::map<std::string, std::size_t> marks_;
};

inline void PatchI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // The checked access throws when the field runs past the end, though bytes before that point are
  // already changed.
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace veltrica::test
