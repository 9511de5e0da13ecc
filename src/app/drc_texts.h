// The list text of each design-rule finding, in the current language slot.
#pragma once

#include <string>

#include "check/design_rule_check.h"
#include "language/texts.h"

namespace veltrica {

TextId DrcFindingText(DrcFinding f);

}  // namespace veltrica
