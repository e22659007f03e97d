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
#include "language/linguagem_interface.h"
#include "reading/fr_aberta.h"
#include "study/arquivo_historico.h"
#include "study/fr_historico_versiculos.h"
#include "traducao_do_bench.h"
#include "util/files.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

// A temporary home: the default languages and a link to the benchmark home's KJV.
class HomeTemporaria {
 public:
  HomeTemporaria() : raiz_(dir_.path().toStdString()) {
    const fs::path kjv = velarim::bench::homeDoBench() / "dados" / "bbl" / "english" / "KJV";
    ok_ = fs::exists(kjv / "bible.bbl");
    if (!ok_) {
      std::cerr << "no KJV at " << kjv << "\n";
      return;
    }
    const velarim::Paths paths(raiz_);
    fs::create_directories(paths.pastaDasTraducoes() / "english");
    fs::create_directories(paths.limiteDoHistorico().parent_path());
    fs::create_directory_symlink(kjv, paths.pastaDasTraducoes() / "english" / "KJV");
    std::ofstream(paths.ponteiroDaTraducao(), std::ios::binary) << "english\r\nKJV\r\n";
    fs::copy(velarim::defaultDataDir() / "linguagens", paths.pastaDasLinguagens(),
             fs::copy_options::recursive);
  }
  bool ok() const { return ok_; }
  const fs::path& caminho() const { return raiz_; }

 private:
  QTemporaryDir dir_;
  fs::path raiz_;
  bool ok_ = false;
};

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_VirarPaginaComHistorico(benchmark::State& state) {
  HomeTemporaria home;
  if (!home.ok()) {
    state.SkipWithError("no KJV");
    return;
  }
  const velarim::Paths paths(home.caminho());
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
  velarim::Tfr_aberta aberta(home.caminho(), biblia);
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
    tempos.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count());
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

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
