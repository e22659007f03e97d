// The search panel of the reading view on the KJV: from executarBusca called until the result
// list holds the verses found and the status line tells their number, for a selective search
// ("light darkness", flexible, all words) and for "the" (exact, letter case not distinguished,
// over 27 000 verses). Each benchmark reports the median of the single calls as the counter
// "mediana_ms".
//
// The home: $VELARIM_BENCH_HOME, else the test home of the build tree this program sits in; a
// temporary home holds the default interface languages and a link to its KJV. The window is
// offscreen, on the index page with the panel shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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

#include "language/linguagem_interface.h"
#include "reading/busca_da_aberta.h"
#include "reading/fr_aberta.h"
#include "traducao_do_bench.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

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

std::unique_ptr<velarim::Tfr_aberta> criarJanela(const fs::path& home) {
  auto biblia = std::make_shared<velarim::Biblia>(home);
  if (!biblia->carregar(velarim::Biblia::diretorioDaTraducaoAtual(home)).ok) return nullptr;
  auto janela = std::make_unique<velarim::Tfr_aberta>(home, std::move(biblia));
  QString erro;
  std::optional<velarim::TLinguagemInterface> linguagem =
      velarim::TLinguagemInterface::criar(home, &erro);
  if (!linguagem) return nullptr;
  janela->aplicarLinguagem(*linguagem, QStringLiteral("Velarim"),
                           QStringLiteral("https://velarim.example.org"));
  return janela;
}

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_Busca(benchmark::State& state, const char* consulta, bool exata) {
  HomeTemporaria home;
  auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
  if (!janela) {
    state.SkipWithError("the reading view cannot be created");
    return;
  }
  janela->show();
  janela->exibirPagina(7, 0);
  QApplication::processEvents();
  auto* cb_exata = janela->findChild<QCheckBox*>(QStringLiteral("cb_exata"));
  if (exata != cb_exata->isChecked()) cb_exata->click();
  janela->findChild<QCheckBox*>(QStringLiteral("cb_diferenciar_maiusculas_de_minusculas"))
      ->setChecked(false);
  janela->findChild<QLineEdit*>(QStringLiteral("ed_busca"))->setText(QString::fromLatin1(consulta));
  std::vector<double> tempos;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    janela->busca().executarBusca();
    tempos.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count());
    state.PauseTiming();
    QApplication::processEvents();  // the list painted between searches
    state.ResumeTiming();
  }
  state.counters["encontrados"] = janela->busca().resultado().quantidade();
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK_CAPTURE(BM_Busca, light_darkness, "light darkness", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_Busca, the, "the", true)->Unit(benchmark::kMillisecond)->Iterations(100);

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
