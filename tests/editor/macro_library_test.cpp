// The macro folder tree on disc and deleting macro files, which never
// reaches outside the library root.
#include "editor/macro_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Builds small folder trees on disc, scans them into MacroNode trees and deletes from them. A scan
// result is compared as one string, and a search in it gives the names from the root down, which
// MacroNodePath joins into a path again. DeleteMacroFile returns an empty text on success and a
// message when it refuses.
void Touch(const std::filesystem::path& p) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// Folders get parentheses even when empty, which tells "Empty()" from a file; a blank follows each
// node.
std::string Dump(const std::vector<MacroNode>& nodes) {
  std::string s;
  for (const MacroNode& n : nodes) {
    s += n.name;
    if (n.folder) s += "(" + Dump(n.children) + ")";
    s += " ";
  }
  return s;
}

TEST(MacroLibraryTest, TreeHoldsSortedFoldersAndMacroFilesOnly) {
  test::TempFolder root;
  Touch(root / "SMD" / "SOIC" / "soic-8.vmk");
  Touch(root / "SMD" / "0805.VMK");
  Touch(root / "SMD" / "notes.txt");
  Touch(root / "through" / "DIL-8.vmk");
  Touch(root / "through" / ".hidden.vmk");
  Touch(root / ".git" / "x.vmk");
  Touch(root / "alpha.vmk");
  std::filesystem::create_directories(root / "Empty");
  EXPECT_EQ(Dump(ScanMacroFolder(root.Path())),
            "alpha.vmk Empty() SMD(0805.VMK SOIC(soic-8.vmk ) ) through(DIL-8.vmk ) ");
  // A folder that does not exist gives an empty tree, not an exception.
  EXPECT_TRUE(ScanMacroFolder(root / "missing").empty());

  const std::vector<MacroNode> tree = ScanMacroFolder(root.Path());
  // The search ignores case, but the result carries the names as they are on disc.
  const std::vector<std::string> found = FindMacroNode(tree, "SOIC-8.VMK");
  EXPECT_EQ(found, (std::vector<std::string>{"SMD", "SOIC", "soic-8.vmk"}));
  EXPECT_EQ(MacroNodePath(root.Path(), found), root / "SMD" / "SOIC" / "soic-8.vmk");
  EXPECT_TRUE(FindMacroNode(tree, "SMD").empty());  // folders are not files
  EXPECT_TRUE(FindMacroNode(tree, "none.vmk").empty());
}

TEST(MacroLibraryTest, DeletingReachesOnlyFilesInsideTheRoot) {
  test::TempFolder dir;
  const std::filesystem::path root = dir / "lib";
  Touch(root / "a" / "x.vmk");
  Touch(dir / "outside.vmk");
  // The link lies inside the root and points to its parent, so comparing path texts alone would
  // accept link/outside.vmk.
  std::filesystem::create_directory_symlink(dir.Path(), root / "link");

  const std::filesystem::path refused[] = {dir / "outside.vmk",
                                           root / "a" / ".." / ".." / "outside.vmk",
                                           root / "link" / "outside.vmk",
                                           root / "a",
                                           root,
                                           root / "a" / "missing.vmk"};
  for (const std::filesystem::path& p : refused) {
    EXPECT_FALSE(DeleteMacroFile(root, p).empty()) << p;
  }
  // Three of the refused paths lead to this one file.
  EXPECT_TRUE(std::filesystem::exists(dir / "outside.vmk"));
  EXPECT_TRUE(DeleteMacroFile(root, root / "a" / "x.vmk").empty());
  EXPECT_FALSE(std::filesystem::exists(root / "a" / "x.vmk"));
}

}  // namespace
}  // namespace veltrica
