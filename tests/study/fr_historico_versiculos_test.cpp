// The reading history window on a temporary home with the Portuguese language and a generated
// translation: what the grid shows, opening, copying, clearing and the number of entries kept.
#include "study/fr_historico_versiculos.h"

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "bible/biblia.h"
#include "home_de_teste.h"
#include "language/idioma_do_qt.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "util/files.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;
using teste::HomeDeTeste;

// Each test builds its own environment, so history files and windows are not shared between tests.
// The fixed clock is the exception, and cleanup resets it.
class HistoricoTest : public QObject {
  Q_OBJECT

 private:
  // One window on a fresh home, with the language applied and the translation loaded.
  struct Ambiente {
    // Members are built in this order and destroyed in reverse: the home comes first because the
    // translation and the window take its path, and the dialog precedes the window that keeps a
    // pointer to it.
    HomeDeTeste home;
    std::shared_ptr<Biblia> biblia = std::make_shared<Biblia>(home.path());
    TDialog001 dialogo;
    Tfr_historico_versiculos janela{home.path()};

    // Loads the translation before the window receives it, and applies the language so that
    // headings and messages can be compared in Portuguese. If the language cannot be created, its
    // error text becomes the failure message.
    Ambiente() {
      QVERIFY(biblia->carregar(Biblia::diretorioDaTraducaoAtual(home.path())).ok);
      QString erro;
      auto linguagem = TLinguagemInterface::criar(home.path(), &erro);
      QVERIFY2(linguagem, qPrintable(erro));
      QVERIFY(janela.aplicarLinguagem(*linguagem).ok());
      janela.definirBiblia(biblia);
      janela.definirDialogo(&dialogo);
    }
    QTableWidget* grade() { return janela.findChild<QTableWidget*>("grid_actions"); }
    QString celula(int linha, int coluna) {
      auto* item = grade()->item(linha, coluna);
      return item ? item->text() : QStringLiteral("<none>");
    }
    void clicar(const char* botao) {
      auto* b = janela.findChild<QPushButton*>(botao);
      QVERIFY(b);
      b->click();
    }
    // Writes the history file: the header, then the lines given.
    void escrever(const std::vector<std::string>& entradas) {
      // Lines are written directly instead of through registrarHistorico, so tests can include
      // damaged entries and more entries than the limit allows.
      std::vector<std::string> linhas{std::string(ArquivoHistorico::kCabecalho)};
      linhas.insert(linhas.end(), entradas.begin(), entradas.end());
      QVERIFY(gravarLinhas(linhas, janela.arquivo().caminho()));
      // Fills the grid from the new file even while the window is hidden; several tests read cells
      // without showing it.
      janela.atualizar();
    }
    // n entries "e<i>;<i>;0;0;1;" for i = 1..n.
    void escreverEntradas(int n) {
      // Written oldest first, as the file keeps them: e<n> is the newest entry and appears in the
      // grid's first row.
      std::vector<std::string> linhas;
      for (int i = 1; i <= n; ++i) linhas.push_back(entrada(i));
      escrever(linhas);
    }
    // The number serves both as the label in the date column and as the book index, so a row can
    // be traced to its line. Callers stay within the Bible's 66 books, indexes 0 to 65.
    static std::string entrada(int i) {
      return "e" + std::to_string(i) + ";" + std::to_string(i) + ";0;0;1;";
    }
  };

 private Q_SLOTS:
  // Runs after each test, also after a failed one, so a clock fixed by one test does not leak into
  // the next.
  void cleanup() { Clock::release(); }

