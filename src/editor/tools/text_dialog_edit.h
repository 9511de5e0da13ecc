// Editing a text or a font text of the board in its dialog, as a double
// click in the Edit tool does: one undo step when the dialog is confirmed.
#pragma once

#include "editor/creation.h"
#include "editor/editor_context.h"

namespace veltrica {

// The text dialog starts from `values` (the Text tool's) with the element's
// own fields; confirming rewrites the element and its strokes and takes the
// dialog's start number as the running number.
void EditTextInDialog(EditorContext& ctx, int index, const TextParameters& values,
                      int& runningNumber);
void EditFontTextInDialog(EditorContext& ctx, int index);

}  // namespace veltrica
