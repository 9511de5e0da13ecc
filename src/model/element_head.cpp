/*
 * Converts the saved head of an element to and from its packed bytes. The stream functions move
 * the whole block through a ByteReader or ByteWriter and leave the fields to the Decode and Encode
 * pair. Both of those spell out the same offsets, so a field moved in one must move in the other.
 * Values are not checked, and handle and reserved bytes are carried along so that a head can be
 * written back as read.
 */
#include "model/element_head.h"

#include <bit>
#include <cstring>

#include "model/byte_io.h"

namespace veltrica {

namespace {

std::uint32_t Get32(const std::uint8_t* p) {
  // Each byte is widened before its shift: as a promoted int, a top byte of 128 or more would
  // reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(Get32(p));
}
float GetF32(const std::uint8_t* p) {
  return std::bit_cast<float>(Get32(p));
}
void PutI32(std::uint8_t* p, std::int32_t v) {
  Put32(p, static_cast<std::uint32_t>(v));
}
void PutF32(std::uint8_t* p, float v) {
  Put32(p, std::bit_cast<std::uint32_t>(v));
}

// The length comes from the array's type, so resizing such a field changes the bytes copied while
// the offsets below stay put.
template <std::size_t N>
void GetBytes(const std::uint8_t* p, std::array<std::uint8_t, N>& a) {
  std::memcpy(a.data(), p, N);
}
template <std::size_t N>
void PutBytes(std::uint8_t* p, const std::array<std::uint8_t, N>& a) {
  std::memcpy(p, a.data(), N);
}

}  // namespace

void ReadElementHead(ByteReader& in, Element& e) {
  std::array<std::uint8_t, kElementHeadSize> b;
  // Throws when fewer than 77 bytes remain, before e is touched.
  in.Bytes(b, "an element record");
  DecodeElementHead(b, e);
}

void WriteElementHead(const Element& e, ByteWriter& out) {
  // The pointer from Extend holds only until the buffer next grows, so the head is encoded at
  // once.
  EncodeElementHead(
      e, std::span<std::uint8_t, kElementHeadSize>(out.Extend(kElementHeadSize), kElementHeadSize));
}

void DecodeElementHead(std::span<const std::uint8_t, kElementHeadSize> head, Element& e) {
  const std::uint8_t* b = head.data();
  e.Kind = static_cast<ElementKind>(b[0]);
  e.X = GetF32(b + 1);
  e.Y = GetF32(b + 5);
  e.SizeA = GetF32(b + 9);
  e.SizeB = GetF32(b + 13);
  e.Width = GetI32(b + 17);
  e.Selected = b[21];
  e.Layer = b[22];
  e.Shape = b[23];
  GetBytes(b + 24, e.PointsHandle);
  // Bytes FE FF make 65534, which the cast turns into -2.
  e.OldGroup = static_cast<std::int16_t>(b[28] | (b[29] << 8));
  e.Mark = b[30];
  e.Angle = GetI32(b + 31);
  GetBytes(b + 35, e.GroupsHandle);
  e.Reserved1 = b[39];
  e.Filled = b[40];
  e.Clearance = GetI32(b + 41);
  GetBytes(b + 45, e.ConnectionsHandle);
  e.Routed = b[49];
  e.FlagA = b[50];
  e.FlagB = b[51];
  e.Cutout = b[52];
  e.Param = GetI32(b + 53);
  e.Plated = b[57];
  e.MaskOpen = b[58];
  GetBytes(b + 59, e.Reserved2);
  e.PadMarker = Get32(b + 62);
  GetBytes(b + 66, e.Reserved3);
}

void EncodeElementHead(const Element& e, std::span<std::uint8_t, kElementHeadSize> head) {
  std::uint8_t* b = head.data();  // every byte is set below
  b[0] = static_cast<std::uint8_t>(e.Kind);
  PutF32(b + 1, e.X);
  PutF32(b + 5, e.Y);
  PutF32(b + 9, e.SizeA);
  PutF32(b + 13, e.SizeB);
  PutI32(b + 17, e.Width);
  b[21] = e.Selected;
  b[22] = e.Layer;
  b[23] = e.Shape;
  PutBytes(b + 24, e.PointsHandle);
  b[28] = static_cast<std::uint8_t>(e.OldGroup);
  b[29] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(e.OldGroup) >> 8);
  b[30] = e.Mark;
  PutI32(b + 31, e.Angle);
  PutBytes(b + 35, e.GroupsHandle);
  b[39] = e.Reserved1;
  b[40] = e.Filled;
  PutI32(b + 41, e.Clearance);
  PutBytes(b + 45, e.ConnectionsHandle);
  b[49] = e.Routed;
  b[50] = e.FlagA;
  b[51] = e.FlagB;
  b[52] = e.Cutout;
  PutI32(b + 53, e.Param);
  b[57] = e.Plated;
  b[58] = e.MaskOpen;
  PutBytes(b + 59, e.Reserved2);
  Put32(b + 62, e.PadMarker);
  // Bytes 66 to 76, the last 11 of the 77.
  PutBytes(b + 66, e.Reserved3);
}

}  // namespace veltrica
