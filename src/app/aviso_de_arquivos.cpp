#include "app/aviso_de_arquivos.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "language/aplicador_linguagem.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

// How long a message waits before looking again whether the message dialog was closed.
constexpr int kEsperaPeloDialogo = 100;

// The reporter of this process; read and written on the user-interface thread only.
QPointer<AvisoDeArquivos> avisoAtual;

struct TextoPadrao {
  const char* nome;
  const char* texto;  // UTF-8
};

// The texts of the Portuguese linguagem_arquivos.bbl.
constexpr TextoPadrao kTextosPadrao[] = {
    {"falhaAoGravar",
     "Não foi possível gravar o arquivo {arquivo}: {motivo}. O que foi alterado continua na "
     "memória e será gravado por inteiro assim que for possível."},
    {"falhaAoLer",
     "Não foi possível ler o arquivo {arquivo}: {motivo}. O arquivo foi mantido como está e não "
     "será gravado por cima; o programa continua sem ele."},
    {"motivoDiscoCheio", "o disco está cheio"},
    {"motivoSomenteLeitura", "o disco ou a pasta é somente leitura"},
    {"motivoPermissao", "não há permissão de acesso"},
    {"motivoNaoRegular", "não é um arquivo comum"},
    {"motivoGrandeDemais", "o arquivo é grande demais"},
    {"motivoPastaInexistente", "a pasta não existe"},
    {"motivoOutro", "erro do sistema"},
    {"falhaAoGuardar", "Não foi possível gravar o arquivo {arquivo}: {motivo}."},
    {"casaEmUso",
     "A pasta {casa} já está aberta no Velarim de outro usuário (arquivo de trava {arquivo}). "
     "O programa não será aberto nesta pasta enquanto ela estiver em uso."},
    {"casaSemTrava",
     "Não foi possível travar a pasta {casa}: o arquivo de trava {arquivo} não pôde ser usado "
     "({motivo}). O programa não será aberto nesta pasta, para que duas cópias não gravem os "
     "mesmos arquivos."},
};

// The texts of linguagem_arquivos.bbl of a language, read once. A text the file does not hold
// (no language, a file that cannot be read, or an older, shorter file kept in a home) is the
// Portuguese one.
class TextosDeArquivos {
 public:
  explicit TextosDeArquivos(const TLinguagemInterface* linguagem) {
    // A short file sets the texts before its end; the others are the Portuguese ones below.
    if (linguagem != nullptr) linguagem->aplicar(kLayoutArquivos, &textos_);
  }

  QString texto(const char* nome) const {
    const QString traduzido = textoDaJanela(&textos_, nome);
    if (!traduzido.isEmpty()) return traduzido;
    for (const TextoPadrao& t : kTextosPadrao) {
      if (std::strcmp(t.nome, nome) == 0) return QString::fromUtf8(t.texto);
    }
    return QString();
  }

  // The reason of a failure; a system error without a text of its own carries the system's.
  QString motivo(FileCause causa, int erro) const;

 private:
  QWidget textos_;
};

const char* nomeDoMotivo(FileCause causa) {
  switch (causa) {
    case FileCause::kDiskFull:
      return "motivoDiscoCheio";
    case FileCause::kReadOnly:
      return "motivoSomenteLeitura";
    case FileCause::kPermission:
      return "motivoPermissao";
    case FileCause::kNotRegular:
      return "motivoNaoRegular";
    case FileCause::kTooLarge:
      return "motivoGrandeDemais";
    case FileCause::kMissing:
      return "motivoPastaInexistente";
    case FileCause::kNone:
    case FileCause::kOther:
      break;
  }
  return "motivoOutro";
}

QString TextosDeArquivos::motivo(FileCause causa, int erro) const {
  QString resultado = texto(nomeDoMotivo(causa));
  if (causa == FileCause::kOther && erro != 0) {
    resultado += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
  }
  return resultado;
}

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
  if (!pendentes_.isEmpty()) QTimer::singleShot(0, this, &AvisoDeArquivos::mostrarPendentes);
}

void AvisoDeArquivos::mostrarPendentes() {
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
