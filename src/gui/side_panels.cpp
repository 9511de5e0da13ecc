/*
 * Stacks three scrollable frames in a vertical splitter, below an optional overview widget.
 * layout_ remembers each frame's height: dragging a handle writes to it, and Show and Restore
 * apply it to the splitter again. While heights are being applied, applying_ stops them from being
 * recorded as the user's own. contentChanged tells listeners that the visible parts may have
 * changed.
 */
#include "gui/side_panels.h"

#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace veltrica {

namespace {

// The order must match the Panel enum, whose values index this list as well as the frames, heights
// and flags.
constexpr std::array<const char*, SidePanels::kPanelCount> kFrameNames = {"P_Eigenschaften",
                                                                          "DRCDock", "SideMacros"};

}  // namespace

SidePanels::SidePanels(QWidget* parent) : QWidget(parent) {
  setObjectName("P_Rechts");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("SidePanels");
  splitter_->setChildrenCollapsible(false);
  for (std::size_t i = 0; i < kPanelCount; ++i) {
    auto* frame = new QScrollArea(splitter_);
    frame->setObjectName(kFrameNames[i]);
    frame->setWidgetResizable(true);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // However tall a panel's content, its part may be small: it scrolls.
    frame->setMinimumHeight(60);
    frame->hide();
    splitter_->addWidget(frame);
    splitter_->setStretchFactor(static_cast<int>(i), 1);
    frames_[i] = frame;
  }
  column->addWidget(splitter_, 1);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { RememberHeights(); });
}

void SidePanels::SetOverview(QWidget* overview) {
  overview_ = overview;
  // The cast holds because the constructor installs a QVBoxLayout. Position 0 puts the overview
  // above the splitter.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, overview, 0, Qt::AlignHCenter);
}

void SidePanels::SetOverviewShown(bool on) {
  if (overview_) overview_->setVisible(on);
  emit contentChanged();
}

void SidePanels::SetPanel(Panel p, QWidget* content) {
  frames_[Index(p)]->setWidget(content);
}

QWidget* SidePanels::Frame(Panel p) const {
  return frames_[Index(p)];
}

// isHidden is used rather than !isVisible, so an open panel counts as shown even while the whole
// side area is invisible.
bool SidePanels::Shown(Panel p) const {
  return !frames_[Index(p)]->isHidden();
}

void SidePanels::Show(Panel p, bool on) {
  if (Shown(p) == on) return;
  // The heights are the user's (splitterMoved), not what opening gave out.
  layout_.shown[Index(p)] = on;
  // Visibility is set before ApplyHeights, which asks Shown to decide which frames get a height.
  frames_[Index(p)]->setVisible(on);
  ApplyHeights();
  emit contentChanged();
}

void SidePanels::RememberHeights() {
  if (applying_) return;
  // Only shown frames with a positive size are recorded, so a closed panel keeps the height it had
  // before.
  const QList<int> sizes = splitter_->sizes();
  for (std::size_t i = 0; i < kPanelCount; ++i)
    if (Shown(static_cast<Panel>(i)) && sizes.value(static_cast<int>(i)) > 0)
      layout_.heights[i] = sizes[static_cast<int>(i)];
}

void SidePanels::ApplyHeights() {
  applying_ = true;
  // With heights 320, 200 and 320 and the last panel closed, the splitter is given 320, 200 and 0.
  QList<int> sizes;
  for (std::size_t i = 0; i < kPanelCount; ++i)
    sizes << (Shown(static_cast<Panel>(i)) ? layout_.heights[i] : 0);
  splitter_->setSizes(sizes);
  applying_ = false;
}

void SidePanels::Restore(const Layout& layout) {
  layout_ = layout;
  for (std::size_t i = 0; i < kPanelCount; ++i) frames_[i]->setVisible(layout.shown[i]);
  ApplyHeights();
  emit contentChanged();
}

SidePanels::Layout SidePanels::Store() const {
  // Starting from layout_ keeps the width and the heights of closed panels; shown frames are then
  // overwritten with their current sizes.
  Layout l = layout_;
  const QList<int> sizes = splitter_->sizes();
  for (std::size_t i = 0; i < kPanelCount; ++i) {
    l.shown[i] = Shown(static_cast<Panel>(i));
    if (l.shown[i] && sizes.value(static_cast<int>(i)) > 0)
      l.heights[i] = sizes[static_cast<int>(i)];
  }
  return l;
}

}  // namespace veltrica
