/*
 * Turns a board into a set of named, in-memory files and packs such a set into a zip. A table of
 * layers drives the Gerber part: each row that has something to show is plotted through the dialog
 * state and writer that the single-layer export uses. Drill files follow for the hole kinds
 * present, and a readable list, built from the files gathered so far, closes the set. The base
 * name is used as given, so callers check it with `IsFabBaseName` first.
 */
#include "output/fab_package.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <tuple>

#include "output/excellon.h"
#include "output/fab_drill.h"
#include "output/gerber_export.h"
#include "output/gerber_plane.h"
#include "output/gerber_writer.h"
#include "output/zip_archive.h"

#ifndef VELTRICA_VERSION
#define VELTRICA_VERSION "0"
#endif

namespace veltrica {

namespace {

// One row of the layer table in `FabPackageFiles`. The views own nothing; the bottom copper's
// `function` points into a local string there, so that string must outlive the table.
struct GerberPart {
  GerberLayer choice;
  std::string_view extension;
  std::string_view function;  // the value of .FileFunction
  std::string_view polarity;
  GerberX2Content content;
  std::string_view description;
};

std::string X2File(const Board& board, const GerberPart& part, const std::string& function) {
  GerberDialogState options = InitialGerberDialogState();
  ChooseGerberLayer(options, part.choice);
  // Must come after `ChooseGerberLayer`, which switches mirroring on for the bottom layers. Left
  // on, C2 and S2 would no longer line up with the top layers and the drill files.
  options.mirror = false;
  // Held in a local because `PlotGerberLayer` takes a pointer to it; for layers without copper
  // that pointer is null and no plane is drawn.
  const std::optional<GerberPlane> plane =
      part.content == GerberX2Content::Copper ? GerberPlaneOf(board, GerberLayerNumber(part.choice))
                                              : std::nullopt;
  GerberWriter f(board.Record.BoardWidth, board.Record.BoardHeight, false);
  f.OpenFileX2({".GenerationSoftware," + std::string(FabGenerator()), ".FileFunction," + function,
                ".FilePolarity," + std::string(part.polarity), ".SameCoordinates,Original"},
               part.content);
  PlotGerberLayer(f, board, options, plane ? &*plane : nullptr);
  return f.CloseFile();
}

}  // namespace

std::string_view FabGenerator() {
  // The version is joined by literal concatenation, so the macro has to expand to a string
  // literal. The result has static storage and the view stays valid.
  return "Veltrica,Veltrica," VELTRICA_VERSION;
}

namespace {

// Well-formed UTF-8: the zip's names are flagged as UTF-8, and readers
// refuse an archive whose names are not.
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int more = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      more = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // `i + more` is the index of the last byte needed. A three-byte lead at index 4 of a 6-byte
    // string needs index 6, which is past the end.
    if (i + static_cast<std::size_t>(more) >= s.size()) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233,
      // which is U+00E9.
      cp = (cp << 6) | (d & 0x3F);
    }
    // No overlong forms, surrogates or values past U+10FFFF.
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // `kLeast` is indexed by the count of continuation bytes. C0 AF decodes to 0x2F, below the
    // 0x80 a two-byte form must reach, so it is refused.
    if (cp < kLeast[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// Names Windows gives to devices: no file there may be called so, whatever
// follows the first dot.
bool IsReservedOnWindows(std::string_view base) {
  // Without a dot `find` gives npos and the whole name is the stem. Blanks before the dot go too,
  // so "con .txt" is compared as "CON".
  std::string stem(base.substr(0, base.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::string_view reserved : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (stem == reserved) return true;
  // Exactly one digit may follow, 0 included: "COM1" and "COM0" are reserved, "COM10" is not.
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '0' && stem[3] <= '9';
}

}  // namespace

bool IsFabBaseName(std::string_view base) {
  // The size counts bytes, not characters. The empty test also guards the `back()` calls below.
  if (base.empty() || base.size() > 100 || base == "." || base == "..") return false;
  if (!IsUtf8(base) || IsReservedOnWindows(base)) return false;
  // Windows drops a trailing dot or blank, so the unpacked name would differ.
  if (base.back() == '.' || base.back() == ' ') return false;
  return std::none_of(base.begin(), base.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
           std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
  });
}

std::vector<FabFile> FabPackageFiles(const Board& board, std::string_view base) {
  const bool multilayer = board.Record.InnerLayers != 0;
  const int copperLayers = multilayer ? 4 : 2;
  const std::string bottom = "Copper,L" + std::to_string(copperLayers) + ",Bot";
  // In the order fabs list them: top to bottom, then masks and profile.
  const GerberPart parts[] = {
      {GerberLayer::S1, ".GTO", "Legend,Top", "Positive", GerberX2Content::Plain,
       "Silkscreen, top (S1)"},
      {GerberLayer::C1, ".GTL", "Copper,L1,Top", "Positive", GerberX2Content::Copper,
       "Copper, top (C1)"},
      {GerberLayer::I1, ".G1", "Copper,L2,Inr", "Positive", GerberX2Content::Copper,
       "Copper, inner 1 (I1)"},
      {GerberLayer::I2, ".G2", "Copper,L3,Inr", "Positive", GerberX2Content::Copper,
       "Copper, inner 2 (I2)"},
      {GerberLayer::C2, ".GBL", bottom, "Positive", GerberX2Content::Copper, "Copper, bottom (C2)"},
      {GerberLayer::S2, ".GBO", "Legend,Bot", "Positive", GerberX2Content::Plain,
       "Silkscreen, bottom (S2)"},
      {GerberLayer::SolderMask1, ".GTS", "Soldermask,Top", "Negative", GerberX2Content::Plain,
       "Solder mask openings, top"},
      {GerberLayer::SolderMask2, ".GBS", "Soldermask,Bot", "Negative", GerberX2Content::Plain,
       "Solder mask openings, bottom"},
      {GerberLayer::Outline, ".GKO", "Profile,NP", "Positive", GerberX2Content::Profile,
       "Board outline (profile)"},
  };
  std::vector<FabFile> files;
  for (const GerberPart& part : parts) {
    const int l = GerberLayerNumber(part.choice);
    bool used = false;
    // Solder masks share their layer numbers with C1 and C2, so they are judged by pads alone; a
    // track on C1 gives no reason for a mask file. Copper also counts as used when it carries
    // nothing but a ground plane.
    if (IsSolderMask(part.choice))
      used = LayerHoldsPads(board, l);
    else if (part.choice == GerberLayer::Outline)
      used = true;  // the checks demand an outline
    else
      used = LayerHoldsElements(board, l) ||
             (IsCopperChoice(part.choice) && board.Record.GroundPlaneOn(l));
    // Inner layers exist on a multilayer board only.
    if ((part.choice == GerberLayer::I1 || part.choice == GerberLayer::I2) && !multilayer)
      used = false;
    if (!used) continue;
    files.push_back({std::string(base) + std::string(part.extension), std::string(part.description),
                     X2File(board, part, std::string(part.function))});
  }
  // A drill file without holes is left out: common readers refuse one.
  std::string missing;
  for (const auto& [holes, suffix, function] :
       {std::tuple{FabHoles::Plated, "-PTH.drl", "Drill, plated holes"},
        std::tuple{FabHoles::NonPlated, "-NPTH.drl", "Drill, non-plated holes"}}) {
    const bool plated = holes == FabHoles::Plated;
    // Takes the same flags as the call inside `FabDrillFile`, so a file is made exactly when its
    // tool table would have entries. Change both together.
    if (CollectToolSizes(board.Elements, !plated, plated).empty())
      missing += std::string("No ") + (plated ? "plated" : "non-plated") + " holes: no " +
                 std::string(base) + suffix + ".\n";
    else
      files.push_back({std::string(base) + suffix, function,
                       FabDrillFile(board, holes, copperLayers, FabGenerator())});
  }
  std::string list = "Fab package " + std::string(base) + ": " + std::to_string(copperLayers) +
                     " copper layers, Gerber X2 in mm, Excellon in mm, seen from the top.\n\n";
  // Pads the names so that the descriptions line up two blanks after the longest: with a width of
  // 14, a name of 8 bytes gets 14 + 2 - 8 = 8 blanks.
  std::size_t width = 0;
  for (const FabFile& f : files) width = std::max(width, f.name.size());
  for (const FabFile& f : files)
    list += f.name + std::string(width + 2 - f.name.size(), ' ') + f.function + "\n";
  if (!missing.empty()) list += "\n" + missing;
  // Added after the loops above, so the list does not name itself.
  files.push_back({std::string(base) + "-README.md", "This list", std::move(list)});
  return files;
}

std::optional<std::vector<std::uint8_t>> FabPackageZip(const std::vector<FabFile>& files,
                                                       std::time_t modified) {
  std::vector<ZipMember> members;
  members.reserve(files.size());
  for (const FabFile& f : files) members.push_back({f.name, f.data});
  // Members keep the order of `files`; an empty result from `ZipArchive` is passed straight on to
  // the caller.
  return ZipArchive(members, modified);
}

}  // namespace veltrica
