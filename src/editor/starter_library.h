// The starter library of common footprints that comes with the program:
// through-hole and SMD packages with their pads placed by the footprint
// wizard, a silkscreen outline and a pin-1 mark, in a folder tree by kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/element.h"

namespace veltrica {

struct StarterMacro {
  std::vector<std::string> folders;  // below the library root, outermost first
  std::string fileName;              // "DIL-8.vmk"
  std::string name;                  // first text line
  std::string description;           // second text line
  ElementList elements;              // pin 1 first; pads named by pin number
};

// Every footprint of the library, in a fixed order, so that writing it twice
// gives the same files.
std::vector<StarterMacro> StarterLibrary();

// The file of one macro of the library, with its two text lines.
std::vector<std::uint8_t> StarterMacroFile(const StarterMacro& macro);

// Writes every macro of the library below `root`, creating its folders and
// replacing files of the same name. Returns an error text, empty on success.
std::string WriteStarterLibrary(const std::filesystem::path& root);

}  // namespace veltrica
