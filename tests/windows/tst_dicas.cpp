// The tip of the day and the quick tips on temporary homes: the random tip never repeats the
// one shown while another exists, the pictures alternate, the two flag files are read trimmed
// and written by their boxes, and the quick-tips rule answers for the cover and the top bar.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <optional>

#include "language/linguagem_interface.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/test_home.h"
#include "windows/dica_do_dia.h"
#include "windows/fr_dicas_rapidas.h"

namespace velarim {

namespace fs = std::filesystem;
using test::fileBytes;

namespace {

// One caption per line, so the tips start at the sixth line. The accented letters are single
// bytes, not UTF-8, and each hex escape ends where the next character is not a hex digit.
const char kCabecalho[] = "Dica do Dia\r\nVoc\xEA Sabia...\r\nMostrar\r\nPr\xF3xima\r\nFechar\r\n";

struct Casa {
  test::TestHome home;
  Casa() { home.withShippedData({"linguagens", "cfg"}); }
  // Gives the tip window of this home the tips `dicas` (lines after the five captions).
  std::unique_ptr<TDicaDoDia> dica(const std::string& dicas) {
    // The file has to be in place before the language is applied, because that step loads the
    // tips. A second call in the same home replaces the file, so a test is done with one window
    // before it asks for the next.
    home.write("dados/linguagens/portugues/linguagem_dica_do_dia.bbl", kCabecalho + dicas);
    auto janela = std::make_unique<TDicaDoDia>(home.path());
    auto linguagem = TLinguagemInterface::criar(home.path(), nullptr);
    // Null tells the caller that the language could not be created or applied; tests check for it
    // before using the window.
    if (!linguagem || !janela->aplicarLinguagem(*linguagem).ok()) return nullptr;
    return janela;
  }
};

QString memo(TDicaDoDia& d) { return d.findChild<QTextEdit*>("memo_dica")->toPlainText(); }

}  // namespace

class DicasTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // With two tips, barring the one on show leaves a single choice, so the outcome is fixed despite
  // the random pick. If repeats were allowed at even odds, twenty presses would pass by luck about
  // once in a million runs.
  void withTwoTipsEachPressShowsTheOther() {
    Casa c;
    auto d = c.dica("primeira\r\nsegunda\r\n");
    QVERIFY(d);
    QCOMPARE(d->dicas(), QStringList({"primeira", "segunda"}));
    d->bt_proxima_dicaClick();
    for (int i = 0; i < 20; ++i) {
      const QString antes = memo(*d);
      d->findChild<QPushButton*>("bt_proxima_dica")->click();
      QVERIFY(memo(*d) != antes);
    }
  }

  void tipsThatAreAllTheSameAndNoTipsAtAll() {
    Casa c;
    auto iguais = c.dica("igual\r\nigual\r\nigual\r\n");
    QVERIFY(iguais);
    // No tip differs from the one on show, so a search for a different text would never end. The
    // second call matters most, as by then "igual" is already displayed.
    iguais->bt_proxima_dicaClick();
    iguais->bt_proxima_dicaClick();
    QCOMPARE(memo(*iguais), QStringLiteral("igual"));

    auto nenhuma = c.dica("");
    QVERIFY(nenhuma);
    // Seeds a known text to prove that a press with no tips reports the error once and leaves the
    // memo alone.
    nenhuma->findChild<QTextEdit*>("memo_dica")->setPlainText(QStringLiteral("antiga"));
    QSignalSpy erro(nenhuma.get(), &TDicaDoDia::erro);
    nenhuma->bt_proxima_dicaClick();
    QCOMPARE(erro.size(), 1);
    QCOMPARE(memo(*nenhuma), QStringLiteral("antiga"));
  }

  void eachShowingSwapsThePicturesAndShowsATip() {
    Casa c;
    auto d = c.dica("uma\r\n");
    QVERIFY(d);
    QCOMPARE(d->size(), QSize(331, 251));
    auto* image1 = d->findChild<QLabel*>("Image1");
    auto* image2 = d->findChild<QLabel*>("Image2");
    bool anterior = false;
    for (int i = 0; i < 3; ++i) {
      d->show();
      QCOMPARE(memo(*d), QStringLiteral("uma"));
      QVERIFY(image1->isVisible() != image2->isVisible());
      // The first pass only records which picture came up; later passes require the other one.
      if (i > 0) QVERIFY(image1->isVisible() != anterior);
      anterior = image1->isVisible();
      // Showing a visible window does nothing, so it must be hidden for the next show() to count
      // as a new showing.
      d->hide();
    }
  }

