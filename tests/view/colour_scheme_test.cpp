// Colour schemes: the built-in table and the 48-byte user scheme files.
#include "view/colour_scheme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "model/element.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Checks scheme colours at three levels: the lookup by entry and by layer, the encode and decode
// of the 48 bytes, and the files in a temporary folder. Hand-built byte lists supply short,
// over-long and out-of-range input, while one sample scheme with recognisable values serves the
// round trips. Unusable files are compared with the built-in scheme, since that is what a reader
// gets in their place.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Lays out each value low byte first, so 0x01ABCDEF becomes EF CD AB 01 and twelve values fill the
// 48 bytes of a complete scheme.
std::vector<std::uint8_t> Le32(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return bytes;
}

// Red and green differ from entry to entry, so a swapped entry or channel breaks a comparison;
// entry 2 is Rgb(20, 3, 200).
ColourScheme SampleScheme() {
  ColourScheme s;
  for (std::size_t i = 0; i < kSchemeColourCount; ++i)
    s.colours[i] = Rgb(static_cast<std::uint8_t>(10 * i), static_cast<std::uint8_t>(i + 1), 200);
  return s;
}

TEST(ColourSchemeTest, BuiltInSchemeAndLayerColours) {
  const ColourScheme s = DefaultColourScheme();
  EXPECT_EQ(s[SchemeColour::Background], Rgb(0, 0, 0));
  // This is Rgb(30, 30, 255). The plated-pad value below builds on it: (30 + 0) / 1.7 rounds to
  // 18, (30 + 186) / 1.7 to 127, and 255 / 1.7 is 150.
  EXPECT_EQ(s[SchemeColour::C1], 0x00FF1E1Eu);  // red in the low byte
  EXPECT_EQ(s[SchemeColour::C2], Rgb(0, 186, 0));
  EXPECT_EQ(s[SchemeColour::Connections], Rgb(0, 255, 0));
  EXPECT_EQ(LayerColour(s, layer::I1), Rgb(215, 102, 0));
  EXPECT_EQ(LayerColour(s, layer::O), Rgb(255, 255, 255));
  EXPECT_EQ(LayerColour(s, 0), fixed_colour::Black);
  EXPECT_EQ(LayerColour(s, 8), fixed_colour::Black);
  // The plated-pad colour is (default C1 + default C2) / 1.7 per channel.
  EXPECT_EQ(fixed_colour::PlatedPad, Rgb(18, 127, 150));
}

TEST(ColourSchemeTest, FileRoundTripIsFortyEightLittleEndianBytes) {
  test::TempFolder folder;
  const ColourScheme scheme = SampleScheme();
  const auto path = ColourSchemePath(folder.Path(), 2);
  EXPECT_EQ(path.filename(), "C_USER2.DAT");
  ASSERT_TRUE(WriteColourSchemeFile(path, scheme).ok);

  const auto bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), kSchemeFileSize);
  // Entry 2 (C1) at bytes 8..11: R, G, B, 0.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin() + 8, bytes->begin() + 12)),
            (std::vector<std::uint8_t>{20, 3, 200, 0}));
  EXPECT_EQ(ReadColourSchemeFile(path), scheme);
}

TEST(ColourSchemeTest, MissingOrShortFileGivesTheBuiltInScheme) {
  test::TempFolder folder;
  EXPECT_EQ(ReadColourSchemeFile(folder / "C_USER1.DAT"), DefaultColourScheme());

  auto bytes = Le32({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // Leaves 47 bytes. The eleven complete colours are not used either: the whole file gives way to
  // the built-in scheme.
  bytes.pop_back();
  WriteBytes(folder / "short.dat", bytes);
  EXPECT_EQ(ReadColourSchemeFile(folder / "short.dat"), DefaultColourScheme());

  // Bytes past the twelfth colour are not part of the scheme.
  bytes = Le32({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  WriteBytes(folder / "long.dat", bytes);
  EXPECT_EQ(ReadColourSchemeFile(folder / "long.dat").colours[11], 12u);
}

TEST(ColourSchemeTest, ValuesAreMaskedAndNegativeEditorColoursReadAsBlack) {
  const auto bytes =
      Le32({0x01ABCDEF, 0xFFFFFFFF, 3, 4, 5, 6, 0x80000005, 8, 0xFF123456, 10, 0x8000000F, 12});
  const auto scheme = DecodeColourScheme(bytes);
  ASSERT_TRUE(scheme);
  EXPECT_EQ(scheme->colours[0], 0x00ABCDEFu);  // stray high byte dropped
  // As a signed value 0xFFFFFFFF is -1; entry 10 has its top bit set too and turns black the same
  // way.
  EXPECT_EQ(scheme->colours[1], 0u);           // a negative grid colour is black
  EXPECT_EQ(scheme->colours[10], 0u);
  // Entries the editor does not treat that way keep their colour bits.
  EXPECT_EQ(scheme->colours[6], 0x00000005u);
  EXPECT_EQ(scheme->colours[8], 0x00123456u);
  for (const Colour c : scheme->colours) EXPECT_EQ(c & 0xFF000000u, 0u);

  ColourScheme stray = SampleScheme();
  stray.colours[4] = 0xFF00FF00;
  // Byte 19 is the high byte of entry 4 (4 * 4 + 3), where the stray 0xFF would otherwise land.
  EXPECT_EQ(EncodeColourScheme(stray)[19], 0);  // written masked as well
}

TEST(ColourSchemeTest, LoadingFillsEachUserSlotOnItsOwn) {
  test::TempFolder folder;
  ASSERT_TRUE(WriteColourSchemeFile(ColourSchemePath(folder.Path(), 3), SampleScheme()).ok);
  WriteBytes(ColourSchemePath(folder.Path(), 1), Le32({1, 2, 3}));  // short

  const auto schemes = LoadColourSchemes(folder.Path());
  // Slot 0 has no file here, slot 1 has 12 bytes and slot 2 has none, yet slot 3 still loads.
  EXPECT_EQ(schemes[0], DefaultColourScheme());
  EXPECT_EQ(schemes[1], DefaultColourScheme());
  EXPECT_EQ(schemes[2], DefaultColourScheme());
  EXPECT_EQ(schemes[3], SampleScheme());
}

}  // namespace
}  // namespace veltrica
