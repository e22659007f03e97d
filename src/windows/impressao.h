// imprimirDocumento: the windows' one call for printing a document, with its failures shown in
// the message dialog.
#ifndef VELARIM_WINDOWS_IMPRESSAO_H_
#define VELARIM_WINDOWS_IMPRESSAO_H_

#include <QString>
#include <filesystem>

class QTextDocument;
class QWidget;

namespace velarim {

class TDialog001;

// Prints `documento` with the document title `titulo` where dados/cfg/impressora.var of the
// home `home` sends jobs (platform/printer.h), with the print dialog first when `comDialogo`
// (its parent `pai`). A failure is shown as an error in `dialogo`. True when the job was
// printed; false when it failed or the dialog was cancelled.
bool imprimirDocumento(const QTextDocument& documento, const QString& titulo,
                       const std::filesystem::path& home, bool comDialogo, TDialog001& dialogo,
                       QWidget* pai = nullptr);

// The same for rich text (HTML, or plain text, as QTextDocument::setHtml takes it) in the
// default font.
bool imprimirTextoRico(const QString& texto, const QString& titulo,
                       const std::filesystem::path& home, bool comDialogo, TDialog001& dialogo,
                       QWidget* pai = nullptr);

}  // namespace velarim

#endif  // VELARIM_WINDOWS_IMPRESSAO_H_
