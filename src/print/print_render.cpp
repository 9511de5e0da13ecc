/*
 * Paints the board for print, copy by copy, in world coordinates under a mapping the caller
 * supplies. RenderPrint works out the sheet colour once, builds one painter and runs it again for
 * each copy after setting that copy's mapping. Within a copy the order matters because later
 * drawing covers earlier: ground planes are not drawn as shapes but come from filling the whole
 * board rectangle and then cutting clearances into it. The information line is separate and works
 * in device pixels.
 */
#include "print/print_render.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "base/rounding.h"
#include "check/plane_shape.h"
#include "geometry/layer_predicates.h"
#include "geometry/pad_geometry.h"
#include "geometry/point_math.h"
#include "model/pad_outline.h"
#include "view/canvas_shapes.h"
#include "view/element_painter.h"

namespace veltrica {

namespace {

// Layers and holes go in this order; masks and the drill plan follow.
constexpr std::array<std::uint8_t, layer::kCount> kPrintOrder{
    layer::I1, layer::I2, layer::C1, layer::C2, layer::S1, layer::S2, layer::O};
// The last copper layer of this order that sets the sheet colour wins.
constexpr std::array<std::uint8_t, 4> kSheetOrder{layer::I2, layer::I1, layer::C2, layer::C1};

constexpr double kTargetArm = 1000;  // +- 10 mm
// Half the width and height of the cross, so it spans 0.6 mm each way.
constexpr double kDrillCross = 30;

// Layer numbers start at 1 and the settings arrays at 0. The validity test has to come first,
// because it guards the index.
bool Ticked(const PrintSettings& s, int l) {
  return layer::IsValid(l) && s.layerTicked[static_cast<std::size_t>(l - 1)];
}

Colour PrintColour(const PrintSettings& s, int l) {
  return layer::IsValid(l) ? s.layerColour[static_cast<std::size_t>(l - 1)] : 0;
}

// A font text is anchored at its other box corner on a mirrored page, so
// that it stays readable in the same place.
Element AsPrinted(const Element& e, bool mirror) {
  // Works on a copy, so the board is untouched. Only one coordinate moves, chosen by the text's
  // rotation, and both corners are read from the unchanged element.
  Element out = e;
  if (mirror && e.Is(ElementKind::FontText)) {
    if (FontTextRotation(e) == 0 || FontTextRotation(e) == 180)
      out.X = FontTextCorner(e).x;
    else
      out.Y = FontTextCorner(e).y;
  }
  return out;
}

// Draws one copy of the board per call of Copy. It keeps references to the canvas and the job
// input, which must outlive it, but holds the render options as its own copy so that print
// colouring never reaches the screen's options.
class PrintPainter {
 public:
  PrintPainter(Canvas& canvas, const PrintJobInput& in, std::optional<Colour> sheet)
      : canvas_(canvas), in_(in), s_(in.settings), sheet_(sheet), options_(in.view) {
    options_.print.negative = s_.invert;
    options_.photo.on = false;
    options_.maskRendering = false;
    options_.ghost = false;
    options_.transparent = false;
    options_.showSelection = false;
    options_.screenCanvas = false;
    options_.tool = {};
  }