  void theStartUpBoxWritesTheFlagThatIsReadTrimmed() {
    Casa c;
    auto d = c.dica("uma\r\n");
    QVERIFY(d);
    const fs::path flag = c.home.dados() / "cfg" / "showtips.flag";
    auto* caixa = d->findChild<QCheckBox*>("check_mostrar_na_inicilizacao");
    // The box starts unticked, so the first click writes 1 and the second 0.
    caixa->click();
    QCOMPARE(fileBytes(flag), std::string("1\r\n"));
    QVERIFY(TDicaDoDia::mostrarNaInicializacao(c.home.path()));
    caixa->click();
    QCOMPARE(fileBytes(flag), std::string("0\r\n"));

    // Only the first line counts, and after trimming it must be exactly 1: "1 \n0\n" is on, while
    // "11" is off.
    static const struct {
      const char* conteudo;
      bool mostra;
    } kCasos[] = {{" 1\r\n", true}, {"1", true},       {"1 \n0\n", true}, {"0\r\n", false},
                  {"", false},      {"11\r\n", false}, {"sim\r\n", false}};
    for (const auto& caso : kCasos) {
      c.home.write("dados/cfg/showtips.flag", caso.conteudo);
      QVERIFY2(TDicaDoDia::mostrarNaInicializacao(c.home.path()) == caso.mostra, caso.conteudo);
    }
    // A missing flag file means no tip at start-up.
    fs::remove(flag);
    QVERIFY(!TDicaDoDia::mostrarNaInicializacao(c.home.path()));
  }

  void dismissedQuickTipsLetTheCoverOpenTheBibleAtOnce() {
    // Spaces around the text are trimmed, but the rest must be exactly OK: lower case or a
    // repeated word does not dismiss the tips.
    static const struct {
      const char* conteudo;
      bool dispensado;
    } kCasos[] = {{"OK\r\n", true},
                  {"  OK \r\n", true},
                  {"ok\r\n", false},
                  {"\r\n", false},
                  {"OK OK\r\n", false}};
    for (const auto& caso : kCasos) {
      Casa c;
      c.home.write("dados/help_flag.bbl", caso.conteudo);
      QVERIFY2(Tfr_dicas_rapidas::dispensado(c.home.path()) == caso.dispensado, caso.conteudo);
    }
    Casa c;
    QVERIFY(!Tfr_dicas_rapidas::dispensado(c.home.path()));  // no file
    c.home.write("dados/help_flag.bbl", "OK\r\n");
    // No answerer is registered, because in this mode a dismissed window must not open at all; the
    // call returns true straight away.
    QVERIFY(Tfr_dicas_rapidas::mostrar(c.home.path(), Tfr_dicas_rapidas::Modo::kSalvoSeDispensado));
    QVERIFY(!QApplication::activeModalWidget());

    // The top-bar button shows them all the same, with the box ticked.
    bool marcado = false;
    QString celula;
    // Registered before mostrar(), which blocks until the window closes. The captured locals are
    // filled during that call and read after it.
    test::whenModalOpens(QStringLiteral("Tfr_dicas_rapidas"), [&marcado, &celula](QWidget* w) {
      marcado = w->findChild<QCheckBox*>("cb_nao_mostrar_mais")->isChecked();
      // Row and column count from zero: the eighth row, second column.
      celula = w->findChild<QTableWidget*>("grid_help")->item(7, 1)->text();
      w->findChild<QPushButton*>("bt_abrir_biblia")->click();
    });
    QVERIFY(Tfr_dicas_rapidas::mostrar(c.home.path(), Tfr_dicas_rapidas::Modo::kSempre));
    QVERIFY(marcado);
    QCOMPARE(celula, QString::fromUtf8("Volta um nível; nas primeiras páginas, fecha a Bíblia"));
  }

  void tickingAndClosingWritesTheFlagButDoesNotOpenTheBible() {
    Casa c;
    test::whenModalOpens(QStringLiteral("Tfr_dicas_rapidas"), [](QWidget* w) {
      QCOMPARE(w->size(), QSize(468, 430));
      QCOMPARE(w->windowTitle(), QString::fromUtf8("Dicas Rápidas"));
      QVERIFY(!w->findChild<QCheckBox*>("cb_nao_mostrar_mais")->isChecked());
      w->findChild<QCheckBox*>("cb_nao_mostrar_mais")->click();
      // Closing makes mostrar() return false even though the tick was saved; bt_abrir_biblia is
      // the button that makes it true. The flag and the return value are independent.
      w->findChild<QPushButton*>("bt_fechar")->click();
    });
    QVERIFY(
        !Tfr_dicas_rapidas::mostrar(c.home.path(), Tfr_dicas_rapidas::Modo::kSalvoSeDispensado));
    QCOMPARE(fileBytes(c.home.dados() / "help_flag.bbl"), std::string("OK\r\n"));

    // Unticking writes an empty line, and the cover shows the tips again.
    test::whenModalOpens(QStringLiteral("Tfr_dicas_rapidas"), [](QWidget* w) {
      w->findChild<QCheckBox*>("cb_nao_mostrar_mais")->click();
      w->findChild<QPushButton*>("bt_abrir_biblia")->click();
    });
    // The file now holds OK, so only kSempre still opens the window; its box starts ticked, and
    // one click clears it.
    QVERIFY(Tfr_dicas_rapidas::mostrar(c.home.path(), Tfr_dicas_rapidas::Modo::kSempre));
    QCOMPARE(fileBytes(c.home.dados() / "help_flag.bbl"), std::string("\r\n"));
    QVERIFY(!Tfr_dicas_rapidas::dispensado(c.home.path()));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::DicasTest)
#include "tst_dicas.moc"
