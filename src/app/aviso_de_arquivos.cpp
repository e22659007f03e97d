/*
 * Turns file problems into translated messages and shows them one after another in the message
 * dialog. A problem enters through the sink, crosses to the application's thread as a queued call,
 * is made into text by receber() and waits in pendentes_ until mostrarPendentes() can show it. The
 * sink is process-wide, so it finds its reporter through avisoAtual instead of capturing it.
 */
#include "app/aviso_de_arquivos.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "language/textos_de_arquivos.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

// How long a message waits before looking again whether the message dialog was closed.
constexpr int kEsperaPeloDialogo = 100;

// The reporter of this process; read and written on the user-interface thread only.
QPointer<AvisoDeArquivos> avisoAtual;

}  // namespace

QString mensagemDaCasaTravada(const TLinguagemInterface* linguagem, bool emUso,
                              const FileProblem& trava) {
  const TextosDeArquivos textos(linguagem);
  QString resultado = textos.texto(emUso ? "casaEmUso" : "casaSemTrava");
  resultado.replace(QStringLiteral("{casa}"),
                    QString::fromStdString(trava.path.parent_path().string()));
  resultado.replace(QStringLiteral("{arquivo}"), QString::fromStdString(trava.path.string()));
  resultado.replace(QStringLiteral("{motivo}"), textos.motivo(trava.cause, trava.error));
  return resultado;
}

AvisoDeArquivos::AvisoDeArquivos(TDialog001* dialogo,
                                 std::function<const TLinguagemInterface*()> linguagem,
                                 QObject* parent)
    : QObject(parent), dialogo_(dialogo), linguagem_(std::move(linguagem)) {
  avisoAtual = this;
  // The problem is captured by value because the call runs after the sink has returned. avisoAtual
  // is tested on delivery, so a problem still queued when the reporter is destroyed is dropped.
  setFileProblemSink([](const FileProblem& problema) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    QMetaObject::invokeMethod(
        app,
        [problema] {
          if (avisoAtual) avisoAtual->receber(problema);
        },
        Qt::QueuedConnection);
  });
}

AvisoDeArquivos::~AvisoDeArquivos() {
  // An older reporter destroyed after a newer one took over must leave the newer one's sink in
  // place.
  if (avisoAtual == this) {
    setFileProblemSink({});
    avisoAtual = nullptr;
  }
}

QString AvisoDeArquivos::mensagem(const FileProblem& problema) const {
  return mensagem(problema, linguagem_ ? linguagem_() : nullptr,
                  problema.writing ? "falhaAoGravar" : "falhaAoLer");
}

QString AvisoDeArquivos::mensagem(const FileProblem& problema, const TLinguagemInterface* linguagem,
                                  const char* nomeDoTexto) {
  const TextosDeArquivos textos(linguagem);
  QString resultado = textos.texto(nomeDoTexto);
  resultado.replace(QStringLiteral("{arquivo}"), QString::fromStdString(problema.path.string()));
  resultado.replace(QStringLiteral("{motivo}"), textos.motivo(problema.cause, problema.error));
  return resultado;
}

void AvisoDeArquivos::receber(const FileProblem& problema) {
  pendentes_ << mensagem(problema);
  mostrarPendentes();
}

void AvisoDeArquivos::definirDialogo(TDialog001* dialogo) {
  dialogo_ = dialogo;
  // Showing starts from the event loop, after the caller that sets the dialog has returned.
  if (!pendentes_.isEmpty()) QTimer::singleShot(0, this, &AvisoDeArquivos::mostrarPendentes);
}

void AvisoDeArquivos::mostrarPendentes() {
  // A call made while the loop below is showing a message returns here; the loop tests the list
  // again and shows the new message itself.
  if (mostrando_ || pendentes_.isEmpty() || dialogo_ == nullptr) return;
  if (dialogo_->isVisible()) {
    // The dialog is showing another message or question: this one waits its turn.
    QTimer::singleShot(kEsperaPeloDialogo, this, &AvisoDeArquivos::mostrarPendentes);
    return;
  }
  mostrando_ = true;
  while (!pendentes_.isEmpty()) {
    const QString texto = pendentes_.takeFirst();
    mostradas_ << texto;
    dialogo_->mostrarErro(texto);
  }
  mostrando_ = false;
}

}  // namespace velarim
