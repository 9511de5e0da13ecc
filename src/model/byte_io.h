// Little-endian field-by-field reading and writing of file records.
// The reader checks every access against the bytes that remain, so no count,
// length or index taken from a file can make it read past the end.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrica {

// Thrown by readers for damaged or truncated input; the text says what is wrong.
class FileFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  void Need(std::size_t count, const char* what) const {
    if (count > Remaining())
      throw FileFormatError(std::string("the file ends inside ") + what + " (at byte " +
                            std::to_string(pos_) + ")");
  }

  std::uint8_t U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  std::uint16_t U16(const char* what) {
    Need(2, what);
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::uint32_t U32(const char* what) {
    Need(4, what);
    const std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                            (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
                            (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) |
                            (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
  }
  std::uint64_t U64(const char* what) {
    Need(8, what);
    const std::uint64_t lo = U32(what);
    const std::uint64_t hi = U32(what);
    return lo | (hi << 32);
  }
  std::int16_t I16(const char* what) { return static_cast<std::int16_t>(U16(what)); }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
  float F32(const char* what) { return std::bit_cast<float>(U32(what)); }
  double F64(const char* what) { return std::bit_cast<double>(U64(what)); }

  template <std::size_t N>
  void Bytes(std::uint8_t (&out)[N], const char* what) {
    Bytes(std::span<std::uint8_t>(out, N), what);
  }
  void Bytes(std::span<std::uint8_t> out, const char* what) {
    Need(out.size(), what);
    std::memcpy(out.data(), bytes_.data() + pos_, out.size());
    pos_ += out.size();
  }
  std::string String(std::size_t length, const char* what) {
    Need(length, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }

  // A count that will be followed by at least `minBytesEach` bytes per item;
  // a negative count or one the remaining bytes cannot hold is damage.
  std::int32_t Count(std::size_t minBytesEach, const char* what) {
    return Checked(I32(what), 4, minBytesEach, what);
  }
  // The same for the 16-bit counts of older files.
  std::int32_t Count16(std::size_t minBytesEach, const char* what) {
    return Checked(I16(what), 2, minBytesEach, what);
  }

 private:
  std::int32_t Checked(std::int32_t n, std::size_t width, std::size_t minBytesEach,
                       const char* what) const {
    if (n < 0)
      throw FileFormatError(std::string("negative ") + what + " " + std::to_string(n) +
                            " (at byte " + std::to_string(pos_ - width) + ")");
    if (minBytesEach > 0 && static_cast<std::uint64_t>(n) * minBytesEach > Remaining())
      throw FileFormatError(std::string(what) + " " + std::to_string(n) +
                            " is more than the rest of the file can hold (at byte " +
                            std::to_string(pos_ - width) + ")");
    return n;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  void U8(std::uint8_t v) { *Extend(1) = v; }
  void U16(std::uint16_t v) { Put(v, 2); }
  void U32(std::uint32_t v) { Put(v, 4); }
  void U64(std::uint64_t v) { Put(v, 8); }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  void Bytes(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
  }
  void Chars(std::string_view s) {
    if (!s.empty()) std::memcpy(Extend(s.size()), s.data(), s.size());
  }
  void Zeros(std::size_t n) { std::memset(Extend(n), 0, n); }

  // n more bytes at the end, to be filled in by the caller right away.
  std::uint8_t* Extend(std::size_t n) {
    if (size_ + n > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, size_ + n));
    std::uint8_t* at = buffer_.data() + size_;
    size_ += n;
    return at;
  }

  std::size_t Size() const { return size_; }
  void Reserve(std::size_t n) {
    if (n > buffer_.size()) buffer_.resize(n);
  }
  std::vector<std::uint8_t> Take() {
    buffer_.resize(size_);
    size_ = 0;
    return std::move(buffer_);
  }

 private:
  // Little-endian, byte by byte, whatever the host order.
  void Put(std::uint64_t v, std::size_t width) {
    std::uint8_t* at = Extend(width);
    for (std::size_t i = 0; i < width; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::vector<std::uint8_t> buffer_;  // capacity in use; bytes past size_ are scratch
  std::size_t size_ = 0;
};

}  // namespace veltrica