  void pageTurnsAreListedNewestFirst() {
    Ambiente a;
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The clock is fixed before the first page is recorded, so the stamps in the file can be
    // compared exactly.
    Clock::fix(momento);
    // The arguments are book, chapter and verse, counted from 0, and the move code. Book 18,
    // chapter 2, verse 0 is therefore listed as Salmos 3 : 1.
    a.janela.registrarHistorico("0", "0", "0", "1");
    a.janela.registrarHistorico("0", "1", "2", "1");
    a.janela.registrarHistorico("18", "2", "0", "8");
    a.janela.registrarHistorico("39", "0", "0", "-2");
    a.janela.registrarHistorico("39", "0", "0", "42");
    a.janela.aguardarGravacao();

    const auto linhas = a.janela.arquivo().linhas();
    // Five entries and the header line, which is why the third entry is found at index 3.
    QCOMPARE(linhas.size(), size_t{6});
    QCOMPARE(QString::fromStdString(linhas[0]),
             QStringLiteral("date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;"));
    // Each entry is stamped with the clock's date and time.
    QCOMPARE(toQString(linhas[3]), dateText(momento.date()) + QStringLiteral("::") +
                                       timeText(momento.time()) + QStringLiteral(";18;2;0;8;"));

    // A hidden window does no work: the grid is filled when the window is shown.
    auto* timer = a.janela.findChild<QTimer*>(QStringLiteral("reloadTimer"));
    QVERIFY(!timer->isActive());
    QCOMPARE(a.grade()->rowCount(), 0);
    a.janela.show();
    QCOMPARE(a.grade()->rowCount(), 5);
    QCOMPARE(a.grade()->horizontalHeaderItem(1)->text(), QStringLiteral("Referência"));
    // The first grid row is the page recorded last, with code 42. The page before it has the same
    // reference, so the two are told apart by their code column.
    QCOMPARE(a.celula(0, 1), QStringLiteral("Mateus 1 : 1"));
    QCOMPARE(a.celula(0, 3), QStringLiteral("?"));
    QCOMPARE(a.celula(1, 3), QStringLiteral("-2"));
    QCOMPARE(a.celula(2, 1), QStringLiteral("Salmos 3 : 1"));
    // The generated verse text names the indexes counted from 0, which proves that the right verse
    // was fetched independently of the reference counted from 1.
    QCOMPARE(a.celula(2, 2), QStringLiteral("Texto do livro 18, capitulo 2, versiculo 0."));
    QCOMPARE(a.celula(2, 3), QStringLiteral("Ir para o versículo"));
    QCOMPARE(a.celula(3, 1), QStringLiteral("Gênesis 2 : 3"));
    QCOMPARE(a.celula(4, 3), QStringLiteral("Próxima página"));
    QCOMPARE(a.celula(4, 0),
             dateText(momento.date()) + QStringLiteral("::") + timeText(momento.time()));
    // The date column shows the whole date and time.
    QVERIFY(a.grade()->columnWidth(0) >
            a.grade()->fontMetrics().horizontalAdvance(a.celula(4, 0)));

    // A page recorded while the window is shown adds its row at the top.
    a.janela.registrarHistorico("1", "3", "4", "0");
    a.janela.aguardarGravacao();
    // Once the recording has been waited for, the new row is in place and no reload is left
    // pending.
    QVERIFY(!timer->isActive());
    QCOMPARE(a.grade()->rowCount(), 6);
    QCOMPARE(a.celula(0, 1), QStringLiteral("Êxodo 4 : 5"));
    QCOMPARE(a.celula(1, 1), QStringLiteral("Mateus 1 : 1"));
    a.grade()->selectRow(0);
    a.clicar("bt_abrir_no_versiculo");
    // The stored key counts from 0 again: Êxodo 4 : 5 is book 1, chapter 3, verse 4.
    QCOMPARE(a.janela.versiculoSelecionado.valor(), (ChaveVersiculo{1, 3, 4}));
  }

  // In the Portuguese interface the dates are written as in Brazil, whatever the system's.
  void datesFollowTheInterfaceLanguage() {
    // The language is set before the window exists.
    aplicarIdiomaDoQt(QStringLiteral("portugues"));
    // Qt's language setting is shared by the whole process. The guard restores it even when a
    // comparison fails and returns early, and being declared before the environment it runs after
    // the window is gone.
    auto volta = qScopeGuard([] { aplicarIdiomaDoQt(QString()); });
    Ambiente a;
    // Day 15 cannot be mistaken for a month, and 21 hours shows that the 24-hour form is used.
    Clock::fix(QDateTime(QDate(2026, 12, 15), QTime(21, 7, 9)));
    a.janela.registrarHistorico("0", "0", "0", "1");
    a.janela.aguardarGravacao();
    QCOMPARE(toQString(a.janela.arquivo().linhas().back()),
             QStringLiteral("15/12/2026::21:07:09;0;0;0;1;"));
  }

