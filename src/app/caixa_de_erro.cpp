/*
 * Shows errors in a non-modal box, and runs actions so that what they throw ends in that box
 * instead of unwinding into the caller.
 */
#include "app/caixa_de_erro.h"

#include <QMessageBox>
#include <exception>

#include "util/qt_text.h"

namespace velarim {

void mostrarErroPadrao(const QString& texto, QWidget* pai) {
  auto* caixa = new QMessageBox(QMessageBox::Critical, QStringLiteral("Velarim"), texto,
                                QMessageBox::Ok, pai);
  caixa->setObjectName(QStringLiteral("caixaDeErro"));
  caixa->setAttribute(Qt::WA_DeleteOnClose);
  caixa->setWindowModality(Qt::NonModal);
  caixa->show();
}

bool executarComCaixaDeErro(const std::function<void()>& acao, QWidget* pai) {
  try {
    acao();
    return true;
  } catch (const std::exception& erro) {
    mostrarErroPadrao(toQString(erro.what()), pai);
  } catch (...) {
    // An exception not derived from std::exception has no what(), so a fixed text stands in.
    mostrarErroPadrao(QStringLiteral("Erro desconhecido"), pai);
  }
  return false;
}

}  // namespace velarim