  void Copy() {
    const BoardRecord& b = in_.board.Record;
    const CanvasStateGuard guard(canvas_);
    // Without a sheet colour nothing is filled and the paper shows through. The height is negated
    // because the board extends from y = 0 downwards to -BoardHeight.
    if (sheet_) {
      UseInk(canvas_, *sheet_, 0);
      canvas_.FillRect({0, 0},
                       {static_cast<double>(b.BoardWidth), -static_cast<double>(b.BoardHeight)});
    }
    // Templates go over the sheet fill but under the layers; painted before the fill they would
    // vanish.
    if (s_.scannedCopy) {
      Template(1, PrintColour(s_, layer::C1));
      Template(2, PrintColour(s_, layer::C2));
    }
    const double w = b.BoardWidth;
    const double h = -static_cast<double>(b.BoardHeight);
    if (s_.targets) {
      UseInk(canvas_, fixed_colour::Black, 0);
      for (const CanvasPoint c :
           {CanvasPoint{0, 0}, CanvasPoint{0, h}, CanvasPoint{w, 0}, CanvasPoint{w, h}}) {
        // Each cross is centred on a board corner, so half of each arm reaches outside the board
        // rectangle.
        Line(canvas_, {c.x - kTargetArm, c.y}, {c.x + kTargetArm, c.y});
        Line(canvas_, {c.x, c.y - kTargetArm}, {c.x, c.y + kTargetArm});
      }
    }
    if (s_.frame) {
      UseInk(canvas_, fixed_colour::Black, 0);
      const std::array<CanvasPoint, 5> frame{CanvasPoint{0, 0}, CanvasPoint{w, 0},
                                             CanvasPoint{w, h}, CanvasPoint{0, h},
                                             CanvasPoint{0, 0}};
      canvas_.Polyline(frame);
    }
    for (const std::uint8_t l : kPrintOrder)
      if (Ticked(s_, l)) Layer(l);
    // Holes need a pass of their own after all layers. Drilled layer by layer, a hole would be
    // covered again by the next layer's tracks or pads.
    for (const std::uint8_t l : kPrintOrder)
      if (Ticked(s_, l)) Holes(l);
    if (s_.mask1) Mask(1);
    if (s_.mask2) Mask(2);
    if (s_.drillPlan) DrillPlan();
  }

 private:
  // Call this anew for each layer or mask, since it stores the print colour in the shared options
  // before building the context. With no sheet fill the plane colour is white, matching the bare
  // paper.
  PaintContext Context(Colour printColour) {
    options_.print.colour = printColour;
    PaintContext ctx = MakePaintContext(canvas_, in_.board.Record, options_);
    ctx.plane = sheet_.value_or(fixed_colour::White);
    return ctx;
  }

  // Colour and active layer are changed on a copy of the board record, as the board itself is
  // const. Inverting swaps the two colours: the template turns white and the layer colour takes
  // the place of white.
  void Template(int side, Colour colour) {
    BoardRecord record = in_.board.Record;
    TemplateSettings t = GetTemplate(record, side);
    if (!t.shown || in_.templates.Empty(side)) return;
    t.colour = s_.invert ? fixed_colour::White : colour;
    SetTemplate(record, side, t);
    record.ActiveLayer = side == 1 ? layer::C1 : layer::C2;
    PaintTemplate(canvas_, record, in_.templates, s_.invert ? colour : fixed_colour::White, false);
  }

  void Layer(int l) {
    const Colour pl = PrintColour(s_, l);
    const PaintContext ctx = Context(pl);
    const ElementList& elements = in_.board.Elements;
    // The sheet fill can stand for this layer's plane only if both have the same colour. With C1
    // and C2 planes in different colours the sheet takes C1's, so C2 is drawn without clearances
    // or spokes.
    if (in_.board.Record.GroundPlaneOn(l) && sheet_ && pl == *sheet_) {
      // All clearances are cut before anything of the layer is drawn; otherwise one element's
      // clearance could erase part of a neighbour.
      for (const Element& e : elements)
        if (OnLayer(e, l)) DrawClearance(canvas_, AsPrinted(e, s_.mirror), ctx, true);
      // The spokes as the plane defines them: trimmed where they would reach
      // a foreign element.
      const PlaneShape plane(elements, in_.board.Record, l);
      // Spokes bridge the clearances, so they can only be drawn once those are cut.
      for (const PlaneSpoke& spoke : plane.Spokes()) DrawSpoke(canvas_, spoke, ctx, true);
    }
    const Colour f = s_.invert ? fixed_colour::White : pl;
    for (const Element& e : elements) {
      if (!OnLayer(e, l) || e.Is(ElementKind::Pad)) continue;
      // A cutout zone must not be filled like copper; it only takes part in the clearance pass
      // above.
      if (e.Is(ElementKind::Zone) && e.Cutout) continue;
      DrawElementInColour(canvas_, AsPrinted(e, s_.mirror), f, ctx);
    }
    // Pads come last so that tracks and zones do not cover them. AsPrinted is not needed here,
    // because it changes font texts only.
    for (const Element& e : elements)
      if (e.Is(ElementKind::Pad) && OnLayer(e, l)) DrawElementInColour(canvas_, e, f, ctx);
  }

