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
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bible/canon.h"
#include "bible/chave_versiculo.h"
#include "janela_do_bench.h"
#include "language/linguagem_interface.h"
#include "reading/ajuste_da_pagina.h"
#include "reading/fr_aberta.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using velarim::bench::cpuMs;
using velarim::bench::criarJanela;
using velarim::bench::HomeDeLeitura;
using velarim::bench::JanelaGrande;
using velarim::bench::janelaNoInicio;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

void BM_ProximaPagina(benchmark::State& state) {
  HomeDeLeitura home;
  auto janela = janelaNoInicio(home, state);
  if (!janela) return;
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
  HomeDeLeitura home;
  auto janela = janelaNoInicio(home, state);
  if (!janela) return;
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
  HomeDeLeitura home(lingua, versao);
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
    HomeDeLeitura home;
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

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
