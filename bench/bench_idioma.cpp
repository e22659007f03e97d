// The language and translation chooser's choices applied by the desktop at run time, in the
// whole program (its windows as the start-up creates them, offscreen):
//
//   BM_TrocarTraducao  KJV <-> RV1909 with the book open on Genesis 1: the new translation
//                      loaded, given to every window (the page shown laid out again from it),
//                      every window re-labelled, the book closed back to the cover (target
//                      150 ms);
//   BM_TrocarIdioma    portugues <-> english: every window re-labelled (target 50 ms).
//
// Each iteration is one switch; the counter "mediana_ms" is the median of the single switches
// (the time column is their mean). The translations of $VELARIM_BENCH_HOME, else of the test
// home of the build tree, are linked into a temporary home, so nothing is written into the
// benchmark's home.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "bible/biblia.h"
#include "janela_do_bench.h"
#include "language/fr_idioma.h"
#include "reading/fr_aberta.h"
#include "util/files.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using velarim::bench::HomeDeLeitura;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

// The KJV home with RV1909 beside it and the desktop's pictures, sounds and settings.
class HomeDoPrograma : public HomeDeLeitura {
 public:
  HomeDoPrograma() {
    if (!ok()) return;
    const fs::path origem = velarim::bench::homeDoBench() / "dados" / "bbl" / "espanol" / "RV1909";
    ok_ = fs::exists(origem / "bible.bbl");
    if (!ok_) return;
    const fs::path destino = velarim::Paths(caminho()).pastaDasTraducoes() / "espanol" / "RV1909";
    fs::create_directories(destino);
    for (const fs::directory_entry& e : fs::directory_iterator(origem)) {
      if (e.path().filename() != "sublinhados.bbl") {
        fs::create_symlink(fs::absolute(e.path()), destino / e.path().filename());
      }
    }
    for (const char* pasta : {"capas", "wallpaper", "snd", "cfg"}) {
      fs::copy(velarim::defaultDataDir() / pasta, caminho() / "dados" / pasta,
               fs::copy_options::recursive);
    }
  }
  bool pronta() const { return ok() && ok_; }

 private:
  bool ok_ = false;
};

// The whole program on the home, its windows in the interface language; nothing (the
// benchmark skipped with the reason) when it cannot start.
std::optional<velarim::JanelasDoPrograma> iniciarPrograma(const HomeDoPrograma& home,
                                                          benchmark::State& state) {
  if (!home.pronta()) {
    state.SkipWithError("KJV and RV1909 are needed");
    return std::nullopt;
  }
  velarim::JanelasDoPrograma janelas = velarim::criarJanelas(home.caminho());
  if (janelas.erro != velarim::JanelasDoPrograma::Erro::kNenhum) {
    state.SkipWithError("the program cannot start");
    return std::nullopt;
  }
  janelas.desktop->aplicarLinguagemATodasAsJanelas();
  return janelas;
}

void BM_TrocarTraducao(benchmark::State& state) {
  HomeDoPrograma home;
  std::optional<velarim::JanelasDoPrograma> programa = iniciarPrograma(home, state);
  if (!programa) return;
  velarim::JanelasDoPrograma& janelas = *programa;
  velarim::Tfr_QORVIdesktop& desktop = *janelas.desktop;
  const fs::path ponteiro = velarim::Paths(home.caminho()).ponteiroDaTraducao();
  const std::vector<std::pair<const char*, const char*>> traducoes = {{"espanol", "RV1909"},
                                                                      {"english", "KJV"}};
  std::vector<double> tempos;
  size_t i = 0;
  for (auto _ : state) {
    desktop.abrirAberta();
    janelas.aberta->exibirPagina(8, 0, "0 0 0");
    QApplication::processEvents();
    velarim::Tfr_idioma::Resultado escolha;
    escolha.traducaoMudou = true;
    escolha.ponteiroAnterior = velarim::lerTextoDoArquivo(ponteiro);
    const auto& [lingua, versao] = traducoes[i++ % traducoes.size()];
    velarim::gravarDuasLinhas(lingua, versao, ponteiro);

    const auto inicio = Relogio::now();
    desktop.aplicarEscolhaDoIdioma(escolha);
    QApplication::processEvents();
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_TrocarTraducao)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TrocarIdioma(benchmark::State& state) {
  HomeDoPrograma home;
  std::optional<velarim::JanelasDoPrograma> programa = iniciarPrograma(home, state);
  if (!programa) return;
  velarim::Tfr_QORVIdesktop& desktop = *programa->desktop;
  const fs::path ponteiro = velarim::Paths(home.caminho()).ponteiroDaLinguagem();
  const QStringList linguagens = {QStringLiteral("english"), QStringLiteral("portugues")};
  std::vector<double> tempos;
  size_t i = 0;
  for (auto _ : state) {
    velarim::Tfr_idioma::Resultado escolha;
    escolha.linguagemMudou = true;
    escolha.novaLinguagem = linguagens[static_cast<qsizetype>(i++ % 2)];
    velarim::gravarLinha(escolha.novaLinguagem.toStdString(), ponteiro);

    const auto inicio = Relogio::now();
    desktop.aplicarEscolhaDoIdioma(escolha);
    QApplication::processEvents();
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_TrocarIdioma)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
