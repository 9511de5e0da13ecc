#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace veltrica::cli {
namespace {

using namespace std::string_literals;

TEST(CliJsonWriterTest, QuotesAndEscapesStrings) {
  // The s suffix on the NUL case keeps the length. Without it the string would end at the NUL and
  // test an empty string instead.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", R"("")"},
      {"Board 1", R"("Board 1")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\boards\a.vel)", R"("C:\\boards\\a.vel")"},
      {"a\r\nb", R"("a\u000d\u000ab")"},
      {"\t\x1F", R"("\u0009\u001f")"},
      {"\0"s, R"("\u0000")"},
      {"\x7F/", "\"\x7F/\""},  // not control characters to JSON
      {"Caf\xC3\xA9 \xE2\x82\xAC", "\"Caf\xC3\xA9 \xE2\x82\xAC\""},  // UTF-8 passes as it is
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuoted(c.in), c.out) << c.in;
}

// JSON has no form for NaN or the infinities, so they are written as null.
TEST(CliJsonWriterTest, WritesNumbersThatReadBackExactly) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {127.0, "127"},
      {50.8, "50.8"},
      {0.1, "0.1"},
      {-0.5, "-0.5"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonNumber(c.in), c.out) << c.in;
}

// Commas go between members only, also after empty and nested containers.
TEST(CliJsonWriterTest, SeparatesMembersOfNestedContainers) {
  const nlohmann::ordered_json document = {
      {"a", nlohmann::ordered_json::array()},
      {"b", nlohmann::ordered_json::object()},
      {"c", {-1, {{"d", true}, {"e", false}}, 2.5}},
      {"q\"", "x"},
  };
  EXPECT_EQ(JsonText(document), R"({"a":[],"b":{},"c":[-1,{"d":true,"e":false},2.5],"q\"":"x"})");
}

// Members keep the order they were put in; numbers and strings are written
// as the tool has always written them, not as dump() would.
TEST(CliJsonWriterTest, WritesMembersInOrderWithTheToolsNumbersAndEscapes) {
  nlohmann::ordered_json document;
  document["z"] = 127.0;
  document["y"] = 100000.0;
  document["x"] = std::numeric_limits<double>::quiet_NaN();
  document["w"] = std::size_t{7};
  document["v"] = std::int64_t{-3};
  document["u"] = nullptr;
  document["t\tab"] = "a\r\nb";
  EXPECT_EQ(JsonText(document),
            R"({"z":127,"y":1e+05,"x":null,"w":7,"v":-3,"u":null,"t\u0009ab":"a\u000d\u000ab"})");
}

}  // namespace
}  // namespace veltrica::cli
