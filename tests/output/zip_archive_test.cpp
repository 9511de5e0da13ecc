// The zip writer: members deflated or stored, read back by unzip (an
// independent reader) byte for byte with their CRCs; names in UTF-8; the
// given time on every member; the limits of the plain format refused.
#include "output/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "support/gerbv.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

bool UnzipAvailable() {
  return std::system("unzip -v >/dev/null 2>&1") == 0;
}

std::string Incompressible(std::size_t n) {
  std::string s(n, '\0');
  std::uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

std::uint16_t U16At(const std::vector<std::uint8_t>& z, std::size_t at) {
  return static_cast<std::uint16_t>(z[at] | z[at + 1] << 8);
}

TEST(ZipArchiveTest, UnzipReadsEveryMemberBack) {
  const std::vector<ZipMember> members = {
      {"board.GTL", std::string(5000, 'X') + "M02*\r\n"},  // deflates well
      {"noise.bin", Incompressible(3000)},                 // stored
      {"empty.txt", ""},
      {"Плата.txt", "UTF-8 name"},
  };
  const std::optional<std::vector<std::uint8_t>> zip = ZipArchive(members, 0);
  ASSERT_TRUE(zip);
  // The local headers say how each member is kept: deflated (8) or stored (0).
  EXPECT_EQ(U16At(*zip, 8), 8);
  const std::size_t second =
      30 + members[0].name.size() + (U16At(*zip, 18) | std::size_t{U16At(*zip, 20)} << 16);
  ASSERT_LT(second + 30, zip->size());
  EXPECT_EQ(U16At(*zip, second), 0x4b50);  // "PK"
  EXPECT_EQ(U16At(*zip, second + 8), 0);
  // The end record counts the members.
  EXPECT_EQ(U16At(*zip, zip->size() - 12), members.size());
  if (!UnzipAvailable()) GTEST_SKIP() << "unzip is not installed";
  test::TempFolder tmp;
  const std::filesystem::path path = tmp / "a.zip";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(zip->data()),
              static_cast<std::streamsize>(zip->size()));
  }
  const std::string quiet = " >/dev/null 2>&1";
  EXPECT_EQ(std::system(("unzip -tq " + test::Quoted(path) + quiet).c_str()), 0);
  ASSERT_EQ(
      std::system(
          ("unzip -q " + test::Quoted(path) + " -d " + test::Quoted(tmp / "x") + quiet).c_str()),
      0);
  for (const ZipMember& m : members) EXPECT_EQ(test::Slurp(tmp / "x" / m.name), m.data) << m.name;
}

// Every member, the rewritten stored ones too, carries the given time as a
// local DOS time (1980 at the earliest), so the same files at the same time
// give the same archive.
TEST(ZipArchiveTest, StampsEveryMemberWithTheGivenTime) {
  const std::vector<ZipMember> members = {
      {"a.GTL", std::string(4000, 'G')}, {"b.bin", Incompressible(500)}, {"c.txt", ""}};
  for (const std::time_t t : {std::time_t{0}, std::time_t{1'700'000'000}}) {
    std::tm tm{};
    ASSERT_TRUE(localtime_r(&t, &tm));
    if (tm.tm_year < 80) {
      tm = {};
      tm.tm_mday = 1;
      tm.tm_year = 80;
    }
    const auto time = static_cast<std::uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    const auto date =
        static_cast<std::uint16_t>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    const std::optional<std::vector<std::uint8_t>> zip = ZipArchive(members, t);
    ASSERT_TRUE(zip);
    EXPECT_EQ(ZipArchive(members, t), zip);
    std::size_t at = 0;
    for (const ZipMember& m : members) {
      ASSERT_LT(at + 30, zip->size());
      ASSERT_EQ(U16At(*zip, at), 0x4b50) << m.name;
      EXPECT_EQ(U16At(*zip, at + 10), time) << m.name;
      EXPECT_EQ(U16At(*zip, at + 12), date) << m.name;
      at += 30 + U16At(*zip, at + 26) + U16At(*zip, at + 28) +
            (U16At(*zip, at + 18) | std::size_t{U16At(*zip, at + 20)} << 16);
    }
  }
}

TEST(ZipArchiveTest, RefusesWhatThePlainFormatCannotHold) {
  EXPECT_FALSE(ZipArchive(std::vector<ZipMember>(65536, {"a", ""}), 0));
  EXPECT_FALSE(ZipArchive({{std::string(65536, 'n'), ""}}, 0));
  EXPECT_FALSE(ZipArchive({{"a", "1"}, {"a", "2"}}, 0));
  EXPECT_TRUE(ZipArchive({}, 0));
}

}  // namespace
}  // namespace veltrica
