// KiCad's footprint libraries on disc: where they are, the .pretty folders
// and the footprints in each, the search by name across all of them, and one
// footprint file read, converted and written as a macro file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kicad/footprint.h"
#include "kicad/footprint_conversion.h"

namespace veltrica::kicad {

// Where Debian's kicad-footprints installs the libraries.
inline constexpr std::string_view kDebianFootprintFolder = "/usr/share/kicad/footprints";

// The folder of the KiCad footprint libraries: the environment variable
// KICAD_FOOTPRINT_DIR when set, else `setting` when not empty, else
// kDebianFootprintFolder. Whether it exists is the caller's question.
std::filesystem::path KicadFootprintFolder(std::string_view setting);

inline constexpr std::string_view kLibraryExtension = ".pretty";
inline constexpr std::string_view kFootprintExtension = ".kicad_mod";

// Whether the path names a footprint file or library folder (the extension
// in any letter case).
bool IsFootprintFileName(const std::filesystem::path& path);
bool IsLibraryFolderName(const std::filesystem::path& path);

// The name of a library folder or footprint file without its extension.
std::string LibraryName(const std::filesystem::path& folder);
std::string FootprintName(const std::filesystem::path& file);

// The .pretty folders directly inside `folder`, sorted without regard to
// case; nothing when it cannot be read.
std::vector<std::filesystem::path> ListLibraries(const std::filesystem::path& folder);
// The footprint files of one library, sorted likewise.
std::vector<std::filesystem::path> ListFootprints(const std::filesystem::path& library);

// Whether a footprint name matches a search: letter case is ignored, and
// "_", "-", ".", "," and blanks all count as one separator, so "usb c" finds
// "USB_C_Receptacle". An empty search matches every name.
bool MatchesSearch(std::string_view name, std::string_view search);
// The search in the form MatchesSearch compares (lower case, separators
// folded), for testing many names against one search.
std::string FoldedSearch(std::string_view text);
bool MatchesFolded(std::string_view name, std::string_view foldedSearch);

// Every library of a folder with its footprint names, read once; the search
// over all of them.
class FootprintIndex {
 public:
  struct Library {
    std::filesystem::path folder;
    std::string name;
    std::vector<std::string> footprints;  // names without extension, sorted
  };

  explicit FootprintIndex(const std::filesystem::path& folder);
  const std::vector<Library>& Libraries() const { return libraries_; }
  std::size_t FootprintCount() const;

  struct Match {
    std::size_t library;
    std::size_t footprint;
  };
  // The footprints whose names match, library by library in order.
  std::vector<Match> Search(std::string_view search) const;

 private:
  std::vector<Library> libraries_;
};

// A footprint file read and converted.
struct LoadedFootprint {
  Footprint footprint;
  ConvertedFootprint converted;
};

// A footprint file that cannot be read or is damaged; what() names the file,
// the line for a damaged one, and the reason: "R.kicad_mod: line 3: ...".
class FootprintFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

LoadedFootprint LoadFootprintFile(const std::filesystem::path& file);
// The same for a file's text; `fileName` is for the messages.
LoadedFootprint LoadFootprintText(std::string_view text, std::string_view fileName);

// The macro file of a converted footprint: its elements relative to the
// footprint's origin, the name and description as the two text lines.
std::vector<std::uint8_t> FootprintMacroFile(const LoadedFootprint& loaded);

}  // namespace veltrica::kicad
