// The study tools' windows, offscreen: the tools panel running each tool by name and switching
// the names tool's active mode, the biblical-names search and active mode on the reading view,
// and the Bible-help window with its category dialog writing the category files. On a home
// with the shipped tool data and a generated translation.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/despacho_do_desktop.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "app/menu_ferramenta.h"
#include "bible/biblia.h"
#include "home_de_teste.h"
#include "reading/fr_aberta.h"
#include "study/fr_ajudabiblica.h"
#include "study/fr_ajudabiblica_categoria_dialog.h"
#include "study/fr_hinos_e_canticos.h"
#include "study/fr_nomesbiblicos.h"
#include "study/fr_pregacoes.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/test_home.h"
#include "util/cp1252.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using teste::HomeDeTeste;

namespace {

// A home with the shipped tools, its translation and reading view.
struct Ambiente {
  // Members are initialised in declaration order, so the home has to come before biblia, whose
  // initialiser takes its path.
  HomeDeTeste home;
  std::shared_ptr<Biblia> biblia = std::make_shared<Biblia>(home.path());
  std::unique_ptr<Tfr_aberta> aberta;
  TDialog001 dialogo;

  Ambiente() {
    home.withShippedData({"ferramentas"});
    // On failure QVERIFY returns from the function around it. Inside the lambda that leaves only
    // the lambda: the failure is recorded and the constructor still creates the reading view that
    // the tests dereference.
    [&] { QVERIFY(biblia->carregar(Biblia::diretorioDaTraducaoAtual(home.path())).ok); }();
    aberta = std::make_unique<Tfr_aberta>(home.path(), biblia);
    aberta->definirDialogo(&dialogo);
  }
  fs::path nomes() const { return Tfr_nomesbiblicos::pastaDeDados(home.path()); }
  fs::path categorias() const { return Tfr_ajudabiblica::diretorioDasCategorias(home.path()); }
  std::unique_ptr<Tfr_nomesbiblicos> janelaDeNomes() {
    // The window gets a bare pointer to the reading view. Tests declare the Ambiente before the
    // window, so the window is destroyed first.
    auto j = std::make_unique<Tfr_nomesbiblicos>(home.path(), aberta.get());
    j->definirDialogo(&dialogo);
    return j;
  }
  std::unique_ptr<Tfr_ajudabiblica> janelaDeAjuda() {
    // The lambda holds a bare pointer and does not share ownership, so the window must not ask for
    // the Bible after the Ambiente is gone.
    const Biblia* b = biblia.get();
    auto j = std::make_unique<Tfr_ajudabiblica>(home.path(), [b] { return b; });
    j->definirDialogo(&dialogo);
    return j;
  }
  // Shows Bible page p of the book, as the reading view's moves do.
  void irParaPagina(int livro, int pagina) {
    // While livroAtual is -1, the view is first opened on a reference. The three numbers are book,
    // chapter and verse counted from zero, so "0 0 0" is Genesis 1:1.
    if (aberta->livroAtual == -1) aberta->exibirPagina(8, 0, "0 0 0");
    // Book and page are set before the call below, which is given neither of them and shows what
    // the fields say.
    aberta->livroAtual = livro;
    aberta->paginaAtual = pagina;
    aberta->exibirPagina(0, 0);
  }
  std::string referenciaDe(const std::string& chave) const {
    // Turns a key of a page column into the written reference, the form in which the names file
    // cites a verse.
    return biblia->tools().textoDaReferencia(chave);
  }
};

// Finds a child control by object name. A missing one gives null, and the warning tells which name
// was wrong before the caller uses the pointer.
template <typename T>
T* filho(QWidget* w, const char* nome) {
  T* c = w->findChild<T*>(QString::fromLatin1(nome));
  if (!c) qWarning("control %s missing", nome);
  return c;
}

// Finds a window that the panel opened itself and the test has no pointer to. Hidden windows of
// the type are passed over; the QPointer turns null if the window is deleted.
template <typename T>
QPointer<T> janelaDeTopo() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  }
  return nullptr;
}

