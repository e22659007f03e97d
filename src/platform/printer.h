// Printing a rich-text document: on the system's default printer, or as a PDF file in a chosen
// directory.
//
// Where jobs go is the first line of dados/cfg/impressora.var (Windows-1252, trimmed): empty or
// a missing file means the system's default printer; any other text is a directory (relative to
// the home), and every
// job becomes a PDF there, named after the job's title (each character that cannot stand in a
// file name becomes "_"; "name.pdf", or "name (2).pdf", "name (3).pdf", ... when that file
// exists: a file is never written over, and a half-written job never takes the name).
//
// With the dialog, the system print dialog (object name "dialog_para_impressao", modal, so a
// test finds it as the active modal widget and accepts or rejects it) opens first; cancelling
// it ends the job without output. User-interface thread only; the call returns when the job
// is spooled or written.
#ifndef VELARIM_PLATFORM_PRINTER_H_
#define VELARIM_PLATFORM_PRINTER_H_

#include <QString>
#include <filesystem>

class QTextDocument;
class QWidget;

namespace velarim {

// How one print job ended.
struct PrintResult {
  enum class Status { kPrinted, kCancelled, kFailed };
  Status status = Status::kFailed;
  QString message;                // for kFailed: the message for the user (Portuguese)
  std::filesystem::path pdfFile;  // for kPrinted in directory mode: the file written

  bool printed() const { return status == Status::kPrinted; }
  bool failed() const { return status == Status::kFailed; }
};

// The name a job titled `title` is given in the PDF directory, without its extension.
QString pdfBaseName(const QString& title);

// Prints `document` with the document title `title`, as dados/cfg/impressora.var under the
// program's home `home` decides; with `withDialog` the print dialog opens first (its parent
// `parent`). A failure (no printer, a directory that is not a writable directory, a printer
// error) prints nothing and returns its message.
PrintResult printDocument(const QTextDocument& document, const QString& title,
                          const std::filesystem::path& home, bool withDialog,
                          QWidget* parent = nullptr);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_PRINTER_H_
