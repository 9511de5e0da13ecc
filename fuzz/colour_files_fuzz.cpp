// libFuzzer target for the colour files: a colour scheme file and COLORS.DAT.
// Whatever they hold, what is read writes back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/custom_colours.h"
#include "view/colour_scheme.h"

namespace {

using namespace veltrica;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "colour_files_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<ColourScheme> scheme = DecodeColourScheme(bytes);
  Require(scheme.has_value() == (size >= kSchemeFileSize), "scheme read from the wrong size");
  if (scheme) {
    const auto encoded = EncodeColourScheme(*scheme);
    const std::optional<ColourScheme> again = DecodeColourScheme(encoded);
    Require(again && EncodeColourScheme(*again) == encoded, "scheme does not read back");
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<Colour> colours = ParseCustomColours(text);
  Require(colours.size() <= kCustomColourCount, "too many custom colours");
  Require(ParseCustomColours(FormatCustomColours(colours)) == colours,
          "custom colours do not read back");
  return 0;
}
