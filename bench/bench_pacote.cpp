// Packing and unpacking a notes directory of 2 000 annotation files of 20 KB each, as the backup
// window does: PackDirectoryIntoFile into one pack, UnPackFile of it into an empty directory
// (every file written durably through a temporary file renamed into place). Each iteration
// works in a fresh temporary directory; only the operation itself is timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "util/pack_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArquivos = 2000;
constexpr size_t kTamanho = 20 * 1024;

struct Diretorio {
  fs::path caminho;
  Diretorio() {
    std::string modelo = (fs::temp_directory_path() / "velarim-bench-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) abort();
    caminho = modelo;
    const fs::path notas = caminho / "notas";
    fs::create_directories(notas);
    std::string conteudo(kTamanho, 'x');
    for (int i = 0; i < kArquivos; ++i) {
      conteudo[0] = static_cast<char>('a' + i % 26);
      const std::string nome = std::to_string(i / 2) + (i % 2 ? "_dir.bbl" : "_esq.bbl");
      std::ofstream(notas / nome, std::ios::binary) << conteudo;
    }
  }
  ~Diretorio() {
    std::error_code ec;
    fs::remove_all(caminho, ec);
  }
};

void BM_PackDirectoryIntoFile(benchmark::State& state) {
  Diretorio d;
  for (auto _ : state) {
    if (!velarim::PackDirectoryIntoFile(d.caminho / "notas", d.caminho / "notas.bka", false, {})) {
      state.SkipWithError("packing failed");
      return;
    }
  }
}
BENCHMARK(BM_PackDirectoryIntoFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnPackFile(benchmark::State& state) {
  Diretorio d;
  const fs::path pacote = d.caminho / "notas.bka";
  if (!velarim::PackDirectoryIntoFile(d.caminho / "notas", pacote, false, {})) {
    state.SkipWithError("packing failed");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path destino = d.caminho / ("destino" + std::to_string(n++));
    fs::create_directories(destino);
    state.ResumeTiming();
    if (!velarim::UnPackFile(pacote, destino, false, {})) {
      state.SkipWithError("unpacking failed");
      return;
    }
  }
}
BENCHMARK(BM_UnPackFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