// Tells whether a column holds a marked name: walks the text block by block and stops at the first
// fragment whose foreground is the purple 128, 0, 128.
bool temRoxo(QTextEdit* coluna) {
  for (QTextBlock b = coluna->document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().foreground().color() == QColor(128, 0, 128)) return true;
    }
  }
  return false;
}

// Runs `acao` on the next modal dialog of that object name once it is shown.
void noProximoDialogo(const char* nome, std::function<void(QDialog*)> acao) {
  // Must be called before the code that opens the dialog, because that code blocks until the
  // dialog closes. The timer then fires inside the dialog's own event loop.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, nome, acao] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // No modal dialog yet, or another one such as a message box: try again at the next tick.
    if (!d || d->objectName() != QLatin1String(nome)) return;
    // Stopped before the action runs. The action may open a message box, whose event loop would
    // let the timer fire again and repeat the action.
    timer->stop();
    timer->deleteLater();
    acao(d);
  });
  timer->start();
}

}  // namespace

// Each test builds its own home, so the files it changes do not reach the next test. Windows are
// driven through their slots or by simulated input, and results are read from the controls and
// from the bytes of the files. Modal dialogs are handled by a DialogAnswerer or by
// noProximoDialogo, set up before the call that opens them.
class FerramentasTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode moves Qt's standard writable locations to separate test folders, so the user's own
  // settings are not touched.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // ---- tools panel ----

  void thePanelListsFoldsAndRunsEachToolByName() {
    Ambiente a;
    auto nomes = a.janelaDeNomes();
    auto ajuda = a.janelaDeAjuda();
    MenuFerramenta menu(a.home.path());
    // The last entry supplies the horizontal position for the names window; 321 is an arbitrary
    // value that is looked for again after the tool has run.
    menu.definirJanelas({nomes.get(), ajuda.get(), &a.dialogo, [] { return 321; }});
    auto* lista = filho<QListWidget>(&menu, "lb_ferramentas");

    // A panel made on its own folds at the first click, to the button's height plus 15, and
    // unfolds to 480 at the second.
    menu.bt_ferramentasClick();
    QStringList vistos;
    for (int i = 0; i < lista->count(); ++i) vistos << lista->item(i)->text();
    // The row numbers used in these tests follow from this order: 0 is the Bible help, 2 the names
    // tool and the last row the sermons.
    QCOMPARE(vistos,
             QStringList({"Ajuda Bíblica", "Hinos e Cânticos", "Nomes Bíblicos", "Pregações"}));
    QCOMPARE(menu.height(), filho<QPushButton>(&menu, "bt_ferramentas")->height() + 15);
    lista->setCurrentRow(0);
    menu.lb_ferramentasClick();
    QVERIFY(!filho<QLabel>(&menu, "img_ferramenta")->pixmap().isNull());
    QVERIFY(filho<QPlainTextEdit>(&menu, "memo_ferramenta_info")
                ->toPlainText()
                .startsWith(QStringLiteral("Ajuda Bíblica: o que ler quando estiver...")));
    QCOMPARE(filho<QLabel>(&menu, "img_ferramenta")->toolTip(),
             QStringLiteral("Ajuda Bíblica: o que ler quando estiver..."));
    // The Bible help has no active mode to switch, so its box is disabled; for the names tool it
    // is enabled.
    QVERIFY(!filho<QCheckBox>(&menu, "check_ferramenta_ativada")->isEnabled());
    menu.bt_ferramentasClick();  // unfolds, clearing the picture and the description
    QCOMPARE(menu.height(), 480);
    QVERIFY(filho<QLabel>(&menu, "img_ferramenta")->pixmap().isNull());
    QVERIFY(filho<QPlainTextEdit>(&menu, "memo_ferramenta_info")->toPlainText().isEmpty());

    // Running by name: the two windows made at start-up are shown, the names window at the
    // cover's right edge; hymns and sermons open their own.
    test::writeFile(a.home.dados() / "ferramentas/pregacoes/dados/index.prg", "");
    menu.executarFerramenta(QStringLiteral("Nomes Bíblicos"));
    QVERIFY(nomes->isVisible());
    QCOMPARE(nomes->x(), 321);
    menu.executarFerramenta(QStringLiteral("Ajuda Bíblica"));
    QVERIFY(ajuda->isVisible());
    lista->setCurrentRow(lista->count() - 1);  // Pregações, through the button
    filho<QPushButton>(&menu, "bt_ferramenta_executar")->click();
    QPointer<Tfr_pregacoes> pregacoes = janelaDeTopo<Tfr_pregacoes>();
    QVERIFY(pregacoes);
    // The button shows its normal caption again once the tool is open.
    QCOMPARE(filho<QPushButton>(&menu, "bt_ferramenta_executar")->text(),
             QStringLiteral("executar"));
    pregacoes->close();
    menu.executarFerramenta(QStringLiteral("Hinos e Cânticos"));
    QPointer<Tfr_hinos_e_canticos> hinos = janelaDeTopo<Tfr_hinos_e_canticos>();
    QVERIFY(hinos);
    hinos->close();

    // Created before the call, which shows a message box that needs an answer.
    DialogAnswerer resposta;
    // The name lacks the accent of "Bíblicos". Tools are matched by their exact name, so this one
    // is unknown and the message repeats it.
    menu.executarFerramenta(QStringLiteral("Nomes Biblicos"));
    QCOMPARE(resposta.lastText(),
             QStringLiteral("Ferramenta Desconhecida (Nomes Biblicos). Tente novamente"));
  }

  void theActiveBoxRewritesTheSwitchOnlyWhenTheModeChanges() {
    Ambiente a;
    const fs::path flag = Tfr_nomesbiblicos::arquivoDoModoAtivo(a.home.path());
    // The switch is not compared as plain text: with spaces around it and a leading zero, " 01 "
    // still counts as on.
    test::writeFile(flag, " 01 \r\n");
    auto nomes = a.janelaDeNomes();
    QVERIFY(nomes->modoAtivo());
    MenuFerramenta menu(a.home.path());
    // No tool is run in this test, so the help window and the position function can be left out.
    menu.definirJanelas({nomes.get(), nullptr, &a.dialogo, {}});
    menu.bt_ferramentasClick();
    auto* lista = filho<QListWidget>(&menu, "lb_ferramentas");
    auto* ativada = filho<QCheckBox>(&menu, "check_ferramenta_ativada");
    lista->setCurrentRow(2);
    menu.lb_ferramentasClick();
    QVERIFY(ativada->isEnabled());
    QVERIFY(ativada->isChecked());
    ativada->click();  // off
    QVERIFY(!nomes->modoAtivo());
    QCOMPARE(test::fileBytes(flag), std::string("0\r\n"));
    // With no row selected, the click has to fall back on the tool that was chosen last and select
    // its row again.
    lista->setCurrentRow(-1);
    ativada->click();  // on, the remembered tool selected again
    QCOMPARE(lista->currentRow(), 2);
    QVERIFY(nomes->modoAtivo());
    QCOMPARE(test::fileBytes(flag), std::string("1\r\n"));
    // The tool itself writes "1" with a line end. Without one, any rewrite would show in the
    // bytes.
    test::writeFile(flag, "1");
    // setChecked does not emit clicked, so only the box changes and the mode stays on. The click
    // below then ticks the box for a mode that is already on.
    ativada->setChecked(false);
    ativada->click();  // ticked while already on: nothing written
    QCOMPARE(test::fileBytes(flag), std::string("1"));

    auto* esconder = filho<QPushButton>(&menu, "bt_hide_bt_plugin");
    esconder->click();
    QCOMPARE(menu.x(), menu.esquerdaEscondida());
    QCOMPARE(esconder->text(), QStringLiteral(">"));
    QCOMPARE(esconder->toolTip(), QStringLiteral("Mostrar Menu de Plug-ins"));
    esconder->click();
    QCOMPARE(menu.x(), 0);
    QCOMPARE(esconder->toolTip(), QStringLiteral("Esconder Menu de Plug-ins"));
  }

  void theDesktopsIconsAndPanelOpenTheTools() {
    HomeDeTeste home;
    home.withShippedData({"ferramentas"});
    JanelasDoPrograma janelas = criarJanelas(home.path());
    QCOMPARE(janelas.erro, JanelasDoPrograma::Erro::kNenhum);
    Tfr_QORVIdesktop& desktop = *janelas.desktop;
    desktop.aoEncerrar = [](int) {};
    desktop.show();
    // Runs the event loop until the desktop has painted for the first time, and only then goes on
    // to click on it.
    QTRY_VERIFY(desktop.primeiraPinturaFeita());
    // Keeps the desktop's dispatcher from acting between the steps; the clicks below have to take
    // effect without it.
    desktop.despacho().pausar();

    QTest::mouseClick(filho<QLabel>(&desktop, "label_ajudabiblica"), Qt::LeftButton);
    QVERIFY(janelas.ajudaBiblica->isVisible());
    // A lower bound, so that categories added to the shipped data do not break the test.
    QVERIFY(
        filho<QComboBox>(janelas.ajudaBiblica.get(), "cb_cats_o_que_ler_quando_estiver")->count() >=
        25);
    QTest::mouseClick(filho<QLabel>(&desktop, "ico_nomesbiblicos"), Qt::LeftButton);
    QVERIFY(janelas.nomesBiblicos->isVisible());
    QLabel* capa = filho<QLabel>(&desktop, "shape_capa");
    // The names window is a top-level window placed in screen coordinates, so the cover's right
    // edge is converted to them before comparing.
    QCOMPARE(janelas.nomesBiblicos->x(), capa->mapToGlobal(QPoint(capa->width(), 0)).x());
    QVERIFY(filho<QListWidget>(janelas.nomesBiblicos.get(), "lb_nomes")->count() >= 1000);

    // The panel waits at the left edge with only its ">" button in view; it slides in and runs
    // the chosen tool.
    MenuFerramenta* menu = desktop.menuFerramenta();
    QVERIFY(menu->isVisible());
    auto* mostrar = filho<QPushButton>(menu, "bt_hide_bt_plugin");
    QCOMPARE(mostrar->text(), QStringLiteral(">"));
    // Measured in the desktop's coordinates, because the button's own position is relative to the
    // panel, which is partly out of view.
    QVERIFY(mostrar->mapTo(&desktop, QPoint(0, 0)).x() >= 0);
    QTest::mouseClick(mostrar, Qt::LeftButton);
    QCOMPARE(menu->x(), 0);
    // Hidden again, so that the last check can only pass if the panel shows it.
    janelas.ajudaBiblica->hide();
    auto* lista = filho<QListWidget>(menu, "lb_ferramentas");
    lista->setCurrentRow(0);
    QTest::mouseClick(filho<QPushButton>(menu, "bt_ferramentas"), Qt::LeftButton);  // unfolds
    QCOMPARE(menu->height(), 480);
    // Chosen again because unfolding clears the tool's picture and description.
    lista->setCurrentRow(0);
    menu->lb_ferramentasClick();
    QTest::mouseClick(filho<QPushButton>(menu, "bt_ferramenta_executar"), Qt::LeftButton);
    QVERIFY(janelas.ajudaBiblica->isVisible());
  }

  // ---- biblical names ----

  void typedNamesSelectTheirWholeKey() {
    Ambiente a;
    // The file is in Windows-1252: E7 is ç, EA is ê and E9 is é. The first literal is split
    // because the "a" of "alho" would otherwise be read as another hex digit. The first line is a
    // heading and makes no entry; the others hold name, meaning, a comma and the reference.
    test::writeFile(a.nomes() / "nomes.txt",
                    "cabe\xE7"
                    "alho\r\nAbraham father of a multitude, G\xEAnesis 1:2\r\n"
                    "Mois\xE9s drawn out, G\xEAnesis 1:3\r\n");
    // One key for each entry of nomes.txt, in the same order, in capitals and without accents.
    test::writeFile(a.nomes() / "indices.txt", "ABRAHAM\r\nMOISES\r\n");
    auto janela = a.janelaDeNomes();
    janela->show();
    auto* busca = filho<QLineEdit>(janela.get(), "ed_busca");
    auto* lista = filho<QListWidget>(janela.get(), "lb_nomes");
    auto* info = filho<QPlainTextEdit>(janela.get(), "memo_info");
    QCOMPARE(lista->count(), 2);
    // Case and accents do not matter: each spelling selects row 1 and is replaced by the key
    // "MOISES", with the cursor after its sixth letter.
    for (const QString& digitado :
         {QStringLiteral("moisés"), QStringLiteral("MOISES"), QStringLiteral("Moises")}) {
      busca->clear();
      busca->insert(digitado);
      QCOMPARE(lista->currentRow(), 1);
      QCOMPARE(busca->text(), QStringLiteral("MOISES"));
      QCOMPARE(busca->cursorPosition(), 6);
      QCOMPARE(info->toPlainText(), QStringLiteral("drawn out"));
      QCOMPARE(filho<QLineEdit>(janela.get(), "ed_ref")->text(), QStringLiteral("Gênesis 1:3"));
      // Indices count from zero, so 0, 0, 2 is Genesis 1:3.
      const std::string verso = a.biblia->versiculos().buscarVersiculo(0, 0, 2).texto;
      QCOMPARE(filho<QPlainTextEdit>(janela.get(), "memo_texto")->toPlainText(),
               toQString(verso) + QStringLiteral(" (Gênesis 1:3)"));
    }
    busca->clear();
    // Only the beginning of "ABRAHAM": an incomplete name selects nothing and is not completed.
    QTest::keyClicks(busca, QStringLiteral("Abra"));
    QVERIFY(lista->selectedItems().isEmpty());
    QCOMPARE(info->toPlainText(), QStringLiteral("drawn out"));  // the previous details stay
    QCOMPARE(busca->text(), QStringLiteral("Abra"));

    std::string aberta;
    janela->definirAbridorDeReferencia([&](std::string_view r) { aberta = r; });
    const QPoint primeiro = lista->visualItemRect(lista->item(0)).center();
    // Mouse events of a list go to its viewport, and the item's rectangle is in viewport
    // coordinates. The single click selects Abraham, and the double click hands his reference to
    // the opener, still in Windows-1252 bytes.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, primeiro);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, primeiro);
    QCOMPARE(aberta, std::string("G\xEAnesis 1:2"));
  }

  void missingNameFilesLeaveTheToolEmptyWithAMessage() {
    Ambiente a;
    // nomes.txt stays in place: the list remains empty when just one of the two files is missing.
    fs::remove(a.nomes() / "indices.txt");
    auto janela = a.janelaDeNomes();
    QCOMPARE(filho<QListWidget>(janela.get(), "lb_nomes")->count(), 0);
    DialogAnswerer resposta;
    janela->show();
    // The constructor raised no message; it comes once the window is shown, so the event loop has
    // to run for it.
    QTRY_COMPARE(resposta.answered(), 1);
    QVERIFY(resposta.lastText().startsWith(QStringLiteral("Não foi possível abrir o arquivo ")));
    QVERIFY(resposta.lastText().endsWith(QStringLiteral("indices.txt")));
  }

  void theActiveModeFollowsThePagesInReadingOrder() {
    Ambiente a;
    a.irParaPagina(0, 1);
    const TPaginaBiblica& pagina = a.biblia->tools().paginaBiblica();
    // Keys of two verses on the same page: the first of the right column and the fifth of the left
    // one.
    const std::string direita = pagina.coluna(1).referencias.at(0);
    const std::string esquerda = pagina.coluna(0).referencias.at(4);
    // The right column's verse comes first in the files: reading order still picks the left.
    test::writeFile(a.nomes() / "nomes.txt", "h\r\nDIREITA right, " + a.referenciaDe(direita) +
                                                 "\r\nESQUERDA left, " + a.referenciaDe(esquerda) +
                                                 "\r\nOUTRO elsewhere, Apocalipse 22:21\r\n");
    test::writeFile(a.nomes() / "indices.txt", "DIREITA\r\nESQUERDA\r\nOUTRO\r\n");
    test::writeFile(Tfr_nomesbiblicos::arquivoDoModoAtivo(a.home.path()), "1\r\n");
    auto janela = a.janelaDeNomes();
    auto* lista = filho<QListWidget>(janela.get(), "lb_nomes");

    // Called directly instead of waiting for the window's timer. Row 1 is ESQUERDA; if the order
    // of the files decided, it would be row 0.
    janela->verificarModoAtivo();
    QVERIFY(janela->isVisible());
    QCOMPARE(lista->currentRow(), 1);
    QCOMPARE(filho<QLineEdit>(janela.get(), "ed_busca")->text(), QStringLiteral("ESQUERDA"));
    QVERIFY(temRoxo(a.aberta->coluna(0)));

    janela->close();
    // A window the user has closed must not come back at each check while the page is unchanged.
    janela->verificarModoAtivo();  // the same page: the window stays closed
    QVERIFY(!janela->isVisible());

    a.irParaPagina(0, 2);  // nothing listed there
    janela->verificarModoAtivo();
    QVERIFY(!janela->isVisible());
    a.irParaPagina(0, 1);
    janela->definirModoAtivo(false);
    janela->verificarModoAtivo();
    QVERIFY(!janela->isVisible());
    // Switching the mode on again makes the current page count anew, so the window returns without
    // a page move.
    janela->definirModoAtivo(true);
    janela->verificarModoAtivo();
    QVERIFY(janela->isVisible());
  }

  void pagingIntoGenesis17OnTheKjvBringsUpAbraham() {
    // This test depends on an imported translation and is skipped where there is none.
    if (!test::TestHome::hasImportedTranslation("english", "KJV")) QSKIP("no KJV");
    test::TestHome home;
    home.withShippedData({"linguagens", "capas", "wallpaper", "snd", "cfg", "ferramentas"})
        .withImportedTranslation("english", "KJV");
    // Written before the names window is created, so that it starts with its active mode on.
    home.write("dados/ferramentas/nomes_biblicos/dados/toolisactive.flag", "1\r\n");
    auto biblia = std::make_shared<Biblia>(home.path());
    QVERIFY(biblia->carregar(Biblia::diretorioDaTraducaoAtual(home.path())).ok);
    Tfr_aberta aberta(home.path(), biblia);
    TDialog001 dialogo;
    aberta.definirDialogo(&dialogo);
    Tfr_nomesbiblicos nomes(home.path(), &aberta);
    QVERIFY(nomes.nomes().quantidade() >= 1000);
    // Counted from zero: book 0 is Genesis, 16 + 1 is chapter 17 and 4 + 1 is verse 5.
    aberta.exibirPagina(8, 0, "0 16 4");                // Genesis 17:5
    QTRY_VERIFY_WITH_TIMEOUT(nomes.isVisible(), 3000);  // the window's own timer
    QCOMPARE(filho<QLineEdit>(&nomes, "ed_busca")->text(), QStringLiteral("ABRAHAM"));
    QVERIFY(filho<QPlainTextEdit>(&nomes, "memo_info")
                ->toPlainText()
                .startsWith(QStringLiteral("father of a multitude")));
  }

  // ---- Bible help ----

  void categoriesAndReferencesAreAddedAndDeletedInTheirFiles() {
    Ambiente a;
    fs::remove_all(a.categorias());  // created by the first category
    auto janela = a.janelaDeAjuda();
    janela->show();
    auto* cats = filho<QComboBox>(janela.get(), "cb_cats_o_que_ler_quando_estiver");
    auto* refs = filho<QComboBox>(janela.get(), "cb_refs_o_que_ler_quando_estiver");
    QCOMPARE(cats->count(), 0);

    // Set up first, because inserirCategoria does not return until its dialog has closed.
    noProximoDialogo("fr_ajudabiblica_categoria_dialog", [](QDialog* d) {
      filho<QLineEdit>(d, "ed_categoria")->insert(QStringLiteral("em dúvida"));
      QCOMPARE(filho<QLabel>(d, "lb_resultado_inserir_categoria")->text(), QStringLiteral("OK"));
      filho<QPushButton>(d, "bt_ok_inserir_categoria")->click();
    });
    janela->inserirCategoria();
    // A category is a text file named after it, with one reference on each line; a new one is
    // empty.
    QCOMPARE(test::fileBytes(a.categorias() / "em dúvida.txt"), std::string());
    QCOMPARE(cats->count(), 1);
    QCOMPARE(cats->itemText(0), QStringLiteral("em dúvida"));

    cats->setCurrentIndex(0);
    // The third entry names the same verse as the first in lower case. It is accepted as a
    // duplicate and kept as typed.
    for (const char* r : {"Gn 1:2", "Sl 2", "gn 1:2"}) {
      noProximoDialogo("fr_ajudabiblica_categoria_dialog", [r](QDialog* d) {
        filho<QLineEdit>(d, "ed_referencia")->insert(QString::fromLatin1(r));
        QVERIFY(!filho<QTextEdit>(d, "ed_resultado")->toPlainText().startsWith("#ERROR"));
        filho<QPushButton>(d, "bt_ok")->click();
      });
      janela->inserirReferencia();
    }
    QCOMPARE(test::fileBytes(a.categorias() / "em dúvida.txt"),
             std::string("Gn 1:2\r\nSl 2\r\ngn 1:2\r\n"));
    QCOMPARE(refs->count(), 3);
    QCOMPARE(refs->currentText(), QStringLiteral("Gn 1:2"));
    const QString verso = toQString(a.biblia->versiculos().buscarVersiculo(0, 0, 1).texto);
    // The box shows the verse, then a new line with 108 spaces that push the reference to the
    // right. Index 0, 0, 1 above is Genesis 1:2.
    QCOMPARE(
        filho<QTextEdit>(janela.get(), "re_texto")->toPlainText(),
        verso + QStringLiteral("\n") + QString(108, QLatin1Char(' ')) + QStringLiteral("(Gn 1:2)"));
    QCOMPARE(filho<QLabel>(janela.get(), "panel_referencia")->text(), QStringLiteral("Gn 1:2"));

    // A reference the parser does not take is refused; nothing is written.
    {
      // Answers the message raised by the click on bt_ok; noProximoDialogo handles only the
      // category dialog.
      DialogAnswerer resposta;
      noProximoDialogo("fr_ajudabiblica_categoria_dialog", [](QDialog* d) {
        filho<QLineEdit>(d, "ed_referencia")->insert(QStringLiteral("Livro 1:1"));
        QVERIFY(filho<QTextEdit>(d, "ed_resultado")->toPlainText().startsWith("#ERROR"));
        filho<QPushButton>(d, "bt_ok")->click();
        // The dialog stays open after a refusal, so it has to be cancelled or inserirReferencia
        // would never return. With the dialog as context, the call is dropped if the dialog is
        // gone by then.
        QTimer::singleShot(200, d, [d] { filho<QPushButton>(d, "bt_cancelar")->click(); });
      });
      janela->inserirReferencia();
      QCOMPARE(resposta.lastText(), QStringLiteral("Referência inválida. Não é possível inserir"));
    }
    QCOMPARE(test::fileBytes(a.categorias() / "em dúvida.txt"),
             std::string("Gn 1:2\r\nSl 2\r\ngn 1:2\r\n"));

    // Deleting a reference that occurs twice removes its first occurrence only.
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      // Acts on the selected reference, still "Gn 1:2". The later "gn 1:2" stays in the file.
      janela->deletarReferencia();
      QCOMPARE(sim.lastText(), QStringLiteral("Confirma exclusão de [Gn 1:2] ?"));
    }
    QCOMPARE(test::fileBytes(a.categorias() / "em dúvida.txt"), std::string("Sl 2\r\ngn 1:2\r\n"));
    {
      DialogAnswerer nao(DialogAnswerer::Answer::kNo);
      // The answer is no, so the file must remain.
      janela->deletarCategoria();
    }
    QVERIFY(fs::exists(a.categorias() / "em dúvida.txt"));
    // A second category, written behind the window's back, shows that the deletion touches the
    // selected one only. The box held one entry and still holds one afterwards, because it is
    // filled again from the folder.
    test::writeFile(a.categorias() / "outra.txt", "Sl 23\r\n");
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      janela->deletarCategoria();
      QCOMPARE(sim.lastText(),
               QStringLiteral("Confirma exclusão da categoria [em dúvida] (e, juntamente, todas "
                              "as suas referências)?"));
    }
    QVERIFY(!fs::exists(a.categorias() / "em dúvida.txt"));
    QCOMPARE(test::fileBytes(a.categorias() / "outra.txt"), std::string("Sl 23\r\n"));
    QCOMPARE(cats->count(), 1);
  }

  void hostileOrExistingCategoryNamesAreRefused() {
    Ambiente a;
    auto janela = a.janelaDeAjuda();
    // The dialog is used without being run modally, so its controls can be driven one after
    // another.
    auto& dialogo = janela->dialogoDeCategoria();
    dialogo.prepararCategoria();
    auto* nome = filho<QLineEdit>(&dialogo, "ed_categoria");
    auto* resultado = filho<QLabel>(&dialogo, "lb_resultado_inserir_categoria");
    {
      DialogAnswerer resposta;
      dialogo.bt_ok_inserir_categoriaClick();  // nothing typed yet
      QCOMPARE(resposta.lastText(), QStringLiteral("Não é possível inserir esta categoria"));
    }
    // One of the shipped categories. The label is updated as soon as the text changes.
    nome->setText(QStringLiteral("ansioso"));
    QCOMPARE(resultado->text(), QStringLiteral("Categoria já existente"));
    for (const QString& hostil : {QStringLiteral("../../../fora"), QStringLiteral("a/b"),
                                  QStringLiteral(".."), QStringLiteral("C:fora")}) {
      nome->setText(hostil);
      // While typing, the label only reports whether the category exists. Whether the name can
      // serve as a file name is checked at the click on OK.
      QCOMPARE(resultado->text(), QStringLiteral("OK"));
      DialogAnswerer resposta;
      dialogo.bt_ok_inserir_categoriaClick();
      QCOMPARE(resposta.lastText(),
               QStringLiteral("Nome de categorias inválido como nome de um arquivo.\nNão utilize "
                              "os caracteres < >  ? * ... etc"));
    }
    // Joined unchanged to the categories folder, these names would lead out of it or into a
    // subfolder, so both places are checked for leftovers.
    QVERIFY(!fs::exists(a.home.path() / "fora.txt"));
    QVERIFY(!fs::exists(a.categorias() / "a"));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::FerramentasTest)
#include "ferramentas_test.moc"
