/*
 * Passes existing files to the desktop as file URLs and starts an on-screen keyboard as a detached
 * process, looked up afresh on each call.
 */
#include "platform/programs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace velarim {

bool openDocument(const std::filesystem::path& document) {
  const QFileInfo file(QString::fromStdString(document.string()));
  if (!file.isFile()) return false;
  // The path is made absolute because the application that opens it need not share this process's
  // working directory.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

QString onScreenKeyboard() {
  for (const char* program : {"onboard", "florence", "matchbox-keyboard", "squeekboard"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (!path.isEmpty()) return path;
  }
  return QString();
}

bool abrirTecladoVirtual() {
  const QString program = onScreenKeyboard();
  return !program.isEmpty() && QProcess::startDetached(program, {});
}

}  // namespace velarim