  void Holes(int l) {
    const CanvasStateGuard guard(canvas_);
    const Colour pl = PrintColour(s_, l);
    // A hole takes the colour of the background: white normally, the layer colour in a negative.
    const Colour brush = s_.invert ? pl : fixed_colour::White;
    const Colour outline = s_.invert ? fixed_colour::White : pl;
    for (const Element& pad : in_.board.Elements) {
      if (!pad.Is(ElementKind::Pad) || !OnLayer(pad, l)) continue;
      const CanvasPoint c{pad.X, pad.Y};
      // Such a pad has no copper ring, so a plain hole would leave nothing to see. It gets an
      // outlined circle with a diagonal cross instead; at radius 100 the arms end at 50, 50, about
      // 71 from the centre and inside the circle.
      if (PadOuterRadius(pad) == PadDrillRadius(pad)) {
        canvas_.SetPen({outline, 0});
        canvas_.SetBrush({brush, BrushStyle::Solid});
        EllipseAbout(canvas_, c, PadDrillRadius(pad));
        const double d = PadOuterRadius(pad) / 2;
        Line(canvas_, {c.x - d, c.y + d}, {c.x + d, c.y - d});
        Line(canvas_, {c.x + d, c.y + d}, {c.x - d, c.y - d});
      } else {
        UseInk(canvas_, brush, 0);
        EllipseAbout(canvas_, c, PadDrillRadius(pad));
      }
    }
  }

  // The element as the mask print draws it, grown by the oversize of its kind.
  std::optional<Element> MaskShape(const Element& e) const {
    // Sizes are read from the original and written to this copy. An empty result means that the
    // switch for the element's kind is off and no opening is drawn.
    Element m = AsPrinted(e, s_.mirror);
    switch (e.Kind) {
      case ElementKind::Pad:
        if (!s_.maskPads) return std::nullopt;
        // Discs and strokes grow through their radius. Other forms need their outline rebuilt with
        // the oversize; since the copy keeps the pad's angle, the points are turned back by it
        // before they are stored.
        if (const pad_shape::Form form = pad_shape::FormOf(PadShape(e));
            form == pad_shape::Form::Disc || form == pad_shape::Form::Stroke) {
          SetPadOuterRadius(m, static_cast<float>(PadOuterRadius(e) + s_.padMaskOversize));
        } else {
          const FloatPoint mid{e.X, e.Y};
          const double phi = PadAngle(e);
          m.Points.clear();
          for (const FloatPoint& p :
               PadOutline(mid, PadShape(e), PadOuterRadius(e), s_.padMaskOversize))
            m.Points.push_back(RotatePoint(p, mid, -phi));
        }
        return m;
      case ElementKind::Smd:
        if (!s_.maskSmd) return std::nullopt;
        // The oversize applies to each side, so it counts twice: a width of 200 with oversize 10
        // becomes 220.
        ResizeSMD(m, SmdWidth(e) + 2.0 * s_.smdMaskOversize,
                  SmdHeight(e) + 2.0 * s_.smdMaskOversize);
        return m;
      case ElementKind::Circle:
        if (!s_.maskOthers) return std::nullopt;
        // The ring's width grows on both sides about its middle radius.
        SetCircleOuterRadius(m, static_cast<float>(CircleOuterRadius(e) + s_.otherMaskOversize));
        SetCircleInnerRadius(m, static_cast<float>(CircleInnerRadius(e) - s_.otherMaskOversize));
        return m;
      case ElementKind::Text:
        if (!s_.maskOthers) return std::nullopt;
        // A text is widened stroke by stroke, which thickens the lettering without moving it.
        for (Element& stroke : m.Strokes)
          SetLineWidth(stroke, LineWidth(stroke) + 2 * s_.otherMaskOversize);
        return m;
      case ElementKind::Track:
      case ElementKind::Zone:
        if (!s_.maskOthers) return std::nullopt;
        SetLineWidth(m, LineWidth(m) + 2 * s_.otherMaskOversize);
        return m;
      case ElementKind::FontText:
        if (!s_.maskOthers) return std::nullopt;
        // The height is stored negative: the oversize takes from the font.
        SetFontTextNegativeHeight(m, FontTextNegativeHeight(m) + 2 * s_.otherMaskOversize);
        return m;
      default:  // no other kind is drawn
        if (!s_.maskOthers) return std::nullopt;
        return m;
    }
  }

