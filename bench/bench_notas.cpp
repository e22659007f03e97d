// The desktop's notes list with 2 000 annotation files in dados/notas/ (1 000 pages, both
// sides): listing the directory, laying out each page apart for the book on each side,
// composing and sorting the lines, and filling the notes browser's list (offscreen). The
// annotation files live in a temporary home; the translation (the KJV of the bench home) is
// read from where traducao_do_bench.h finds it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bible/biblia.h"
#include "main_do_bench.h"
#include "reading/anotacoes.h"
#include "study/fr_notas.h"
#include "traducao_do_bench.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

// A temporary home with dados/notas/ holding `quantas` annotations, pages spread over the
// whole book.
class HomeComNotas {
 public:
  explicit HomeComNotas(int quantas) {
    char modelo[] = "/tmp/velarim-bench-notas-XXXXXX";
    home_ = mkdtemp(modelo);
    const fs::path notas = home_ / "dados" / "notas";
    fs::create_directories(notas);
    const std::string conteudo = "{\\rtf1\\ansi Nota\\par}";
    for (int i = 0; i < quantas; ++i) {
      const int pagina = (i / 2) * 1414 / (quantas / 2 + 1);
      const std::string nome = std::to_string(pagina) + (i % 2 == 0 ? "_esq.bbl" : "_dir.bbl");
      velarim::writeFileAtomically(notas / nome, conteudo);
    }
  }
  ~HomeComNotas() {
    std::error_code e;
    fs::remove_all(home_, e);
  }
  const fs::path& path() const { return home_; }

 private:
  fs::path home_;
};

void BM_LinhasDaLista(benchmark::State& state) {
  velarim::Biblia* biblia = velarim::bench::bibliaDoBench();
  if (biblia == nullptr) {
    state.SkipWithError("no translation");
    return;
  }
  HomeComNotas home(static_cast<int>(state.range(0)));
  velarim::Anotacoes anotacoes(home.path());
  size_t linhas = 0;
  for (auto _ : state) {
    auto resultado = anotacoes.linhasDaLista(biblia->tools(), "direita", "esquerda");
    linhas = resultado.size();
    benchmark::DoNotOptimize(resultado);
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_LinhasDaLista)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_ListaDoNavegador(benchmark::State& state) {
  velarim::Biblia* biblia = velarim::bench::bibliaDoBench();
  if (biblia == nullptr) {
    state.SkipWithError("no translation");
    return;
  }
  HomeComNotas home(static_cast<int>(state.range(0)));
  velarim::Tfr_notas notas(home.path());
  int linhas = 0;
  for (auto _ : state) linhas = notas.preencherLista(biblia->tools());
  state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaDoNavegador)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
