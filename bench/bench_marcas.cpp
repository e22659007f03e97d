// The reader's marks on the KJV with an underline store of 100 000 records spread over every
// page and both columns: loading the store, showing a spread with its marks painted against
// the same spread without a store, and one finished pen stroke (the record, its paint and the
// durable write of the whole store). Each benchmark reports the median of the single calls as
// the counter "mediana_ms".
//
// The home: as bench_exibir_pagina, a temporary home with the default languages and the KJV of
// $VELARIM_BENCH_HOME (or the build tree's test home); the translation's files are linked one
// by one into a directory of the temporary home, which holds the store. Windows are offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bible/canon.h"
#include "janela_do_bench.h"
#include "language/linguagem_interface.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"
#include "reading/sublinhados.h"
#include "util/home.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using velarim::bench::criarJanela;
using velarim::bench::janelaNoInicio;
using velarim::bench::mediana;
using velarim::bench::msDesde;
using velarim::bench::Relogio;

constexpr int kRegistros = 100000;

// 100 000 records over all pages and both sides, at starts and lengths inside a column.
std::string lojaGrande() {
  std::mt19937 gerador(1414);
  std::uniform_int_distribution<int> pagina(0, velarim::kUltimaPagina);
  std::uniform_int_distribution<int> inicio(0, 1400);
  std::uniform_int_distribution<int> tamanho(1, 80);
  const char cores[] = {'r', 'g', 'b', 'e'};
  std::string texto;
  for (int i = 0; i < kRegistros; ++i) {
    texto += std::to_string(pagina(gerador)) + (i % 2 ? "d" : "e") + "\r\n" +
             std::to_string(inicio(gerador)) + "\r\n" + std::to_string(tamanho(gerador)) + "\r\n" +
             cores[i % 4] + "\r\n";
  }
  return texto;
}

// The benchmark's reading home, with or without the large store.
class HomeComMarcas : public velarim::bench::HomeDeLeitura {
 public:
  explicit HomeComMarcas(bool comMarcas) {
    if (ok() && comMarcas) std::ofstream(loja(), std::ios::binary) << lojaGrande();
  }
  fs::path loja() const { return velarim::Paths::sublinhados(traducao()); }
};

void BM_CarregarLoja(benchmark::State& state) {
  HomeComMarcas home(true);
  if (!home.ok()) {
    state.SkipWithError("no KJV");
    return;
  }
  std::vector<double> tempos;
  for (auto _ : state) {
    velarim::Sublinhados loja(home.loja());
    const auto inicio = Relogio::now();
    loja.carregar();
    tempos.push_back(msDesde(inicio));
    if (loja.quantidade() != kRegistros) state.SkipWithError("records lost");
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
BENCHMARK(BM_CarregarLoja)->Unit(benchmark::kMillisecond)->Iterations(50);

// The next page, laid out, formatted and, with the store, painted with its marks.
void exibirPaginas(benchmark::State& state, bool comMarcas) {
  HomeComMarcas home(comMarcas);
  auto janela = janelaNoInicio(home, state);
  if (!janela) return;
  std::vector<double> tempos;
  for (auto _ : state) {
    if (janela->paginaAtual >= velarim::kUltimaPagina) janela->exibirPagina(8, 0, "0 0 0");
    const auto inicio = Relogio::now();
    janela->exibirPagina(1, 0);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
}
void BM_ExibirSemMarcas(benchmark::State& state) { exibirPaginas(state, false); }
void BM_ExibirComMarcas(benchmark::State& state) { exibirPaginas(state, true); }
BENCHMARK(BM_ExibirSemMarcas)->Unit(benchmark::kMillisecond)->Iterations(1400);
BENCHMARK(BM_ExibirComMarcas)->Unit(benchmark::kMillisecond)->Iterations(1400);

// One stroke of the red pen over 30 characters of the left column: the record, its paint and
// the atomic, synced write of the whole store.
void BM_TracoDeCaneta(benchmark::State& state) {
  HomeComMarcas home(true);
  auto janela = home.ok() ? criarJanela(home.caminho()) : nullptr;
  if (!janela) {
    state.SkipWithError("the reading view cannot be created");
    return;
  }
  janela->show();
  janela->exibirPagina(8, 0, "18 22 0");
  janela->marcaTextos().lapis_vermelhoClick();
  QTextEdit* coluna = janela->coluna(0);
  std::vector<double> tempos;
  int i = 0;
  for (auto _ : state) {
    QTextCursor selecao(coluna->document());
    selecao.setPosition(40 + (i % 200));
    selecao.setPosition(70 + (i % 200), QTextCursor::KeepAnchor);
    ++i;
    const auto inicio = Relogio::now();
    coluna->setTextCursor(selecao);
    tempos.push_back(msDesde(inicio));
  }
  state.counters["mediana_ms"] = mediana(tempos);
  state.counters["registros"] =
      static_cast<double>(janela->marcaTextos().sublinhados().quantidade());
}
BENCHMARK(BM_TracoDeCaneta)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) { return velarim::bench::executarBenchmarks(argc, argv); }
