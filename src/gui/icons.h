// The program's own icon set: one SVG per tool and command, drawn in one
// style and shipped as Qt resources (:/icons/NAME.svg), rendered sharp at
// every size and device pixel ratio a button asks for.
#pragma once

#include <QIcon>

namespace veltrica {

// The icon of that name; a null icon when the set has none (tests check
// that every name used exists).
QIcon ProjectIcon(const char* name);
// Whether :/icons/NAME.svg exists.
bool HasProjectIcon(const char* name);

}  // namespace veltrica
