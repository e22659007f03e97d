/*
 * Looks up message texts by name, with the Portuguese table below as the fallback. A constructor
 * applies kLayoutArquivos to the widget `textos_`, which serves as a store of text slots; texto
 * reads the slot first and the table second, and motivo turns a cause into a name and goes through
 * texto. Placeholders such as {arquivo} and {motivo} are not replaced by texto, so its callers
 * have to fill them in.
 */
#include "language/textos_de_arquivos.h"

#include <cstring>
#include <optional>

#include "language/aplicador_linguagem.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"

namespace velarim {

namespace {

struct TextoPadrao {
  // The name is matched with strcmp, so letter case counts. The names returned by nomeDoMotivo
  // need an entry here, or a reason with no translation would come back empty.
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
    {"traducaoIncompleta",
     "A tradução {arquivo} está danificada: o arquivo foi cortado e tem {versiculos} versículos. "
     "O programa continua com os versículos que ela tem; reinstale a tradução para tê-la inteira."},
};

// A cause outside the cases listed ends in the general reason, as kNone and kOther do, so a
// message is not left without one.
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

}  // namespace

// `linguagem` is used here and not kept: if it changes directory later, this object goes on with
// the texts it loaded.
TextosDeArquivos::TextosDeArquivos(const TLinguagemInterface* linguagem) {
  // A short file sets the texts before its end; the others are the Portuguese ones.
  if (linguagem != nullptr) linguagem->aplicar(kLayoutArquivos, &textos_);
}

TextosDeArquivos::TextosDeArquivos(const std::filesystem::path& home) {
  // A home whose language cannot be created leaves the slots unset, and texto then answers from
  // the Portuguese table.
  QString erro;
  if (const std::optional<TLinguagemInterface> linguagem =
          TLinguagemInterface::criar(home, &erro)) {
    linguagem->aplicar(kLayoutArquivos, &textos_);
  }
}

QString TextosDeArquivos::texto(const char* nome) const {
  const QString traduzido = textoDaJanela(&textos_, nome);
  // An empty slot counts as missing, so a blank text in the language's file also gives the
  // Portuguese one.
  if (!traduzido.isEmpty()) return traduzido;
  for (const TextoPadrao& t : kTextosPadrao) {
    if (std::strcmp(t.nome, nome) == 0) return QString::fromUtf8(t.texto);
  }
  return QString();
}

QString TextosDeArquivos::motivo(FileCause causa, int erro) const {
  QString resultado = texto(nomeDoMotivo(causa));
  // With kOther and a nonzero `erro`, the system's description follows in brackets, as in "erro do
  // sistema (...)"; 0 adds nothing. strerror answers in the local encoding, hence fromLocal8Bit.
  if (causa == FileCause::kOther && erro != 0) {
    resultado += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
  }
  return resultado;
}

}  // namespace velarim
