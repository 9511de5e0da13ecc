/*
 * Reads the macro folder into a tree, finds nodes in it and deletes single files. One Scanner
 * serves a whole scan: its recursive calls share the entry count, the stop flag and the set of
 * folders shown, so the limits hold for the tree as a whole and not per folder. Both the scan and
 * the deletion resolve real paths before comparing them with the root, so links and ".." are
 * judged by where they lead.
 */
#include "editor/macro_library.h"

#include <sys/stat.h>
#include <algorithm>

#include <cctype>
#include <set>
#include <system_error>
#include <utility>

#include "editor/macro_preview.h"
#include "language/texts.h"

namespace veltrica {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

namespace fs = std::filesystem;

// One scan: the root's real place, the folders shown so far (by device and
// inode, which no link or bind mount can disguise) and the entry budget.
class Scanner {
 public:
  Scanner(const fs::path& root, std::int64_t maxEntries, const std::atomic<bool>* cancel)
      : maxEntries_(maxEntries), cancel_(cancel) {
    std::error_code ec;
    // If this fails, root_ stays empty and LeadsInsideRoot refuses every link.
    root_ = fs::canonical(root, ec);
  }

  // Past the depth limit `out` is left empty, and the caller still lists the folder, without
  // children.
  void Scan(const fs::path& folder, std::vector<MacroNode>& out, int depth) {
    // Deep enough for any real library.
    if (depth > 32 || !Enter(folder)) return;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      // Checked before counting: with a limit of 3, the fourth entry sets `stopped`. Hidden names
      // and other files use up the budget too.
      if (result.entries >= maxEntries_ || (cancel_ && cancel_->load())) {
        result.stopped = true;
        break;
      }
      ++result.entries;
      const fs::path& p = it->path();
      std::string name = p.filename().string();
      if (name.empty() || name.front() == '.') continue;
      std::error_code kindError;
      if (it->is_symlink(kindError) && !LeadsInsideRoot(p)) continue;
      if (it->is_directory(kindError)) {
        MacroNode node{name, true, {}};
        // Only asks, because Scan marks the folder itself. Marking it here would make that call
        // return at once and show the folder as empty.
        if (!Enter(p, false)) continue;  // shown already, through another path
        Scan(p, node.children, depth + 1);
        out.push_back(std::move(node));
      } else if (IsMacroFileName(p) && it->is_regular_file(kindError)) {
        out.push_back(MacroNode{name, false, {}});
      }
      // A stop inside a subfolder ends this level too; what was gathered so far is still sorted
      // and kept.
      if (result.stopped) break;
    }
    std::sort(out.begin(), out.end(),
              [](const MacroNode& a, const MacroNode& b) { return Lower(a.name) < Lower(b.name); });
  }

  MacroScan result;

 private:
  // Marks the folder as shown; false when it was already. With `mark` unset
  // only asks.
  bool Enter(const fs::path& folder, bool mark = true) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    const auto id = std::pair{st.st_dev, st.st_ino};
    if (!mark) return !shown_.contains(id);
    return shown_.insert(id).second;
  }

  bool LeadsInsideRoot(const fs::path& link) const {
    std::error_code ec;
    const fs::path target = fs::canonical(link, ec);
    if (ec || root_.empty()) return false;
    // For a root of /m, a target /m/a gives "a" and passes, while /x gives "../x" and is refused.
    // The root itself gives "." and passes here, but Enter then finds it already shown.
    const fs::path rel = target.lexically_relative(root_);
    return !rel.empty() && *rel.begin() != "..";
  }

  fs::path root_;
  std::int64_t maxEntries_;
  const std::atomic<bool>* cancel_;
  std::set<std::pair<dev_t, ino_t>> shown_;
};

bool Find(const std::vector<MacroNode>& nodes, const std::string& wanted,
          std::vector<std::string>& trail) {
  for (const MacroNode& n : nodes) {
    // The trail holds the path to the node being tried. A hit returns without the pop, leaving the
    // full path in place; a miss removes the name again.
    trail.push_back(n.name);
    if (!n.folder && Lower(n.name) == wanted) return true;
    if (n.folder && Find(n.children, wanted, trail)) return true;
    trail.pop_back();
  }
  return false;
}

}  // namespace

MacroScan ScanMacroFolder(const std::filesystem::path& root, std::int64_t maxEntries,
                          const std::atomic<bool>* cancel) {
  Scanner scanner(root, maxEntries, cancel);
  scanner.Scan(root, scanner.result.tree, 0);
  return std::move(scanner.result);
}

std::filesystem::path MacroNodePath(const std::filesystem::path& root,
                                    std::span<const std::string> names) {
  std::filesystem::path p = root;
  for (const std::string& n : names) p /= n;
  return p;
}

std::vector<std::string> FindMacroNode(const std::vector<MacroNode>& tree,
                                       const std::string& fileName) {
  std::vector<std::string> trail;
  if (!Find(tree, Lower(fileName), trail)) trail.clear();
  return trail;
}

bool IsInsideMacroRoot(const std::filesystem::path& root, const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a regular file is refused.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return false;
  const std::filesystem::path base = std::filesystem::canonical(root, ec);
  if (ec) return false;
  // The parent folder is resolved, so a path through a linked folder counts by its real place. A
  // file directly in the root gives "." below and is accepted.
  const std::filesystem::path folder = std::filesystem::canonical(path.parent_path(), ec);
  if (ec) return false;
  const std::filesystem::path rel = folder.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

std::string DeleteMacroFile(const std::filesystem::path& root, const std::filesystem::path& path) {
  if (!IsInsideMacroRoot(root, path))
    return path.string() + ": " + Tr(TextId::ReasonNotInMacroLibrary);
  std::error_code ec;
  if (!std::filesystem::remove(path, ec) || ec) return path.string() + ": " + ec.message();
  return {};
}

}  // namespace veltrica
