/*
 * Checks that the list of custom colours survives being formatted, parsed and stored in
 * COLORS.DAT, one "#RRGGBB" line per colour.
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
  // Leading blanks, CRLF endings, lower-case digits and a missing last line break are accepted,
  // while malformed lines are dropped without ending the list.
  EXPECT_EQ(ParseCustomColours(" #ff0000\r\nnonsense\n#12345\n#GG0000\n#010203"),
            (std::vector<Colour>{Rgb(255, 0, 0), Rgb(1, 2, 3)}));
  std::string many;
  for (int i = 0; i < 20; ++i) many += "#000000\n";
  // Twenty valid lines are cut to the fixed maximum.
  EXPECT_EQ(ParseCustomColours(many).size(), kCustomColourCount);

  test::TempFolder dir;
  EXPECT_TRUE(ReadCustomColours(CustomColoursPath(dir.Path())).empty());
  ASSERT_TRUE(WriteCustomColours(CustomColoursPath(dir.Path()), colours).ok);
  EXPECT_EQ(ReadCustomColours(dir / "COLORS.DAT"), colours);
}

}  // namespace
}  // namespace veltrica