  void Mask(int side) {
    const int l = side == 1 ? layer::C1 : layer::C2;
    const Colour colour =
        s_.invert ? fixed_colour::White : (side == 1 ? s_.mask1Colour : s_.mask2Colour);
    const PaintContext ctx = Context(colour);
    for (const Element& e : in_.board.Elements) {
      // The print shows the openings, not the mask itself: only elements marked open on this
      // side's copper layer are drawn.
      if (!e.MaskOpen || !OnLayer(e, l)) continue;
      if (const std::optional<Element> m = MaskShape(e))
        DrawElementInColour(canvas_, *m, colour, ctx);
    }
  }

  void DrillPlan() {
    const CanvasStateGuard guard(canvas_);
    const Colour colour = s_.drillPlanColour;
    UseInk(canvas_, colour, 0);
    CanvasFont font;
    font.name = "Arial";
    font.height = s_.drillPlanTextHeight;
    font.weight = 400;
    for (const Element& pad : in_.board.Elements) {
      // Pads without a drill get no mark. Unlike the holes, the plan ignores which layers are
      // ticked and takes pads on any copper layer or on O.
      if (!pad.Is(ElementKind::Pad) || !(PadDrillRadius(pad) > 0)) continue;
      if (!layer::IsCopper(pad.Layer) && pad.Layer != layer::O) continue;
      const double x = pad.X;
      const double y = pad.Y;
      Line(canvas_, {x - kDrillCross, y + kDrillCross}, {x + kDrillCross, y - kDrillCross});
      Line(canvas_, {x + kDrillCross, y + kDrillCross}, {x - kDrillCross, y - kDrillCross});
      const std::string label = DrillPlanLabel(PadDrillRadius(pad), in_.displayInMil);
      // Centres the label on the pad. For a pad at x = 1000 and a label 240 wide, the anchor is
      // 880, or 1120 on a mirrored page.
      const double half = canvas_.TextWidth(label, font) / 2;
      // On a mirrored page the anchor is the text's right end in world terms.
      const double anchorX = s_.mirror ? x + half : x - half;
      canvas_.Text({anchorX, y + s_.drillPlanTextHeight + 20}, label, font);
    }
  }