  void moveCodeNames_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::newRow("-1") << "-1"
                        << "Página anterior";
    QTest::newRow("0") << "0"
                       << "Ir para o livro";
    QTest::newRow("4") << "4"
                       << "Página aleatória";
    QTest::newRow("7") << "7"
                       << "Índice";
    // Codes without a name fall into two groups: -2 appears as its own number, while 9 and an
    // empty field give "?".
    QTest::newRow("-2") << "-2"
                        << "-2";
    QTest::newRow("9") << "9"
                       << "?";
    QTest::newRow("empty") << ""
                           << "?";
  }
  void moveCodeNames() {
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    Ambiente a;
    // The code is placed in the line as it is, so the empty case really produces an entry whose
    // last field is empty.
    a.escrever({"d;1;0;0;" + codigo.toStdString() + ";"});
    QCOMPARE(a.celula(0, 3), nome);
  }

  // Damaged lines are left out of the grid; the others still open the right verse.
  void malformedLinesAreSkipped() {
    Ambiente a;
    // Only d1 and d3 are usable. The others have no fields, a book that is not a number, a book
    // index of 70 beyond the last book, or empty fields.
    a.escrever({"d1;1;0;0;1;", "lixo", "d2;abc;0;0;1;", "d3;2;4;6;8;", "d4;70;0;0;1;", ";;"});
    QCOMPARE(a.grade()->rowCount(), 2);
    QCOMPARE(a.celula(0, 0), QStringLiteral("d3"));
    QCOMPARE(a.celula(1, 0), QStringLiteral("d1"));
    // Row 1 is d1, though four of the six lines were dropped: opening has to follow the entry
    // behind the row, not the row's distance from the end of the file. The selection made before
    // show has to survive it.
    a.grade()->selectRow(1);
    a.janela.show();
    a.clicar("bt_abrir_no_versiculo");
    QCOMPARE(a.janela.versiculoSelecionado.valor(), (ChaveVersiculo{1, 0, 0}));
  }

  void openingStoresTheVerseAndCloses() {
    Ambiente a;
    a.escrever({"d1;1;0;0;1;", "d2;5;3;7;8;", "d3;2;4;6;8;"});
    a.janela.show();
    QVERIFY(!a.janela.versiculoSelecionado.pendente());

    // Nothing selected: nothing happens.
    a.grade()->clearSelection();
    // Clicking without a selection must neither store a verse nor close the window, unlike the
    // same click further down.
    a.clicar("bt_abrir_no_versiculo");
    QVERIFY(a.janela.isVisible());
    QVERIFY(!a.janela.versiculoSelecionado.pendente());

    a.grade()->selectRow(1);
    a.clicar("bt_abrir_no_versiculo");
    QVERIFY(!a.janela.isVisible());
    QCOMPARE(a.janela.versiculoSelecionado.valor(), (ChaveVersiculo{5, 3, 7}));

    // Showing the window again forgets the choice.
    a.janela.show();
    QVERIFY(!a.janela.versiculoSelecionado.pendente());

    // A double click opens too.
    const QRect celula = a.grade()->visualItemRect(a.grade()->item(2, 1));
    // A real double click begins with a single one, so both are sent. They go to the viewport
    // because visualItemRect gives its coordinates.
    QTest::mouseClick(a.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(a.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    QVERIFY(!a.janela.isVisible());
    // Row 2 is the oldest entry, d1, in book 1.
    QCOMPARE(a.janela.versiculoSelecionado.valor()->livro, 1);
  }

  void copyingPutsTheVerseAndItsReferenceOnTheClipboard() {
    Ambiente a;
    a.escrever({"d1;18;2;0;1;"});
    // A known text is put on the clipboard first, so that a copy without a selection can be seen
    // to leave it alone.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    a.grade()->clearSelection();
    a.clicar("bt_copiar");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
    a.grade()->selectRow(0);
    a.clicar("bt_copiar");
    // The verse text comes first and the reference, counted from 1, follows in brackets.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Texto do livro 18, capitulo 2, versiculo 0. (Salmos 3 : 1)"));
  }

  void clearingAsksFirst() {
    Ambiente a;
    a.escreverEntradas(4);
    // Held by pointer so that it can be removed before the answerer that says yes is created; the
    // two are not active together.
    auto naoLimpa = std::make_unique<DialogAnswerer>(DialogAnswerer::Answer::kNo);
    a.clicar("bt_limpar_historico");
    QCOMPARE(naoLimpa->lastText(), QStringLiteral("Você realmente deseja limpar o histórico?"));
    // Answering no keeps the header and the four entries.
    QCOMPARE(a.janela.arquivo().linhas().size(), size_t{5});

    naoLimpa.reset();
    DialogAnswerer limpa(DialogAnswerer::Answer::kYes);
    a.clicar("bt_limpar_historico");
    // Clearing leaves the file in place with its header line only.
    QCOMPARE(fileBytes(a.janela.arquivo().caminho()),
             std::string("date_time;idlivro;idcapitulo.idversiculo;ferramenta utilizada;\r\n"));
    // The cleared file is read again before the grid is refilled, so the blank row below reflects
    // what is on disk.
    QVERIFY(a.janela.recarregar());
    a.janela.atualizar();
    // An empty history is shown as one row whose cells hold empty text, not as a grid without
    // rows.
    QCOMPARE(a.grade()->rowCount(), 1);
    QCOMPARE(a.celula(0, 0), QString());
    // The empty row opens nothing.
    a.janela.show();
    a.grade()->selectRow(0);
    a.clicar("bt_abrir_no_versiculo");
    QVERIFY(!a.janela.versiculoSelecionado.pendente());
  }

  // The file is trimmed to the limit whenever it is written; the shown grid loses the same
  // rows from the bottom.
  void limitKeepsTheNewestEntries() {
    Ambiente a;
    // The window already exists when the limit file is written, so the new limit has to be picked
    // up later, when an entry is recorded.
    QVERIFY(gravarLinha("5", a.janela.arquivo().caminhoDoLimite()));
    a.escreverEntradas(8);
    a.janela.show();
    // Filling the grid does not trim: the eight entries written directly are listed in spite of
    // the limit of 5.
    QCOMPARE(a.grade()->rowCount(), 8);
    a.janela.registrarHistorico("7", "0", "0", "1");
    a.janela.aguardarGravacao();
    const auto linhas = splitLines(fileBytes(a.janela.arquivo().caminho()));
    // Nine entries are cut to five, so e1 to e4 go and e5 to e8 stay with the new one. With the
    // header that makes six lines, the first entry being e5, which is also the grid's last row.
    QCOMPARE(linhas.size(), size_t{6});
    QCOMPARE(QString::fromStdString(linhas[1]), QStringLiteral("e5;5;0;0;1;"));
    QCOMPARE(a.grade()->rowCount(), 5);
    QCOMPARE(a.celula(4, 0), QStringLiteral("e5"));
    QCOMPARE(a.celula(0, 1).left(5), QStringLiteral("Rute "));
  }

  // A history that cannot be read (a FIFO in its place) is left as it is; this run's pages are
  // listed from memory.
  void anUnreadableHistoryIsKept() {
    Ambiente a;
    // Opening a FIFO for reading normally waits for a writer, so an ordinary open would hang this
    // test. mkfifo also needs the path to be free, which holds on a fresh home.
    QVERIFY(::mkfifo(a.janela.arquivo().caminho().c_str(), 0644) == 0);
    a.janela.registrarHistorico("8", "0", "0", "1");
    a.janela.registrarHistorico("7", "0", "0", "1");
    a.janela.aguardarGravacao();
    a.janela.show();
    // The path is still a FIFO after two recordings, so writing did not replace it with a regular
    // file.
    QVERIFY(fs::is_fifo(a.janela.arquivo().caminho()));
    QCOMPARE(a.grade()->rowCount(), 2);
    QCOMPARE(a.celula(0, 1).left(5), QStringLiteral("Rute "));
  }

  void numberKept_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("botao");  // the dialog's button that answers it, or ""
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("editFica");  // the edit's text afterwards
    QTest::addColumn<QString>("limite");    // the limit file afterwards
    QTest::addColumn<int>("entradas");      // entries left of 25
    // The blanks around the number are ignored when it is stored but stay in the edit.
    QTest::newRow("ten keeps the ten newest") << " 10 "
                                              << ""
                                              << ""
                                              << " 10 "
                                              << "10\r\n"
                                              << 10;
    QTest::newRow("thirty cuts nothing") << "30"
                                         << ""
                                         << ""
                                         << "30"
                                         << "30\r\n"
                                         << 25;
    // A number outside the permitted range leaves the typed text for correction, writes no limit
    // file and removes no entries.
    QTest::newRow("four is too few")
        << "4"
        << "bt_ok"
        << "Informe um valor maior para a quantidade de linhas do histórico."
        << "4"
        << "<missing>" << 25;
    // Text that is not a usable number is handled differently: the edit is set to 5, though again
    // nothing is stored or cut.
    QTest::newRow("letters") << "abc"
                             << "bt_ok"
                             << "Informe um valor válido para a quantidade de linhas do histórico."
                             << "5"
                             << "<missing>" << 25;
    QTest::newRow("empty") << ""
                           << "bt_ok"
                           << "Informe um valor válido para a quantidade de linhas do histórico."
                           << "5"
                           << "<missing>" << 25;
    // A negative number counts as invalid, not as too small, so it gets the other message and the
    // edit is reset.
    QTest::newRow("negative") << "-7"
                              << "bt_ok"
                              << "Informe um valor válido para a quantidade de linhas do histórico."
                              << "5"
                              << "<missing>" << 25;
    // The upper bound itself is accepted; the next row, one higher, is refused.
    QTest::newRow("a hundred thousand") << "100000"
                                        << ""
                                        << ""
                                        << "100000"
                                        << "100000\r\n"
                                        << 25;
    QTest::newRow("more than a hundred thousand")
        << "100001"
        << "bt_ok"
        << "Informe um valor de no máximo 100000 para a quantidade de linhas do histórico."
        << "100001"
        << "<missing>" << 25;
    // Too large for an int, so it is reported as invalid instead of above the maximum.
    QTest::newRow("beyond an int")
        << "99999999999"
        << "bt_ok"
        << "Informe um valor válido para a quantidade de linhas do histórico."
        << "5"
        << "<missing>" << 25;
  }
  void numberKept() {
    QFETCH(QString, digitado);
    QFETCH(QString, botao);
    QFETCH(QString, mensagem);
    QFETCH(QString, editFica);
    QFETCH(QString, limite);
    QFETCH(int, entradas);
    Ambiente a;
    a.escreverEntradas(25);
    a.janela.show();
    auto* edit = a.janela.findChild<QLineEdit*>("ed_qtd_linhas");
    // Without a limit file the edit starts empty.
    QCOMPARE(edit->text(), QString());
    edit->setText(digitado);
    // An answerer is created only for rows that expect a message.
    std::optional<DialogAnswerer> resposta;
    if (!botao.isEmpty()) {
      resposta.emplace(botao == QStringLiteral("bt_ok_question") ? DialogAnswerer::Answer::kYes
                                                                 : DialogAnswerer::Answer::kNo);
    }
    a.clicar("bt_ok_qtd_linhas");
    // Rows with a button need exactly one answered dialog; rows without one need none.
    QCOMPARE(resposta.has_value() && resposta->answered() == 1, !botao.isEmpty());
    QCOMPARE(resposta ? resposta->lastText() : QString(), mensagem);
    QCOMPARE(edit->text(), editFica);
    QCOMPARE(QString::fromStdString(fileBytes(a.janela.arquivo().caminhoDoLimite())), limite);
    const auto linhas = a.janela.arquivo().linhas();
    // The expected number counts entries only, so the header line is added.
    QCOMPARE(static_cast<int>(linhas.size()), entradas + 1);
    // The newest entry remains in each row of the table, because entries are cut from the oldest
    // end.
    QCOMPARE(QString::fromStdString(linhas.back()), QStringLiteral("e25;25;0;0;1;"));
    if (entradas == 10) {
      // Keeping 10 of 25 drops e1 to e15, so the first entry left is e16.
      QCOMPARE(QString::fromStdString(linhas[1]), QStringLiteral("e16;16;0;0;1;"));
      // Showing the window again reads the stored limit, so the typed " 10 " now appears as "10".
      a.janela.hide();
      a.janela.show();
      QCOMPARE(edit->text(), QStringLiteral("10"));
    }
  }

  // Enter in the number field applies it as "OK" does.
  void enterAppliesTheNumber() {
    Ambiente a;
    a.escreverEntradas(25);
    a.janela.show();
    auto* edit = a.janela.findChild<QLineEdit*>("ed_qtd_linhas");
    edit->setText(QStringLiteral("10"));
    // The key goes to the edit itself and the button is not clicked, so the limit and the cut have
    // to result from Enter alone.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(fileBytes(a.janela.arquivo().caminhoDoLimite())),
             QStringLiteral("10\r\n"));
    // The header and the ten newest entries.
    QCOMPARE(static_cast<int>(a.janela.arquivo().linhas().size()), 11);
  }
};

}  // namespace velarim

// Supplies main with a QApplication, needed for the widgets and the clipboard; the .moc include
// belongs to the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(velarim::HistoricoTest)
#include "fr_historico_versiculos_test.moc"
