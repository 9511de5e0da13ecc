/*
 * Both functions prefill a dialog from the element at `index`, return with nothing changed on
 * cancel, and otherwise rewrite that element in place as one undo step. The transaction is opened
 * before the first write because it snapshots the elements when constructed. The repaint area is
 * reported once before and once after the rewrite, since the old and new extents can differ. A
 * board must be current and `index` must lie in its list.
 */
#include "editor/tools/text_dialog_edit.h"

#include <algorithm>

#include "base/rounding.h"
#include "editor/font_text_edit.h"
#include "geometry/vector_font.h"
#include "view/repaint_rects.h"

namespace veltrica {

void EditTextInDialog(EditorContext& ctx, int index, const TextParameters& values,
                      int& runningNumber) {
  Board* b = ctx.CurrentBoard();
  const Element& e = b->Elements[index];
  TextParameters p = values;
  p.text = e.Text;
  // Heights are stored in hundredths of a millimetre: 150 appears in the dialog as 1.5 and is
  // rounded back to 150 below.
  p.heightMm = TextHeight(e) / 100.0;
  p.thickness = std::clamp(static_cast<int>(TextThicknessClass(e)), 0, 2);
  p.style = std::clamp(TextCharacterStyle(e), 0, 2);
  p.mirrorX = TextMirroredX(e) != 0;
  p.mirrorY = TextMirroredY(e) != 0;
  p.angle = TextAngle(e);
  p.addNumber = false;
  p.startNumber = runningNumber;
  const std::optional<TextParameters> v = ctx.host.AskText(p);
  if (!v) return;
  UndoTransaction step(ctx.undo, ctx.project, TextId::UndoEditText);
  ctx.ElementsChanged(ElementAreaRepaintRect(ctx.View(), b->Elements[index], b->Record));
  Element& t = b->Elements[index];
  t.Text = v->text;
  SetTextHeight(t, static_cast<float>(Round(v->heightMm * 100)));
  SetTextThicknessClass(t, static_cast<float>(std::clamp(v->thickness, 0, 2)));
  SetTextCharacterStyle(t, std::clamp(v->style, 0, 2));
  SetTextMirroredX(t, v->mirrorX ? 1 : 0);
  SetTextMirroredY(t, v->mirrorY ? 1 : 0);
  SetTextAngle(t, v->angle);
  // Must follow the setters, as the strokes are rebuilt from the fields they write.
  BuildTextStrokes(t);
  step.Commit();
  // Reached only after confirmation, so a cancelled dialog leaves the caller's number alone.
  runningNumber = v->startNumber;
  ctx.ElementsChanged(ElementAreaRepaintRect(ctx.View(), t, b->Record));
  ctx.host.RepaintBoard();
  ctx.UpdateCommands();
}

void EditFontTextInDialog(EditorContext& ctx, int index) {
  Board* b = ctx.CurrentBoard();
  const std::optional<FontTextFields> f =
      ctx.host.AskFontText(FontTextFieldsOf(b->Elements[index]));
  if (!f) return;
  // Recorded, unlike a font text edit of old: an edit that cannot be undone
  // or that leaves the project unmodified would be lost on close.
  UndoTransaction step(ctx.undo, ctx.project, TextId::UndoEditText);
  ctx.ElementsChanged(ElementAreaRepaintRect(ctx.View(), b->Elements[index], b->Record));
  Element& t = b->Elements[index];
  ApplyFontTextFields(t, *f, [&ctx](const std::string& s, const CanvasFont& font) {
    return ctx.host.TextWidth(s, font);
  });
  step.Commit();
  ctx.ElementsChanged(ElementAreaRepaintRect(ctx.View(), t, b->Record));
  ctx.host.RepaintBoard();
  ctx.UpdateCommands();
}

}  // namespace veltrica
