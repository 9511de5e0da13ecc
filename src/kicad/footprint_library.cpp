/*
 * Finds the footprint libraries on disc, searches them by name and loads single footprints. The
 * index is built from directory listings alone and opens no footprint file, so a damaged one shows
 * up only on loading. A search is folded once and then compared with each name in place. Loading
 * goes from file to text to parsed footprint to converted elements, and the result can be written
 * as a macro file.
 */
#include "kicad/footprint_library.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "model/macro_file.h"
#include "model/text_encoding.h"

namespace veltrica::kicad {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for bytes beyond ASCII.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// `extension` must be lower case and include the dot, as only the path's side is lowered.
bool HasExtension(const std::filesystem::path& path, std::string_view extension) {
  return Lower(path.extension().string()) == extension;
}

// Shared by FoldedSearch and MatchesFolded, which must agree on what a separator is.
bool IsSeparator(char c) {
  return c == '_' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t';
}

// Entries of `folder` that pass `keep`, sorted by name without regard to case.
template <typename Keep>
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder, Keep keep) {
  std::vector<std::filesystem::path> found;
  // With the error code nothing is thrown while iterating: a missing folder gives an empty list,
  // and an error on the way ends the listing with what was found so far.
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Passes over hidden entries.
    if (name.empty() || name.front() == '.') continue;
    if (keep(*it)) found.push_back(it->path());
  }
  std::vector<std::pair<std::string, std::filesystem::path>> keyed;
  keyed.reserve(found.size());
  // The lowered name is computed once per entry instead of in each comparison. std::move is only a
  // cast, so p is still whole when its file name is read.
  for (auto& p : found) keyed.emplace_back(Lower(p.filename().string()), std::move(p));
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  found.clear();
  for (auto& [key, p] : keyed) found.push_back(std::move(p));
  return found;
}

// At most the first 50 bytes, in the code page of the run.
std::string MacroText(std::string_view utf8) {
  // Converted before cutting, because the capacity counts bytes of the file's text, not of the
  // UTF-8 input.
  std::string t = Utf8ToFileText(utf8);
  if (t.size() > kMacroTextCapacity) t.resize(kMacroTextCapacity);
  return t;
}

}  // namespace

std::filesystem::path KicadFootprintFolder(std::string_view setting) {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("KICAD_FOOTPRINT_DIR"); env && *env) return env;
  if (!setting.empty()) return std::filesystem::path(std::string(setting));
  return std::filesystem::path(std::string(kDebianFootprintFolder));
}

bool IsFootprintFileName(const std::filesystem::path& path) {
  return HasExtension(path, kFootprintExtension);
}

bool IsLibraryFolderName(const std::filesystem::path& path) {
  return HasExtension(path, kLibraryExtension);
}

std::string LibraryName(const std::filesystem::path& folder) {
  std::filesystem::path p = folder;
  // A path ending in a slash has an empty file name, whose stem would be empty too.
  if (!p.has_filename()) p = p.parent_path();  // "Lib.pretty/"
  return p.stem().string();
}

std::string FootprintName(const std::filesystem::path& file) {
  return file.stem().string();
}

std::vector<std::filesystem::path> ListLibraries(const std::filesystem::path& folder) {
  return SortedEntries(folder, [](const std::filesystem::directory_entry& e) {
    // The code is not looked at: is_directory gives false on an error, so an entry that cannot be
    // examined is left out.
    std::error_code ec;
    return IsLibraryFolderName(e.path()) && e.is_directory(ec);
  });
}

std::vector<std::filesystem::path> ListFootprints(const std::filesystem::path& library) {
  return SortedEntries(library, [](const std::filesystem::directory_entry& e) {
    std::error_code ec;
    return IsFootprintFileName(e.path()) && e.is_regular_file(ec);
  });
}

// Runs of separators become one blank, and those at either end vanish: " USB__C-" gives "usb c".
std::string FoldedSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsSeparator(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// `folded` must come from FoldedSearch; an upper-case letter or an underscore in it could never
// match. For "usb c" in "Conn_USB__C" the match starts at index 5, the blank takes both
// underscores, and "C" is lowered to meet "c".
bool MatchesFolded(std::string_view name, std::string_view folded) {
  if (folded.empty()) return true;
  // A search for the folded text in the folded name, folding as it goes.
  const std::size_t n = name.size();
  for (std::size_t start = 0; start < n; ++start) {
    // A match starts at a character, not inside a run of separators.
    if (IsSeparator(name[start])) continue;
    std::size_t i = start;
    std::size_t j = 0;
    while (j < folded.size() && i < n) {
      // One blank in the search stands for a whole run of separators in the name, but needs at
      // least one.
      if (folded[j] == ' ') {
        if (!IsSeparator(name[i])) break;
        while (i < n && IsSeparator(name[i])) ++i;
        ++j;
        continue;
      }
      if (static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) != folded[j]) break;
      ++i;
      ++j;
    }
    // If the name ends first, j falls short and the next start is tried.
    if (j == folded.size()) return true;
  }
  return false;
}

bool MatchesSearch(std::string_view name, std::string_view search) {
  return MatchesFolded(name, FoldedSearch(search));
}

// Library and footprint order come sorted from the listings, and Search keeps that order.
FootprintIndex::FootprintIndex(const std::filesystem::path& folder) {
  for (const std::filesystem::path& lib : ListLibraries(folder)) {
    Library l{lib, LibraryName(lib), {}};
    for (const std::filesystem::path& f : ListFootprints(lib))
      l.footprints.push_back(FootprintName(f));
    libraries_.push_back(std::move(l));
  }
}

std::size_t FootprintIndex::FootprintCount() const {
  std::size_t n = 0;
  for (const Library& l : libraries_) n += l.footprints.size();
  return n;
}

// Matches are pairs of indices into Libraries(), not copies of names; an empty search returns each
// footprint.
std::vector<FootprintIndex::Match> FootprintIndex::Search(std::string_view search) const {
  const std::string folded = FoldedSearch(search);
  std::vector<Match> found;
  for (std::size_t i = 0; i < libraries_.size(); ++i) {
    const std::vector<std::string>& names = libraries_[i].footprints;
    for (std::size_t j = 0; j < names.size(); ++j)
      if (MatchesFolded(names[j], folded)) found.push_back({i, j});
  }
  return found;
}

LoadedFootprint LoadFootprintText(std::string_view text, std::string_view fileName) {
  LoadedFootprint loaded;
  try {
    loaded.footprint = ReadFootprint(text);
  } catch (const SExprError& e) {
    // Puts the file name in front of the parser's message, since the text alone does not tell
    // where it came from.
    throw FootprintFileError(std::string(fileName) + ": " + e.what());
  }
  loaded.converted = ConvertFootprint(loaded.footprint);
  return loaded;
}

LoadedFootprint LoadFootprintFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FootprintFileError(file.string() + ": cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FootprintFileError(file.string() + ": cannot be read");
  return LoadFootprintText(text, file.filename().string());
}

std::vector<std::uint8_t> FootprintMacroFile(const LoadedFootprint& loaded) {
  // Works on a copy, so clearing the selection and routing marks for the file leaves `loaded` as
  // it was.
  ElementList elements = loaded.converted.elements;
  for (Element& e : elements) {
    e.Selected = 0;
    e.Routed = 0;
  }
  return WriteMacroFile(elements, MacroText(loaded.footprint.name),
                        MacroText(loaded.footprint.description));
}

}  // namespace veltrica::kicad
