// The reference parser on typical references: short and long book names, accents, Roman
// numerals, ranges, and texts that are not references.
#include <benchmark/benchmark.h>

#include <string>

#include "bible/passagem_biblica.h"
#include "util/cp1252.h"

namespace velarim {
namespace {

void interpretar(benchmark::State& state, std::string texto) {
  for (auto _ : state) {
    PassagemBiblica p = interpretarPassagem(texto);
    benchmark::DoNotOptimize(p);
  }
}

void registrar() {
  for (const char* texto :
       {"Gn 1:1", "Jo 3:16", "Jó 1:1", "1 Coríntios 13:4-7", "Cantares de Salomão 2:1",
        "III João 1:14", "Apocalipse 22", "Xyz 1:1", ""}) {
    benchmark::RegisterBenchmark(("interpretarPassagem/" + std::string(texto)).c_str(), interpretar,
                                 utf8ToWindows1252(texto))
        ->Unit(benchmark::kNanosecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
  }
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
