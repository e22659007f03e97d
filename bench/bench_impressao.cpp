// Printing and HTML export of the reading view on the KJV (offscreen): building the print
// document of the whole book of Psalms in the print group (the passage text and the rich-text
// buffer it fills; target 30 ms), and producing the HTML document of the whole book of Psalms
// in the export group (target 20 ms). Printing itself is the platform's and is not measured.
// Each benchmark reports the median of the single calls as the counter "mediana_ms".
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTextDocument>
#include <vector>

#include "janela_do_bench.h"
#include "reading/documento_html.h"
#include "reading/exportacao_da_aberta.h"
#include "reading/fr_aberta.h"
#include "reading/impressao_da_aberta.h"

namespace {

using velarim::bench::HomeDeLeitura;
using velarim::bench::janelaNoInicio;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

constexpr int kSalmos = 18;

template <typename T>
T* controle(QWidget& janela, const char* nome) {
  return janela.findChild<T*>(QString::fromLatin1(nome));
}

void BM_DocumentoDeImpressaoDeSalmos(benchmark::State& state) {
  HomeDeLeitura home;
  auto janela = janelaNoInicio(home, state);
  if (!janela) return;
  controle<QComboBox>(*janela, "cb_livro_a_imprimir")->setCurrentIndex(kSalmos);
  controle<QRadioButton>(*janela, "radio_livro_inteiro")->setChecked(true);
  std::vector<double> tempos;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    QTextDocument buffer;
    janela->impressao().montarDocumento(buffer);
    benchmark::DoNotOptimize(buffer.blockCount());
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_DocumentoDeImpressaoDeSalmos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HtmlDeSalmos(benchmark::State& state) {
  HomeDeLeitura home;
  auto janela = janelaNoInicio(home, state);
  if (!janela) return;
  controle<QComboBox>(*janela, "cb_livro_a_exportar_para_html")->setCurrentIndex(kSalmos);
  controle<QRadioButton>(*janela, "radio_livro_inteiro_blb2html")->setChecked(true);
  std::vector<double> tempos;
  size_t tamanho = 0;
  for (auto _ : state) {
    const auto inicio = Relogio::now();
    const std::string html =
        velarim::documentoHtml(janela->biblia(), janela->exportacao().passagem());
    tamanho = html.size();
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["bytes"] = static_cast<double>(tamanho);
}
BENCHMARK(BM_HtmlDeSalmos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