  Canvas& canvas_;
  const PrintJobInput& in_;
  const PrintSettings& s_;
  std::optional<Colour> sheet_;
  RenderOptions options_;
};

}  // namespace

std::optional<Colour> SheetColour(const Board& board, const PrintSettings& s) {
  const BoardRecord& b = board.Record;
  bool plane = false;
  for (const std::uint8_t l : kSheetOrder)
    if (Ticked(s, l) && b.GroundPlaneOn(l)) plane = true;
  // Two cases need no fill: a positive without planes, and a negative with one, whose plane area
  // comes out white.
  if (plane == s.invert) return std::nullopt;
  // A positive now considers the ticked copper layers with a plane, a negative all ticked copper
  // layers. Later entries overwrite earlier ones, so C1 beats C2 and both beat the inner layers.
  std::optional<Colour> sheet;
  for (const std::uint8_t l : kSheetOrder)
    if (Ticked(s, l) && b.GroundPlaneOn(l) != s.invert) sheet = PrintColour(s, l);
  // A negative of layers without copper: the first printed layer's colour,
  // so that its white drawing stands out rather than vanishing on paper.
  for (const std::uint8_t l : kPrintOrder)
    if (!sheet && Ticked(s, l)) sheet = PrintColour(s, l);
  // Black is reached only by a negative with no layer ticked, such as a print of masks alone.
  return sheet.value_or(fixed_colour::Black);
}

void RenderPrint(Canvas& canvas, const PrintJobInput& input, const CopyMappingFn& mappingOf) {
  const CanvasMapping before = canvas.Mapping();
  PrintPainter painter(canvas, input, SheetColour(input.board, input.settings));
  for (int row = 1; row <= input.settings.copiesDown; ++row)
    for (int column = 1; column <= input.settings.copiesAcross; ++column) {
      // The mapping must be in place before Copy, which draws in board coordinates. Counts below 1
      // draw nothing, and the caller's mapping is put back after the last copy.
      canvas.SetMapping(mappingOf(row, column));
      painter.Copy();
    }
  canvas.SetMapping(before);
}

std::string DrillPlanLabel(float drillRadius, bool mil) {
  std::array<char, 32> buffer{};
  // A radius of 40 units gives 0.8 mm, shown as "0.80", or 0.8 * 39.37 = 31.496 in mil, shown as
  // "31.5".
  const double mm = 2.0 * drillRadius / 100;
  const int n = mil ? std::snprintf(buffer.data(), buffer.size(), "%.1f", mm * 39.37)
                    : std::snprintf(buffer.data(), buffer.size(), "%.2f", mm);
  std::string text(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
  if (text.size() > 10) text.resize(10);
  return text;
}

void DrawInfoLine(Canvas& canvas, double left, double top, double width, double height,
                  const std::string& info, const std::string& dateTime) {
  const CanvasStateGuard guard(canvas);
  const CanvasMapping before = canvas.Mapping();
  // At scale 1 in both directions y grows downwards, unlike in the board drawing.
  canvas.SetMapping({1, 1, left, top});
  // The strip takes a sixtieth of the height. A height of 6000 gives a = 100 and a pen width of 5,
  // so the frame runs from 5895 to 5995, with a font height of 80 and the text starting at 5905.
  const double a = Round(height / 60);
  const double w = Round(0.05 * a);
  canvas.SetPen({fixed_colour::Black, w});
  canvas.SetBrush({fixed_colour::White, BrushStyle::None});
  const double frameTop = height - a - w;
  const double frameBottom = height - w;
  const std::array<CanvasPoint, 5> frame{CanvasPoint{w, frameTop}, CanvasPoint{width - w, frameTop},
                                         CanvasPoint{width - w, frameBottom},
                                         CanvasPoint{w, frameBottom}, CanvasPoint{w, frameTop}};
  canvas.Polyline(frame);
  CanvasFont font;
  font.name = "Arial";
  font.height = Round(0.8 * a);
  const double textTop = frameTop + (frameBottom - frameTop - font.height) / 2;
  const double margin = Round(0.3 * a);
  canvas.Text({margin, textTop}, info, font);
  // The measured width places the end of the text one margin from the right edge; measuring needs
  // the font it is drawn with.
  canvas.Text({width - canvas.TextWidth(dateTime, font) - margin, textTop}, dateTime, font);
  canvas.SetMapping(before);
}

std::string PrintJobTitle(const std::string& projectPath) {
  return "Veltrica 5.0 - [" + projectPath + "]";
}

}  // namespace veltrica
