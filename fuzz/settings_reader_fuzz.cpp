// libFuzzer target for the shell's outside files: VELTRI50.INI, SPRACHE.INI,
// a colour scheme file and COLORS.DAT. Whatever they hold, the values the
// program goes on with must lie in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniFile ini = IniFile::FromText(text);

  const int slot = ReadLanguageSlot(ini);
  Require(slot >= 0 && slot <= 2, "language slot out of range");

  const AppSettings s = ReadSettings(ini, "/program/");
  const auto& o = s.Optionen;
  Require(o.Farbschema >= 0 && o.Farbschema <= kUserSchemeCount, "scheme index out of range");
  Require(o.Undo >= 0, "negative undo depth");
  Require(o.AutoSaveTime > 0, "autosave interval not positive");
  Require(o.Hotkeys.size() == AppSettings::kHotkeyCount, "hotkeys not 14 positions");
  const GeneralOptions g = OptionsFromSettings(s);
  Require(g.undoOperations >= 1 && g.undoOperations <= kMaxUndoOperations, "undo field");

  (void)DecodeColourScheme(std::span<const std::uint8_t>(data, size));
  Require(ParseCustomColours(text).size() <= kCustomColourCount, "too many custom colours");
  return 0;
}
