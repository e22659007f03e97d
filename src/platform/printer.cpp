#include "platform/printer.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTextDocument>
#include <cerrno>
#include <optional>
#include <system_error>

#include "util/paths.h"
#include "util/qt_text.h"
#include "util/user_file.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNameLength = 120;  // characters of the title kept in a file name

PrintResult failure(const QString& message) { return {PrintResult::Status::kFailed, message, {}}; }

// Where jobs go: empty for the system's default printer, else the directory; nothing when the
// settings file exists but cannot be read.
std::optional<QString> destination(const fs::path& home) {
  const fs::path file = Paths(home).configuracao("impressora.var");
  const FileRead read = readUserFile(file, kSettingsFileLimit);
  if (read.missing()) return QString();
  if (!read.ok()) return std::nullopt;
  const std::string& bytes = read.bytes;
  const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
  return toQString(line).trimmed();
}

// Runs the print dialog on `printer`; false when it is cancelled.
bool confirm(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("dialog_para_impressao"));
  dialog.setWindowModality(Qt::ApplicationModal);
  return dialog.exec() == QDialog::Accepted;
}

PrintResult printToDefaultPrinter(const QTextDocument& document, const QString& title,
                                  bool withDialog, QWidget* parent) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return failure(QStringLiteral(
        "Nenhuma impressora foi encontrada. Instale uma impressora no sistema ou indique em "
        "dados/cfg/impressora.var uma pasta onde os trabalhos sejam gravados em PDF."));
  }
  QPrinter printer(info, QPrinter::HighResolution);
  if (withDialog && !confirm(printer, parent)) return {PrintResult::Status::kCancelled, {}, {}};
  printer.setDocName(title);
  document.print(&printer);
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    return failure(QStringLiteral("A impressora \"%1\" não aceitou o trabalho \"%2\".")
                       .arg(printer.printerName(), title));
  }
  return {PrintResult::Status::kPrinted, {}, {}};
}

PrintResult printToDirectory(const QTextDocument& document, const QString& title,
                             const QString& directoryText, const fs::path& home, bool withDialog,
                             QWidget* parent) {
  fs::path directory(directoryText.toStdString());
  if (directory.is_relative()) directory = home / directory;
  const QString unusable =
      QStringLiteral(
          "Não é possível imprimir na pasta \"%1\" (dados/cfg/impressora.var): ela "
          "não existe ou não pode ser gravada.")
          .arg(directoryText);
  std::error_code error;
  if (!fs::is_directory(directory, error) || ::access(directory.c_str(), W_OK | X_OK) != 0) {
    return failure(unusable);
  }

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  if (withDialog) {
    // The dialog's choices are taken from its own printer, so that no choice in it can send
    // the job anywhere but the directory.
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    if (!confirm(chosen, parent)) return {PrintResult::Status::kCancelled, {}, {}};
    printer.setPageLayout(chosen.pageLayout());
    printer.setCopyCount(chosen.copyCount());
  }

  // The job is written to a temporary file and then given its name with link(), which never
  // replaces an existing file.
  QTemporaryFile temporary(QString::fromStdString((directory / ".impressao-XXXXXX.pdf").string()));
  if (!temporary.open()) return failure(unusable);
  temporary.close();
  printer.setOutputFileName(temporary.fileName());
  printer.setDocName(title);
  document.print(&printer);
  const QString failed =
      QStringLiteral("Não foi possível gravar \"%1\" na pasta \"%2\".").arg(title, directoryText);
  if (printer.printerState() == QPrinter::Error || QFileInfo(temporary.fileName()).size() == 0) {
    return failure(failed);
  }
  const QString base = pdfBaseName(title);
  const QByteArray from = QFile::encodeName(temporary.fileName());
  for (int n = 1; n < 10000; ++n) {
    const QString name =
        n == 1 ? base + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
    const fs::path target = directory / name.toStdString();
    if (::link(from.constData(), target.c_str()) == 0) {
      return {PrintResult::Status::kPrinted, {}, target};
    }
    if (errno != EEXIST) break;
  }
  return failure(failed);
}

}  // namespace

QString pdfBaseName(const QString& title) {
  QString name = title.left(kMaxNameLength);
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c)) {
      c = QLatin1Char('_');
    }
  }
  name = name.trimmed();
  // A name made only of dots, or a hidden file's name, is no name of its own.
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name.prepend(QLatin1Char('_'));
  return name;
}

PrintResult printDocument(const QTextDocument& document, const QString& title, const fs::path& home,
                          bool withDialog, QWidget* parent) {
  const std::optional<QString> where = destination(home);
  if (!where) {
    return failure(QStringLiteral("Não foi possível ler dados/cfg/impressora.var."));
  }
  if (where->isEmpty()) return printToDefaultPrinter(document, title, withDialog, parent);
  return printToDirectory(document, title, *where, home, withDialog, parent);
}

}  // namespace velarim
