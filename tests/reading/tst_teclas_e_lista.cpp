// The reading view's keys that belong to another control, its history reports and the go-to
// list's type-ahead. On generated translations with the shipped Portuguese interface language.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest/QtTest>

#include "bible/pagina_biblica.h"
#include "home_de_leitura.h"
#include "reading/fr_aberta.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// Goes to a page as a reference from outside would, then to the book and page asked for.
void ir(Tfr_aberta& janela, int livro, int pagina) {
  if (janela.livroAtual == -1) janela.exibirPagina(8, 0, "0 0 0");
  janela.livroAtual = livro;
  janela.paginaAtual = pagina;
  janela.exibirPagina(0, 0);
}

QComboBox* listaIrPara(Tfr_aberta& janela) {
  return janela.findChild<QComboBox*>(QStringLiteral("cb_ir_para"));
}

void mostrarLista(Tfr_aberta& janela) {
  QAction* item = janela.findChild<QAction*>(QStringLiteral("MenuItem1"));
  QVERIFY(item != nullptr);
  item->trigger();
  QVERIFY(!listaIrPara(janela)->isHidden());
}

}  // namespace

class TesteTeclasELista : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  std::unique_ptr<Tfr_aberta> janela_;

  Tfr_aberta& abrir() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia::comoKjv());
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    janela_->show();
    return *janela_;
  }

 private Q_SLOTS:
  void cleanup() {
    janela_.reset();
    home_.reset();
  }

  // An Esc whose press went elsewhere (a list, a menu, a dialog) neither moves nor closes the
  // book when its release reaches the view; a whole Esc on the view still goes one level up.
  void escDeOutroControle_data() {
    QTest::addColumn<int>("livro");
    QTest::addColumn<int>("pagina");
    QTest::newRow("Juizes") << 6 << 200;
    QTest::newRow("indice") << -1 << 3;
  }
  void escDeOutroControle() {
    QFETCH(int, livro);
    QFETCH(int, pagina);
    Tfr_aberta& j = abrir();
    if (livro == -1) {
      j.exibirPagina(7, 0);
    } else {
      ir(j, livro, pagina);
    }
    QCOMPARE(j.livroAtual, livro);

    QTest::keyRelease(&j, Qt::Key_Escape);  // the press closed a pop-up
    QCOMPARE(j.livroAtual, livro);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kNenhum);

    // The go-to list takes the press and hides; the release then reaches the view.
    mostrarLista(j);
    QTest::keyPress(listaIrPara(j), Qt::Key_Escape);
    QVERIFY(listaIrPara(j)->isHidden());
    QTest::keyRelease(&j, Qt::Key_Escape);
    QCOMPARE(j.livroAtual, livro);
    QCOMPARE(j.paginaAtual, pagina);
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kNenhum);

    // A press of another key does not make the release of Esc the view's.
    QTest::keyPress(&j, Qt::Key_A);
    QTest::keyRelease(&j, Qt::Key_Escape);
    QCOMPARE(j.livroAtual, livro);

    QTest::keyClick(&j, Qt::Key_Escape);
    if (livro == -1) {
      QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
    } else {
      QCOMPARE(j.livroAtual, 100);  // Judges: the Old Testament title page
    }
  }

  // On the index page Tab goes from the verse picker to its "ok", and Enter in a closed picker
  // or on "ok" goes to the chosen verse; the release of that Enter moves nothing more.
  void indiceNoTeclado_data() {
    QTest::addColumn<QString>("controle");
    QTest::addColumn<bool>("novo");
    QTest::newRow("Enter on the AT book picker") << "cb_livro_at" << false;
    QTest::newRow("Enter on the NT verse picker") << "cb_vers_nt" << true;
    QTest::newRow("Enter on the AT ok") << "bt_ok_do_at" << false;
  }
  void indiceNoTeclado() {
    QFETCH(QString, controle);
    QFETCH(bool, novo);
    Tfr_aberta& j = abrir();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    j.exibirPagina(7, 0);
    const QString sufixo = novo ? QStringLiteral("nt") : QStringLiteral("at");
    auto* livro = j.findChild<QComboBox*>(QStringLiteral("cb_livro_") + sufixo);
    auto* cap = j.findChild<QComboBox*>(QStringLiteral("cb_cap_") + sufixo);
    auto* vers = j.findChild<QComboBox*>(QStringLiteral("cb_vers_") + sufixo);
    auto* ok = j.findChild<QWidget*>(QStringLiteral("bt_ok_do_") + sufixo);
    livro->setCurrentIndex(1);
    cap->setCurrentIndex(1);
    vers->setCurrentIndex(2);
    vers->setFocus();
    QTest::keyClick(vers, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);

    QWidget* alvo = j.findChild<QWidget*>(controle);
    alvo->setFocus();
    QSignalSpy historico(&j, &Tfr_aberta::registrarHistorico);
    QTest::keyPress(alvo, Qt::Key_Return);
    const int esperado = novo ? 40 : 1;
    QCOMPARE(j.livroAtual, esperado);
    QCOMPARE(j.paginaAtual, j.biblia().tools().paginaBiblica().paginaDoVersiculo(esperado, 1, 2));
    QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : &j,
                      Qt::Key_Return);
    QCOMPARE(j.livroAtual, esperado);
    QCOMPARE(historico.size(), 1);
  }

  // The history hears of Bible pages only: not of the owner's page, the index or the title
  // pages.
  void historicoSoDePaginasBiblicas() {
    Tfr_aberta& j = abrir();
    j.hide();
    QSignalSpy historico(&j, &Tfr_aberta::registrarHistorico);
    j.show();              // the owner's page
    j.exibirPagina(1, 2);  // the title page
    j.exibirPagina(1, 2);  // the index
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 3);
    j.exibirPagina(1, 2);  // the Old Testament title page
    QCOMPARE(j.livroAtual, 100);
    QCOMPARE(historico.size(), 0);
    j.exibirPagina(1, 2);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.last(), (QVariantList{0, 0, 0, QStringLiteral("1")}));
    j.exibirPagina(7, 2);  // back to the index
    QCOMPARE(historico.size(), 1);
    ir(j, 38, 1051);
    const int antes = historico.size();
    j.exibirPagina(1, 2);  // the New Testament title page
    QCOMPARE(j.livroAtual, 200);
    QCOMPARE(historico.size(), antes);
  }

  // The index page's options list shows its first entry again after the book was closed
  // (redefinirOpcoes, as the desktop does) and opened; the empty column of a title page shows
  // no text cursor.
  void opcoesECursorDepoisDeReabrir() {
    Tfr_aberta& j = abrir();
    auto* opcoes = j.findChild<QComboBox*>(QStringLiteral("cb_opcoes"));
    QVERIFY(opcoes != nullptr);
    QCOMPARE(opcoes->count(), 4);
    j.exibirPagina(7, 0);
    const QString primeira = opcoes->itemText(0);
    QVERIFY(!primeira.isEmpty());
    QCOMPARE(opcoes->currentText(), primeira);
    j.hide();
    j.redefinirOpcoes();
    j.show();
    j.exibirPagina(7, 0);
    QCOMPARE(opcoes->currentText(), primeira);

    j.exibirPagina(1, 0);
    QCOMPARE(j.livroAtual, 100);
    QVERIFY(j.coluna(0)->isVisible());
    QCOMPARE(j.coluna(0)->toPlainText(), QString());
    QCOMPARE(j.coluna(0)->cursorWidth(), 0);
    QCOMPARE(j.coluna(1)->cursorWidth(), 0);
  }

  // Typing in the go-to list moves through the names, letters together, and goes nowhere
  // until the reader chooses with Enter.
  void listaIrParaPorDigitacao_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("livro");
    QTest::newRow("Apo") << QStringLiteral("Apo") << 65;
    QTest::newRow("Sof") << QStringLiteral("Sof") << 35;
    QTest::newRow("Am") << QStringLiteral("Am") << 29;
    QTest::newRow("genesis sem acento") << QStringLiteral("gene") << 0;
    QTest::newRow("1 co") << QStringLiteral("1 co") << 45;
  }
  void listaIrParaPorDigitacao() {
    QFETCH(QString, digitado);
    QFETCH(int, livro);
    Tfr_aberta& j = abrir();
    ir(j, 9, 300);
    mostrarLista(j);
    QComboBox* lista = listaIrPara(j);
    QTest::keyClicks(lista, digitado);
    QVERIFY(!lista->isHidden());
    QCOMPARE(j.livroAtual, 9);
    QCOMPARE(j.paginaAtual, 300);
    QCOMPARE(lista->currentIndex(), livro + 1);
    QTest::keyClick(lista, Qt::Key_Up);  // the arrows only move too
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(j.livroAtual, 9);
    QTest::keyClick(lista, Qt::Key_Return);
    QVERIFY(lista->isHidden());
    QCOMPARE(j.livroAtual, livro);
    QCOMPARE(j.paginaAtual, j.biblia().tools().paginaBiblica().primeiraPaginaDoLivro(livro));
  }
};

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qgetenv("SDL_AUDIODRIVER").isEmpty()) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  TesteTeclasELista teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "tst_teclas_e_lista.moc"
