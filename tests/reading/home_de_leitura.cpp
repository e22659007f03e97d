/*
 * Sets up a home directory for reading tests, installs a generated translation in it, loads its
 * Bible and gives a reading window its interface language. Loading asks the home for the current
 * translation's directory, so install one first.
 */
#include "home_de_leitura.h"

#include <QDebug>
#include <optional>

#include "language/linguagem_interface.h"

namespace velarim::teste {

namespace fs = std::filesystem;

HomeDeLeitura::HomeDeLeitura() {
  withShippedData({"linguagens"});
  fs::create_directories(dados() / "bbl");
}

void HomeDeLeitura::instalar(const TraducaoFicticia& traducao) {
  instalarTraducao(path(), traducao, "portugues", "BF");
}

// A failed load gives null: its message is logged and, when mensagem is given, copied there.
std::shared_ptr<Biblia> carregarBiblia(const fs::path& home, std::string* mensagem) {
  auto biblia = std::make_shared<Biblia>(home);
  const ResultadoCarga carga = biblia->carregar(Biblia::diretorioDaTraducaoAtual(home));
  if (!carga.ok) {
    qWarning() << carga.mensagem.c_str();
    if (mensagem) *mensagem = carga.mensagem;
    return nullptr;
  }
  return biblia;
}

// Stops before touching the window when home yields no interface language.
bool aplicarLinguagem(Tfr_aberta& janela, const fs::path& home) {
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro);
  if (!linguagem) {
    qWarning() << erro;
    return false;
  }
  const ResultadoAplicacao r = janela.aplicarLinguagem(
      *linguagem, QStringLiteral("Equipe Velarim"), QStringLiteral("https://velarim.example.org"));
  if (!r.ok()) qWarning() << r.erro;
  return r.ok();
}

}  // namespace velarim::teste
