// The reading view's reference box on the imported KJV, in the Portuguese interface: typed
// references in Portuguese and English go to the verse's page and mark it; what names no verse
// shows its message beside the box and leaves the book where it was; Ctrl+L, Enter and Esc
// reach the box and never the book.
#include <QAbstractItemModel>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QtTest>

#include "home_de_leitura.h"
#include "reading/fr_aberta.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// Whether the verse's line (number and text) stands in a column in the pickers' colour and
// bold; false when it is on neither column or any part of it is not.
bool marcado(Tfr_aberta& j, int livro, int capitulo, int versiculo) {
  const QString linha =
      QString::number(versiculo + 1) + QStringLiteral("  ") +
      toQString(j.biblia().versiculos().buscarVersiculo(livro, capitulo, versiculo).texto);
  for (int c = 0; c < 2; ++c) {
    QTextDocument* doc = j.coluna(c)->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      if (b.text() != linha) continue;
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.foreground().color() != QColor(200, 130, 0) || f.fontWeight() < QFont::Bold)
          return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

class TesteCaixaDeReferencia : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  std::unique_ptr<Tfr_aberta> janela_;

  QLineEdit* linha() { return janela_->findChild<QLineEdit*>(QStringLiteral("ed_referencia")); }
  QLabel* mensagem() { return janela_->findChild<QLabel*>(QStringLiteral("lb_erro_referencia")); }
  QWidget* caixa() { return janela_->findChild<QWidget*>(QStringLiteral("caixa_referencia")); }

  // Types the text into the box opened with Ctrl+L and presses Enter.
  void digitar(const QString& texto) {
    QTest::keyClick(janela_.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(caixa()->isVisible());
    QCOMPARE(QApplication::focusWidget(), linha());
    linha()->setText(texto);
    QTest::keyClick(linha(), Qt::Key_Return);
  }

 private Q_SLOTS:
  void initTestCase() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->withImportedTranslation("english", "KJV");
    janela_ = criarJanela(home_->path());
    QVERIFY(janela_);
    janela_->show();
    QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
  }

  void cleanupTestCase() {
    janela_.reset();
    home_.reset();
  }

  void textosDaLinguagem() {
    QCOMPARE(janela_->findChild<QPushButton*>(QStringLiteral("bt_referencia"))->toolTip(),
             QStringLiteral("Ir para uma referência (Ctrl+L)"));
    QVERIFY(linha()->toolTip().startsWith(QStringLiteral("Digite uma referência")));
  }

  void vaiAoVersiculoEMarca_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("livro");
    QTest::addColumn<int>("capitulo");
    QTest::addColumn<int>("primeiro");
    QTest::addColumn<int>("ultimo");
    QTest::newRow("Jo 3:16") << "Jo 3:16" << 42 << 2 << 15 << 15;
    QTest::newRow("sl 23") << "sl 23" << 18 << 22 << 0 << 0;
    QTest::newRow("1 Co 13:4-7") << "1 Co 13:4-7" << 45 << 12 << 3 << 6;
    QTest::newRow("Gênesis 1") << "Gênesis 1" << 0 << 0 << 0 << 0;
    QTest::newRow("Revelation 22:21") << "Revelation 22:21" << 65 << 21 << 20 << 20;
    QTest::newRow("range past the chapter") << "Jd 1:24-40" << 64 << 0 << 23 << 24;
  }
  void vaiAoVersiculoEMarca() {
    QFETCH(QString, texto);
    QFETCH(int, livro);
    QFETCH(int, capitulo);
    QFETCH(int, primeiro);
    QFETCH(int, ultimo);
    Tfr_aberta& j = *janela_;
    j.exibirPagina(7, 0);  // from the index page
    QSignalSpy historico(&j, &Tfr_aberta::registrarHistorico);
    digitar(texto);
    QCOMPARE(j.livroAtual, livro);
    QCOMPARE(j.paginaAtual,
             j.biblia().tools().paginaBiblica().paginaDoVersiculo(livro, capitulo, primeiro));
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.at(0).at(3).toString(), QStringLiteral("8"));
    for (int v = primeiro; v <= ultimo; ++v)
      QVERIFY2(marcado(j, livro, capitulo, v), qPrintable(QString::number(v)));
    if (primeiro > 0) QVERIFY(!marcado(j, livro, capitulo, primeiro - 1));
    QVERIFY(!caixa()->isVisible());
    QVERIFY(QApplication::focusWidget() != linha());
  }

  void oQueNaoEVersiculoMostraAMensagem_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("unknown book") << "Xyz 1:1"
                                  << "Referência desconhecida";
    QTest::newRow("book alone") << "Gn"
                                << "Referência desconhecida";
    QTest::newRow("empty") << ""
                           << "Referência desconhecida";
    QTest::newRow("verse range without first") << "Gn 1:-5"
                                               << "Referência desconhecida";
    QTest::newRow("chapter") << "Sl 151"
                             << "Capítulo inexistente: Salmos 151";
    QTest::newRow("chapter 0") << "Gn 0:1"
                               << "Capítulo inexistente: Gênesis 0";
    QTest::newRow("verse") << "Sl 23:99"
                           << "Versículo inexistente: Salmos 23:99";
  }
  void oQueNaoEVersiculoMostraAMensagem() {
    QFETCH(QString, texto);
    QFETCH(QString, esperada);
    Tfr_aberta& j = *janela_;
    j.exibirPagina(8, 0, "0 0 0");
    const int pagina = j.paginaAtual;
    QSignalSpy historico(&j, &Tfr_aberta::registrarHistorico);
    digitar(texto);
    QCOMPARE(mensagem()->text(), esperada);
    QVERIFY(mensagem()->isVisible());
    QVERIFY(caixa()->isVisible());
    QCOMPARE(j.livroAtual, 0);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(historico.size(), 0);
    // Typing again clears the message; Esc hides the box and leaves the book where it is.
    QTest::keyClick(linha(), Qt::Key_A);
    QVERIFY(!mensagem()->isVisible());
    QTest::keyClick(linha(), Qt::Key_Escape);
    QVERIFY(!caixa()->isVisible());
    QCOMPARE(j.livroAtual, 0);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(QApplication::focusWidget(), &j);
  }

  // The button shows and hides the box; the keys typed in it never turn the page.
  void botaoETeclas() {
    Tfr_aberta& j = *janela_;
    j.exibirPagina(8, 0, "0 0 0");
    const int pagina = j.paginaAtual;
    auto* botao = j.findChild<QPushButton*>(QStringLiteral("bt_referencia"));
    QTest::mouseClick(botao, Qt::LeftButton);
    QVERIFY(caixa()->isVisible());
    linha()->setFocus();
    QTest::keyClicks(linha(), QStringLiteral("Jo 1 "));
    QTest::keyClick(linha(), Qt::Key_Right);
    QTest::keyClick(linha(), Qt::Key_Left);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(linha()->text(), QStringLiteral("Jo 1 "));
    QTest::mouseClick(botao, Qt::LeftButton);
    QVERIFY(!caixa()->isVisible());
  }

  void completaOsNomesDosLivros() {
    QAbstractItemModel* modelo = linha()->completer()->model();
    QStringList nomes;
    for (int i = 0; i < modelo->rowCount(); ++i) nomes << modelo->index(i, 0).data().toString();
    QVERIFY(nomes.contains(QStringLiteral("Gênesis")));
    QVERIFY(nomes.contains(QStringLiteral("Jó")));
    QVERIFY(nomes.contains(QStringLiteral("João")));
    QVERIFY(nomes.contains(QStringLiteral("Apocalipse")));
    QCOMPARE(nomes.size(), 66);
  }
};

QTEST_MAIN(TesteCaixaDeReferencia)
#include "tst_caixa_de_referencia.moc"
