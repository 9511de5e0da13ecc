// SidePanels: the side area at the right of the board view (P_Rechts): the
// overview map on top and, below it, the docked panels (properties, design
// rule check, macro library) sharing one vertical splitter. A panel scrolls
// inside its part instead of growing the window; the area's width and each
// panel's height and visibility are kept for the settings file.
#pragma once

#include <QWidget>
#include <array>

class QScrollArea;
class QSplitter;

namespace veltrica {

class SidePanels : public QWidget {
  Q_OBJECT
 public:
  enum class Panel { Properties, Drc, Macros };
  static constexpr std::size_t kPanelCount = 3;

  // What the settings keep: the heights in pixels, whether each is shown.
  struct Layout {
    int width = 400;
    std::array<int, kPanelCount> heights{320, 320, 320};
    std::array<bool, kPanelCount> shown{};
  };

  explicit SidePanels(QWidget* parent = nullptr);

  // The overview map sits above the panels.
  void SetOverview(QWidget* overview);
  void SetOverviewShown(bool on);
  // `content` becomes the panel's, inside a part of its own that scrolls.
  void SetPanel(Panel p, QWidget* content);
  // The part holding the panel (hidden while the panel is closed).
  QWidget* Frame(Panel p) const;
  bool Shown(Panel p) const;
  void Show(Panel p, bool on);
  QSplitter* Splitter() const { return splitter_; }

  void Restore(const Layout& layout);
  Layout Store() const;
  // The width the area asks for beside the board view.
  int PreferredWidth() const { return layout_.width; }
  void SetPreferredWidth(int width) { layout_.width = width; }

 signals:
  // A panel opened or closed, or the overview: the window shows or hides the area.
  void contentChanged();

 private:
  // The panels' stored heights onto the splitter.
  void ApplyHeights();
  void RememberHeights();
  static std::size_t Index(Panel p) { return static_cast<std::size_t>(p); }

  QWidget* overview_ = nullptr;
  QSplitter* splitter_ = nullptr;
  std::array<QScrollArea*, kPanelCount> frames_{};
  Layout layout_;
  bool applying_ = false;
};

}  // namespace veltrica
