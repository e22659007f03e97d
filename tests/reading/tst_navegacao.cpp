// The reading view's moves: the front pages, the testament title pages, page-wise and
// book-wise turning, the keyboard, Esc and Enter, the index pickers, the go-to list, the
// history report and the refused moves. On generated translations with the shipped Portuguese
// interface language.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest/QtTest>

#include "home_de_leitura.h"
#include "platform/addresses.h"
#include "platform/sound_player.h"
#include "reading/fr_aberta.h"
#include "support/dialog_answerer.h"
#include "util/qt_text.h"

using namespace velarim;
using namespace velarim::teste;

namespace {

// The first page of a verse of a generated translation without gaps, counted independently of
// the page layout (Malachi's last verses stay on page 1051).
int paginaDe(const TraducaoFicticia& t, int livro, int capitulo, int versiculo) {
  // A page holds 22 verses and both positions and pages count from 0, so integer division gives
  // the page: position 69 falls on page 69 / 22 = 3.
  const int pagina = t.posicao({livro, capitulo, versiculo}) / 22;
  // Page 1052 would start at position 1052 * 22 = 23144. A book 38 verse that falls there is
  // counted on page 1051 instead, so that page 1052 opens with book 39.
  return (pagina == 1052 && livro == 38) ? 1051 : pagina;
}

// A verse of the translation at a list position.
Referencia referenciaNaPosicao(const TraducaoFicticia& t, int posicao) {
  // at() throws when the position is outside the list, so a wrong expectation stops the test
  // instead of reading past the end.
  return t.referencias().at(static_cast<size_t>(posicao));
}

// Plain text drops the formatting and separates the paragraphs with '\n', which is why the
// expected texts below contain line breaks.
QString textoDe(Tfr_aberta& janela, int coluna) { return janela.coluna(coluna)->toPlainText(); }

// Searches the whole tree below the window by object name and gives null when there is no such
// widget. Callers that dereference the result rely on the name being right.
QWidget* controle(Tfr_aberta& janela, const char* nome) {
  return janela.findChild<QWidget*>(QString::fromLatin1(nome));
}

// A missing control counts as not visible, so a positive check also proves that the control
// exists, while a negated one does not.
bool visivel(Tfr_aberta& janela, const char* nome) {
  QWidget* w = controle(janela, nome);
  // isHidden() looks at the widget's own state, not at its ancestors, so the answer does not
  // depend on the window being on screen.
  return w != nullptr && !w->isHidden();
}

// Counts the page-turn sounds among the requests the player remembers since the last
// clearRecentRequests(). init() clears them before each test, so a test can compare with an
// absolute number.
int sonsDePagina() {
  int n = 0;
  for (const auto& p : SoundPlayer::instance().recentRequests()) {
    if (p.filename() == "flip1.wav") ++n;
  }
  return n;
}

// Goes to a page as a reference from outside would (the columns become visible), then to the
// book and page asked for.
void ir(Tfr_aberta& janela, int livro, int pagina) {
  // A book of -1 means the front pages, where the columns are hidden. Move 8 with a reference
  // leaves them first, so that the direct assignments below start from a Bible page.
  if (janela.livroAtual == -1) janela.exibirPagina(8, 0, "0 0 0");
  // Writing the two fields does not redraw anything. The view catches up at the call with move 0,
  // which displays the current position without turning.
  janela.livroAtual = livro;
  janela.paginaAtual = pagina;
  janela.exibirPagina(0, 0);
}

}  // namespace

