// The language and translation chooser importing a whole Bible from a file, offscreen, as the
// reader does it: the import dialog opened by "Importar tradução…", the OSIS file of about
// 18 MB (biblia_gerada.h) opened and imported, the chooser left with the new translation
// listed and selected. A timer of 1 ms on the interface thread records the gaps between its
// ticks from the click on the button until the chooser has listed the translation; the longest
// gap is the longest time the interface did not answer during the import.
//
//   BM_ImportarNoEscolhedor  "mediana_max_bloqueio_ms": the median over the runs of each run's
//                            longest gap (target "alvo_ms", 50 ms); "max_bloqueio_ms" the
//                            longest of all runs; "mediana_max_cpu_ms" the median of each run's
//                            largest CPU time of the interface thread within one gap (the part
//                            of a gap that is work, not waiting for a core on a busy machine);
//                            "mediana_ms" the median of the whole import, from the click to
//                            the translation listed; "entrada_mb" the size of the source.
// The dialog lists the installed SWORD modules with the build tree's velarim-importar, as the
// program does with its own. Each run imports into english of a fresh home that holds the
// benchmark home's KJV and WEB, so that the chooser lists three versions after the import; the
// source is written once per program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "biblia_gerada.h"
#include "janela_do_bench.h"
#include "language/fr_idioma.h"
#include "language/fr_importar_traducao.h"
#include "main_do_bench.h"
#include "util/home.h"
#include "util/paths.h"

namespace velarim::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kAlvoMs = 50;

// The generated source, written once per program into a temporary directory.
const fs::path& arquivoOsis() {
  static QTemporaryDir pasta;
  static const fs::path arquivo = [] {
    const fs::path a = fs::path(pasta.path().toStdString()) / "biblia.osis.xml";
    gravarOsis(a, textosDosVersiculos());
    return a;
  }();
  return arquivo;
}

// A home with the shipped interface languages and the benchmark home's english/KJV (the
// current translation) and english/WEB, linked.
class HomeDoEscolhedor {
 public:
  HomeDoEscolhedor() : raiz_(dir_.path().toStdString()) {
    const Paths paths(raiz_);
    fs::create_directories(paths.pastaDasTraducoes());
    fs::copy(defaultDataDir() / "linguagens", paths.pastaDasLinguagens(),
             fs::copy_options::recursive);
    std::ofstream(paths.ponteiroDaLinguagem(), std::ios::binary) << "portugues\r\n";
    const fs::path kjv = homeDoBench() / "dados" / "bbl" / "english" / "KJV";
    if (fs::exists(kjv / "bible.bbl")) {
      fs::create_directories(paths.pastaDasTraducoes() / "english");
      fs::create_directory_symlink(fs::absolute(kjv),
                                   paths.pastaDasTraducoes() / "english" / "KJV");
      std::ofstream(paths.ponteiroDaTraducao(), std::ios::binary) << "english\r\nKJV\r\n";
    }
  }
  const fs::path& caminho() const { return raiz_; }

 private:
  QTemporaryDir dir_;
  fs::path raiz_;
};

// The gaps between the ticks of a 1 ms timer on this thread, each with the CPU time this
// thread spent in it: a long gap with little CPU time is a thread that waited for a core.
class Vigia {
 public:
  Vigia() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { marcar(); });
  }
  void comecar() {
    maior_ = maiorCpu_ = 0;
    relogio_.start();
    cpu_ = cpuMs();
    timer_.start();
  }
  // Ends the watch with the time since the last tick counted as a gap.
  void parar() {
    timer_.stop();
    marcar();
  }
  double maior() const { return maior_; }
  double maiorCpu() const { return maiorCpu_; }

 private:
  void marcar() {
    const double cpu = cpuMs();
    maior_ = std::max(maior_, static_cast<double>(relogio_.nsecsElapsed()) / 1e6);
    maiorCpu_ = std::max(maiorCpu_, cpu - cpu_);
    relogio_.restart();
    cpu_ = cpu;
  }

  QTimer timer_;
  QElapsedTimer relogio_;
  double cpu_ = 0;
  double maior_ = 0;
  double maiorCpu_ = 0;
};

void BM_ImportarNoEscolhedor(benchmark::State& state) {
  const fs::path& osis = arquivoOsis();
  std::vector<double> maiores, maioresCpu, tempos;
  for (auto _ : state) {
    state.PauseTiming();
    HomeDoEscolhedor home;
    Tfr_idioma idioma(home.caminho());
    idioma.show();
    QApplication::processEvents();
    Tfr_importar_traducao& importar = idioma.importador();
    // The program's velarim-importar lists the installed modules as the dialog opens.
    const fs::path importador = executableDir().parent_path() / "velarim-importar";
    if (fs::exists(importador)) importar.definirImportador(QString::fromStdString(importador));
    QSignalSpy aberta(&importar, &Tfr_importar_traducao::origemAberta);
    QSignalSpy terminada(&importar, &Tfr_importar_traducao::importacaoTerminada);
    QSignalSpy importada(&importar, &Tfr_importar_traducao::traducaoImportada);
    Vigia vigia;
    state.ResumeTiming();

    const auto inicio = Relogio::now();
    vigia.comecar();
    idioma.findChild<QPushButton*>(QStringLiteral("bt_importar_traducao"))->click();
    importar.abrirOrigem(QString::fromStdString(osis.string()));
    if (!aberta.wait(60000) || !aberta.first().first().toBool()) {
      state.SkipWithError("the source cannot be opened");
      return;
    }
    // Into english, beside the KJV and the WEB, which the chooser lists again after the import.
    importar.findChild<QLineEdit*>(QStringLiteral("ed_diretorio_idioma"))
        ->setText(QStringLiteral("english"));
    importar.findChild<QPushButton*>(QStringLiteral("bt_importar"))->click();
    if (!terminada.wait(120000) || !terminada.first().first().toBool()) {
      state.SkipWithError(importar.situacao().toStdString().c_str());
      return;
    }
    // The ticks that waited behind the end of the import.
    QApplication::processEvents();
    vigia.parar();
    maiores.push_back(vigia.maior());
    maioresCpu.push_back(vigia.maiorCpu());
    tempos.push_back(msDesde(inicio));
    if (importada.isEmpty() ||
        idioma.findChild<QComboBox*>(QStringLiteral("cb_versao_traducao"))->currentText() !=
            importada.first().at(1).toString()) {
      state.SkipWithError("the chooser does not list the imported translation");
      return;
    }
  }
  state.counters["mediana_max_bloqueio_ms"] = mediana(maiores);
  state.counters["max_bloqueio_ms"] =
      maiores.empty() ? 0 : *std::max_element(maiores.begin(), maiores.end());
  state.counters["mediana_max_cpu_ms"] = mediana(maioresCpu);
  state.counters["alvo_ms"] = kAlvoMs;
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["entrada_mb"] = static_cast<double>(fs::file_size(osis)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ImportarNoEscolhedor)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
}  // namespace velarim::bench

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
