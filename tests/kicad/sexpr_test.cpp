/*
 * Parses small literal texts and checks the tree, the line numbers and the errors that come out.
 * Well-formed text is parsed once, then queried by index and by head. Text for a single number
 * goes to its own parser, which hands back an empty optional when it refuses. Malformed text must
 * throw.
 */
#include "kicad/sexpr.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrica::kicad {
namespace {

TEST(SExprTest, ReadsAtomsStringsAndLinesOfNestedLists) {
  const SExpr root = ParseSExpr(
      "(footprint \"Name \\\"x\\\" \\\\ y\" (layer F.Cu)\n"
      "  (at 1.5 -2e-1 90)\n"
      "  (fp_text user \"two\nlines\")\n"
      "  (at 3 4))\n");
  EXPECT_EQ(root.Head(), "footprint");
  EXPECT_EQ(root.line, 1);
  EXPECT_EQ(root.AtomAt(1, "name"), "Name \"x\" \\ y");
  EXPECT_TRUE(root.items[1].quoted);
  EXPECT_EQ(root.Find("layer")->AtomAt(1, "layer"), "F.Cu");
  const SExpr* at = root.Find("at");
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->line, 2);
  EXPECT_DOUBLE_EQ(at->NumberAt(2, "y"), -0.2);
  EXPECT_DOUBLE_EQ(at->NumberAt(3, "angle"), 90);
  EXPECT_EQ(root.Find("fp_text")->AtomAt(2, "text"), "two\nlines");
  // The line count goes on after a string that spans lines.
  ASSERT_EQ(root.FindAll("at").size(), 2u);
  EXPECT_EQ(root.FindAll("at")[1]->line, 5);
  EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(SExprTest, NumbersInKicadsForm) {
  EXPECT_EQ(ParseKicadNumber("-1.27"), -1.27);
  EXPECT_EQ(ParseKicadNumber("+3"), 3);
  EXPECT_EQ(ParseKicadNumber("1e-3"), 0.001);
  // A value beyond the range of double, like 1e999, must be refused rather than become infinity.
  for (const char* bad : {"", "1.2.3", "1,5", "abc", "nan", "inf", "1e999", "- 1"})
    EXPECT_FALSE(ParseKicadNumber(bad).has_value()) << bad;
}

TEST(SExprTest, MalformedTextNamesTheLineAndWhatIsWrong) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const Case cases[] = {
      {"", 1, "holds no list"},
      {"  \n\n", 3, "holds no list"},
      {"(a (b c)\n(d)", 1, "\"(a\" opened here is never closed"},
      {"(a)\n)", 2, "\")\" without a list"},
      {"(a) (b)", 1, "text after the end"},
      {"(a) b", 1, "text after the end"},
      {"junk (a)", 1, "does not begin with \"(\""},
      {"(a\n \"open string)", 2, "never closed"},
      {std::string(kMaxSExprDepth + 1, '('), 1, "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    try {
      ParseSExpr(c.text);
      ADD_FAILURE() << "no error";
    } catch (const SExprError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace veltrica::kicad
