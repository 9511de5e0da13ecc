/*
 * Paints two fixed sketches of the board, one for each side, and stacks them in a dialog with OK
 * and Help buttons. Each sketch derives its near and far layers from a side flag, then draws a
 * piece of copper and a print for each of them in the scheme's colours. Help is routed through
 * ConnectHelp to the helpRequested signal.
 */
#include "gui/layer_legend.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_texts.h"
#include "model/element.h"

namespace veltrica {

namespace {

QColor ToQColor(Colour c) {
  return QColor(Red(c), Green(c), Blue(c));
}

// One view of the board: the far side's layers behind, the near side's in
// front; prints of the far side read mirrored.
class SideSketch : public QWidget {
 public:
  SideSketch(const ColourScheme& scheme, bool fromSide2, QWidget* parent)
      : QWidget(parent), scheme_(scheme), fromSide2_(fromSide2) {
    // The sketch uses fixed pixel positions that do not scale with the widget. The rightmost label
    // starts at 150 + 70 = 220 and the lowest print box ends at 78 + 12 = 90, which this minimum
    // size leaves room for.
    setMinimumSize(260, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ToQColor(scheme_[SchemeColour::Background]));
    const int nearCopper = fromSide2_ ? layer::C2 : layer::C1;
    const int farCopper = fromSide2_ ? layer::C1 : layer::C2;
    const int nearPrint = fromSide2_ ? layer::S2 : layer::S1;
    const int farPrint = fromSide2_ ? layer::S1 : layer::S2;

    // Far side first: it lies behind the near one.
    DrawCopper(p, farCopper, 40, 70);
    DrawPrint(p, farPrint, 150, 78, true);
    DrawCopper(p, nearCopper, 40, 30);
    DrawPrint(p, nearPrint, 150, 38, false);
  }

 private:
  QColor Of(int l) const { return ToQColor(LayerColour(scheme_, l)); }

  static QString Label(int l) {
    switch (l) {
      case layer::C1:
        return "C1";
      case layer::C2:
        return "C2";
      case layer::S1:
        return "S1";
      // paintEvent passes just the four outer layers, so the default case stands for S2.
      default:
        return "S2";
    }
  }

  void DrawCopper(QPainter& p, int l, int x, int y) const {
    const QColor c = Of(l);
    p.setPen(QPen(c, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(x, y, x + 60, y);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPoint(x, y), 9, 9);
    p.drawEllipse(QPoint(x + 60, y), 9, 9);
    // The holes are not cut out but painted over the pads in the background colour, so they have
    // to come after the pads.
    p.setBrush(ToQColor(scheme_[SchemeColour::Background]));
    p.drawEllipse(QPoint(x, y), 3, 3);
    p.drawEllipse(QPoint(x + 60, y), 3, 3);
    // The pads were filled without a pen, and text is drawn with the pen, so it must be set again.
    p.setPen(c);
    p.drawText(x + 78, y + 5, Label(l));
  }

  // A print drawn in one colour, as it reads from this side.
  void DrawPrint(QPainter& p, int l, int x, int y, bool mirrored) const {
    p.save();
    // The origin moves to the middle of the text first, so that scaling x by -1 flips the print in
    // place. With x = 150 the box spans 150 to 210 either way; flipped about the widget's left
    // edge, it would land at negative x.
    p.translate(x + 30, y);
    if (mirrored) p.scale(-1, 1);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Of(l));
    p.drawText(QRect(-30, -12, 60, 24), Qt::AlignCenter, "R1");
    // Ends the shift, the flip and the bold font, so the layer label beside the print reads
    // normally even when the print is mirrored.
    p.restore();
    p.setPen(Of(l));
    p.drawText(x + 70, y + 5, Label(l));
  }

  // Held by reference and read at each repaint, so the scheme must outlive the dialog.
  const ColourScheme& scheme_;
  bool fromSide2_;
};

}  // namespace

LayerLegendDialog::LayerLegendDialog(const ColourScheme& scheme, QWidget* parent)
    : QDialog(parent) {
  setObjectName("LayerInfo");
  setWindowTitle(UiText(TextId::LayerLegendTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(UiText(TextId::LayerLegendSide1), this));
  layout->addWidget(new SideSketch(scheme, false, this));
  layout->addWidget(new QLabel(UiText(TextId::LayerLegendSide2), this));
  layout->addWidget(new SideSketch(scheme, true, this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
  buttons->button(QDialogButtonBox::Ok)->setText(UiText(TextId::DialogOk));
  buttons->button(QDialogButtonBox::Help)->setText(UiText(TextId::DialogHelp));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectHelp(this, buttons->button(QDialogButtonBox::Help), kLayerLegendHelpContext,
              [this](int c) { emit helpRequested(c); });
  layout->addWidget(buttons);
}

}  // namespace veltrica
