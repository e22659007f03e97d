// No spread of the shipped translations overflows its pages: on the KJV, the WEB and the
// RV1909, at the reading size of a fresh installation (12 points) in the 1000 x 700 book, the
// longest spreads are shown at the largest size that fits both columns, while the reader's
// size (the zoom label and fontes.bbl) stays 12; a spread that fits keeps the reading size.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>
#include <algorithm>
#include <vector>

#include "bible/canon.h"
#include "bible/pagina_biblica.h"
#include "home_de_leitura.h"
#include "reading/ajuste_da_pagina.h"
#include "reading/fr_aberta.h"
#include "support/files.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// The window on a screen wider than 800 pixels: the 1000 x 700 book.
class JanelaGrande : public Tfr_aberta {
 public:
  using Tfr_aberta::Tfr_aberta;

 protected:
  int larguraDaTela() const override { return 1280; }
  QRect areaDaTela() const override { return {0, 0, 1280, 770}; }
};

// The pages whose longer column has the most text, longest first.
std::vector<int> paginasMaisLongas(Tfr_aberta& j, size_t quantas) {
  TPaginaBiblica& layout = j.biblia().tools().paginaBiblica();
  std::vector<std::pair<size_t, int>> tamanhos;
  for (int p = 0; p < kPaginas; ++p) {
    layout.montarPagina(p);
    tamanhos.emplace_back(
        std::max(layout.coluna(0).texto().size(), layout.coluna(1).texto().size()), p);
  }
  std::sort(tamanhos.rbegin(), tamanhos.rend());
  std::vector<int> paginas;
  for (size_t i = 0; i < quantas; ++i) paginas.push_back(tamanhos[i].second);
  return paginas;
}

void mostrarPagina(Tfr_aberta& j, int pagina) {
  if (!ehLivro(j.livroAtual)) j.exibirPagina(8, 0, "0 0 0");  // from the front pages
  j.livroAtual = kPrimeiroLivro;
  j.paginaAtual = pagina;
  j.exibirPagina(0, 0);
}

// Whether the spread, shown one point larger, would overflow a column.
bool transbordariaMaior(Tfr_aberta& j, double tamanho) {
  const int maior = static_cast<int>(tamanho) + 1;
  const bool transborda = AjusteDaPagina::ajustarColunas(j.coluna(0), j.coluna(1), maior) < maior;
  AjusteDaPagina::ajustarColunas(j.coluna(0), j.coluna(1), j.fonteDeLeitura().tamanho);
  return transborda;
}

}  // namespace

class TesteAjusteDaPagina : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void nenhumaPaginaTransborda_data() {
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QString>("versao");
    QTest::newRow("KJV") << "english"
                         << "KJV";
    QTest::newRow("WEB") << "english"
                         << "WEB";
    QTest::newRow("RV1909") << "espanol"
                            << "RV1909";
  }
  void nenhumaPaginaTransborda() {
    QFETCH(QString, lingua);
    QFETCH(QString, versao);
    HomeDeLeitura home;
    home.withImportedTranslation(lingua.toStdString(), versao.toStdString());
    const std::string fonte = test::fileBytes(HomeDeLeitura::shippedData() / "fontes.bbl");
    home.write("dados/fontes.bbl", fonte);
    auto janela = criarJanela<JanelaGrande>(home.path());
    QVERIFY(janela);
    Tfr_aberta& j = *janela;
    j.show();
    QCOMPARE(j.size(), QSize(1000, 700));
    QCOMPARE(j.fonteDeLeitura().tamanho, 12);
    auto* rotulo = j.findChild<QLabel*>(QStringLiteral("lb_zoom_fonte"));

    std::vector<int> paginas = paginasMaisLongas(j, 12);
    paginas.push_back(kUltimaPaginaAT);  // the end of Malachi
    int ajustadas = 0;
    for (int p : paginas) {
      mostrarPagina(j, p);
      const QString onde = QStringLiteral("page %1").arg(p);
      for (int c = 0; c < 2; ++c) {
        QVERIFY2(AjusteDaPagina::cabe(j.coluna(c)), qPrintable(onde));
        QVERIFY2(!j.coluna(c)->verticalScrollBar()->isVisible(), qPrintable(onde));
      }
      const double tamanho = AjusteDaPagina::tamanhoExibido(j.coluna(0));
      QCOMPARE(AjusteDaPagina::tamanhoExibido(j.coluna(1)), tamanho);
      QVERIFY2(tamanho >= AjusteDaPagina::kMenorTamanho && tamanho <= 12, qPrintable(onde));
      if (tamanho < 12) {
        ++ajustadas;
        QVERIFY2(transbordariaMaior(j, tamanho), qPrintable(onde));
      }
      QCOMPARE(rotulo->text(), QStringLiteral("12"));
    }
    QVERIFY(ajustadas > 0);  // the sample holds spreads that need a smaller size
    QCOMPARE(home.read("dados/fontes.bbl"), fonte);

    // A spread that fits is shown at the reading size, headings at theirs.
    mostrarPagina(j, 0);
    QCOMPARE(AjusteDaPagina::tamanhoExibido(j.coluna(0)), 12.0);
  }

  // The zoom acts on the reader's size; the spread is fitted again at the new size.
  void zoomAjustaDeNovo() {
    HomeDeLeitura home;
    home.withImportedTranslation("english", "KJV");
    home.write("dados/fontes.bbl", "Liberation Serif\r\nclBlack\r\n12\r\n\r\n\r\n\r\n\r\n");
    auto janela = criarJanela<JanelaGrande>(home.path());
    QVERIFY(janela);
    Tfr_aberta& j = *janela;
    j.show();
    const int pagina = paginasMaisLongas(j, 1).front();
    mostrarPagina(j, pagina);
    const double antes = AjusteDaPagina::tamanhoExibido(j.coluna(0));
    QVERIFY(antes < 12);
    QTest::mouseClick(j.findChild<QPushButton*>(QStringLiteral("bt_zoom_fonte_mais")),
                      Qt::LeftButton);
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("lb_zoom_fonte"))->text(), QStringLiteral("13"));
    QCOMPARE(j.fonteDeLeitura().tamanho, 13);
    QVERIFY(home.read("dados/fontes.bbl").find("\r\n13\r\n") != std::string::npos);
    QVERIFY(AjusteDaPagina::cabe(j.coluna(0)) && AjusteDaPagina::cabe(j.coluna(1)));
    QVERIFY(AjusteDaPagina::tamanhoExibido(j.coluna(0)) <= antes + 0.01);
    // Marking a verse (bold) keeps the spread inside its pages.
    j.irParaVersiculo({18, 118, 0}, 0, Tfr_aberta::kCorDoVersiculoEscolhido);
    QVERIFY(AjusteDaPagina::cabe(j.coluna(0)) && AjusteDaPagina::cabe(j.coluna(1)));
  }
};

QTEST_MAIN(TesteAjusteDaPagina)
#include "tst_ajuste_da_pagina.moc"
