// Loading a whole translation (the KJV, 31102 verses): reading bible.bbl, the verse list and
// the search index, as the reading view does when it opens. In this warm loop the memory the
// previous round freed is used again; a fresh process pays more (bench/processo/medir_cli.sh
// measures that).
//
// The home: $VELARIM_BENCH_HOME, else the test home of the build tree this program sits in,
// else the user's home. The translation: english/KJV, else the home's current translation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "bible/biblia.h"
#include "traducao_do_bench.h"

namespace {

namespace fs = std::filesystem;

void BM_Carregar(benchmark::State& state) {
  const fs::path home = velarim::bench::homeDoBench();
  const fs::path dir = velarim::bench::traducaoDoBench(home);
  for (auto _ : state) {
    auto biblia = std::make_unique<velarim::Biblia>(home);
    velarim::ResultadoCarga r = biblia->carregar(dir);
    if (!r) {
      state.SkipWithError("the translation cannot be loaded");
      std::cerr << dir << "\n";
      break;
    }
    benchmark::DoNotOptimize(biblia->versiculos().quantidade());
    state.PauseTiming();  // freeing the translation is not part of loading it
    biblia.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Carregar)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
