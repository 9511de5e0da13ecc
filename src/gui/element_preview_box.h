// PB_Makro and PB_Vorschau: a box that draws an element list outside any
// board, fitted into it, on the colour scheme's background.
#pragma once

#include <QWidget>
#include <functional>

#include "model/element.h"
#include "view/render_options.h"

namespace veltrica {

class ElementPreviewBox : public QWidget {
  Q_OBJECT
 public:
  struct Source {
    std::function<const ElementList&()> elements;
    std::function<const RenderOptions&()> options;
    std::function<int()> activeLayer;
  };
  ElementPreviewBox(Source source, QWidget* parent);

 signals:
  // A drag started on the box (the left button moved while held).
  void dragStarted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Source source_;
  QPoint pressedAt_;
  bool pressed_ = false;
};

}  // namespace veltrica