// Each private slot is one test that drives the view through exibirPagina(), keys or clicks and
// then reads livroAtual and paginaAtual. Books run from 0 to 65; -1 stands for the front pages,
// 100 and 200 for the two testament title pages. The moves used are 1 and -1 for a page, 2 and 3
// for the next and previous book, 4 for a random page, 7 for the index and 8 for a reference.
class TesteNavegacao : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // The system's handler of web addresses, for the tests.
  void receberEndereco(const QUrl& endereco) { enderecos_ << endereco; }

 private:
  // Neither init() nor cleanup() empties this list, and one object runs all the tests. The counts
  // checked on it hold because a single test installs the handlers that fill it.
  QList<QUrl> enderecos_;
  // The default small translation (6600 verses) or the common versification's shape.
  std::unique_ptr<HomeDeLeitura> home_;
  // A copy of what abrir() received, often a temporary, kept so that the tests can work out
  // expected pages and verse counts after the window is open.
  TraducaoFicticia traducao_;
  // Declared after home_, so it is also destroyed before the folder it was created from.
  std::unique_ptr<Tfr_aberta> janela_;

  // The order matters: the translation must be installed in the home before criarJanela() loads
  // from that path. A null window ends the program through qFatal(), since the returned reference
  // could not express a failure.
  Tfr_aberta& abrir(const TraducaoFicticia& traducao) {
    traducao_ = traducao;
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(traducao_);
    janela_ = criarJanela(home_->path());
    if (!janela_) qFatal("the reading view could not be created");
    janela_->show();
    return *janela_;
  }

 private Q_SLOTS:
  // Without this, sounds asked for by an earlier test would be counted by sonsDePagina().
  void init() { SoundPlayer::instance().clearRecentRequests(); }
  // Runs even when a check has made the test return early. The window goes first because it was
  // opened on the home's path.
  void cleanup() {
    janela_.reset();
    home_.reset();
  }

  // The view opens on front page 1 with book -1. Paging back reaches page 0, the closed book,
  // which hides the owner's title and leaves a request for the desktop instead of closing the
  // window itself.
  void abreNaPaginaDoDonoEVoltaFechaOLivro() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 1);
    QVERIFY(visivel(j, "label_titulo_pertence_a"));
    QCOMPARE(qobject_cast<QLabel*>(controle(j, "label_titulo_pertence_a"))->text(),
             QStringLiteral("Pertence A  "));
    QVERIFY(!visivel(j, "col1") && !visivel(j, "col2"));
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kNenhum);
    QCOMPARE(sonsDePagina(), 0);  // opening turns from page 0: no sound

    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.paginaAtual, 0);
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
    QVERIFY(!visivel(j, "label_titulo_pertence_a"));
    // Cleared so that the next check proves the second key press makes its own request, not that
    // the first one is still there.
    j.pedidoDesktop.limpar();
    QTest::keyClick(&j, Qt::Key_Left);  // nothing before the closed book
    QCOMPARE(j.paginaAtual, 0);
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
  }

  // Walks forward through front pages 2 and 3, the Old Testament title page (100) and Genesis
  // (book 0, page 0), then back over the same stops. At each stop it checks which controls appear
  // and which ones from the stop before are gone.
  void paginasIniciaisAteGenesisEDeVolta() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    auto* seta = qobject_cast<QPushButton*>(controle(j, "bot_seta_direita"));
    QTest::mouseClick(seta, Qt::LeftButton);
    QCOMPARE(j.paginaAtual, 2);
    QCOMPARE(j.pedidoDesktop.valor(),
             PedidoDesktop::kFecharCaixa);  // the arrows close the verse box
    QVERIFY(!visivel(j, "label_titulo_pertence_a"));
    for (const char* nome : {"label_pag2d_abibliasagrada", "label_pag2d_antigoenovotestamento",
                             "label_pag2d_programadapor", "label_pag2d_link_site",
                             "label_pag2d_data", "label_pag2d_versao", "label_pag2d_traducao1",
                             "label_pag2d_traducao2", "label_pag2d_traducao3"}) {
      QVERIFY2(visivel(j, nome), nome);
    }
    QCOMPARE(qobject_cast<QLabel*>(controle(j, "label_pag2d_traducao1"))->text(),
             QStringLiteral("Biblia Ficticia"));
    QCOMPARE(qobject_cast<QLabel*>(controle(j, "label_pag2d_traducao3"))->text(),
             QStringLiteral("Traducao gerada para os testes"));
    // Each title-page label is centred on the right half; the date sits on the author.
    for (const char* nome : {"label_pag2d_abibliasagrada", "label_pag2d_traducao2"}) {
      QWidget* w = controle(j, nome);
      // Three quarters of the width is the middle of the right half. One pixel of difference is
      // allowed because centres and widths are whole numbers.
      QVERIFY2(qAbs(w->geometry().center().x() - j.width() * 3 / 4) <= 1, nome);
    }
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // it. Equality means that the two labels touch without a gap.
    QCOMPARE(controle(j, "label_pag2d_data")->geometry().bottom() + 1,
             controle(j, "label_pag2d_programadapor")->y());
    QCOMPARE(sonsDePagina(), 1);

    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.paginaAtual, 3);
    QCOMPARE(j.livroAtual, -1);
    for (const char* nome : {"label_titulo_do_indice", "cb_livro_at", "cb_cap_at", "cb_vers_at",
                             "bt_ok_do_at", "cb_livro_nt", "bt_ok_do_nt", "cb_opcoes", "memo_pag3e",
                             "lb_nao_esqueca_de_orar_antes_de_ler_a_biblia"}) {
      QVERIFY2(visivel(j, nome), nome);
    }
    QVERIFY(!visivel(j, "label_pag2d_abibliasagrada"));
    QVERIFY(!visivel(j, "col1"));
    // The same label serves both pages: on page 2 it belongs to the right half, on the index page
    // it has been moved to the left half.
    QVERIFY(controle(j, "label_pag2d_programadapor")->geometry().center().x() < j.width() / 2);

    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.livroAtual, 100);
    QVERIFY(visivel(j, "col1") && visivel(j, "col2"));
    QVERIFY(!visivel(j, "cb_livro_at"));
    QCOMPARE(textoDe(j, 0), QString());
    // Eight line breaks push the title down the right column, while the left one stays empty.
    QCOMPARE(textoDe(j, 1), QString(8, QLatin1Char('\n')) + QStringLiteral("Antigo Testamento"));
    QVERIFY(!visivel(j, "bt_livro_a_direita"));

    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.livroAtual, 0);
    QCOMPARE(j.paginaAtual, 0);
    QVERIFY(textoDe(j, 0).startsWith(QStringLiteral("GÊNESIS 1\nO PRIMEIRO LIVRO DE MOISÉS\n")));
    QVERIFY(visivel(j, "bt_livro_a_direita") && visivel(j, "kit_zoom_fonte"));

    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.livroAtual, 100);
    // One step back from the title page lands on the index, front page 3, and not on the page
    // where the walk began.
    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 3);
    QVERIFY(visivel(j, "cb_livro_at"));
    QVERIFY(!visivel(j, "col1"));
  }

  // The New Testament title page sits between pages 1051 and 1052 without a page number of its
  // own. The test crosses it in both directions, first by page and then by book.
  void titulosDoNovoTestamentoEntre1051e1052() {
    Tfr_aberta& j = abrir(TraducaoFicticia::comoKjv());
    ir(j, 38, 1051);
    // The generated text numbers from 0, so this is the sixth verse of the fourth chapter. Finding
    // it here shows that the last verse of book 38 was kept on page 1051.
    QVERIFY(textoDe(j, 1).contains(QStringLiteral("Texto do livro 38, capitulo 3, versiculo 5.")));
    j.exibirPagina(1, 2);
    QCOMPARE(j.livroAtual, 200);
    QCOMPARE(textoDe(j, 0), QString());
    QCOMPARE(textoDe(j, 1), QString(8, QLatin1Char('\n')) + QStringLiteral("Novo Testamento"));
    j.exibirPagina(1, 2);
    QCOMPARE(j.livroAtual, 39);
    QCOMPARE(j.paginaAtual, 1052);
    QVERIFY(textoDe(j, 0).startsWith(QStringLiteral("MATEUS 1\n")));
    j.exibirPagina(-1, 2);
    QCOMPARE(j.livroAtual, 200);
    j.exibirPagina(-1, 2);
    QCOMPARE(j.livroAtual, 38);
    QCOMPARE(j.paginaAtual, 1051);

    // Book-wise: next book from Malachi and previous book from Matthew meet the title page;
    // from it, the books on either side.
    j.exibirPagina(2, 2);
    QCOMPARE(j.livroAtual, 200);
    // From the title page the previous book is 38, opened at its first page and not at page 1051,
    // where paging back would arrive.
    j.exibirPagina(3, 2);
    QCOMPARE(j.livroAtual, 38);
    QCOMPARE(j.paginaAtual, paginaDe(traducao_, 38, 0, 0));
    // Page 1060 lies past the start of book 39, yet the previous-book move goes to the title page
    // and not to page 1052.
    ir(j, 39, 1060);
    j.exibirPagina(3, 2);
    QCOMPARE(j.livroAtual, 200);
    j.exibirPagina(2, 2);
    QCOMPARE(j.livroAtual, 39);
    QCOMPARE(j.paginaAtual, 1052);
  }

  // Turning page by page leaves livroAtual alone, so the book-wise keys count from the book where
  // paging began, even when the page on screen already belongs to a later one.
  void movimentosPorLivroPartemDoLivroOndeAPaginacaoComecou() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    ir(j, 0, 0);
    const int exodo = paginaDe(traducao_, 1, 0, 0);  // page 3: Genesis has 69 verses
    // The loop runs exodo + 1 times: with exodo = 3, four presses lead from page 0 to page 4, one
    // page beyond the start of book 1.
    for (int i = 0; i <= exodo; ++i) QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.paginaAtual, exodo + 1);
    QCOMPARE(j.livroAtual, 0);  // page by page: still the book where paging began
    // The next book is counted from livroAtual, still 0, so Up goes to book 1 and therefore back
    // from page 4 to page 3.
    QTest::keyClick(&j, Qt::Key_Up);
    QCOMPARE(j.livroAtual, 1);
    QCOMPARE(j.paginaAtual, exodo);
    QTest::keyClick(&j, Qt::Key_Down);
    QCOMPARE(j.livroAtual, 0);
    QCOMPARE(j.paginaAtual, 0);
    QTest::keyClick(&j, Qt::Key_Down);  // previous book from Genesis: the Old Testament page
    QCOMPARE(j.livroAtual, 100);

    // Paging back from another book reaches page 0 before the title page.
    ir(j, 5, 1);
    // The book stays 5 on page 0, although that page shows book 0. Only the next step back leaves
    // for the title page.
    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.livroAtual, 5);
    QCOMPARE(j.paginaAtual, 0);
    QTest::keyClick(&j, Qt::Key_Left);
    QCOMPARE(j.livroAtual, 100);

    // The last page: Up does nothing, next page stays.
    ir(j, 65, 1413);
    QTest::keyClick(&j, Qt::Key_Up);
    QCOMPARE(j.paginaAtual, 1413);
    QTest::keyClick(&j, Qt::Key_Right);
    QCOMPARE(j.paginaAtual, 1413);
    // Next book from Revelation: the last page.
    ir(j, 65, paginaDe(traducao_, 65, 0, 0));
    // There is no book after 65, so the button goes to the last page, 1413, instead of refusing
    // the move.
    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bt_livro_a_direita")),
                      Qt::LeftButton);
    QCOMPARE(j.paginaAtual, 1413);
  }

  // Esc climbs towards the front and Enter jumps towards the end. Each row gives a start position,
  // a key and the expected result. A paginaDepois of -1 stands for the first page of book 65,
  // which is worked out in the test because no translation is open while the rows are built.
  void escEEnter_data() {
    QTest::addColumn<int>("livro");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("livroDepois");
    QTest::addColumn<int>("paginaDepois");
    QTest::addColumn<int>("pedido");
    const int mateus = 1052;
    // The page in a row that ends on a title page (100 or 200) is informative only; the test does
    // not compare it.
    QTest::newRow("Esc no titulo do NT") << 200 << 1052 << int(Qt::Key_Escape) << 100 << 0 << 0;
    QTest::newRow("Esc em Atos") << 43 << 1200 << int(Qt::Key_Escape) << 200 << mateus << 0;
    // Book 39 differs from the later New Testament books: Esc goes straight to the Old Testament
    // title page, whereas from book 43 it stops at the New Testament's.
    QTest::newRow("Esc em Mateus") << 39 << 1100 << int(Qt::Key_Escape) << 100 << 0 << 0;
    QTest::newRow("Esc no titulo do AT") << 100 << 0 << int(Qt::Key_Escape) << -1 << 3 << 0;
    // The index is the top of the climb. The position stays the same and the only effect is a
    // request to the desktop, which is the one row with a pedido other than 0.
    QTest::newRow("Esc no indice") << -1 << 3 << int(Qt::Key_Escape) << -1 << 3 << 1;
    QTest::newRow("Esc em Juizes") << 6 << 200 << int(Qt::Key_Escape) << 100 << 0 << 0;
    QTest::newRow("Enter em Juizes") << 6 << 200 << int(Qt::Key_Return) << 200 << mateus << 0;
    QTest::newRow("Enter no titulo do AT") << 100 << 3 << int(Qt::Key_Enter) << 200 << mateus << 0;
    // Enter inside the New Testament goes to the first page of book 65; pressed within book 65
    // itself, it goes on to the last page.
    QTest::newRow("Enter em Atos") << 43 << 1200 << int(Qt::Key_Return) << 65 << -1 << 0;
    QTest::newRow("Enter no titulo do NT") << 200 << 1052 << int(Qt::Key_Return) << 65 << -1 << 0;
    QTest::newRow("Enter no Apocalipse") << 65 << 1405 << int(Qt::Key_Return) << 65 << 1413 << 0;
  }

  void escEEnter() {
    QFETCH(int, livro);
    QFETCH(int, pagina);
    QFETCH(int, tecla);
    QFETCH(int, livroDepois);
    QFETCH(int, paginaDepois);
    QFETCH(int, pedido);
    Tfr_aberta& j = abrir(TraducaoFicticia::comoKjv());
    // These three values are no real books, so ir() cannot place the view there by assigning them.
    // The view is led to them by moves instead.
    if (livro == 100 || livro == 200 || livro == -1) {
      // Reach the special pages the way a reader does.
      if (livro == -1) {
        j.exibirPagina(7, 0);
      } else if (livro == 100) {
        // Both rows for the Old Testament title page start from a front page. From page 3 a single
        // page forward reaches it, and from page 0 the next-book move does.
        j.livroAtual = -1;
        j.paginaAtual = pagina;
        j.exibirPagina(pagina == 3 ? 1 : 2, 0);
      } else {
        // Page 1051 is the last before the New Testament title page, so one step forward lands on
        // it.
        ir(j, 38, 1051);
        j.exibirPagina(1, 0);
      }
      // Checks the starting point, so that a failure in the preparation is not taken for a failure
      // of the key.
      QCOMPARE(j.livroAtual, livro);
    } else {
      ir(j, livro, pagina);
    }
    QTest::keyClick(&j, static_cast<Qt::Key>(tecla));
    QCOMPARE(j.livroAtual, livroDepois);
    // abrir() has filled traducao_ by now, so the page marked as -1 can be computed.
    if (paginaDepois == -1) paginaDepois = paginaDe(traducao_, 65, 0, 0);
    // A title page is identified by its book number alone, so its paginaAtual is left out of the
    // comparison.
    if (livroDepois != 100 && livroDepois != 200) QCOMPARE(j.paginaAtual, paginaDepois);
    QCOMPARE(int(j.pedidoDesktop.valor()), pedido);
  }

  // Checks that keys, column widgets, buttons and menu entries all end in the same moves, and that
  // each way of closing leaves a request to the desktop while the window stays open.
  void tecladoEBotoes() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    ir(j, 0, 0);
    // Going to the starting page may itself have asked for sounds, and the counts below must begin
    // at zero.
    SoundPlayer::instance().clearRecentRequests();
    // Press and release are sent separately here, since keyClick() would hide which of the two
    // asks for the sound.
    QTest::keyPress(&j, Qt::Key_Right);
    QCOMPARE(j.paginaAtual, 1);
    QCOMPARE(sonsDePagina(), 0);  // the turn is silent...
    QTest::keyRelease(&j, Qt::Key_Right);
    QCOMPARE(sonsDePagina(), 1);  // ...and the sound comes when the key is let go
    QTest::keyClick(&j, Qt::Key_Space);
    QCOMPARE(j.paginaAtual, 2);
    QTest::keyClick(j.coluna(0), Qt::Key_Left);  // the columns share the keys
    QCOMPARE(j.paginaAtual, 1);
    QTest::keyClick(j.coluna(1), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 3);

    // The view is on the index at this point, so ir() first makes the columns visible again before
    // it sets book 7.
    ir(j, 7, 300);
    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bt_ir_para_o_indice")),
                      Qt::LeftButton);
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 3);
    ir(j, 7, 300);
    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bt_livro_a_esquerda")),
                      Qt::LeftButton);
    QCOMPARE(j.livroAtual, 6);
    QCOMPARE(j.paginaAtual, paginaDe(traducao_, 6, 0, 0));
    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bot_seta_esquerda")), Qt::LeftButton);
    // The arrow button turns a single page, so it leaves the first page of book 6 for the one just
    // before it.
    QCOMPARE(j.paginaAtual, paginaDe(traducao_, 6, 0, 0) - 1);
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharCaixa);

    // Closing: the X button and any attempt to close the window ask the desktop.
    j.pedidoDesktop.limpar();
    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bt_fechar")), Qt::LeftButton);
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
    QVERIFY(j.isVisible());
    // The request is cleared before each way of closing; otherwise the one left by the previous
    // step would satisfy the check.
    j.pedidoDesktop.limpar();
    // close() returns false because the view does not accept the close event: it only records the
    // request, and the window remains.
    QVERIFY(!j.close());
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
    j.pedidoDesktop.limpar();
    popupAction(j, "it_fecharcapa1")->trigger();
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
    QVERIFY(j.isVisible());

    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bt_minimizar")), Qt::LeftButton);
    // The window state may change only after events have been processed, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(j.windowState() & Qt::WindowMinimized);
  }

  // Showing the window again starts over: the book and page from before hide() are dropped and the
  // columns are hidden.
  void mostrarDeNovoComecaNaPaginaDoDono() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    ir(j, 4, 150);
    j.hide();
    j.show();
    QCOMPARE(j.livroAtual, -1);
    QCOMPARE(j.paginaAtual, 1);
    QVERIFY(!visivel(j, "col1"));
    QVERIFY(visivel(j, "label_titulo_pertence_a"));
  }

  // A refused move must leave book, page and text as they were and report the error once. The
  // second half covers positions and moves that are adjusted or ignored without a message.
  void movimentosRecusadosEPaginasForaDoLivro() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    ir(j, 2, 10);
    const QString antes = textoDe(j, 0);
    // kEvery keeps the answerer working for all the message boxes of this test, not just the
    // first, and collects their texts.
    test::DialogAnswerer resposta(test::DialogAnswerer::Answer::kNo, test::DialogAnswerer::kEvery);
    // The keys have too few numbers, too many, none, one that is no number, and a book of 66, one
    // above the last.
    for (const char* chave : {"1 2", "1 2 3 4", "", "x 1 1", "66 0 0"}) {
      j.exibirPagina(8, 2, chave);
      QCOMPARE(j.livroAtual, 2);
      QCOMPARE(j.paginaAtual, 10);
      QCOMPARE(textoDe(j, 0), antes);
    }
    j.exibirPagina(9, 2);
    // Five bad keys and the unknown move 9 make six messages.
    QCOMPARE(resposta.texts().size(), 6);
    for (const QString& t : resposta.texts())
      QCOMPARE(t, QStringLiteral("função virar_pagina(Erro!)"));
    // Called directly, virar_pagina() returns -1 for an unknown move and for an incomplete
    // reference. The count of six further down shows that no message box comes with it.
    QCOMPARE(j.virar_pagina(-3), -1);
    QCOMPARE(j.virar_pagina(8, "0 0"), -1);

    // Pages above 1413 are brought down first; bookmarks are inactive; -2 is page 0.
    j.livroAtual = 20;
    j.paginaAtual = 5000;
    j.exibirPagina(0, 0);
    QCOMPARE(j.paginaAtual, 1413);
    j.exibirPagina(5, 2);
    QCOMPARE(j.paginaAtual, 1413);
    j.exibirPagina(6, 2);
    QCOMPARE(j.paginaAtual, 1413);
    j.exibirPagina(-2, 2);
    QCOMPARE(j.paginaAtual, 0);
    // Still six: neither the direct calls nor the page limit, the bookmark moves or move -2 opened
    // a message box.
    QCOMPARE(resposta.texts().size(), 6);

    // The random page: 1..1413 and the book of its first verse (past the end of this short
    // translation, the book of the page the layout shows).
    const int n = traducao_.quantidade();
    // The page is drawn at random, so a single draw would prove little. Thirty draws test the
    // range and the match between page and book.
    for (int i = 0; i < 30; ++i) {
      j.exibirPagina(4, 0);
      QVERIFY(j.paginaAtual >= 1 && j.paginaAtual <= 1413);
      // With n = 6600 the last full page starts at 6600 - 22 = 6578. Page 1000 would start at
      // 22000 and is therefore compared with the verse at 6578, while page 100 uses 2200 directly.
      const int posicao = std::min(j.paginaAtual * 22, n - 22);
      QCOMPARE(j.livroAtual, referenciaNaPosicao(traducao_, posicao).livro);
    }
  }

  // Each picker feeds the next: the book fills the chapters and the chapter fills the verses, and
  // a refilled list returns to its first entry. OK then turns the three indexes into a reference.
  void seletoresDoIndice() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    j.exibirPagina(7, 0);
    auto* livroAt = qobject_cast<QComboBox*>(controle(j, "cb_livro_at"));
    auto* capAt = qobject_cast<QComboBox*>(controle(j, "cb_cap_at"));
    auto* versAt = qobject_cast<QComboBox*>(controle(j, "cb_vers_at"));
    auto* livroNt = qobject_cast<QComboBox*>(controle(j, "cb_livro_nt"));
    auto* capNt = qobject_cast<QComboBox*>(controle(j, "cb_cap_nt"));
    auto* versNt = qobject_cast<QComboBox*>(controle(j, "cb_vers_nt"));
    QCOMPARE(livroAt->count(), 39);
    QCOMPARE(livroNt->count(), 27);
    QCOMPARE(livroAt->currentIndex(), 0);
    // versiculos[book][chapter] holds the number of verses, so its size per book is the number of
    // chapters.
    QCOMPARE(capAt->count(), int(traducao_.versiculos[0].size()));
    QCOMPARE(versAt->count(), traducao_.versiculos[0][0]);
    QCOMPARE(livroAt->toolTip(), QStringLiteral("Escolha um livro do Antigo Testamento"));

    // Changing the book alone must refill both lists below it, so the verse list is checked
    // without touching the chapter picker.
    livroAt->setCurrentIndex(1);
    QCOMPARE(capAt->count(), int(traducao_.versiculos[1].size()));
    QCOMPARE(capAt->currentIndex(), 0);
    QCOMPARE(capAt->toolTip(), QStringLiteral("Capítulos de Êxodo"));
    QCOMPARE(versAt->toolTip(), QStringLiteral("Versículos do capítulo 1 de Êxodo"));
    QCOMPARE(versAt->count(), traducao_.versiculos[1][0]);
    // Indexes start at 0 and the tooltip counts from 1, so index 2 is named as chapter 3.
    capAt->setCurrentIndex(2);
    QCOMPARE(versAt->count(), traducao_.versiculos[1][2]);
    QCOMPARE(versAt->currentIndex(), 0);
    QCOMPARE(versAt->toolTip(), QStringLiteral("Versículos do capítulo 3 de Êxodo"));

    // The New Testament picker's book is its index + 39.
    livroNt->setCurrentIndex(2);
    QCOMPARE(capNt->count(), int(traducao_.versiculos[41].size()));
    QCOMPARE(capNt->toolTip(), QStringLiteral("Capítulos de Lucas"));
    capNt->setCurrentIndex(1);
    QCOMPARE(versNt->count(), traducao_.versiculos[41][1]);
    versNt->setCurrentIndex(4);
    // The spy is created after the picker changes, so the single report it holds can only come
    // from the OK button.
    QSignalSpy historico(&j, &Tfr_aberta::registrarHistorico);
    QTest::mouseClick(qobject_cast<QPushButton*>(controle(j, "bt_ok_do_nt")), Qt::LeftButton);
    QCOMPARE(j.livroAtual, 41);
    QCOMPARE(j.paginaAtual, paginaDe(traducao_, 41, 1, 4));
    QVERIFY(visivel(j, "col1"));
    QVERIFY(!visivel(j, "cb_livro_nt"));
    QCOMPARE(historico.size(), 1);
    // The fourth argument is the move as text. The button therefore takes the same path as a
    // reference given to move 8.
    QCOMPARE(historico.at(0).at(3).toString(), QStringLiteral("8"));

    // The chosen verse, with its number, in red 200 green 130 blue 0 and bold.
    const QString verso = toQString(TraducaoFicticia::textoGerado(41, 1, 4));
    // The layout decides which column receives the verse, so the test looks for it instead of
    // assuming one.
    int coluna = textoDe(j, 0).contains(verso) ? 0 : 1;
    QTextDocument* doc = j.coluna(coluna)->document();
    // The page shows the verse number counted from 1, followed by two spaces: index 4 appears as
    // "5  ". If nothing is found the cursor is null and selectionStart() gives -1, which the next
    // check catches.
    const int inicio = doc->find(QStringLiteral("5  ") + verso).selectionStart();
    QVERIFY(inicio >= 0);
    // The 3 covers the digit and the two spaces, so the number must be formatted like the verse
    // text.
    for (int p = inicio; p < inicio + 3 + verso.size(); ++p) {
      QTextCursor c(doc);
      // QTextCursor::charFormat() describes the character before the cursor, so position p + 1 is
      // needed to read character p.
      c.setPosition(p + 1);
      QCOMPARE(c.charFormat().foreground().color(), QColor(200, 130, 0));
      QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    }
  }

  // The list starts with a row of dashes, so entry n stands for book n - 1. The test covers
  // choosing the dashes, leaving with Esc and choosing a book.
  void listaIrPara() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    ir(j, 9, 200);
    auto* lista = qobject_cast<QComboBox*>(controle(j, "cb_ir_para"));
    // One row of dashes and 66 books.
    QCOMPARE(lista->count(), 67);
    QCOMPARE(lista->itemText(0), QStringLiteral("---------------------------"));
    QCOMPARE(lista->itemText(1), QStringLiteral("Gênesis"));
    QVERIFY(lista->isHidden());

    popupAction(j, "MenuItem1")->trigger();
    QVERIFY(!lista->isHidden());
    QVERIFY(lista->x() >= 5);
    // The signal is emitted directly because setCurrentIndex() does not emit activated(), which
    // stands for a choice made by the user.
    Q_EMIT lista->activated(0);  // the dashes only hide the list
    QVERIFY(lista->isHidden());
    QCOMPARE(j.livroAtual, 9);
    QCOMPARE(j.paginaAtual, 200);

    popupAction(j, "Irpara2")->trigger();
    QVERIFY(!lista->isHidden());
    QTest::keyClick(lista, Qt::Key_Escape);  // Esc hides it and does not close the book
    QVERIFY(lista->isHidden());
    QCOMPARE(j.pedidoDesktop.valor(), PedidoDesktop::kNenhum);
    // Esc from an Old Testament book would otherwise lead to the title page, so an unchanged book
    // shows that the list kept the key to itself.
    QCOMPARE(j.livroAtual, 9);

    popupAction(j, "MenuItem1")->trigger();
    // Entry 3 is book 2, since the dashes take entry 0.
    Q_EMIT lista->activated(3);
    QVERIFY(lista->isHidden());
    QCOMPARE(j.livroAtual, 2);
    QCOMPARE(j.paginaAtual, paginaDe(traducao_, 2, 0, 0));

    // The column menus carry the language's captions.
    QCOMPARE(popupAction(j, "MenuItem1")->text(), QStringLiteral("Ir para o livro..."));
    QCOMPARE(popupAction(j, "Anotar2")->text(), QStringLiteral("Anotar nesta página"));
    QVERIFY(popupAction(j, "Anotar2")->isEnabled());
  }

  // registrarHistorico carries book, chapter, verse and the move as text, and is emitted for Bible
  // pages only.
  void historicoDeCadaMudancaDePagina() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    // abrir() has already shown the window before a spy could listen, so it is hidden and shown
    // again to observe the opening.
    j.hide();
    QSignalSpy historico(&j, &Tfr_aberta::registrarHistorico);
    j.show();  // the owner's page is no Bible page: not reported
    QCOMPARE(historico.size(), 0);

    j.exibirPagina(8, 2, "20 2 7");
    QCOMPARE(historico.size(), 1);
    // The report names the first verse of the displayed page, not the verse asked for, so the
    // expected reference is taken from position page * 22.
    Referencia r = referenciaNaPosicao(traducao_, paginaDe(traducao_, 20, 2, 7) * 22);
    QCOMPARE(historico.at(0),
             (QVariantList{r.livro, r.capitulo, r.versiculo, QStringLiteral("8")}));
    j.exibirPagina(-1, 2);
    QCOMPARE(historico.at(1).at(3).toString(), QStringLiteral("-1"));

    // The index and the title pages are not reported; the page after them is.
    j.exibirPagina(7, 2);
    const int antes = historico.size();
    // The index was displayed just before, and the count is still the two reports from the Bible
    // pages.
    QCOMPARE(antes, 2);
    j.exibirPagina(1, 2);
    QCOMPARE(j.livroAtual, 100);
    QCOMPARE(historico.size(), antes);
    j.exibirPagina(1, 2);
    QCOMPARE(historico.size(), antes + 1);
    // The page after the title page is page 0, whose first verse is 0 0 0, and the move that led
    // there was 1.
    QCOMPARE(historico.last(), (QVariantList{0, 0, 0, QStringLiteral("1")}));
  }

  // paginaExibida is emitted for every display, front and title pages included. Receivers must
  // look at formatada before they use the layout, as the slot here does.
  void recursosSeguemCadaPaginaExibida() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    // A feature attached to the view, as the zoom kit and the navigation buttons are: it is
    // told of every display, with the position and the columns as laid out and formatted.
    struct Visto {
      int livro;
      int pagina;
      bool formatada;
      bool biblica;
      QString primeiroVersiculo;  // found through the layout's offsets
    };
    QList<Visto> vistos;
    // Serves as the context of the connection. It is declared after vistos, so it is destroyed
    // first and the connection ends before the list goes, while the window lives on until
    // cleanup().
    QObject recurso;
    connect(&j, &Tfr_aberta::paginaExibida, &recurso, [&vistos, &j](const PaginaExibida& p) {
      // A failed check returns from the lambda only, so that display is missing from vistos and
      // the size checks below fail too.
      QVERIFY(p.colunas[0] == j.coluna(0) && p.colunas[1] == j.coluna(1));
      QString verso;
      if (p.formatada && p.layout[0]->numVersiculos > 0) {
        // Offsets in the layout are not document positions. deslocamentos translates the start of
        // the first verse, and findBlock() then gives the paragraph containing that position.
        const int inicio = p.deslocamentos[0]->paraDocumento(p.layout[0]->inicioVersiculo[0]);
        verso = p.colunas[0]->document()->findBlock(inicio).text();
      }
      vistos << Visto{p.livro, p.pagina, p.formatada, p.paginaBiblica(), verso};
    });

    j.exibirPagina(8, 0, "20 2 7");
    // The connection was made after the window had opened, so the opening page is not among the
    // displays seen.
    QCOMPARE(vistos.size(), 1);
    QCOMPARE(vistos[0].livro, 20);
    QCOMPARE(vistos[0].pagina, paginaDe(traducao_, 20, 2, 7));
    QVERIFY(vistos[0].formatada && vistos[0].biblica);
    const Referencia r = referenciaNaPosicao(traducao_, vistos[0].pagina * 22);
    // Expected is the first verse of the page in its displayed form: the number counted from 1,
    // two spaces and the generated text.
    QCOMPARE(vistos[0].primeiroVersiculo,
             QString::number(r.versiculo + 1) + QStringLiteral("  ") +
                 toQString(TraducaoFicticia::textoGerado(r.livro, r.capitulo, r.versiculo)));

    j.exibirPagina(7, 0);  // the index page: laid out, hidden, not formatted
    j.exibirPagina(1, 0);  // the Old Testament title page
    QCOMPARE(vistos.size(), 3);
    QCOMPARE(vistos[1].livro, -1);
    QCOMPARE(vistos[1].pagina, 3);
    QVERIFY(!vistos[1].formatada && !vistos[1].biblica);
    QCOMPARE(vistos[2].livro, 100);
    QVERIFY(!vistos[2].formatada && !vistos[2].biblica);
    QVERIFY(!visivel(j, "kit_zoom_fonte") && !visivel(j, "bt_livro_a_direita"));
  }

  // Clicks the site label with a web address and then with a file address, and calls openAddress()
  // directly. Handlers installed here receive whatever would otherwise go to the system.
  void linkDoSiteAbreSoEnderecosDaWeb() {
    Tfr_aberta& j = abrir(TraducaoFicticia());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "receberEndereco");
    // The file scheme is caught as well, so an attempt to open a local file would show up in
    // enderecos_ instead of starting a program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "receberEndereco");
    j.exibirPagina(1, 0);  // the title page
    auto* link = qobject_cast<QLabel*>(controle(j, "label_pag2d_link_site"));
    QCOMPARE(link->text(), QStringLiteral("https://velarim.example.org"));
    QCOMPARE(link->toolTip(), QStringLiteral("Visite o nosso site"));
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(enderecos_, (QList<QUrl>{QUrl(QStringLiteral("https://velarim.example.org"))}));
    // An address from a file never opens a local file or a program.
    link->setText(QStringLiteral("file:///etc/passwd"));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(!openAddress(QString()));
    QVERIFY(!openAddress(QStringLiteral("/usr/bin/xterm")));
    // Still the single web address, so none of the three later attempts reached a handler.
    QCOMPARE(enderecos_.size(), 1);
    // The handlers are registered for the whole application and point to this object, so they are
    // removed at the end of the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }

  // Uses a home of its own, without instalar(), and writes only the file with the current choice.
  // Loading must then fail with a message, and criarJanela() must return null instead of a
  // half-built view.
  void traducaoQueNaoCarrega() {
    HomeDeLeitura home;
    home.write("dados/bbl/diretorio_idioma_atual.bbl", "portugues\r\nNADA\r\n");
    std::string mensagem;
    QVERIFY(!carregarBiblia(home.path(), &mensagem));
    QVERIFY(!criarJanela(home.path()));
    // Only the beginning is compared, because the text after the bracket is not fixed by this
    // test.
    QVERIFY(toQString(mensagem).startsWith(QStringLiteral("Arquivo Bíblico não encontrado [")));
  }

 private:
  // Stops the program when the name is unknown, so callers can use the result without checking for
  // null.
  static QAction* popupAction(Tfr_aberta& j, const char* nome) {
    auto* acao = j.findChild<QAction*>(QString::fromLatin1(nome));
    if (acao == nullptr) qFatal("no action %s", nome);
    return acao;
  }
};

// Written out instead of QTEST_MAIN because the platform and audio variables must be set before
// QApplication exists. They are set only when empty, so a value given from outside wins.
int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qgetenv("SDL_AUDIODRIVER").isEmpty()) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  // Qt's standard writable locations now point to test folders, so the user's own settings are not
  // touched.
  QStandardPaths::setTestModeEnabled(true);
  TesteNavegacao teste;
  // qExec() returns the number of failed tests, which becomes the exit code: 0 means that all
  // passed.
  return QTest::qExec(&teste, argc, argv);
}

#include "tst_navegacao.moc"
