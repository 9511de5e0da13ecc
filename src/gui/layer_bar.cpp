/*
 * Builds a toolbar with one column per layer, a visibility button above a radio button for the
 * active layer, and paints the pictures on the visibility buttons. Clicks are passed on as signals
 * carrying the layer number and change nothing on the board. Show copies the board's state into
 * the buttons, so it has to run again after the board changes.
 */
#include "gui/layer_bar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

#include "gui/dialog_texts.h"

namespace veltrica {

namespace {

// Left to right as the board is built up: top side, inner layers, bottom side, outline.
constexpr std::array<int, layer::kCount> kOrder = {layer::S1, layer::C1, layer::I1, layer::I2,
                                                   layer::C2, layer::S2, layer::O};

const char* Label(int l) {
  // Indexed by layer number less one, so this order must follow the layer numbering and not
  // kOrder; l must lie between 1 and 7.
  static constexpr const char* kLabels[] = {"C1", "S1", "C2", "S2", "I1", "I2", "O"};
  return kLabels[l - 1];
}

QString LayerHint(TextId pattern, int l) {
  return UiText(pattern).arg(l == layer::O ? UiText(TextId::LayerOutlineName) : QString(Label(l)));
}

}  // namespace

QPixmap LayerButtonPicture(int l, Colour colour, bool hidden) {
  QPixmap p(16, 16);
  p.fill(QColor(Red(colour), Green(colour), Blue(colour)));
  QPainter g(&p);
  // Dark text on light layer colours, light text on dark ones.
  const int luma = (299 * Red(colour) + 587 * Green(colour) + 114 * Blue(colour)) / 1000;
  // The weights add up to 1000, so luma stays between 0 and 255. Pure green gives 587 * 255 / 1000
  // = 149 and gets black text; pure red gives 76 and gets white.
  g.setPen(luma > 128 ? Qt::black : Qt::white);
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(9);
  g.setFont(f);
  g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, Label(l));
  if (hidden) {
    g.setPen(QPen(Qt::white, 1));
    g.drawLine(1, 14, 15, 0);
  }
  return p;
}

LayerBar::LayerBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("LayerBar");
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(2, 0, 2, 0);
  grid->setSpacing(1);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  for (std::size_t column = 0; column < kOrder.size(); ++column) {
    const int l = kOrder[column];
    auto* v = new QToolButton(box);
    v->setObjectName(QString("SB_") + Label(l));
    v->setToolTip(LayerHint(TextId::LayerShowHint, l));
    v->setAutoRaise(true);
    v->setIconSize({16, 16});
    connect(v, &QToolButton::clicked, this, [this, l] { emit visibilityClicked(l); });
    auto* a = new QRadioButton(box);
    a->setObjectName(QString("RB_") + Label(l));
    a->setToolTip(LayerHint(TextId::LayerActiveHint, l));
    group_->addButton(a, l);
    // clicked, unlike toggled, is not emitted by setChecked, so Show can update the buttons
    // without sending activeClicked.
    connect(a, &QRadioButton::clicked, this, [this, l] { emit activeClicked(l); });
    grid->addWidget(v, 0, static_cast<int>(column), Qt::AlignHCenter);
    grid->addWidget(a, 1, static_cast<int>(column), Qt::AlignHCenter);
    // Stored by layer number and not by column, which is what Show and the accessors expect: S1
    // stands in column 0 but goes into slot 1.
    visible_[l - 1] = v;
    active_[l - 1] = a;
  }
  addWidget(box);
  legend_ = new QToolButton(this);
  legend_->setObjectName("SB_LayerInfo");
  legend_->setText("?");
  // The hint holds two parts divided by '|': the first becomes the tool tip, the rest the status
  // tip.
  legend_->setToolTip(UiText(TextId::LayerInfoHint).section('|', 0, 0));
  legend_->setStatusTip(UiText(TextId::LayerInfoHint).section('|', 1));
  connect(legend_, &QToolButton::clicked, this, &LayerBar::legendClicked);
  addWidget(legend_);
}

void LayerBar::Show(const BoardRecord& board, const ColourScheme& scheme) {
  for (int l = 1; l <= layer::kCount; ++l) {
    const bool offered = (l != layer::I1 && l != layer::I2) || board.InnerLayers != 0;
    visible_[l - 1]->setVisible(offered);
    active_[l - 1]->setVisible(offered);
    visible_[l - 1]->setIcon(LayerButtonPicture(l, LayerColour(scheme, l), !board.Visible(l)));
    // In an exclusive group, unchecking the checked button has no effect; the old mark goes when
    // the loop checks the new active layer's button.
    active_[l - 1]->setChecked(board.ActiveLayer == l);
  }
}

}  // namespace veltrica
