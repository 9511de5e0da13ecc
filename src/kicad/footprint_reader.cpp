/*
 * Builds footprints from parsed S-expressions and supplies the readers for points, lengths,
 * drawings and texts that board files share. The footprint's children are handed by head word to
 * the reader for pads, texts or drawings, and unknown heads are passed over. Small helpers hold
 * lengths to one limit and turn a missing required child into an SExprError with the item's line.
 * Item 0 of a list is its head word, so values are counted from 1.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kicad/footprint.h"
#include "kicad/item_reader.h"

namespace veltrica::kicad {

// Accepts up to kMaxLengthMm on either side of zero. Negative values pass, so callers that cannot
// take them test for that themselves, as ReadPad does for size and drill. The error carries the
// line of the value, not that of the list.
double LengthAt(const SExpr& list, std::size_t i, std::string_view what) {
  const double v = list.NumberAt(i, what);
  if (std::abs(v) > kMaxLengthMm)
    throw SExprError(list.items[i].line,
                     "(" + std::string(list.Head()) + "): " + std::string(what) + " out of range");
  return v;
}

// Serves for any pair of lengths, so ReadPad uses it for (size w h) and (rect_delta ...) as well;
// an error there still speaks of x and y.
Vec PointOf(const SExpr& list) {
  return {LengthAt(list, 1, "x"), LengthAt(list, 2, "y")};
}

// The angle of (at x y [angle] [unlocked]): a word there is no angle.
double AngleOf(const SExpr& at) {
  // With fewer than four items there is no third value, and a list in that place is no angle
  // either.
  if (at.items.size() < 4 || at.items[3].isList) return 0;
  // (at 1 2 90) gives 90, while (at 1 2 unlocked) gives 0 instead of an error.
  return ParseKicadNumber(at.items[3].atom) ? at.NumberAt(3, "the angle") : 0;
}

// The point of the child list `name` ("(start 1 2)"); throws when it is missing.
Vec RequiredPoint(const SExpr& item, std::string_view name) {
  const SExpr* p = item.Find(name);
  if (!p)
    throw SExprError(item.line,
                     "(" + std::string(item.Head()) + ") lacks (" + std::string(name) + " x y)");
  return PointOf(*p);
}

std::string OptionalAtom(const SExpr& item, std::string_view name) {
  const SExpr* p = item.Find(name);
  return p ? p->AtomAt(1, "a value") : std::string();
}

// Takes the older (width w) first, then the newer (stroke (width w) ...); without either the width
// is 0.
double WidthOf(const SExpr& item) {
  if (const SExpr* w = item.Find("width")) return LengthAt(*w, 1, "the width");
  if (const SExpr* stroke = item.Find("stroke"))
    if (const SExpr* w = stroke->Find("width")) return LengthAt(*w, 1, "the width");
  return 0;
}

namespace {

// (fill solid), (fill yes) and KiCad 7's (fill (type ...)) fill; (fill none)
// and (fill no) do not. Without a fill item, `absent` decides.
bool FilledOf(const SExpr& item, bool absent) {
  const SExpr* fill = item.Find("fill");
  if (!fill) return absent;
  // In the nested form any type but "none" and "no" fills, whereas the plain form below fills only
  // for the three words it lists.
  if (const SExpr* type = fill->Find("type")) {
    const std::string& t = type->AtomAt(1, "the fill type");
    return t != "none" && t != "no";
  }
  const std::string& f = fill->AtomAt(1, "the fill");
  return f == "solid" || f == "yes" || f == "true";
}

}  // namespace

// Understands the bare word, the empty list and the list with a value: hide, (hide) and (hide yes)
// are true, (hide no) is false.
bool FlagOf(const SExpr& item, std::string_view name) {
  if (item.HasAtom(name)) return true;
  if (const SExpr* flag = item.Find(name))
    return flag->items.size() < 2 || flag->AtomAt(1, "yes or no") == "yes";
  return false;
}

namespace {

// As y points down, a positive angle turns clockwise on screen: (1, 0) turned by 90 degrees
// becomes (0, 1), which lies below.
Vec Rotated(Vec v, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

// Appends to whatever g already holds. Arcs are kept as three points plus the index of the middle
// one, and flattening them is left to later code.
void ReadPoints(const SExpr& pts, Graphic& g) {
  for (const SExpr& p : pts.items) {
    if (!p.isList) continue;
    if (p.Head() == "xy") {
      g.points.push_back(PointOf(p));
    } else if (p.Head() == "arc") {
      const Vec start = RequiredPoint(p, "start");
      // An arc normally begins where the outline has just arrived; dropping the repeated point
      // avoids an edge of no length. The comparison is exact.
      if (g.points.empty() || !(g.points.back() == start)) g.points.push_back(start);
      // Taken before the middle point is pushed, so it is that point's own index. After one xy
      // point and an arc starting there the size is 1, arcMids gets 1, and start, mid and end sit
      // at 0, 1 and 2.
      g.arcMids.push_back(g.points.size());
      g.points.push_back(RequiredPoint(p, "mid"));
      g.points.push_back(RequiredPoint(p, "end"));
    }
  }
}

std::optional<Graphic> ReadGraphic(const SExpr& item, std::string_view prefix) {
  const std::string_view head = item.Head();
  // The prefix is "fp_" inside footprints and "gr_" on boards and in custom pads. An empty result
  // means that the item is no drawing this reader knows, which is not an error.
  if (head.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view kind = head.substr(prefix.size());
  Graphic g;
  g.line = item.line;
  g.layer = OptionalAtom(item, "layer");
  g.width = WidthOf(item);
  if (kind == "line") {
    g.kind = Graphic::Kind::Line;
    g.start = RequiredPoint(item, "start");
    g.end = RequiredPoint(item, "end");
  } else if (kind == "arc") {
    g.kind = Graphic::Kind::Arc;
    // The two arc forms use "start" and "end" for different points, and only the presence of mid
    // tells them apart.
    if (item.Find("mid")) {
      g.start = RequiredPoint(item, "start");
      g.mid = RequiredPoint(item, "mid");
      g.end = RequiredPoint(item, "end");
    } else {
      // KiCad 5: the centre as start, the arc's start as end, and the angle
      // it sweeps clockwise on screen.
      const SExpr* angle = item.Find("angle");
      if (!angle) throw SExprError(item.line, "(" + std::string(head) + ") lacks (mid x y)");
      // Reduced by 720 rather than 360, because the middle point uses half the sweep. Taking 360
      // off 450 would leave 90, whose half is 45 instead of 225, and put the middle on the
      // opposite side of the circle. fmod keeps the sign, and so the direction.
      const double sweep = std::fmod(angle->NumberAt(1, "the angle"), 720.0);
      const Vec centre = RequiredPoint(item, "start");
      const Vec from = RequiredPoint(item, "end");
      // The radius vector is turned by half the sweep for the middle and by all of it for the end.
      // With the centre at (0, 0), the arc's start at (1, 0) and an angle of 90, the middle is
      // about (0.71, 0.71) and the end (0, 1).
      const Vec r{from.x - centre.x, from.y - centre.y};
      const Vec m = Rotated(r, sweep / 2);
      const Vec e = Rotated(r, sweep);
      g.start = from;
      g.mid = {centre.x + m.x, centre.y + m.y};
      g.end = {centre.x + e.x, centre.y + e.y};
    }
  } else if (kind == "circle") {
    g.kind = Graphic::Kind::Circle;
    g.start = RequiredPoint(item, "center");
    g.end = RequiredPoint(item, "end");
    g.filled = FilledOf(item, false);
  } else if (kind == "rect") {
    g.kind = Graphic::Kind::Rect;
    g.start = RequiredPoint(item, "start");
    g.end = RequiredPoint(item, "end");
    g.filled = FilledOf(item, false);
  } else if (kind == "poly") {
    g.kind = Graphic::Kind::Poly;
    const SExpr* pts = item.Find("pts");
    if (!pts) throw SExprError(item.line, "(" + std::string(head) + ") lacks (pts ...)");
    ReadPoints(*pts, g);
    // KiCad 5 knew only filled polygons.
    g.filled = FilledOf(item, true);
  } else {
    return std::nullopt;  // fp_curve, fp_text_box, ...: not converted
  }
  return g;
}

namespace {

PadType PadTypeOf(std::string_view t) {
  if (t == "thru_hole") return PadType::ThroughHole;
  if (t == "smd") return PadType::Smd;
  if (t == "connect") return PadType::Connect;
  if (t == "np_thru_hole") return PadType::NpThroughHole;
  return PadType::Unknown;
}

PadShape PadShapeOf(std::string_view s) {
  if (s == "circle") return PadShape::Circle;
  if (s == "rect") return PadShape::Rect;
  if (s == "oval") return PadShape::Oval;
  if (s == "trapezoid") return PadShape::Trapezoid;
  if (s == "roundrect") return PadShape::RoundRect;
  if (s == "custom") return PadShape::Custom;
  return PadShape::Unknown;
}

// (drill 0.8) sets both measures to 0.8, and (drill oval 0.6 1.2) sets 0.6 by 1.2.
void ReadDrill(const SExpr& drill, Pad& pad) {
  std::size_t i = 1;
  if (drill.HasAtom("oval")) {
    pad.ovalDrill = true;
    ++i;  // KiCad writes "oval" first
  }
  // A drill may be (drill (offset x y)) alone: no hole, the copper shifted.
  if (i < drill.items.size() && !drill.items[i].isList) {
    pad.drill.x = LengthAt(drill, i, "the drill diameter");
    // The height starts as the diameter and changes only if a second number follows.
    pad.drill.y = pad.drill.x;
    // The list test keeps a following (offset ...) from being read as the height.
    if (i + 1 < drill.items.size() && !drill.items[i + 1].isList)
      pad.drill.y = LengthAt(drill, i + 1, "the drill height");
  }
  if (const SExpr* offset = drill.Find("offset")) pad.offset = PointOf(*offset);
}

Pad ReadPad(const SExpr& item) {
  Pad pad;
  pad.line = item.line;
  // Number, type and shape are told by position; the rest is looked up by name and may stand in
  // any order.
  pad.number = item.AtomAt(1, "the pad number");
  pad.typeName = item.AtomAt(2, "the pad type");
  pad.shapeName = item.AtomAt(3, "the pad shape");
  // An unknown word is no error here: the pad becomes Unknown and keeps the spelling in typeName
  // or shapeName.
  pad.type = PadTypeOf(pad.typeName);
  pad.shape = PadShapeOf(pad.shapeName);
  const SExpr* at = item.Find("at");
  if (!at) throw SExprError(item.line, "pad \"" + pad.number + "\" lacks (at x y)");
  pad.at = PointOf(*at);
  pad.angle = AngleOf(*at);
  const SExpr* size = item.Find("size");
  if (!size) throw SExprError(item.line, "pad \"" + pad.number + "\" lacks (size w h)");
  pad.size = PointOf(*size);
  // Zero is allowed. Written as a negation, the test would also refuse a NaN, for which each
  // comparison is false.
  if (!(pad.size.x >= 0 && pad.size.y >= 0))
    throw SExprError(size->line, "pad \"" + pad.number + "\" has a negative size");
  if (const SExpr* drill = item.Find("drill")) ReadDrill(*drill, pad);
  if (pad.drill.x < 0 || pad.drill.y < 0)
    throw SExprError(item.line, "pad \"" + pad.number + "\" has a negative drill");
  if (const SExpr* layers = item.Find("layers"))
    for (std::size_t i = 1; i < layers->items.size(); ++i)
      pad.layers.push_back(layers->AtomAt(i, "a layer name"));
  // A ratio is no length, so it is read without the limit of LengthAt; without this item the
  // default of 0.25 stays.
  if (const SExpr* r = item.Find("roundrect_rratio"))
    pad.roundRectRatio = r->NumberAt(1, "the ratio");
  if (const SExpr* d = item.Find("rect_delta")) pad.rectDelta = PointOf(*d);
  if (const SExpr* c = item.Find("chamfer_ratio")) pad.chamferRatio = c->NumberAt(1, "the ratio");
  if (const SExpr* c = item.Find("chamfer")) {
    for (std::size_t i = 1; i < c->items.size(); ++i) {
      const std::string& corner = c->AtomAt(i, "a corner");
      // The corners are bits that add up: top_left and bottom_right together give 1 | 8 = 9. An
      // unknown word sets none.
      if (corner == "top_left") pad.chamferCorners |= chamfer::TopLeft;
      if (corner == "top_right") pad.chamferCorners |= chamfer::TopRight;
      if (corner == "bottom_left") pad.chamferCorners |= chamfer::BottomLeft;
      if (corner == "bottom_right") pad.chamferCorners |= chamfer::BottomRight;
    }
  }
  if (const SExpr* c = item.Find("clearance")) pad.clearance = LengthAt(*c, 1, "the clearance");
  if (const SExpr* net = item.Find("net")) pad.net = NetNumberOf(*net);
  // Any anchor but "circle", or none at all, leaves the rectangle.
  if (const SExpr* options = item.Find("options"))
    pad.circleAnchor = OptionalAtom(*options, "anchor") == "circle";
  if (const SExpr* primitives = item.Find("primitives")) {
    for (const SExpr& p : primitives->items) {
      if (!p.isList) continue;
      // ReadGraphic sets the fill by the rule for ordinary drawings, so it is worked out again
      // here. Without a fill item a polygon is filled, and so is a circle or rectangle of width 0;
      // a circle with a width of 0.2 stays a ring.
      if (std::optional<Graphic> g = ReadGraphic(p, "gr_")) {
        // Custom pad primitives without a fill item are filled, as KiCad
        // fills them.
        if (g->kind == Graphic::Kind::Poly || g->kind == Graphic::Kind::Circle ||
            g->kind == Graphic::Kind::Rect)
          g->filled = FilledOf(p, g->kind == Graphic::Kind::Poly || g->width == 0);
        pad.primitives.push_back(std::move(*g));
      }
    }
  }
  return pad;
}

// Overwrites only what the effects give, so the defaults of Text stand for the rest.
void ReadEffects(const SExpr& effects, Text& t) {
  if (const SExpr* font = effects.Find("font")) {
    if (const SExpr* size = font->Find("size")) {
      // KiCad writes the font size with the height first.
      t.height = LengthAt(*size, 1, "the text height");
      t.width = LengthAt(*size, 2, "the text width");
    }
    if (const SExpr* thickness = font->Find("thickness"))
      t.thickness = LengthAt(*thickness, 1, "the thickness");
  }
  if (const SExpr* justify = effects.Find("justify")) {
    // Without a word for a direction the value stays 0, which is centred.
    if (justify->HasAtom("left")) t.horizontal = -1;
    if (justify->HasAtom("right")) t.horizontal = 1;
    if (justify->HasAtom("top")) t.vertical = -1;
    if (justify->HasAtom("bottom")) t.vertical = 1;
    t.mirrored = justify->HasAtom("mirror");
  }
  // Joined with the earlier value, so that effects without "hide" do not undo one on the item
  // itself. ReadText must therefore set t.hidden before it calls this.
  t.hidden = t.hidden || FlagOf(effects, "hide");
}

}  // namespace

// textIndex is where the string stands: 1 in (gr_text "abc" ...), 2 in fp_text and property, where
// a kind or name comes first.
Text ReadText(const SExpr& item, Text::Kind kind, std::size_t textIndex) {
  Text t;
  t.kind = kind;
  t.line = item.line;
  t.text = item.AtomAt(textIndex, "the text");
  if (const SExpr* at = item.Find("at")) {
    t.at = PointOf(*at);
    t.angle = AngleOf(*at);
    t.keepUpright = !at->HasAtom("unlocked");
  }
  t.layer = OptionalAtom(item, "layer");
  t.hidden = FlagOf(item, "hide");
  if (const SExpr* effects = item.Find("effects")) ReadEffects(*effects, t);
  return t;
}

namespace {

// "user" and any unknown word alike become User.
Text::Kind TextKindOf(std::string_view k) {
  if (k == "reference") return Text::Kind::Reference;
  if (k == "value") return Text::Kind::Value;
  return Text::Kind::User;
}

}  // namespace

int NetNumberOf(const SExpr& net) {
  constexpr double kMaxNet = 1e6;
  const double n = net.NumberAt(1, "the net number");
  // The range is tested before the cast, so the conversion to int is always defined. Comparing
  // with floor refuses fractions such as 2.5. Callers size lists by this number, and the upper
  // limit keeps those bounded.
  if (n < 0 || n > kMaxNet || n != std::floor(n))
    throw SExprError(net.line, "(net): " + net.AtomAt(1, "the net number") + " is no net number");
  return static_cast<int>(n);
}

Footprint ReadFootprint(const SExpr& root) {
  const std::string_view head = root.Head();
  // "module" is the head KiCad 5 writes, "footprint" that of later versions.
  if (head != "footprint" && head != "module")
    throw SExprError(root.line, "not a footprint: the file begins with (" + std::string(head) +
                                    " instead of (footprint");
  Footprint fp;
  fp.name = root.AtomAt(1, "the footprint name");
  for (std::size_t i = 2; i < root.items.size(); ++i) {
    const SExpr& item = root.items[i];
    // Bare words after the name, such as "locked", carry nothing that is kept here.
    if (!item.isList) continue;
    const std::string_view h = item.Head();
    if (h == "version") {
      fp.version = static_cast<int>(std::clamp(item.NumberAt(1, "the version"), 0.0, 1e9));
    } else if (h == "layer") {
      fp.layer = item.AtomAt(1, "the layer");
    } else if (h == "descr") {
      fp.description = item.AtomAt(1, "the description");
    } else if (h == "tags") {
      // Several tags are joined with blanks: (tags "a" "b") gives "a b".
      for (std::size_t j = 1; j < item.items.size(); ++j)
        fp.tags += (j > 1 ? " " : "") + item.AtomAt(j, "a tag");
    } else if (h == "pad") {
      fp.pads.push_back(ReadPad(item));
    } else if (h == "fp_text") {
      // Item 1 is the kind and item 2 the text.
      fp.texts.push_back(ReadText(item, TextKindOf(item.AtomAt(1, "the text kind")), 2));
    } else if (h == "property") {
      const std::string& name = item.AtomAt(1, "the property name");
      // A non-empty (descr ...) wins whichever comes first, since it is assigned outright while
      // the property only fills an empty description.
      if (name == "Description" && fp.description.empty()) fp.description = item.AtomAt(2, "text");
      // Only properties drawn on the board carry a position and a layer.
      if (!item.Find("at") || !item.Find("layer")) continue;
      const Text::Kind kind = name == "Reference" ? Text::Kind::Reference
                              : name == "Value"   ? Text::Kind::Value
                                                  : Text::Kind::User;
      // The property's name takes the place of the kind word, so the text is again item 2.
      Text t = ReadText(item, kind, 2);
      // Other properties (datasheet, description) are shown only when asked.
      if (kind == Text::Kind::User) t.hidden = true;
      fp.texts.push_back(std::move(t));
    } else if (h == "zone") {
      // Only the line is kept, for the conversion to warn about the zone.
      fp.zoneLines.push_back(item.line);
    } else if (std::optional<Graphic> g = ReadGraphic(item, "fp_")) {
      // Reached only by kinds ReadGraphic converts; other items, fp_curve among them, drop out
      // without a note.
      fp.graphics.push_back(std::move(*g));
    }
  }
  return fp;
}

Footprint ReadFootprint(std::string_view text) {
  // The parsed tree is a temporary that lives until the call returns. Footprint owns its strings,
  // so nothing in the result points back into the tree.
  return ReadFootprint(ParseSExpr(text));
}

}  // namespace veltrica::kicad
