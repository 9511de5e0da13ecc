// Reading the items that footprint and board files share: lengths, points
// and angles, line widths and flags, drawings and texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kicad/footprint.h"
#include "kicad/sexpr.h"

namespace veltrica::kicad {

// Lengths beyond this (100 m) are no footprint's or board's; refusing them
// keeps every later step (units, floats, integer widths) in range.
inline constexpr double kMaxLengthMm = 1e5;

// Item `i` of the list as a length; throws SExprError beyond kMaxLengthMm.
double LengthAt(const SExpr& list, std::size_t i, std::string_view what);
// The point of (NAME x y ...).
Vec PointOf(const SExpr& list);
// The angle of (at x y [angle] [unlocked]): a word there is no angle.
double AngleOf(const SExpr& at);
// The point of the child list `name` ("(start 1 2)"); throws when it is missing.
Vec RequiredPoint(const SExpr& item, std::string_view name);
// The first atom of the child list `name`, or "" without one.
std::string OptionalAtom(const SExpr& item, std::string_view name);
// A line width: (width w), or (stroke (width w) ...) from KiCad 7 on.
double WidthOf(const SExpr& item);
// A flag written as a bare atom ("hide") or, from KiCad 8 on, as (hide yes).
bool FlagOf(const SExpr& item, std::string_view name);
// Points of (pts (xy x y) ... (arc (start ..) (mid ..) (end ..)) ...) into
// the points and arc middles of `g`.
void ReadPoints(const SExpr& pts, Graphic& g);
// A drawing whose head is `prefix` + line, arc, circle, rect or poly
// (fp_line, gr_arc, ...); nothing for any other item.
std::optional<Graphic> ReadGraphic(const SExpr& item, std::string_view prefix);
// fp_text KIND TEXT (at x y [angle]) (layer L) [hide] (effects ...), gr_text
// TEXT ..., and KiCad 8's (property NAME TEXT ...) in the same shape; the
// text is item `textIndex`.
Text ReadText(const SExpr& item, Text::Kind kind, std::size_t textIndex);

}  // namespace veltrica::kicad
