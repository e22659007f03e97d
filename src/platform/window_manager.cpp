/*
 * Minimises the program one top-level window at a time.
 */
#include "platform/window_manager.h"

#include <QApplication>
#include <QWidget>

namespace velarim {

void minimizeApplication() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    // Hidden windows are skipped because showMinimized would also make them visible in the
    // taskbar.
    if (window->isVisible() && window->windowType() != Qt::Popup &&
        window->windowType() != Qt::ToolTip) {
      window->showMinimized();
    }
  }
}

}  // namespace velarim
