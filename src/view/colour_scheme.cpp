/*
 * Picks layer colours and converts schemes to and from their file form. Reading runs from
 * ColourSchemePath through ReadFileHead to DecodeColourScheme, and falls back to
 * DefaultColourScheme when decoding yields nothing; writing passes EncodeColourScheme's bytes to
 * WriteFileAtomically. The default table, the SchemeColour indices and the file share one order of
 * entries, so they must change together.
 */
#include "view/colour_scheme.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/byte_io.h"
#include "model/element.h"

namespace veltrica {

namespace {

// Entries the colour editor offers as plain colours; in old files they may
// hold a negative system colour, which is taken as black.
constexpr bool BlackWhenNegative(std::size_t i) {
  // Leaves out entries 6 to 8, where a negative value keeps its low 24 bits: -1 reads as white in
  // entry 6 but as black in entry 5.
  return i <= 5 || i >= 9;
}

constexpr Colour kColourMask = 0x00FFFFFF;

}  // namespace

ColourScheme DefaultColourScheme() {
  return ColourScheme{{
      Rgb(0, 0, 0),        // background
      Rgb(70, 70, 70),     // grid
      Rgb(30, 30, 255),    // C1
      Rgb(255, 0, 0),      // S1
      Rgb(0, 186, 0),      // C2
      Rgb(225, 215, 4),    // S2
      Rgb(215, 102, 0),    // I1
      Rgb(234, 168, 68),   // I2
      Rgb(255, 255, 255),  // outline
      Rgb(0, 0, 128),
      Rgb(0, 255, 0),  // connections
      Rgb(0, 0, 255),
  }};
}

Colour LayerColour(const ColourScheme& scheme, int l) {
  switch (l) {
    case layer::C1:
      return scheme[SchemeColour::C1];
    case layer::S1:
      return scheme[SchemeColour::S1];
    case layer::C2:
      return scheme[SchemeColour::C2];
    case layer::S2:
      return scheme[SchemeColour::S2];
    case layer::I1:
      return scheme[SchemeColour::I1];
    case layer::I2:
      return scheme[SchemeColour::I2];
    case layer::O:
      return scheme[SchemeColour::Outline];
    default:
      return fixed_colour::Black;
  }
}

std::filesystem::path ColourSchemePath(const std::filesystem::path& settingsFolder, int n) {
  return settingsFolder / ("C_USER" + std::to_string(n) + ".DAT");
}

std::optional<ColourScheme> DecodeColourScheme(std::span<const std::uint8_t> bytes) {
  // With this check the reads of four bytes below cannot run past the end.
  if (bytes.size() < kSchemeFileSize) return std::nullopt;
  ByteReader in(bytes.first(kSchemeFileSize));
  ColourScheme scheme;
  for (std::size_t i = 0; i < kSchemeColourCount; ++i) {
    const std::int32_t v = in.I32("a colour of the scheme");
    // The sign has to be tested on the raw value, because the mask clears the sign bit.
    scheme.colours[i] = (v < 0 && BlackWhenNegative(i)) ? 0 : static_cast<Colour>(v) & kColourMask;
  }
  return scheme;
}

std::array<std::uint8_t, kSchemeFileSize> EncodeColourScheme(const ColourScheme& scheme) {
  ByteWriter out;
  // The mask also ensures that no entry written here reads back as negative.
  for (const Colour c : scheme.colours) out.U32(c & kColourMask);
  const std::vector<std::uint8_t> bytes = out.Take();
  std::array<std::uint8_t, kSchemeFileSize> result{};
  // The copy does not check bounds: it fits because kSchemeFileSize is four bytes for each colour.
  std::copy(bytes.begin(), bytes.end(), result.begin());
  return result;
}

ColourScheme ReadColourSchemeFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> head = ReadFileHead(path, kSchemeFileSize);
  return DecodeColourScheme(head).value_or(DefaultColourScheme());
}

WriteResult WriteColourSchemeFile(const std::filesystem::path& path, const ColourScheme& scheme) {
  const auto bytes = EncodeColourScheme(scheme);
  return WriteFileAtomically(path, std::span<const std::uint8_t>(bytes));
}

std::array<ColourScheme, kUserSchemeCount + 1> LoadColourSchemes(
    const std::filesystem::path& settingsFolder) {
  std::array<ColourScheme, kUserSchemeCount + 1> schemes;
  schemes[0] = DefaultColourScheme();
  // The index equals the user scheme's number. An unreadable file gets the built-in colours in its
  // own slot and does not shift the others.
  for (int n = 1; n <= kUserSchemeCount; ++n)
    schemes[n] = ReadColourSchemeFile(ColourSchemePath(settingsFolder, n));
  return schemes;
}

}  // namespace veltrica
