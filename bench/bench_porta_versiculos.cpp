// The verse holder with a collection of 10 000 stored verses (about 10 MB): filling the window's
// list from the file (preencherLista), reading one entry's record and showing it, appending a
// verse with its durable writes, and deleting one. Each reports the median of its single runs
// as the counter "mediana_ms".
//
// The KJV (english/KJV) of $VELARIM_BENCH_HOME, else of the test home of the build tree this
// program sits in, is reached from a temporary home; the collection is written there. Windows
// are offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "bible/biblia.h"
#include "bible/canon.h"
#include "janela_do_bench.h"
#include "language/linguagem_interface.h"
#include "study/arquivo_porta_versiculos.h"
#include "study/fr_porta_versiculos.h"
#include "util/files.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using velarim::ArquivoPortaVersiculos;
using velarim::bench::HomeDeLeitura;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

constexpr int kVersiculos = 10000;

// A collection of kVersiculos verses spread over the Bible, each with a 200-character comment.
void escreverColecao(const fs::path& caminho) {
  std::string bytes = ArquivoPortaVersiculos::codificarCabecalho(false, kVersiculos);
  for (int i = 0; i < kVersiculos; ++i) {
    velarim::RegistroPortaVersiculos r{.emUso = true,
                                       .numero = i + 1,
                                       .comentario = std::string(200, 'c'),
                                       .livro = i % velarim::kLivros,
                                       .capitulo = 0,
                                       .versiculo = i % 20};
    bytes += ArquivoPortaVersiculos::codificarRegistro(r);
  }
  velarim::writeFileAtomically(caminho, bytes);
}

struct Ambiente {
  HomeDeLeitura home;
  std::shared_ptr<velarim::Biblia> biblia;
  std::unique_ptr<velarim::Tfr_porta_versiculos> porta;

  bool preparar(benchmark::State& state) {
    if (!home.ok()) {
      state.SkipWithError("no KJV");
      return false;
    }
    biblia = std::make_shared<velarim::Biblia>(home.caminho());
    if (!biblia->carregar(velarim::Biblia::diretorioDaTraducaoAtual(home.caminho())).ok) {
      state.SkipWithError("the KJV cannot be loaded");
      return false;
    }
    escreverColecao(velarim::Paths(home.caminho()).portaVersiculos());
    porta = std::make_unique<velarim::Tfr_porta_versiculos>(home.caminho());
    QString erro;
    auto linguagem = velarim::TLinguagemInterface::criar(home.caminho(), &erro);
    if (linguagem) porta->aplicarLinguagem(*linguagem);
    porta->definirBiblia(biblia);
    porta->show();
    QApplication::processEvents();
    return true;
  }
};

void BM_PreencherLista(benchmark::State& state) {
  Ambiente a;
  if (!a.preparar(state)) return;
  std::vector<double> tempos;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    a.porta->preencherLista();
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["entradas"] = static_cast<double>(a.porta->entradas().size());
}
BENCHMARK(BM_PreencherLista)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_LerEntrada(benchmark::State& state) {
  Ambiente a;
  if (!a.preparar(state)) return;
  a.porta->preencherLista();
  std::vector<double> tempos;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    a.porta->lerProximo();  // the next entry's record read and shown
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_LerEntrada)->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_AcrescentarRegistro(benchmark::State& state) {
  Ambiente a;
  if (!a.preparar(state)) return;
  ArquivoPortaVersiculos& arquivo = a.porta->arquivo();
  arquivo.ler();
  std::vector<double> tempos;
  int i = 0;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    arquivo.acrescentarRegistro("novo", ++i % velarim::kLivros, 0, 0);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_AcrescentarRegistro)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_Excluir(benchmark::State& state) {
  Ambiente a;
  if (!a.preparar(state)) return;
  ArquivoPortaVersiculos& arquivo = a.porta->arquivo();
  arquivo.ler();
  std::vector<double> tempos;
  int posicao = 0;
  for (auto _ : state) {
    posicao += 97;
    const auto inicio = Relogio::now();
    arquivo.excluir(posicao);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_Excluir)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
