/*
 * Wraps a system tray icon with a tooltip, a menu and a double-click action, and hides or shows
 * windows.
 */
#include "platform/bandeja.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace velarim {

IconeDaBandeja::IconeDaBandeja(const QIcon& icone, const QString& dica, QMenu* menu,
                               std::function<void()> aoDuploClique, QObject* pai)
    : QObject(pai), icone_(new QSystemTrayIcon(icone, this)) {
  icone_->setObjectName(QStringLiteral("trayIcon"));
  icone_->setToolTip(dica);
  // The tray icon does not take ownership of the menu; the caller keeps it alive.
  if (menu) icone_->setContextMenu(menu);
  connect(icone_, &QSystemTrayIcon::activated, this,
          [aoDuploClique = std::move(aoDuploClique)](QSystemTrayIcon::ActivationReason razao) {
            // Other activations, such as a single click, are ignored, as is an empty callback.
            if (razao == QSystemTrayIcon::DoubleClick && aoDuploClique) aoDuploClique();
          });
}

IconeDaBandeja::~IconeDaBandeja() { icone_->hide(); }

bool IconeDaBandeja::disponivel() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void IconeDaBandeja::mostrar() { icone_->show(); }

// Hides the whole window; null is ignored.
void ocultarBotaoDaTarefa(QWidget* janela) {
  if (janela) janela->hide();
}

void mostrarBotaoDaTarefa(QWidget* janela) {
  if (janela) janela->show();
}

}  // namespace velarim
