// The colour scheme: twelve colours, the built-in scheme, the three user
// scheme files C_USER1.DAT..C_USER3.DAT, and the fixed colours of the renderer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/canvas.h"
#include "platform/file_io.h"

namespace veltrica {

// Entries of a scheme, in file order.
enum class SchemeColour : std::size_t {
  Background = 0,
  Grid = 1,
  C1 = 2,
  S1 = 3,
  C2 = 4,
  S2 = 5,
  I1 = 6,
  I2 = 7,
  Outline = 8,
  Spare9 = 9,  // not offered by the colour editor
  Connections = 10,
  Spare11 = 11,  // not offered by the colour editor
};

inline constexpr std::size_t kSchemeColourCount = 12;
// A scheme file: the twelve colours as little-endian 32-bit values.
inline constexpr std::size_t kSchemeFileSize = kSchemeColourCount * 4;
// Scheme 0 is built in; 1..3 are the user schemes.
inline constexpr int kUserSchemeCount = 3;

struct ColourScheme {
  std::array<Colour, kSchemeColourCount> colours{};

  Colour operator[](SchemeColour c) const { return colours[static_cast<std::size_t>(c)]; }
  Colour& operator[](SchemeColour c) { return colours[static_cast<std::size_t>(c)]; }
  friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

ColourScheme DefaultColourScheme();

// The scheme colour of a layer number 1..7; black for any other number.
Colour LayerColour(const ColourScheme& scheme, int layer);

// Colours the renderer uses whatever the scheme.
namespace fixed_colour {
inline constexpr Colour Black = Rgb(0, 0, 0);
inline constexpr Colour White = Rgb(255, 255, 255);
inline constexpr Colour Selected = Rgb(255, 0, 255);
inline constexpr Colour SelectedOtherSide = Rgb(160, 0, 160);
// Each channel of (default C1 + default C2) / 1.7, rounded.
inline constexpr Colour PlatedPad = Rgb(18, 127, 150);
inline constexpr Colour PlatedHoleOutline = Rgb(255, 0, 0);
inline constexpr Colour Handle = Rgb(0, 0, 255);
inline constexpr Colour GhostConnection = Rgb(0, 255, 0);
inline constexpr Colour IsolationContour = White;
inline constexpr Colour PhotoBoard = Rgb(22, 117, 22);
inline constexpr Colour PhotoMaskedCopper = Rgb(0, 190, 0);
inline constexpr Colour PhotoOpenCopper = Rgb(220, 170, 20);
inline constexpr Colour PhotoSeeThrough = Rgb(0, 100, 0);
inline constexpr Colour PhotoSilkscreen = Rgb(220, 220, 220);
}  // namespace fixed_colour

// The file of user scheme n (1..3) in the settings folder.
std::filesystem::path ColourSchemePath(const std::filesystem::path& settingsFolder, int n);

// The scheme of a file's bytes; nothing when fewer than 48 bytes are given
// (bytes past the 48th are ignored). Entries that hold negative values (the
// system colours of old files) read as black where the editor offers them,
// and every value is masked to 0x00BBGGRR.
std::optional<ColourScheme> DecodeColourScheme(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kSchemeFileSize> EncodeColourScheme(const ColourScheme& scheme);

// The scheme in the file, or the built-in scheme when the file is missing,
// unreadable or short.
ColourScheme ReadColourSchemeFile(const std::filesystem::path& path);
WriteResult WriteColourSchemeFile(const std::filesystem::path& path, const ColourScheme& scheme);

// The built-in scheme followed by the three user schemes as read from the
// settings folder: what choosing a scheme (re)loads.
std::array<ColourScheme, kUserSchemeCount + 1> LoadColourSchemes(
    const std::filesystem::path& settingsFolder);

}  // namespace veltrica
