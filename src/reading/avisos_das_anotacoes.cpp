/*
 * Builds each message by taking a text from TextosDeArquivos and filling in its placeholders in
 * braces. The three failure messages go through montar, while the too-large message and the
 * progress label, which have no reason to show, fill in their own. The texts are opened anew for
 * each message, so the object keeps nothing but the home path.
 */
#include "reading/avisos_das_anotacoes.h"


#include "language/textos_de_arquivos.h"
#include "reading/anotacoes.h"

namespace velarim {

namespace {

QString caminhoMostrado(const std::filesystem::path& arquivo) {
  return QString::fromStdString(arquivo.string());
}

}  // namespace

QString AvisosDasAnotacoes::montar(const char* slot, const std::filesystem::path& arquivo,
                                   FileCause causa, int erro) const {
  const TextosDeArquivos textos(home_);
  QString mensagem = textos.texto(slot);
  const QString motivo = textos.motivo(causa, erro);
  mensagem.replace(QStringLiteral("{arquivo}"), caminhoMostrado(arquivo));
  mensagem.replace(QStringLiteral("{motivo}"), motivo);
  return mensagem;
}

// A failed save gives only an errno value, so the cause is derived from it, as for a delete;
// falhaAoLer passes on the cause the read already found.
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
  QString mensagem = TextosDeArquivos(home_).texto("anotacaoGrandeDemais");
  mensagem.replace(QStringLiteral("{arquivo}"), caminhoMostrado(arquivo));
  mensagem.replace(QStringLiteral("{tamanho}"), QString::number(tamanho));
  // The limit is shown in megabytes, 5 242 880 >> 20 = 5, giving "5 MB", while the size above is
  // the plain number of bytes.
  mensagem.replace(QStringLiteral("{limite}"),
                   QString::number(Anotacoes::kLimiteDoArquivo >> 20) + QStringLiteral(" MB"));
  return mensagem;
}

QString AvisosDasAnotacoes::abrindo(const std::filesystem::path& arquivo) const {
  QString mensagem = TextosDeArquivos(home_).texto("abrindoAnotacao");
  mensagem.replace(QStringLiteral("{arquivo}"), caminhoMostrado(arquivo));
  return mensagem;
}

}  // namespace velarim
