// The reading view on the KJV: one move of exibirPagina to the next page (laying out the page
// and formatting both columns), one go-to move (modo 8) to verses spread over the Bible, and
// the first showing of a new window; and, on the KJV, the WEB and the RV1909, every page of
// the Bible turned in order, counting the spreads whose text does not fit its pages. Each
// benchmark reports the median of the single calls as the counter "mediana_ms" (the usual time
// column is their mean); the page turns also the median of their CPU time, "mediana_cpu_ms",
// and the page-by-page one "transbordam", the spreads that overflow.
//
// The home: $VELARIM_BENCH_HOME, else the test home of the build tree this program sits in,
// else the user's home. The translation is reached from a temporary home that holds the
// default interface languages and the default reading font (fontes.bbl of a fresh
// installation), so nothing is written into the benchmark's home. Windows are offscreen, in
// the 1000 x 700 book of a screen wider than 800 pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bible/canon.h"
#include "bible/chave_versiculo.h"
#include "language/linguagem_interface.h"
#include "reading/ajuste_da_pagina.h"
#include "reading/fr_aberta.h"
#include "traducao_do_bench.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

// A temporary home: the default languages, the default reading font and a link to a
// translation of the benchmark home (the KJV unless named).
class HomeTemporaria {
 public:
  explicit HomeTemporaria(const std::string& lingua = "english",
                          const std::string& versao = "KJV")
      : raiz_(dir_.path().toStdString()) {
    const fs::path traducao = velarim::bench::homeDoBench() / "dados" / "bbl" / lingua / versao;
    ok_ = fs::exists(traducao / "bible.bbl");
    if (!ok_) {
      std::cerr << "no translation at " << traducao << "\n";
      return;
    }
    const velarim::Paths paths(raiz_);
    fs::create_directories(paths.pastaDasTraducoes() / lingua);
    fs::create_directory_symlink(traducao, paths.pastaDasTraducoes() / lingua / versao);
    std::ofstream(paths.ponteiroDaTraducao(), std::ios::binary)
        << lingua << "\r\n" << versao << "\r\n";
    fs::copy(velarim::defaultDataDir() / "linguagens", paths.pastaDasLinguagens(),
             fs::copy_options::recursive);
    fs::copy_file(velarim::defaultDataDir() / "fontes.bbl", paths.fonteDeLeitura());
  }
  bool ok() const { return ok_; }
  const fs::path& caminho() const { return raiz_; }

 private:
  QTemporaryDir dir_;
  fs::path raiz_;
  bool ok_ = false;
};

// The window on a screen wider than 800 pixels, as on a desktop.
class JanelaGrande : public velarim::Tfr_aberta {
 public:
  using Tfr_aberta::Tfr_aberta;

 protected:
  int larguraDaTela() const override { return 1280; }
  QRect areaDaTela() const override { return {0, 0, 1280, 770}; }
};

std::unique_ptr<JanelaGrande> criarJanela(const fs::path& home) {
  auto biblia = std::make_shared<velarim::Biblia>(home);
  if (!biblia->carregar(velarim::Biblia::diretorioDaTraducaoAtual(home)).ok) return nullptr;
  auto janela = std::make_unique<JanelaGrande>(home, std::move(biblia));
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

double msDesde(Relogio::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}

// The CPU time of this thread, in milliseconds: what a call costs, whatever else the machine
// is doing.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_ProximaPagina(benchmark::State& state) {
  HomeTemporaria home;
  auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
  if (!janela) {
    state.SkipWithError("the reading view cannot be created");
    return;
  }
  janela->show();
  janela->exibirPagina(8, 0, "0 0 0");
  std::vector<double> tempos;
  std::vector<double> cpu;
  for (auto _ : state) {
    if (janela->paginaAtual >= velarim::kUltimaPagina) janela->exibirPagina(8, 0, "0 0 0");
    const auto inicio = Relogio::now();
    const double inicioCpu = cpuMs();
    janela->exibirPagina(1, 0);
    cpu.push_back(cpuMs() - inicioCpu);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["mediana_cpu_ms"] = mediana(cpu);
}
BENCHMARK(BM_ProximaPagina)->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_IrPara(benchmark::State& state) {
  HomeTemporaria home;
  auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
  if (!janela) {
    state.SkipWithError("the reading view cannot be created");
    return;
  }
  janela->show();
  janela->exibirPagina(8, 0, "0 0 0");
  // Verses all over the Bible, in a fixed order.
  const velarim::ListaVersiculos& lista = janela->biblia().versiculos();
  std::vector<std::string> chaves;
  for (int i = 0; i < 997; ++i) {
    const velarim::VistaDoVersiculo v = lista.em((i * 7919) % lista.quantidade());
    chaves.push_back(velarim::ChaveVersiculo{v.livro, v.capitulo, v.versiculo}.texto());
  }
  std::vector<double> tempos;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& chave = chaves[i++ % chaves.size()];
    const auto inicio = Relogio::now();
    janela->exibirPagina(8, 0, chave);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_IrPara)->Unit(benchmark::kMillisecond)->Iterations(2000);

// Every page of a translation in order, from Genesis to the last page: the time of each turn
// and the spreads that do not fit their pages (a column whose text is taller than its box).
void BM_TodasAsPaginas(benchmark::State& state, const char* lingua, const char* versao) {
  HomeTemporaria home(lingua, versao);
  auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
  if (!janela) {
    state.SkipWithError("the reading view cannot be created");
    return;
  }
  janela->show();
  std::vector<double> tempos;
  std::vector<double> cpu;
  int transbordam = 0;
  for (auto _ : state) {
    janela->exibirPagina(8, 0, "0 0 0");
    while (true) {
      for (int c = 0; c < 2; ++c) {
        if (!velarim::AjusteDaPagina::cabe(janela->coluna(c))) {
          ++transbordam;
          std::cerr << versao << " page " << janela->paginaAtual << " column " << c
                    << " overflows\n";
          break;
        }
      }
      if (janela->paginaAtual >= velarim::kUltimaPagina) break;
      const auto inicio = Relogio::now();
      const double inicioCpu = cpuMs();
      janela->exibirPagina(1, 0);
      cpu.push_back(cpuMs() - inicioCpu);
      tempos.push_back(msDesde(inicio));
    }
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["mediana_cpu_ms"] = mediana(cpu);
  state.counters["transbordam"] = transbordam;
}
BENCHMARK_CAPTURE(BM_TodasAsPaginas, KJV, "english", "KJV")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TodasAsPaginas, WEB, "english", "WEB")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TodasAsPaginas, RV1909, "espanol", "RV1909")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Showing a new window for the first time, with its first paint: the page colour, the large
// geometry, the front pages and the owner's page.
void BM_PrimeiraExibicao(benchmark::State& state) {
  std::vector<double> tempos;
  for (auto _ : state) {
    state.PauseTiming();
    HomeTemporaria home;
    auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
    if (!janela) {
      state.SkipWithError("the reading view cannot be created");
      return;
    }
    QApplication::processEvents();
    state.ResumeTiming();
    const auto inicio = Relogio::now();
    janela->show();
    QApplication::processEvents();
    tempos.push_back(msDesde(inicio));
    state.PauseTiming();
    janela.reset();
    state.ResumeTiming();
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_PrimeiraExibicao)->Unit(benchmark::kMillisecond)->Iterations(15);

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
