/*
 * Sends a document to printDocument and shows a failure in the message dialog; rich text is first
 * put into a temporary QTextDocument and then takes the same path.
 */
#include "windows/impressao.h"

#include <QTextDocument>

#include "platform/printer.h"
#include "windows/dialog001.h"

namespace velarim {

bool imprimirDocumento(const QTextDocument& documento, const QString& titulo,
                       const std::filesystem::path& home, bool comDialogo, TDialog001& dialogo,
                       QWidget* pai) {
  const PrintResult resultado = printDocument(documento, titulo, home, comDialogo, pai);
  if (resultado.failed()) dialogo.mostrarErro(resultado.message);
  // A cancelled print dialog is neither failed nor printed: no error appears and the answer is
  // false.
  return resultado.printed();
}

bool imprimirTextoRico(const QString& texto, const QString& titulo,
                       const std::filesystem::path& home, bool comDialogo, TDialog001& dialogo,
                       QWidget* pai) {
  QTextDocument documento;
  documento.setHtml(texto);
  return imprimirDocumento(documento, titulo, home, comDialogo, dialogo, pai);
}

}  // namespace velarim
