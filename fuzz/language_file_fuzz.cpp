// libFuzzer target for SPRACHE.INI and the INI reader under it: the slot is
// 0, 1 or 2 whatever the file holds, the text written back reads the same,
// and a slot written into the file reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/settings_location.h"
#include "platform/ini_file.h"

namespace {

using namespace veltrica;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "language_file_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniFile ini = IniFile::FromText(text);
  const int slot = ReadLanguageSlot(ini);
  Require(slot >= 0 && slot <= 2, "language slot out of range");

  const std::string saved = ini.ToText();
  const IniFile reread = IniFile::FromText(saved);
  Require(reread.ToText() == saved, "saved text does not read back the same");
  Require(ReadLanguageSlot(reread) == slot, "slot changed by a save");

  const int other = (slot + 1) % 3;
  ini.WriteInteger("Sprache", "Sprache", other);
  Require(ReadLanguageSlot(ini) == other, "written slot not read");
  Require(ReadLanguageSlot(IniFile::FromText(ini.ToText())) == other, "written slot not saved");
  return 0;
}
