// Opening a large annotation in the annotation window (offscreen): from show() until the text
// can be edited (the floating command window is up), for annotations of 2 MB and 5 MB in Rich
// Text Format with a paragraph every 41 bytes. The annotation lives in a temporary home. Each
// benchmark reports the median of its openings as "mediana_ms", and as "fim_ms" the median of
// the move to the end of the text that follows (Ctrl+End: the rest of the text laid out).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "main_do_bench.h"
#include "reading/fr_anotacoes.h"
#include "reading/sub_menu_do_bloco_de_notas.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An annotation of about `bytes` bytes: one paragraph of 41 bytes after another.
std::string annotation(size_t bytes) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n";
  char line[64];
  for (int n = 0; rtf.size() + 41 < bytes; ++n) {
    std::snprintf(line, sizeof line, "Linha %07d: ora\\'e7\\'e3o e f\\'e9\\par\r\n", n);
    rtf += line;
  }
  rtf += "}";
  return rtf;
}

void BM_AbrirAnotacao(benchmark::State& state) {
  char model[] = "/tmp/velarim-bench-anotacao-XXXXXX";
  const fs::path home = mkdtemp(model);
  const fs::path file = home / "dados" / "notas" / "57_esq.bbl";
  fs::create_directories(file.parent_path());
  velarim::writeFileAtomically(file, annotation(static_cast<size_t>(state.range(0)) << 20));

  velarim::Tfr_anotacoes window(home);
  std::vector<double> openings, ends;
  for (auto _ : state) {
    window.preparar(0, 57, "esq", QStringLiteral("Gênesis"));
    const auto start = Clock::now();
    window.show();
    while (!window.subMenu()->isVisible()) QCoreApplication::processEvents();
    openings.push_back(msSince(start));
    const auto end = Clock::now();
    window.editor()->moveCursor(QTextCursor::End);
    ends.push_back(msSince(end));
    state.PauseTiming();
    window.reject();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["mediana_ms"] = median(openings);
  state.counters["fim_ms"] = median(ends);
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
  fs::remove_all(home);
}
BENCHMARK(BM_AbrirAnotacao)
    ->ArgName("MB")
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
