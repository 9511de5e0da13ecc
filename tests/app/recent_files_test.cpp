/*
 * Checks the rules of the recent-files list: four slots, newest first, and a return value that
 * tells whether the list changed.
 */
#include "app/recent_files.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

TEST(RecentFilesTest, NewestFirstAndAtMostFour) {
  RecentFiles f;
  for (const char* p : {"/a/1.vel", "/a/2.vel", "/a/3.vel", "/a/4.vel", "/a/5.vel"})
    EXPECT_TRUE(AddRecentFile(f, p));
  EXPECT_EQ(f, (RecentFiles{"/a/5.vel", "/a/4.vel", "/a/3.vel", "/a/2.vel"}));
}

// Opening a listed file again leaves the order alone instead of moving it to the front. Only the
// last extension marks a backup, so board.bak.vel is accepted.
TEST(RecentFilesTest, AListedFileIsNotMovedAndBackupsAreNeverAdded) {
  RecentFiles f{"/a/new.vel", "/a/Second.vel", "", ""};
  const RecentFiles before = f;
  EXPECT_FALSE(AddRecentFile(f, "/a/Second.vel"));
  EXPECT_FALSE(AddRecentFile(f, "/A/SECOND.VEL"));  // letter case is ignored
  EXPECT_FALSE(AddRecentFile(f, "/a/board.bak"));
  EXPECT_FALSE(AddRecentFile(f, "/a/board.BaK"));
  EXPECT_FALSE(AddRecentFile(f, ""));
  EXPECT_EQ(f, before);
  EXPECT_TRUE(AddRecentFile(f, "/a/board.bak.vel"));
  EXPECT_EQ(f[0], "/a/board.bak.vel");
  EXPECT_EQ(f[2], "/a/Second.vel");
}

TEST(RecentFilesTest, MenuShowsNumberedFileNames) {
  EXPECT_EQ(RecentFileCaption(0, "/home/u/pcb/board.vel"), "&1 board.vel");
  EXPECT_EQ(RecentFileCaption(3, "x.vel"), "&4 x.vel");
  // A single ampersand marks the shortcut letter in a menu caption, so one in the file name is
  // doubled.
  EXPECT_EQ(RecentFileCaption(1, "/R&D/R&D.vel"), "&2 R&&D.vel");
  EXPECT_TRUE(RecentEntryShown("ab"));
  // An entry needs at least two characters to be shown.
  EXPECT_FALSE(RecentEntryShown("a"));
  EXPECT_FALSE(RecentEntryShown(""));
}

}  // namespace
}  // namespace veltrica
