/*
 * Minimizes the program's visible top-level windows; popups and tooltips, which Qt also lists as
 * top-level widgets, are passed over.
 */
#include "platform/janelas.h"

#include <QApplication>
#include <QWidget>

namespace velarim {

void minimizarAplicacao() {
  const QWidgetList janelas = QApplication::topLevelWidgets();
  for (QWidget* janela : janelas) {
    if (janela->isVisible() && !(janela->windowType() == Qt::Popup) &&
        !(janela->windowType() == Qt::ToolTip)) {
      janela->showMinimized();
    }
  }
}

}  // namespace velarim
