// The six searches over a whole translation (the KJV), with the queries of the speed targets,
// and building the search index at load time (it gathers the headings).
//
// The home: VELARIM_BENCH_HOME, else the test home of this build tree (build/<dir>/test-home),
// else the program's home. The translation: english/KJV of that home, else its current one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bible/biblia.h"
#include "bible/pesquisa.h"
#include "traducao_do_bench.h"

namespace velarim {
namespace {

namespace fs = std::filesystem;

const Biblia& kjv() {
  const Biblia* b = bench::bibliaDoBench();
  if (b == nullptr) std::exit(1);
  return *b;
}

using Modo = ResultadoPesquisa (IndicePesquisa::*)(std::string_view, FaixaVersiculos) const;

void buscar(benchmark::State& state, Modo modo, std::string consulta) {
  const Biblia& b = kjv();
  const FaixaVersiculos faixa = faixaBibliaToda(b.versiculos());
  int encontrados = 0;
  for (auto _ : state) {
    ResultadoPesquisa r = (b.pesquisa().*modo)(consulta, faixa);
    encontrados = r.quantidade();
    benchmark::DoNotOptimize(encontrados);
  }
  state.counters["encontrados"] = encontrados;
}

void construirIndice(benchmark::State& state) {
  const ListaVersiculos& lista = kjv().versiculos();
  for (auto _ : state) {
    IndicePesquisa indice(lista);
    benchmark::DoNotOptimize(&indice);
  }
}

void registrar() {
  static const struct {
    const char* nome;
    Modo modo;
    const char* consulta;
  } kCasos[] = {
      {"trecho/the LORD", &IndicePesquisa::buscarTrecho, "the LORD"},
      {"trecho-sem-caixa/the lord", &IndicePesquisa::buscarTrechoSemCaixa, "the lord"},
      {"palavra/God", &IndicePesquisa::buscarPalavraInteira, "God"},
      {"palavra-sem-caixa/god", &IndicePesquisa::buscarPalavraInteiraSemCaixa, "god"},
      {"todas/light darkness", &IndicePesquisa::buscarTodasAsPalavras, "light darkness"},
      {"qualquer/light darkness", &IndicePesquisa::buscarQualquerPalavra, "light darkness"},
      {"todas/the and", &IndicePesquisa::buscarTodasAsPalavras, "the and"},
      {"trecho-sem-caixa/e", &IndicePesquisa::buscarTrechoSemCaixa, "e"},
  };
  for (const auto& c : kCasos) {
    benchmark::RegisterBenchmark(c.nome, buscar, c.modo, std::string(c.consulta))
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("IndicePesquisa/construir", construirIndice)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

}  // namespace
}  // namespace velarim

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  velarim::registrar();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
