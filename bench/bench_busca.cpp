// The search panel of the reading view and the verse box on the KJV.
//
// BM_Busca: from executarBusca called until the result list holds the verses found and the
// status line tells their number, for a selective search ("light darkness", flexible, all
// words), for "the" (exact, letter case not distinguished, over 27 000 verses) and for the
// heaviest queries the box admits (450 characters: 225 one-letter words, any word; one word of
// 450 letters).
// BM_Caixa: the verse box given a result's text and its searched words marked (what the desktop
// does when a result is chosen, and again for the next or previous result).
// Each benchmark reports the median of the single calls as the counter "mediana_ms".
//
// The home: $VELARIM_BENCH_HOME, else the test home of the build tree this program sits in. The
// windows are offscreen, the reading view on the index page with the panel shown.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <vector>

#include "janela_do_bench.h"
#include "reading/busca_da_aberta.h"
#include "study/caixa_1.h"
#include "util/qt_text.h"

namespace velarim::bench {
namespace {

struct Consulta {
  QString texto;
  bool exata;
  bool qualquerPalavra;
};

QString letrasSoltas() {
  QString q;
  for (int i = 0; i < 225; ++i) q += QStringLiteral("a ");
  return q.trimmed();
}

// The reading view on the index page, the panel set for `consulta`.
std::unique_ptr<JanelaGrande> painelPronto(const HomeDeLeitura& home, const Consulta& consulta,
                                           benchmark::State& state) {
  auto janela = janelaNoInicio(home, state);
  if (!janela) return nullptr;
  janela->exibirPagina(7, 0);
  QApplication::processEvents();
  auto* cb_exata = janela->findChild<QCheckBox*>(QStringLiteral("cb_exata"));
  if (consulta.exata != cb_exata->isChecked()) cb_exata->click();
  janela->findChild<QCheckBox*>(QStringLiteral("cb_diferenciar_maiusculas_de_minusculas"))
      ->setChecked(false);
  janela->findChild<QGroupBox*>(QStringLiteral("rd_busca_flex"))
      ->findChildren<QRadioButton*>()
      .at(consulta.qualquerPalavra ? 1 : 0)
      ->setChecked(true);
  janela->findChild<QLineEdit*>(QStringLiteral("ed_busca"))->setText(consulta.texto);
  return janela;
}

void BM_Busca(benchmark::State& state, Consulta consulta) {
  HomeDeLeitura home;
  auto janela = painelPronto(home, consulta, state);
  if (!janela) return;
  std::vector<double> tempos;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    janela->busca().executarBusca();
    tempos.push_back(msDesde(inicio));
    state.PauseTiming();
    QApplication::processEvents();  // the list painted between searches
    state.ResumeTiming();
  }
  state.counters["encontrados"] = janela->busca().resultado().quantidade();
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK_CAPTURE(BM_Busca, light_darkness, Consulta{"light darkness", false, false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_Busca, the, Consulta{"the", true, false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_Busca, letras_soltas_qualquer, Consulta{letrasSoltas(), false, true})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_Busca, palavra_de_450, Consulta{QString(450, u'x'), false, false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// The verse box on the results of "light darkness": each iteration shows the next result with
// its words marked, as the desktop does for a chosen result and for next and previous.
void BM_Caixa(benchmark::State& state) {
  HomeDeLeitura home;
  auto janela = painelPronto(home, Consulta{"light darkness", false, false}, state);
  if (!janela) return;
  janela->busca().executarBusca();
  const BuscaDaAberta& busca = janela->busca();
  Tcaixa_1 caixa;
  caixa.show();
  std::vector<double> tempos;
  int linha = 0;
  for (auto _ : state) {
    const std::optional<Versiculo> v = janela->busca().moverSelecao(linha++ % 2 ? -1 : 1);
    const auto inicio = Relogio::now();
    caixa.definirTexto(QLatin1Char('"') + toQString(v ? v->texto : std::string()) +
                       QLatin1Char('"'));
    caixa.marcarPalavras(busca.palavrasMarcadas(),
                         static_cast<int>(busca.palavrasMarcadas().size()));
    tempos.push_back(msDesde(inicio));
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_Caixa)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace velarim::bench

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
