// EditorHost: what the editor asks of the window around it (repainting,
// scrolling, cursor, menus, the status read-out). Every call but View has a
// default that does nothing, so tests implement only what they watch.
#pragma once

#include <optional>
#include <string>

#include "base/int_rect.h"
#include "editor/creation.h"
#include "editor/editor_events.h"
#include "editor/font_text_edit.h"
#include "model/board.h"
#include "platform/ui.h"
#include "view/repaint_rects.h"
#include "view/view_transform.h"

namespace veltrica {

class EditorHost {
 public:
  virtual ~EditorHost() = default;

  virtual const ViewTransform& View() const = 0;

  // The board picture is out of date there (view pixels).
  virtual void InvalidateBoard(const ScreenRect&) {}
  virtual void RepaintBoard() {}
  // The elements may have changed anywhere (undo, redo, a command on the
  // selection): a view that keeps its picture repaints what changed, any
  // other everything.
  virtual void RepaintChangedElements() { RepaintBoard(); }
  // The gesture figures moved from `before` to `after`; the board picture
  // under them is unchanged.
  virtual void FeedbackChanged(const ScreenRect& /*before*/, const ScreenRect& /*after*/) {}
  // Scrolls the view by whole pixels; false when it could not move.
  virtual bool ScrollBy(int /*dx*/, int /*dy*/) { return false; }
  // The wheel's zoom: one step in or out keeping the point under the pointer;
  // false when the view could not change.
  virtual bool ZoomAt(IntPoint, bool /*in*/) { return false; }
  // Zoom tool actions.
  virtual void ZoomIn(IntPoint) {}
  virtual void ZoomOut(IntPoint) {}
  virtual void ZoomToRect(FloatPoint, FloatPoint) {}
  virtual void SetCursor(EditorCursor) {}
  virtual void ToolChanged(Tool, bool /*photoView*/) {}
  virtual void CommandsChanged(const CommandState&) {}
  // The selection or the elements changed (status read-out, properties panel).
  virtual void SelectionChanged() {}
  // A tool changed the current sizes itself (the arrow keys of the Track, Pad
  // and SMD tools): they are what the size fields show and fall back to.
  virtual void ToolSizesChanged() {}
  // The active layer or a layer's visibility changed (layer buttons).
  virtual void LayersChanged() {}
  virtual void ShowContextMenu(const ContextMenuRequest&) {}
  virtual void ShowNodeMenu(const NodeMenuRequest&) {}
  // The status read-out while moving: the displacement instead of the position.
  virtual void ShowMoveDelta(FloatPoint) {}
  virtual void ShowArcAngles(int /*start*/, int /*stop*/) {}
  virtual void SetHelpLine(const std::string&) {}
  // The busy cursor for long work (the Test tool's trace), if there is one.
  virtual BusyCursor* Busy() { return nullptr; }
  // The status line of the autorouter window.
  virtual void ShowAutorouteStatus(const std::string&) {}
  // The autorouter's search window (world frame) while it is tried; nothing
  // once the search is over.
  virtual void ShowRouteWindow(const std::optional<IntRect>&) {}
  // Text elements are edited in their dialog (double click). True when the
  // host did the editing itself; otherwise the editor asks through AskText
  // and AskFontText.
  virtual bool EditText(int /*element*/) { return false; }
  virtual std::optional<FontTextFields> AskFontText(const FontTextFields&) { return std::nullopt; }
  // The width of a text in a font, in world units (font texts' boxes).
  virtual double TextWidth(const std::string& utf8, const CanvasFont& font) {
    return 0.6 * font.height * static_cast<double>(utf8.size());
  }
  // The through-pad switch or the pad shape changed (menu check, button image).
  virtual void PadToolChanged(bool /*throughPad*/, std::uint8_t /*shape*/) {}
  // The text and special-form dialogs, started from the values given; no
  // value when cancelled.
  virtual std::optional<TextParameters> AskText(const TextParameters&) { return std::nullopt; }
  virtual std::optional<SpecialFormParameters> AskSpecialForm(const SpecialFormParameters&) {
    return std::nullopt;
  }
  virtual void ShowWarning(const std::string& /*caption*/, const std::string& /*text*/) {}
  // Copy: a picture of the board's selected elements for the system clipboard.
  virtual void CopyPicture(const Board&) {}
};

}  // namespace veltrica
