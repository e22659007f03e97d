#include "reading/leitura_de_anotacao.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

#include "reading/anotacoes.h"
#include "richtext/rtf_reader.h"

namespace velarim {

namespace {

// How long the user-interface thread blocks on the worker before it waits in an event loop:
// an ordinary annotation is read within it, with no event handled meanwhile.
constexpr std::chrono::milliseconds kEsperaBloqueada{50};
// How often the waiting thread looks at the worker.
constexpr int kIntervaloDeConsulta = 10;
// The progress bar's scale.
constexpr int kEscala = 1000;

// What the worker and the waiting thread share.
struct Leitura {
  std::atomic<size_t> lidos{0};
  std::atomic<size_t> total{0};
  std::atomic<bool> cancelar{false};
  std::atomic<bool> terminada{false};
  AnotacaoLida resultado;  // written by the worker, read after it has ended
};

void ler(const Anotacoes& anotacoes, const std::filesystem::path& arquivo,
         const OpcoesDeLeitura& opcoes, QThread* destino, Leitura& leitura) {
  AnotacaoLida& r = leitura.resultado;
  if (opcoes.antesDeLer) opcoes.antesDeLer();
  if (!leitura.cancelar.load()) {
    const FileRead lido = anotacoes.ler(arquivo);
    if (lido.missing()) {
      r.estado = AnotacaoLida::Estado::kAusente;
    } else if (lido.cause == FileCause::kTooLarge) {
      r.estado = AnotacaoLida::Estado::kGrandeDemais;
      r.tamanho = Anotacoes::tamanho(arquivo);
    } else if (!lido.ok()) {
      r.estado = AnotacaoLida::Estado::kIlegivel;
      r.causa = lido.cause;
      r.erro = lido.error;
    } else {
      leitura.total.store(lido.bytes.size());
      auto documento = std::make_unique<QTextDocument>();
      readRtf(lido.bytes, *documento, RtfReadProgress{&leitura.lidos, &leitura.cancelar});
      // A document cut short by Cancel is deleted here, on the thread it lives on.
      if (!leitura.cancelar.load()) {
        documento->moveToThread(destino);
        r.documento = std::move(documento);
        r.estado = AnotacaoLida::Estado::kLida;
      }
    }
  }
  leitura.terminada.store(true);
}

// Waits in an event loop that takes no input until the read has ended or `espera` has passed.
void esperarSemEntrada(const Leitura& leitura, std::chrono::milliseconds espera) {
  QElapsedTimer desde;
  desde.start();
  QEventLoop laco;
  QTimer consulta;
  consulta.setInterval(kIntervaloDeConsulta);
  QObject::connect(&consulta, &QTimer::timeout, &laco, [&] {
    if (leitura.terminada.load() || desde.elapsed() >= espera.count()) laco.quit();
  });
  consulta.start();
  laco.exec(QEventLoop::ExcludeUserInputEvents);
}

// Shows the progress dialog until the read has ended or the user cancels it.
void esperarComProgresso(Leitura& leitura, QWidget* pai, const QString& legenda) {
  QProgressDialog progresso(pai);
  progresso.setObjectName(QStringLiteral("progressoDaAnotacao"));
  progresso.setWindowModality(Qt::ApplicationModal);
  progresso.setLabelText(legenda);
  progresso.setAutoClose(false);
  progresso.setAutoReset(false);
  progresso.setMinimumDuration(0);
  progresso.setRange(0, 0);  // moving to and fro until the size is known
  QEventLoop laco;
  QTimer consulta;
  consulta.setInterval(kIntervaloDeConsulta);
  QObject::connect(&consulta, &QTimer::timeout, &laco, [&] {
    if (leitura.terminada.load()) {
      laco.quit();
      return;
    }
    const size_t total = leitura.total.load();
    if (total == 0) return;
    if (progresso.maximum() != kEscala) progresso.setRange(0, kEscala);
    const size_t lidos = std::min(leitura.lidos.load(), total);
    progresso.setValue(static_cast<int>(static_cast<double>(lidos) / total * kEscala));
  });
  QObject::connect(&progresso, &QProgressDialog::canceled, &laco, [&] {
    leitura.cancelar.store(true);
    laco.quit();
  });
  consulta.start();
  progresso.show();
  if (!leitura.terminada.load()) laco.exec();
}

}  // namespace

AnotacaoLida lerAnotacao(const Anotacoes& anotacoes, const std::filesystem::path& arquivo,
                         QWidget* pai, const QString& legenda, const OpcoesDeLeitura& opcoes) {
  Leitura leitura;
  QThread* aqui = QThread::currentThread();
  std::unique_ptr<QThread> trabalho(
      QThread::create([&] { ler(anotacoes, arquivo, opcoes, aqui, leitura); }));
  trabalho->setObjectName(QStringLiteral("leituraDeAnotacao"));
  trabalho->start();
  const auto bloqueio = std::min(kEsperaBloqueada, opcoes.esperaDoProgresso);
  if (!trabalho->wait(QDeadlineTimer(bloqueio.count()))) {
    if (opcoes.esperaDoProgresso > bloqueio) {
      esperarSemEntrada(leitura, opcoes.esperaDoProgresso - bloqueio);
    }
    if (!leitura.terminada.load()) esperarComProgresso(leitura, pai, legenda);
    // A wait that ended before the worker (Cancel, or the program quitting) stops it.
    if (!leitura.terminada.load()) leitura.cancelar.store(true);
    trabalho->wait();
  }
  if (leitura.cancelar.load()) {
    // Cancelled, even when the worker ended meanwhile: the annotation is not opened.
    AnotacaoLida cancelada;
    cancelada.estado = AnotacaoLida::Estado::kCancelada;
    return cancelada;
  }
  return std::move(leitura.resultado);
}

void instalarDocumento(QTextEdit& editor, std::unique_ptr<QTextDocument> documento) {
  QTextDocument* anterior = editor.document();
  documento->setDefaultFont(anterior->defaultFont());
  documento->setDocumentMargin(anterior->documentMargin());
  documento->setUndoRedoEnabled(anterior->isUndoRedoEnabled());
  documento->setModified(false);
  // The editor's first document is deleted by setDocument; one given here before is not.
  const bool dadaAntes = anterior->parent() == &editor;
  QTextDocument* novo = documento.release();
  novo->setParent(&editor);
  editor.setDocument(novo);
  if (dadaAntes) delete anterior;
}

}  // namespace velarim
