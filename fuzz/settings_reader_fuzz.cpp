// libFuzzer target for the shell's outside files: VELTRI50.INI, SPRACHE.INI,
// a colour scheme file and COLORS.DAT. Whatever they hold, the values the
// program goes on with must lie in their ranges, and VELTRI50.INI saved with
// them reads them back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "app/custom_colours.h"
#include "app/general_options.h"
#include "app/settings.h"
#include "app/settings_location.h"
#include "view/colour_scheme.h"

namespace {

using namespace veltrica;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings_reader_fuzz: %s\n", what);
  std::abort();
}

// What the settings read back as: a value is written up to its first line
// break (CR or LF), so that it can never become further lines of the file.
AppSettings AsWritten(AppSettings s) {
  auto cut = [](std::string& v) { v = v.substr(0, v.find_first_of("\r\n")); };
  auto& f = s.folders;
  for (std::string* v :
       {&f.layout, &f.gerber, &f.bitmap, &f.templates, &f.hpgl, &f.macroRoot, &f.openMacroFolder})
    cut(*v);
  for (std::string& v : s.recentFiles) cut(v);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniFile ini = IniFile::FromText(text);

  const int slot = ReadLanguageSlot(ini);
  Require(slot >= 0 && slot <= 2, "language slot out of range");

  const AppSettings s = ReadSettings(ini, "/program/");
  const auto& o = s.options;
  Require(o.colourSchemeIndex >= 0 && o.colourSchemeIndex <= kUserSchemeCount,
          "scheme index out of range");
  Require(o.undoDepth >= 0, "negative undo depth");
  Require(o.autoSaveInterval > 0, "autosave interval not positive");
  Require(o.hotkeys.size() == AppSettings::kHotkeyCount, "hotkeys not 14 positions");
  const GeneralOptions g = OptionsFromSettings(s);
  Require(g.undoOperations >= 1 && g.undoOperations <= kMaxUndoOperations, "undo field");

  IniFile saved = ini;
  WriteSettings(s, saved);
  WriteRecentFiles(s, saved);
  Require(ReadSettings(IniFile::FromText(saved.ToText()), "/program/") == AsWritten(s),
          "saved settings read back different");

  (void)DecodeColourScheme(std::span<const std::uint8_t>(data, size));
  Require(ParseCustomColours(text).size() <= kCustomColourCount, "too many custom colours");
  return 0;
}
