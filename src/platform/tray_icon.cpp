/*
 * Wraps a QSystemTrayIcon, passing its double clicks to a callback, and hides or shows a window
 * together with its taskbar entry.
 */
#include "platform/tray_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace velarim {

TrayIcon::TrayIcon(const QIcon& icon, const QString& hint, QMenu* menu,
                   std::function<void()> onDoubleClick, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
  icon_->setObjectName(QStringLiteral("trayIcon"));
  icon_->setToolTip(hint);
  if (menu) icon_->setContextMenu(menu);
  connect(icon_, &QSystemTrayIcon::activated, this,
          [onDoubleClick = std::move(onDoubleClick)](QSystemTrayIcon::ActivationReason reason) {
            // Single, middle and context clicks also arrive here and are ignored; an empty
            // callback is allowed.
            if (reason == QSystemTrayIcon::DoubleClick && onDoubleClick) onDoubleClick();
          });
}

// The icon is a child object, deleted only after this body, so it is still valid here.
TrayIcon::~TrayIcon() { icon_->hide(); }

bool TrayIcon::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::show() { icon_->show(); }

void ocultarBotaoDaTarefa(QWidget* janela) {
  if (janela) janela->hide();
}

void mostrarBotaoDaTarefa(QWidget* janela) {
  if (janela) janela->show();
}

}  // namespace velarim
