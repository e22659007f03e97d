/*
 * Hands local files to the desktop's default application and launches the first on-screen keyboard
 * program found on the PATH.
 */
#include "platform/programas.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace velarim {

bool abrirDocumento(const std::filesystem::path& documento) {
  const QFileInfo arquivo(QString::fromStdString(documento.string()));
  if (!arquivo.isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo.absoluteFilePath()));
}

QString tecladoVirtual() {
  // The order is the preference: with both florence and squeekboard installed, florence is
  // returned, since the search stops at the first hit.
  for (const char* programa : {"onboard", "florence", "matchbox-keyboard", "squeekboard"}) {
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
    if (!caminho.isEmpty()) return caminho;
  }
  return QString();
}

bool abrirTecladoVirtual() {
  const QString programa = tecladoVirtual();
  return !programa.isEmpty() && QProcess::startDetached(programa, {});
}

}  // namespace velarim
