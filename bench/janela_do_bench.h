// What the reading view's benchmarks share: a temporary home that reaches a translation of the
// benchmark home (traducao_do_bench.h) without writing into it, the reading view in the
// 1000 x 700 book of a desktop-sized screen, the medians they report and their main.
#ifndef VELARIM_BENCH_JANELA_DO_BENCH_H_
#define VELARIM_BENCH_JANELA_DO_BENCH_H_

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRect>
#include <QString>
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

#include "bible/biblia.h"
#include "main_do_bench.h"
#include "language/linguagem_interface.h"
#include "reading/fr_aberta.h"
#include "traducao_do_bench.h"
#include "util/home.h"
#include "util/paths.h"

namespace velarim::bench {

using Relogio = std::chrono::steady_clock;

// A temporary home with the default interface languages, the default reading font (fontes.bbl
// of a fresh installation) and the files of `lingua/versao` of the benchmark home, linked one
// by one. The marks store is not linked: what a benchmark marks stays in the temporary home.
class HomeDeLeitura {
 public:
  explicit HomeDeLeitura(const std::string& lingua = "english", const std::string& versao = "KJV")
      : raiz_(dir_.path().toStdString()) {
    namespace fs = std::filesystem;
    const fs::path origem = homeDoBench() / "dados" / "bbl" / lingua / versao;
    ok_ = fs::exists(origem / "bible.bbl");
    if (!ok_) {
      std::cerr << "no translation at " << origem << "\n";
      return;
    }
    const Paths paths(raiz_);
    traducao_ = paths.pastaDasTraducoes() / lingua / versao;
    fs::create_directories(traducao_);
    for (const fs::directory_entry& e : fs::directory_iterator(origem)) {
      if (e.path().filename() != Paths::sublinhados(origem).filename()) {
        fs::create_symlink(fs::absolute(e.path()), traducao_ / e.path().filename());
      }
    }
    std::ofstream(paths.ponteiroDaTraducao(), std::ios::binary) << lingua << "\r\n"
                                                                << versao << "\r\n";
    fs::copy(defaultDataDir() / "linguagens", paths.pastaDasLinguagens(),
             fs::copy_options::recursive);
    fs::copy_file(defaultDataDir() / "fontes.bbl", paths.fonteDeLeitura());
  }
  bool ok() const { return ok_; }
  const std::filesystem::path& caminho() const { return raiz_; }
  // The translation's directory inside the temporary home.
  const std::filesystem::path& traducao() const { return traducao_; }

 private:
  QTemporaryDir dir_;
  std::filesystem::path raiz_;
  std::filesystem::path traducao_;
  bool ok_ = false;
};

// The reading view on a screen wider than 800 pixels that holds the whole book, as on a desktop.
class JanelaGrande : public Tfr_aberta {
 public:
  using Tfr_aberta::Tfr_aberta;

 protected:
  int larguraDaTela() const override { return 1280; }
  QRect areaDaTela() const override { return {0, 0, 1280, 770}; }
};

// The reading view on the home's current translation, its interface language applied; null,
// with the reason on stderr, when either cannot be loaded.
inline std::unique_ptr<JanelaGrande> criarJanela(const std::filesystem::path& home) {
  auto biblia = std::make_shared<Biblia>(home);
  const ResultadoCarga carga = biblia->carregar(Biblia::diretorioDaTraducaoAtual(home));
  if (!carga.ok) {
    std::cerr << carga.mensagem << "\n";
    return nullptr;
  }
  auto janela = std::make_unique<JanelaGrande>(home, std::move(biblia));
  QString erro;
  std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home, &erro);
  if (!linguagem) {
    std::cerr << erro.toStdString() << "\n";
    return nullptr;
  }
  janela->aplicarLinguagem(*linguagem, QStringLiteral("Velarim"),
                           QStringLiteral("https://velarim.example.org"));
  return janela;
}

// The reading view of `home`, shown on Genesis 1:1; null, with the benchmark skipped, when it
// cannot be created.
inline std::unique_ptr<JanelaGrande> janelaNoInicio(const HomeDeLeitura& home,
                                                    benchmark::State& state) {
  auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
  if (!janela) {
    state.SkipWithError("the reading view cannot be created");
    return nullptr;
  }
  janela->show();
  janela->exibirPagina(8, 0, "0 0 0");
  return janela;
}

inline double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline double msDesde(Relogio::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}

// The CPU time of this thread, in milliseconds: what a call costs, whatever else the machine
// is doing.
inline double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace velarim::bench

#endif  // VELARIM_BENCH_JANELA_DO_BENCH_H_
