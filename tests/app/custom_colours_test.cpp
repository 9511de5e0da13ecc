/*
 * Turns colour lists into text and back, first in memory and then through a file in a temporary
 * folder, and checks that reading copes with damaged lines, surplus lines, an absent file and a
 * binary layout. CustomColoursPath names the file for writing and for reading.
 */
#include "app/custom_colours.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

TEST(CustomColoursTest, RoundTripAndDamagedLines) {
  const std::vector<Colour> colours = {Rgb(255, 0, 0), Rgb(1, 2, 3), Rgb(0xAB, 0xCD, 0xEF)};
  EXPECT_EQ(FormatCustomColours(colours), "#FF0000\n#010203\n#ABCDEF\n");
  EXPECT_EQ(ParseCustomColours(FormatCustomColours(colours)), colours);
  // The leading blank, lower-case digits, CR and missing last line break are accepted. The word,
  // the five-digit value and the one with G are dropped without ending the list, so #010203 is
  // still read.
  EXPECT_EQ(ParseCustomColours(" #ff0000\r\nnonsense\n#12345\n#GG0000\n#010203"),
            (std::vector<Colour>{Rgb(255, 0, 0), Rgb(1, 2, 3)}));
  std::string many;
  for (int i = 0; i < 20; ++i) many += "#000000\n";
  EXPECT_EQ(ParseCustomColours(many).size(), kCustomColourCount);

  test::TempFolder dir;
  EXPECT_TRUE(ReadCustomColours(CustomColoursPath(dir.Path())).empty());
  ASSERT_TRUE(WriteCustomColours(CustomColoursPath(dir.Path()), colours).ok);
  EXPECT_EQ(ReadCustomColours(dir / "COLORS.DAT"), colours);
}

// Sixteen 32-bit 0x00BBGGRR values, as the print window wrote the same file.
TEST(CustomColoursTest, ReadsTheOlderBinaryFile) {
  test::TempFolder dir;
  std::vector<std::uint8_t> bytes(4 * kCustomColourCount, 0);
  // Entry 3 starts at byte 3 * 4 = 12. The low byte comes first, so 1, 2, 3 are red, green and
  // blue.
  bytes[12] = 1, bytes[13] = 2, bytes[14] = 3;
  ASSERT_TRUE(WriteFileAtomically(CustomColoursPath(dir.Path()), bytes).ok);
  const std::vector<Colour> read = ReadCustomColours(CustomColoursPath(dir.Path()));
  ASSERT_EQ(read.size(), kCustomColourCount);
  EXPECT_EQ(read[3], Rgb(1, 2, 3));
  EXPECT_EQ(read[0], Rgb(0, 0, 0));
}

}  // namespace
}  // namespace veltrica
