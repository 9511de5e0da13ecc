// The editor test fixture: a host that records what the editor asks of it
// at zoom 0.1 (view pixel (x, y) is world point (10x, -10y)), a project of
// one board on a grid of 100, and helpers that press, drag and click.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "language/texts.h"

namespace veltrica {

// At zoom 0.1 with no scrolling, view pixel (x, y) is world point (10x, -10y).
class RecordingHost : public EditorHost {
 public:
  RecordingHost() {
    view.SetViewportSize({800, 600}, {804, 604});
    view.SetBoardSize(16000, 10000);
    view.SetZoom(0.1, ViewTransform::Centring::Keep);
    view.SetScroll(0, 0);
  }
  const ViewTransform& View() const override { return view; }
  void ShowContextMenu(const ContextMenuRequest& r) override { contextMenus.push_back(r); }
  void ShowNodeMenu(const NodeMenuRequest& r) override { nodeMenus.push_back(r); }
  void FeedbackChanged(const ScreenRect&, const ScreenRect&) override { ++feedbackChanges; }
  bool ScrollBy(int dx, int dy) override {
    const int x = view.ScrollX();
    const int y = view.ScrollY();
    view.SetScroll(x + dx, y + dy);
    return view.ScrollX() != x || view.ScrollY() != y;
  }
  bool ZoomAt(IntPoint p, bool in) override { return in ? view.ZoomIn(p) : view.ZoomOut(p); }
  void ZoomIn(IntPoint p) override { zoomIns.push_back(p); }
  void SetCursor(EditorCursor c) override { cursor = c; }
  std::optional<TextParameters> AskText(const TextParameters& initial) override {
    asked.push_back(initial);
    if (textAnswers.empty()) return std::nullopt;
    std::optional<TextParameters> a = textAnswers.front();
    textAnswers.erase(textAnswers.begin());
    return a;
  }
  std::optional<SpecialFormParameters> AskSpecialForm(const SpecialFormParameters&) override {
    return specialForm;
  }
  void ShowWarning(const std::string&, const std::string& text) override {
    warnings.push_back(text);
  }
  void CopyPicture(const Board&) override { ++pictures; }
  void ShowAutorouteStatus(const std::string& s) override { routeStatus.push_back(s); }
  void ShowRouteWindow(const std::optional<IntRect>& r) override { routeWindows.push_back(r); }

  ViewTransform view;
  std::vector<ContextMenuRequest> contextMenus;
  std::vector<NodeMenuRequest> nodeMenus;
  std::vector<IntPoint> zoomIns;
  EditorCursor cursor = EditorCursor::Arrow;
  int feedbackChanges = 0;
  // The text dialog's answers, one per opening; none left is Cancel.
  std::vector<std::optional<TextParameters>> textAnswers;
  std::vector<TextParameters> asked;
  std::optional<SpecialFormParameters> specialForm;
  std::vector<std::string> warnings;
  int pictures = 0;
  std::vector<std::string> routeStatus;  // the autorouter's status line, in order
  std::vector<std::optional<IntRect>> routeWindows;
};

constexpr Modifiers kNone{};

inline KeyEvent K(Key key, char letter = 0, Modifiers mods = {}, bool repeat = false,
                  bool focused = true) {
  KeyEvent e;
  e.key = key;
  e.letter = letter;
  e.mods = mods;
  e.autoRepeat = repeat;
  e.viewFocused = focused;
  return e;
}
constexpr Modifiers kHeld{false, false, false, true};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageSlot(1);
    project = MakeDefaultProject("A");
    board().Record.GridStep = 100;
  }

  Board& board() { return *project.CurrentBoard(); }
  ElementList& elements() { return board().Elements; }

  int AddPad(float x, float y, std::uint8_t l = layer::C2) {
    elements().push_back(NewPad({x, y}, l, pad_shape::Round, 30, 90));
    return static_cast<int>(elements().size()) - 1;
  }
  int AddTrack(std::initializer_list<FloatPoint> points, std::uint8_t l = layer::C2) {
    Element t = NewTrack(80, l);
    for (FloatPoint p : points) AppendPoint(t, p);
    elements().push_back(std::move(t));
    return static_cast<int>(elements().size()) - 1;
  }

  // A press, moves through the points, and a release at the last one.
  void Drag(std::initializer_list<IntPoint> path, Modifiers mods = kNone) {
    const IntPoint* p = path.begin();
    editor.MouseDown(MouseButton::Left, mods, *p);
    Modifiers held = mods;
    held.leftHeld = true;
    for (const IntPoint& q : path) editor.MouseMove(held, q);
    editor.MouseUp(MouseButton::Left, mods, *(path.end() - 1));
  }
  void Click(IntPoint p, Modifiers mods = kNone) { Drag({p}, mods); }
  // A move to the point, then a press and release there.
  void MoveAndClick(IntPoint p, Modifiers mods = kNone) {
    editor.MouseMove(mods, p);
    editor.MouseDown(MouseButton::Left, mods, p);
    editor.MouseUp(MouseButton::Left, mods, p);
  }
  void RightClick(IntPoint p) { editor.MouseDown(MouseButton::Right, kNone, p); }
  std::vector<int> Selected() {
    std::vector<int> s;
    for (std::size_t i = 0; i < elements().size(); ++i)
      if (elements()[i].Selected) s.push_back(static_cast<int>(i));
    return s;
  }

  Project project;
  UndoRecorder undo;
  RecordingHost host;
  Editor editor{project, undo, host};
};

}  // namespace veltrica
