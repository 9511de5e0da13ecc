// The translated texts of the primary (Russian) and French slots. Each
// language is one table of (id, text) rows in its own file, so a translator
// edits data only; every id has a row (an id without one would show English).
#pragma once

#include <span>
#include <string_view>

#include "language/texts.h"

namespace veltrica {

struct Translation {
  TextId id;
  std::string_view text;
};

std::span<const Translation> PrimaryTranslations();  // slot 0, texts_primary.cpp
std::span<const Translation> FrenchTranslations();   // slot 2, texts_french.cpp

}  // namespace veltrica
