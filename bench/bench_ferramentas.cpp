// The biblical-names tool with 5 000 entries spread over the Bible: creating its window (both
// files read and every reference parsed), one active-mode check on a page (with a listed verse
// on it, and with none), and the search as a name is typed in the window (one key after another,
// with the details shown). Each reports the median of its single runs as "mediana_ms".
//
// The KJV (english/KJV) of $VELARIM_BENCH_HOME, else of the test home of the build tree this
// program sits in, is reached from a temporary home; the name files are written there.
// Windows are offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "bible/biblia.h"
#include "janela_do_bench.h"
#include "main_do_bench.h"
#include "study/fr_nomesbiblicos.h"
#include "util/files.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using velarim::Tfr_nomesbiblicos;
using velarim::bench::HomeDeLeitura;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

constexpr int kNomes = 5000;

// kNomes names ("NOME0001" ...), each on a verse six verses after the previous one, so that the
// list covers the whole Bible; page `semNomes` is left without any.
std::vector<std::string> escreverNomes(const HomeDeLeitura& home, const velarim::Biblia& biblia,
                                       int semNomes) {
  std::vector<std::string> linhas = {"Nomes"};
  std::vector<std::string> chaves;
  const velarim::ListaVersiculos& lista = biblia.versiculos();
  for (int i = 0; i < kNomes; ++i) {
    const int posicao = (i * 6) % lista.quantidade();
    if (posicao / 22 == semNomes) continue;
    const velarim::Versiculo v = lista.versiculoNaPosicao(posicao);
    char chave[16];
    std::snprintf(chave, sizeof chave, "NOME%04d", i);
    chaves.emplace_back(chave);
    linhas.push_back(std::string(chave) + " the meaning of the name, with a comma, " +
                     biblia.tools().textoDaReferencia(std::to_string(v.livro) + " " +
                                                      std::to_string(v.capitulo) + " " +
                                                      std::to_string(v.versiculo)));
  }
  const fs::path pasta = Tfr_nomesbiblicos::pastaDeDados(home.caminho());
  fs::create_directories(pasta);
  velarim::gravarLinhas(linhas, pasta / "nomes.txt");
  velarim::gravarLinhas(chaves, pasta / "indices.txt");
  velarim::gravarLinha("1", Tfr_nomesbiblicos::arquivoDoModoAtivo(home.caminho()));
  return chaves;
}

struct Ambiente {
  static constexpr int kPaginaComNomes = 500;
  static constexpr int kPaginaSemNomes = 700;
  HomeDeLeitura home;
  std::unique_ptr<velarim::bench::JanelaGrande> aberta;
  std::vector<std::string> chaves;

  bool preparar(benchmark::State& state) {
    if (!home.ok()) {
      state.SkipWithError("no KJV");
      return false;
    }
    aberta = velarim::bench::criarJanela(home.caminho());
    if (!aberta) {
      state.SkipWithError("the reading view cannot be made");
      return false;
    }
    chaves = escreverNomes(home, aberta->biblia(), kPaginaSemNomes);
    aberta->show();
    aberta->exibirPagina(8, 0, "0 0 0");
    return true;
  }
  void mostrar(int pagina) {
    aberta->livroAtual = 0;
    aberta->paginaAtual = pagina;
    aberta->exibirPagina(0, 0);
  }
};

void BM_CriarJanelaDeNomes(benchmark::State& state) {
  Ambiente a;
  if (!a.preparar(state)) return;
  std::vector<double> tempos;
  int entradas = 0;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    Tfr_nomesbiblicos janela(a.home.caminho(), a.aberta.get());
    tempos.push_back(msDesde(inicio));
    entradas = janela.nomes().quantidade();
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["entradas"] = entradas;
}
BENCHMARK(BM_CriarJanelaDeNomes)->Unit(benchmark::kMillisecond)->Iterations(30);

// The page is laid out once; the check is made to see it as new each time by alternating the
// page number it reads.
void verificar(benchmark::State& state, int pagina) {
  Ambiente a;
  if (!a.preparar(state)) return;
  a.mostrar(pagina);
  Tfr_nomesbiblicos janela(a.home.caminho(), a.aberta.get());
  std::vector<double> tempos;
  int i = 0;
  for (auto _ : state) {
    a.aberta->paginaAtual = (++i % 2 == 0) ? pagina : pagina + 1;
    const auto inicio = Relogio::now();
    janela.verificarModoAtivo();
    tempos.push_back(msDesde(inicio));
    state.PauseTiming();
    janela.hide();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["mediana_ms"] = mediana(tempos);
}

void BM_VerificarPaginaComNome(benchmark::State& state) {
  verificar(state, Ambiente::kPaginaComNomes);
}
BENCHMARK(BM_VerificarPaginaComNome)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_VerificarPaginaSemNome(benchmark::State& state) {
  verificar(state, Ambiente::kPaginaSemNomes);
}
BENCHMARK(BM_VerificarPaginaSemNome)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ProcurarNome(benchmark::State& state) {
  Ambiente a;
  if (!a.preparar(state)) return;
  Tfr_nomesbiblicos janela(a.home.caminho(), a.aberta.get());
  janela.show();
  auto* busca = janela.findChild<QLineEdit*>(QStringLiteral("ed_busca"));
  std::vector<double> tempos;
  size_t i = 0;
  for (auto _ : state) {
    const QString chave = QString::fromStdString(a.chaves[(i += 37) % a.chaves.size()]);
    const auto inicio = Relogio::now();
    busca->setText(chave);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_ProcurarNome)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
