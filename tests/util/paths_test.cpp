/*
 * Pins the exact paths derived from one base directory and the two forms of the version text.
 */
#include "util/paths.h"

#include <gtest/gtest.h>

#include "util/versao.h"

namespace velarim {
namespace {

TEST(Paths, NamesTheFilesUnderDadosAsTheyHaveAlwaysBeenNamed) {
  const Paths p("/casa");
  static const struct {
    std::filesystem::path got;
    const char* expected;
  } kCases[] = {
      {p.dados(), "/casa/dados"},
      {p.leiame(), "/casa/leiame.txt"},
      {p.ponteiroDaTraducao(), "/casa/dados/bbl/diretorio_idioma_atual.bbl"},
      {p.ponteiroDaLinguagem(), "/casa/dados/linguagens/diretorio_linguagem_atual.bbl"},
      {p.limiteDoHistorico(), "/casa/dados/cfg/limite_historico_versiculos.var"},
      {p.layoutDaImagemDeFundo(), "/casa/dados/cfg/idximgfundo.var"},
      {p.historico(), "/casa/dados/ultimos_versiculos_acessados.bbl"},
      {p.marcador(1), "/casa/dados/marcador.bbl"},
      {p.marcador(2), "/casa/dados/marcador2.bbl"},
      {Paths::sublinhados("/casa/dados/bbl/portugues/BF"),
       "/casa/dados/bbl/portugues/BF/sublinhados.bbl"},
      {p.notaDaPagina(1051, 0), "/casa/dados/notas/1051_esq.bbl"},
      {p.notaDaPagina(0, 1), "/casa/dados/notas/0_dir.bbl"},
      {p.capaAtual(), "/casa/dados/capas/capa_atual.bbl"},
      {p.som("flip1.wav"), "/casa/dados/snd/flip1.wav"},
      {p.configuracaoDaMusica(), "/casa/dados/musicas/cfgmusica.bbl"},
      {p.ferramenta("nomes_biblicos"), "/casa/dados/ferramentas/nomes_biblicos"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.expected, c.got.string());
}

// Titles and exported documents show major.minor; the update check compares the build too.
TEST(Versao, TitlesShowMajorAndMinor) {
  // The complete version is the short one followed by the build, so a change of major or minor
  // must be made in both expectations.
  EXPECT_EQ("7.0", kVersaoDoPrograma);
  EXPECT_EQ("7.0.002", kVersaoCompleta);
}

}  // namespace
}  // namespace velarim
