// Where the benchmarks find their translation. The home is $VELARIM_BENCH_HOME, else the test
// home of the build tree the program sits in (<build dir>/test-home), else the program's home
// (resolveHome). The translation is that home's english/KJV, else its current translation.
#ifndef VELARIM_BENCH_TRADUCAO_DO_BENCH_H_
#define VELARIM_BENCH_TRADUCAO_DO_BENCH_H_

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bible/biblia.h"
#include "util/home.h"

namespace velarim::bench {

inline std::filesystem::path homeDoBench() {
  namespace fs = std::filesystem;
  if (const char* e = std::getenv("VELARIM_BENCH_HOME"); e != nullptr && *e != '\0') return e;
  const fs::path teste = executableDir().parent_path() / "test-home";
  if (fs::exists(teste / "dados")) return teste;
  return resolveHome(std::nullopt);
}

inline std::filesystem::path traducaoDoBench(const std::filesystem::path& home) {
  const std::filesystem::path kjv = home / "dados" / "bbl" / "english" / "KJV";
  return std::filesystem::exists(kjv / "bible.bbl") ? kjv : Biblia::diretorioDaTraducaoAtual(home);
}

// The translation, loaded once per program (its page layout is the benchmarks' scratch
// space); null, with a message on stderr, when it cannot be loaded.
inline Biblia* bibliaDoBench() {
  static const std::unique_ptr<Biblia> biblia = []() -> std::unique_ptr<Biblia> {
    const std::filesystem::path home = homeDoBench();
    const std::filesystem::path dir = traducaoDoBench(home);
    auto b = std::make_unique<Biblia>(home);
    ResultadoCarga r = b->carregar(dir);
    if (!r) {
      std::fprintf(stderr, "cannot load %s: %s\n", dir.c_str(), r.mensagem.c_str());
      return nullptr;
    }
    std::fprintf(stderr, "translation: %s (%d verses)\n", dir.c_str(),
                 b->versiculos().quantidade());
    return b;
  }();
  return biblia.get();
}

}  // namespace velarim::bench

#endif  // VELARIM_BENCH_TRADUCAO_DO_BENCH_H_
