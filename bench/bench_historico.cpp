// A page turn of the reading view on the KJV with the reading history attached as the program
// attaches it (its window hidden): the page is laid out, shown and recorded in
// dados/ultimos_versiculos_acessados.bbl. The argument is the number of entries the history
// holds before the first turn (its limit is 100 000, so a full history stays full: every turn
// adds an entry and removes the oldest). Reports the median of the single turns as the counter
// "mediana_ms" (the usual time column is their mean).
//
// The KJV (english/KJV) of $VELARIM_BENCH_HOME, else of the test home of the build tree this
// program sits in, is reached from a temporary home, so nothing is written into the
// benchmark's home. Windows are offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "janela_do_bench.h"
#include "language/linguagem_interface.h"
#include "reading/fr_aberta.h"
#include "study/arquivo_historico.h"
#include "study/fr_historico_versiculos.h"
#include "util/files.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using velarim::bench::HomeDeLeitura;
using velarim::bench::JanelaGrande;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

void BM_VirarPaginaComHistorico(benchmark::State& state) {
  HomeDeLeitura home;
  if (!home.ok()) {
    state.SkipWithError("no KJV");
    return;
  }
  const velarim::Paths paths(home.caminho());
  fs::create_directories(paths.limiteDoHistorico().parent_path());
  velarim::gravarLinha("100000", paths.limiteDoHistorico());
  std::vector<std::string> linhas{std::string(velarim::ArquivoHistorico::kCabecalho)};
  for (int64_t i = 0; i < state.range(0); ++i) {
    linhas.push_back("15/12/2025::14:03:27;" + std::to_string(i % velarim::kLivros) + ";" +
                     std::to_string(i % 20) + ";" + std::to_string(i % 30) + ";1;");
  }
  velarim::gravarLinhas(linhas, paths.historico());

  auto biblia = std::make_shared<velarim::Biblia>(home.caminho());
  if (!biblia->carregar(velarim::Biblia::diretorioDaTraducaoAtual(home.caminho())).ok) {
    state.SkipWithError("the KJV cannot be loaded");
    return;
  }
  JanelaGrande aberta(home.caminho(), biblia);
  velarim::Tfr_historico_versiculos historico(home.caminho());
  QString erro;
  std::optional<velarim::TLinguagemInterface> linguagem =
      velarim::TLinguagemInterface::criar(home.caminho(), &erro);
  if (!linguagem) {
    state.SkipWithError("no interface language");
    return;
  }
  aberta.aplicarLinguagem(*linguagem, QStringLiteral("Velarim"), QString());
  historico.aplicarLinguagem(*linguagem);
  historico.definirBiblia(biblia);
  QObject::connect(&aberta, &velarim::Tfr_aberta::registrarHistorico, &historico,
                   [&historico](int livro, int capitulo, int versiculo, const QString& modo) {
                     historico.registrarHistorico(std::to_string(livro), std::to_string(capitulo),
                                                  std::to_string(versiculo), modo.toStdString());
                   });
  aberta.show();
  aberta.exibirPagina(8, 0, "0 0 0");
  QApplication::processEvents();
  std::vector<double> tempos;
  for (auto _ : state) {
    if (aberta.paginaAtual >= velarim::kUltimaPagina) aberta.exibirPagina(8, 0, "0 0 0");
    const auto inicio = Relogio::now();
    aberta.exibirPagina(1, 0);
    QApplication::processEvents();
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["entradas"] = static_cast<double>(historico.arquivo().linhas().size() - 1);
}
BENCHMARK(BM_VirarPaginaComHistorico)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
