// The bookmarks of the reading view: setting one, paging away and coming back by its tab, the
// stopping point stored and coloured again, removing it, both ribbons on one spread with the
// narrowed columns, and bookmark files that hold no place of the book. Asserts on the files'
// bytes, the controls shown and the columns' character formats.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>

#include "bible/chave_versiculo.h"
#include "bible/pagina_biblica.h"
#include "home_de_leitura.h"
#include "reading/fr_aberta.h"
#include "reading/marcadores_da_aberta.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

const QColor kCorDaParada(104, 194, 0);

// The colour of the first character of the verse text `texto` in the column; invalid when the
// column does not hold it.
QColor corDoVerso(QTextEdit* coluna, const QString& texto) {
  const QTextCursor achado = coluna->document()->find(texto);
  if (achado.isNull()) return {};
  QTextCursor c(coluna->document());
  c.setPosition(achado.selectionStart() + 1);
  return c.charFormat().foreground().color();
}

}  // namespace

class TesteMarcadores : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  std::unique_ptr<Tfr_aberta> janela_;

  Tfr_aberta& abrir() {
    if (!home_) {
      home_ = std::make_unique<HomeDeLeitura>();
      home_->instalar(TraducaoFicticia());
    }
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    janela_->show();
    return *janela_;
  }

  template <typename T = QWidget>
  T* controle(const char* nome) {
    T* c = janela_->findChild<T*>(QString::fromLatin1(nome));
    if (c == nullptr) qFatal("no control %s", nome);
    return c;
  }

  std::string arquivo(const char* nome) { return home_->read(std::string("dados/") + nome); }

 private Q_SLOTS:
  void cleanup() {
    janela_.reset();
    home_.reset();
  }

  void marcarSairVoltarPelaAbaERetirar() {
    Tfr_aberta& j = abrir();
    j.exibirPagina(8, 0, "3 0 0");
    const int pagina = j.paginaAtual;
    QCOMPARE(j.livroAtual, 3);
    QVERIFY(controle("bt_marcador")->isVisible());
    QVERIFY(!controle("img_marcador")->isVisible());

    QTest::mouseClick(controle<QPushButton>("bt_marcador"), Qt::LeftButton);
    const std::string linhas = "1\r\n3\r\n" + std::to_string(pagina) + "\r\n";
    QCOMPARE(arquivo("marcador.bbl"), linhas + "\r\n");
    QVERIFY(controle("img_marcador")->isVisible());
    QVERIFY(controle("bt_desativar_marcador")->isVisible());
    QVERIFY(!controle("img_mini_marcador")->isVisible());
    QVERIFY(controle("panel_marcador_voceparou")->isVisible());
    QCOMPARE(controle<QLabel>("lb_panel_marcador_voceparou_titulo")->text(),
             QStringLiteral("VOCÊ PAROU EM"));

    // The list holds the spread's 22 references in page order; choosing one colours its verse.
    auto* refs = controle<QComboBox>("cb_voceparou_refs");
    QCOMPARE(refs->count(), 22);
    const st_coluna& esquerda = j.biblia().tools().paginaBiblica().coluna(0);
    QCOMPARE(refs->itemText(0),
             toQString(j.biblia().tools().textoDaReferencia(esquerda.referencias.front())));
    refs->setCurrentIndex(14);
    const QString escolhida = refs->currentText();
    const std::optional<ChaveVersiculo> chave =
        ChaveVersiculo::ler(fromQString(refs->currentData().toString()));
    QVERIFY(chave.has_value());
    const QString verso =
        toQString(j.biblia()
                      .versiculos()
                      .buscarVersiculo(chave->livro, chave->capitulo, chave->versiculo)
                      .texto);
    QTextEdit* direita = j.coluna(1);
    QCOMPARE(corDoVerso(direita, verso), kCorDaParada);
    QTest::mouseClick(controle<QPushButton>("bt_voceparou_ok"), Qt::LeftButton);
    QCOMPARE(arquivo("marcador.bbl"), linhas + fromQString(escolhida) + "\r\n");
    QVERIFY(!controle("panel_marcador_voceparou")->isVisible());
    QVERIFY(controle("bt_voceparou_onde_parei")->isVisible());
    QTest::mouseClick(controle<QPushButton>("bt_voceparou_onde_parei"), Qt::LeftButton);
    QVERIFY(controle("panel_marcador_voceparou")->isVisible());
    QVERIFY(!controle("bt_voceparou_onde_parei")->isVisible());

    // Away: the tab shows; the tab brings the spread back with its stopping point coloured.
    QTest::mouseClick(controle<QPushButton>("bot_seta_direita"), Qt::LeftButton);
    QTest::mouseClick(controle<QPushButton>("bot_seta_direita"), Qt::LeftButton);
    QCOMPARE(j.paginaAtual, pagina + 2);
    QVERIFY(!controle("img_marcador")->isVisible());
    QVERIFY(!controle("panel_marcador_voceparou")->isVisible());
    QVERIFY(!controle("bt_desativar_marcador")->isVisible());
    QVERIFY(controle("img_mini_marcador")->isVisible());
    QTest::mouseClick(controle("img_mini_marcador"), Qt::LeftButton);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(j.livroAtual, 3);
    QVERIFY(controle("img_marcador")->isVisible());
    QVERIFY(!controle("img_mini_marcador")->isVisible());
    QCOMPARE(refs->currentText(), escolhida);
    QCOMPARE(corDoVerso(direita, verso), kCorDaParada);

    // A new window reads the file.
    Tfr_aberta& k = abrir();
    k.exibirPagina(8, 0, "3 0 0");
    QVERIFY(controle("img_marcador")->isVisible());
    QCOMPARE(controle<QComboBox>("cb_voceparou_refs")->currentText(), escolhida);

    // Removing it asks first, then writes "0" and keeps the other lines.
    {
      test::DialogAnswerer nao(test::DialogAnswerer::Answer::kNo);
      QTest::mouseClick(controle<QPushButton>("bt_desativar_marcador"), Qt::LeftButton);
      QCOMPARE(nao.answered(), 1);
      QCOMPARE(nao.lastText(), QStringLiteral("Deseja realmente retirar o marcador desta página?"));
    }
    QVERIFY(controle("img_marcador")->isVisible());
    test::DialogAnswerer sim(test::DialogAnswerer::Answer::kYes);
    QTest::mouseClick(controle<QPushButton>("bt_desativar_marcador"), Qt::LeftButton);
    QCOMPARE(sim.answered(), 1);
    QCOMPARE(arquivo("marcador.bbl"),
             "0\r\n3\r\n" + std::to_string(pagina) + "\r\n" + fromQString(escolhida) + "\r\n");
    for (const char* nome : {"img_marcador", "img_mini_marcador", "bt_desativar_marcador",
                             "panel_marcador_voceparou", "bt_voceparou_onde_parei"}) {
      QVERIFY2(!controle(nome)->isVisible(), nome);
    }
    k.exibirPagina(5, 0);  // an inactive bookmark goes nowhere
    QCOMPARE(k.paginaAtual, pagina);
  }

  void duasFitasNaMesmaPaginaEColunasEstreitas() {
    Tfr_aberta& j = abrir();
    j.exibirPagina(8, 0, "10 1 0");
    const QRect normal[2] = {j.coluna(0)->geometry(), j.coluna(1)->geometry()};
    QTest::mouseClick(controle<QPushButton>("bt_marcador2"), Qt::LeftButton);
    const bool grande = j.telaGrande();
    QCOMPARE(j.coluna(1)->x(), grande ? 540 : 400);
    QCOMPARE(j.coluna(1)->width(), grande ? 430 : 290);
    QCOMPARE(j.coluna(0)->width(), grande ? 430 : 290);
    QCOMPARE(j.coluna(0)->x(), normal[0].x());
    QTest::mouseClick(controle<QPushButton>("bt_marcador"), Qt::LeftButton);
    QVERIFY(controle("img_marcador")->isVisible());
    QVERIFY(controle("img_marcador2")->isVisible());
    j.exibirPagina(0, 0);  // the next display keeps them narrow
    QCOMPARE(j.coluna(1)->x(), grande ? 540 : 400);

    // The panel is bookmark 1's.
    controle<QComboBox>("cb_voceparou_refs")->setCurrentIndex(3);
    QTest::mouseClick(controle<QPushButton>("bt_voceparou_ok"), Qt::LeftButton);
    const std::string escolhida =
        fromQString(controle<QComboBox>("cb_voceparou_refs")->currentText());
    QVERIFY(arquivo("marcador.bbl").ends_with(escolhida + "\r\n"));
    QVERIFY(arquivo("marcador2.bbl").ends_with("\r\n\r\n"));

    // Away the columns take their normal places and both tabs show.
    QTest::mouseClick(controle<QPushButton>("bot_seta_direita"), Qt::LeftButton);
    QCOMPARE(j.coluna(0)->geometry(), normal[0]);
    QCOMPARE(j.coluna(1)->geometry(), normal[1]);
    QVERIFY(controle("img_mini_marcador")->isVisible());
    QVERIFY(controle("img_mini_marcador2")->isVisible());
    QTest::mouseClick(controle("img_mini_marcador2"), Qt::LeftButton);
    QCOMPARE(j.coluna(1)->x(), grande ? 540 : 400);
  }

  void arquivosQueNaoNomeiamUmLugarDaoMarcadorInativo() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
    home_->write("dados/marcador.bbl", "1\r\n3\r\n5000\r\n\r\n");
    home_->write("dados/marcador2.bbl", "1\r\n100\r\n20\r\nGn 1:1\r\n");
    Tfr_aberta& j = abrir();
    j.exibirPagina(8, 0, "3 0 0");
    const int pagina = j.paginaAtual;
    QVERIFY(!controle("img_mini_marcador")->isVisible());
    j.exibirPagina(5, 0);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(j.livroAtual, 3);
    // A bookmark on the Old Testament title page leads to that page.
    QVERIFY(controle("img_mini_marcador2")->isVisible());
    QTest::mouseClick(controle("img_mini_marcador2"), Qt::LeftButton);
    QCOMPARE(j.livroAtual, 100);
    QVERIFY(j.coluna(1)->toPlainText().trimmed().size() > 0);
    QVERIFY(controle("img_marcador2")->isVisible());
    QVERIFY(!controle("panel_marcador_voceparou")->isVisible());
    QCOMPARE(arquivo("marcador.bbl"), "1\r\n3\r\n5000\r\n\r\n");  // never rewritten by reading
  }
};

QTEST_MAIN(TesteMarcadores)
#include "tst_marcadores.moc"
