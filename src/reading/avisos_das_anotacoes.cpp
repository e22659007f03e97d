#include "reading/avisos_das_anotacoes.h"

#include <QWidget>
#include <cstring>
#include <optional>

#include "language/aplicador_linguagem.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "reading/anotacoes.h"

namespace velarim {

namespace {

struct TextoPadrao {
  const char* slot;
  const char* texto;  // UTF-8
};

// The texts of the Portuguese linguagem_arquivos.bbl that these messages use.
constexpr TextoPadrao kTextosPadrao[] = {
    {"falhaAoGravarAnotacao",
     "Não foi possível gravar a anotação {arquivo}: {motivo}. O arquivo anterior continua como "
     "estava e o texto continua aberto: tente gravar novamente."},
    {"falhaAoLerAnotacao",
     "Não foi possível ler a anotação {arquivo}: {motivo}. O arquivo foi deixado como está."},
    {"falhaAoExcluirAnotacao", "Não foi possível excluir a anotação {arquivo}: {motivo}."},
    {"anotacaoGrandeDemais",
     "A anotação {arquivo} tem {tamanho} bytes, mais que o limite de {limite} de uma anotação: "
     "ela não é aberta, e o arquivo fica como está."},
    {"abrindoAnotacao", "Abrindo a anotação {arquivo}..."},
    {"motivoDiscoCheio", "o disco está cheio"},
    {"motivoSomenteLeitura", "o disco ou a pasta é somente leitura"},
    {"motivoPermissao", "não há permissão de acesso"},
    {"motivoNaoRegular", "não é um arquivo comum"},
    {"motivoGrandeDemais", "o arquivo é grande demais"},
    {"motivoPastaInexistente", "a pasta não existe"},
    {"motivoOutro", "erro do sistema"},
};

const char* slotDoMotivo(FileCause causa) {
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

// The lines of linguagem_arquivos.bbl of the home's language, as text slots of a widget.
class Textos {
 public:
  explicit Textos(const std::filesystem::path& home) {
    QString erro;
    if (std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro)) {
      // A short file leaves the slots before its end set; the others fall back below.
      linguagem->aplicar(kLayoutArquivos, &janela_);
    }
  }

  QString operator()(const char* slot) const {
    QString texto = textoDaJanela(&janela_, slot);
    if (!texto.isEmpty()) return texto;
    for (const TextoPadrao& t : kTextosPadrao) {
      if (std::strcmp(t.slot, slot) == 0) return QString::fromUtf8(t.texto);
    }
    return QString();
  }

 private:
  QWidget janela_;
};

QString caminhoMostrado(const std::filesystem::path& arquivo) {
  return QString::fromStdString(arquivo.string());
}

}  // namespace

QString AvisosDasAnotacoes::montar(const char* slot, const std::filesystem::path& arquivo,
                                   FileCause causa, int erro) const {
  const Textos texto(home_);
  QString motivo = texto(slotDoMotivo(causa));
  if (causa == FileCause::kOther && erro != 0) {
    motivo += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
  }
  QString mensagem = texto(slot);
  mensagem.replace(QStringLiteral("{arquivo}"), caminhoMostrado(arquivo));
  mensagem.replace(QStringLiteral("{motivo}"), motivo);
  return mensagem;
}

QString AvisosDasAnotacoes::falhaAoGravar(const std::filesystem::path& arquivo, int erro) const {
  return montar("falhaAoGravarAnotacao", arquivo, causeFromErrno(erro), erro);
}

QString AvisosDasAnotacoes::falhaAoLer(const std::filesystem::path& arquivo, FileCause causa,
                                       int erro) const {
  return montar("falhaAoLerAnotacao", arquivo, causa, erro);
}

QString AvisosDasAnotacoes::falhaAoExcluir(const std::filesystem::path& arquivo, int erro) const {
  return montar("falhaAoExcluirAnotacao", arquivo, causeFromErrno(erro), erro);
}

QString AvisosDasAnotacoes::grandeDemais(const std::filesystem::path& arquivo,
                                         std::uintmax_t tamanho) const {
  QString mensagem = Textos(home_)("anotacaoGrandeDemais");
  mensagem.replace(QStringLiteral("{arquivo}"), caminhoMostrado(arquivo));
  mensagem.replace(QStringLiteral("{tamanho}"), QString::number(tamanho));
  mensagem.replace(QStringLiteral("{limite}"),
                   QString::number(Anotacoes::kLimiteDoArquivo >> 20) + QStringLiteral(" MB"));
  return mensagem;
}

QString AvisosDasAnotacoes::abrindo(const std::filesystem::path& arquivo) const {
  QString mensagem = Textos(home_)("abrindoAnotacao");
  mensagem.replace(QStringLiteral("{arquivo}"), caminhoMostrado(arquivo));
  return mensagem;
}

}  // namespace velarim
