/*
 * Lets tests print to PDF and inspect the result. printInto sets the output directory in the
 * home's settings, PrintDialogAnswerer accepts or rejects the print dialog from a timer, and
 * pdfFiles finds what was written. Text and title come from the pdftotext and pdfinfo programs,
 * which must be installed in /usr/bin.
 */
#include "support/print_support.h"

#include <QApplication>
#include <QDialog>
#include <QTimerEvent>
#include <algorithm>

#include "support/child_process.h"
#include "support/files.h"

namespace velarim::test {

namespace fs = std::filesystem;

void printInto(const fs::path& home, const fs::path& directory) {
  writeFile(home / "dados" / "cfg" / "impressora.var", directory.string() + "\r\n");
}

std::vector<fs::path> pdfFiles(const fs::path& directory) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() == ".pdf") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so sorting makes positions in the result dependable.
  std::sort(files.begin(), files.end());
  return files;
}

QString pdfText(const fs::path& pdf) {
  const ProcessResult r = runProgram("/usr/bin/pdftotext", {"-enc", "UTF-8", pdf.string(), "-"});
  return r.exitStatus == 0 ? QString::fromStdString(r.out) : QString();
}

QString pdfTitle(const fs::path& pdf) {
  const ProcessResult r = runProgram("/usr/bin/pdfinfo", {"-enc", "UTF-8", pdf.string()});
  for (const QString& line : QString::fromStdString(r.out).split(QLatin1Char('\n'))) {
    // "Title:" is 6 characters, so mid(6) leaves the padded value for trimming.
    if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
  }
  return QString();
}

PrintDialogAnswerer::PrintDialogAnswerer(bool accept, int times)
    : accept_(accept), times_(times), timer_(startTimer(20)) {}

void PrintDialogAnswerer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_ || times_ <= 0) return;
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || dialog->objectName() != QStringLiteral("dialog_para_impressao")) return;
  ++seen_;
  // Counted before closing, so a dialog opened by accept() or reject() meets the lowered limit.
  --times_;
  if (accept_) {
    dialog->accept();
  } else {
    dialog->reject();
  }
}

}  // namespace velarim::test
