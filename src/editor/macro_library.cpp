#include "editor/macro_library.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "editor/macro_preview.h"
#include "language/texts.h"

namespace veltrica {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void Scan(const std::filesystem::path& folder, std::vector<MacroNode>& out, int depth) {
  // Deep enough for any real library, and a guard against link cycles.
  if (depth > 32) return;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    std::string name = p.filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      MacroNode& node = out.emplace_back(MacroNode{name, true, {}});
      Scan(p, node.children, depth + 1);
    } else if (IsMacroFileName(p) && it->is_regular_file(kindError)) {
      out.push_back(MacroNode{name, false, {}});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const MacroNode& a, const MacroNode& b) { return Lower(a.name) < Lower(b.name); });
}

bool Find(const std::vector<MacroNode>& nodes, const std::string& wanted,
          std::vector<std::string>& trail) {
  for (const MacroNode& n : nodes) {
    trail.push_back(n.name);
    if (!n.folder && Lower(n.name) == wanted) return true;
    if (n.folder && Find(n.children, wanted, trail)) return true;
    trail.pop_back();
  }
  return false;
}

}  // namespace

std::vector<MacroNode> ScanMacroFolder(const std::filesystem::path& root) {
  std::vector<MacroNode> tree;
  Scan(root, tree, 0);
  return tree;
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
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return false;
  const std::filesystem::path base = std::filesystem::canonical(root, ec);
  if (ec) return false;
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
