// WindowEditorHost: the editor's requests carried out on the drawing surface
// and handed to the main window through callbacks.
#pragma once

#include <functional>

#include "editor/editor_host.h"
#include "gui/drawing_surface.h"

namespace veltrica {

// What the main window supplies to hear from the editor and to answer its questions. Each function
// may be left empty: a notification is then dropped, and a question is answered with nullopt.
struct WindowEditorCallbacks {
  // The bool is the photo flag of ToolChanged, which tells the photo view from the plain tool.
  std::function<void(Tool, bool)> toolChanged;
  std::function<void(const CommandState&)> commandsChanged;
  std::function<void()> selectionChanged;
  std::function<void()> toolSizesChanged;
  std::function<void()> layersChanged;
  std::function<void(const ContextMenuRequest&)> contextMenu;
  std::function<void(const NodeMenuRequest&)> nodeMenu;
  std::function<void(FloatPoint)> moveDelta;
  std::function<void(int, int)> arcAngles;
  std::function<void(const std::string&)> helpLine;
  std::function<void()> viewZoomed;  // before a zoom of the Zoom tool
  std::function<std::optional<TextParameters>(const TextParameters&)> askText;
  std::function<std::optional<SpecialFormParameters>(const SpecialFormParameters&)> askSpecialForm;
  // Caption first, then text; both are strings, so a swapped pair would still compile.
  std::function<void(const std::string&, const std::string&)> warning;
  std::function<void(const Board&)> copyPicture;
  // Takes the through flag first and then the shape, as PadToolChanged passes them.
  std::function<void(bool, std::uint8_t)> padToolChanged;
  std::function<std::optional<FontTextFields>(const FontTextFields&)> askFontText;
  // Not owned, and null by default; Busy hands the pointer to the editor unchanged.
  BusyCursor* busy = nullptr;
  std::function<void(const std::string&)> autorouteStatus;
  std::function<void(const std::optional<IntRect>&)> routeWindow;
};

// Requests about the view go to surface_, news and questions for the user to callbacks_. The class
// keeps no view state of its own; View passes on the surface's transform.
class WindowEditorHost : public EditorHost {
 public:
  // The callbacks are moved in, so later changes to the caller's struct have no effect here; the
  // surface is held by reference and has to outlive this host.
  WindowEditorHost(DrawingSurface& surface, WindowEditorCallbacks callbacks)
      : surface_(surface), callbacks_(std::move(callbacks)) {}

  const ViewTransform& View() const override { return surface_.View(); }
  void InvalidateBoard(const ScreenRect& r) override { surface_.Invalidate(r); }
  void RepaintBoard() override { surface_.Repaint(); }
  void RepaintChangedElements() override { surface_.ElementsChanged(); }
  // Both rectangles are needed, as they may not overlap: the old one to clear the feedback drawn
  // there, the new one to draw it.
  void FeedbackChanged(const ScreenRect& before, const ScreenRect& after) override {
    surface_.InvalidateOverlay(before);
    surface_.InvalidateOverlay(after);
  }
  bool ScrollBy(int dx, int dy) override { return surface_.ScrollBy(dx, dy); }
  bool ZoomAt(IntPoint p, bool in) override;
  void ZoomIn(IntPoint p) override;
  void ZoomOut(IntPoint p) override;
  void ZoomToRect(FloatPoint a, FloatPoint b) override;
  void SetCursor(EditorCursor c) override;
  void ToolChanged(Tool t, bool photo) override { Call(callbacks_.toolChanged, t, photo); }
  void CommandsChanged(const CommandState& s) override { Call(callbacks_.commandsChanged, s); }
  void SelectionChanged() override { Call(callbacks_.selectionChanged); }
  void ToolSizesChanged() override { Call(callbacks_.toolSizesChanged); }
  void LayersChanged() override { Call(callbacks_.layersChanged); }
  void ShowContextMenu(const ContextMenuRequest& r) override { Call(callbacks_.contextMenu, r); }
  void ShowNodeMenu(const NodeMenuRequest& r) override { Call(callbacks_.nodeMenu, r); }
  void ShowMoveDelta(FloatPoint d) override { Call(callbacks_.moveDelta, d); }
  void ShowArcAngles(int a, int b) override { Call(callbacks_.arcAngles, a, b); }
  void SetHelpLine(const std::string& s) override { Call(callbacks_.helpLine, s); }
  // An unset callback and one that returns nothing look the same to the editor: both give nullopt.
  // Call can't serve here, since it returns no value.
  std::optional<TextParameters> AskText(const TextParameters& p) override {
    return callbacks_.askText ? callbacks_.askText(p) : std::nullopt;
  }
  std::optional<SpecialFormParameters> AskSpecialForm(const SpecialFormParameters& p) override {
    return callbacks_.askSpecialForm ? callbacks_.askSpecialForm(p) : std::nullopt;
  }
  void ShowWarning(const std::string& caption, const std::string& text) override {
    Call(callbacks_.warning, caption, text);
  }
  void CopyPicture(const Board& b) override { Call(callbacks_.copyPicture, b); }
  void PadToolChanged(bool through, std::uint8_t shape) override {
    Call(callbacks_.padToolChanged, through, shape);
  }
  std::optional<FontTextFields> AskFontText(const FontTextFields& f) override {
    return callbacks_.askFontText ? callbacks_.askFontText(f) : std::nullopt;
  }
  double TextWidth(const std::string& utf8, const CanvasFont& font) override;
  BusyCursor* Busy() override { return callbacks_.busy; }
  void ShowAutorouteStatus(const std::string& s) override { Call(callbacks_.autorouteStatus, s); }
  void ShowRouteWindow(const std::optional<IntRect>& r) override {
    Call(callbacks_.routeWindow, r);
  }

 private:
  // For notifications only: a result of the callback would be lost. The arguments are forwarded,
  // so references reach the std::function without a copy made here.
  template <typename F, typename... A>
  static void Call(const F& f, A&&... a) {
    // Calling an empty std::function throws std::bad_function_call; the test makes an unset
    // callback do nothing instead.
    if (f) f(std::forward<A>(a)...);
  }

  DrawingSurface& surface_;
  WindowEditorCallbacks callbacks_;
};

}  // namespace veltrica
