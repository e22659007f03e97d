// The main of a benchmark program with windows or documents: offscreen and silent unless told
// otherwise.
#ifndef VELARIM_BENCH_MAIN_DO_BENCH_H_
#define VELARIM_BENCH_MAIN_DO_BENCH_H_

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

namespace velarim::bench {

inline int executarBenchmarks(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace velarim::bench

#endif  // VELARIM_BENCH_MAIN_DO_BENCH_H_
