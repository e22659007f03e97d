// The page layout on a whole translation (the KJV): one page, every page, and the page of a
// verse. Home and translation as in bench_carregar.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "traducao_do_bench.h"

namespace {

namespace fs = std::filesystem;

// May return null when the translation cannot be loaded, so each benchmark below tests the result
// before it dereferences it.
velarim::Biblia* biblia() {
  return velarim::bench::bibliaDoBench();
}

void BM_MontarPagina(benchmark::State& state) {
  if (biblia() == nullptr) return state.SkipWithError("the translation cannot be loaded");
  velarim::TPaginaBiblica& pagina = biblia()->tools().paginaBiblica();
  // The page argument counts from 0; the loop in BM_TodasAsPaginas covers the same range, up to
  // kPaginas - 1.
  const int p = static_cast<int>(state.range(0));
  for (auto _ : state) {
    pagina.montarPagina(p);
    // Reading a field of the laid-out column makes the result count as used, so the optimiser
    // cannot drop it.
    benchmark::DoNotOptimize(pagina.coluna(1).numVersiculos);
  }
}
BENCHMARK(BM_MontarPagina)
    ->Arg(0)
    ->Arg(700)
    ->Arg(velarim::kUltimaPaginaAT)
    ->Arg(velarim::kUltimaPagina)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_TodasAsPaginas(benchmark::State& state) {
  if (biblia() == nullptr) return state.SkipWithError("the translation cannot be loaded");
  velarim::TPaginaBiblica& pagina = biblia()->tools().paginaBiblica();
  for (auto _ : state) {
    // One iteration lays out the whole book, so the reported time is for kPaginas pages together;
    // divide by kPaginas to compare it with BM_MontarPagina.
    for (int p = 0; p < velarim::TPaginaBiblica::kPaginas; ++p) pagina.montarPagina(p);
    benchmark::DoNotOptimize(pagina.coluna(1).numVersiculos);
  }
}
BENCHMARK(BM_TodasAsPaginas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Genesis 1:1, Psalms 119:176 (the longest chapter), Revelation 22:21 (the end of the list).
void BM_PaginaDoVersiculo(benchmark::State& state) {
  if (biblia() == nullptr) return state.SkipWithError("the translation cannot be loaded");
  const velarim::TPaginaBiblica& pagina = biblia()->tools().paginaBiblica();
  // Book, chapter and verse all count from 0: the arguments 18, 118, 175 are Psalms 119:176, and
  // 21, 20 are chapter 22, verse 21.
  const int livro = static_cast<int>(state.range(0));
  const int capitulo = static_cast<int>(state.range(1));
  const int versiculo = static_cast<int>(state.range(2));
  for (auto _ : state) {
    // The lookup works through a const reference and needs no montarPagina call before it.
    benchmark::DoNotOptimize(pagina.paginaDoVersiculo(livro, capitulo, versiculo));
  }
}
BENCHMARK(BM_PaginaDoVersiculo)
    ->Args({0, 0, 0})
    ->Args({18, 118, 175})
    ->Args({velarim::kUltimoLivro, 21, 20})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
