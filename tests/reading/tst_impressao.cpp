// Printing and HTML export from the reading view, with print jobs written as PDF files into a
// temporary directory (dados/cfg/impressora.var) and read back: the four passage modes of the
// print group with their headers, the range lists that follow one another, a column, the
// search results list, a cancelled print dialog, and the exported HTML byte for byte.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QtTest>

#include "home_de_leitura.h"
#include "reading/documento_html.h"
#include "reading/exportacao_da_aberta.h"
#include "reading/fr_aberta.h"
#include "reading/impressao_da_aberta.h"
#include "support/child_process.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/print_support.h"
#include "support/temp_dir.h"

using namespace velarim;
using namespace velarim::teste;

namespace fs = std::filesystem;

namespace {

// Chooses `arquivo` in the next save dialog named "savehtml_dialog" (or cancels it when the
// path is empty).
void responderSalvar(const fs::path& arquivo) {
  // Polls with a timer because the modal dialog blocks its caller: call this before the action
  // that opens the dialog. The timer has no parent and goes on ticking until it has answered one
  // dialog.
  auto* tentativa = new QTimer;
  QObject::connect(tentativa, &QTimer::timeout, [tentativa, arquivo] {
    auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Another modal window, or none yet, ends this tick; the next one looks again 10 ms later.
    if (dialogo == nullptr || dialogo->objectName() != QStringLiteral("savehtml_dialog")) return;
    // Stopped before the dialog is answered, so no further tick can answer it twice. deleteLater()
    // is needed because this lambda runs inside the timer's own signal, where a plain delete would
    // destroy the running lambda.
    tentativa->stop();
    tentativa->deleteLater();
    if (arquivo.empty()) {
      dialogo->reject();
      return;
    }
    dialogo->selectFile(QString::fromStdString(arquivo.string()));
    // QFileDialog::accept() is protected while QDialog::accept() is public. The function is
    // virtual, so the call through the base still runs the file dialog's version.
    static_cast<QDialog*>(dialogo)->accept();
  });
  tentativa->start(10);
}

// The non-empty lines of a PDF's text, without the page numbers Qt prints at the bottom.
QStringList linhasDoPdf(const fs::path& pdf) {
  QStringList linhas;
  for (QString linha : test::pdfText(pdf).split(QLatin1Char('\n'))) {
    // trimmed() strips only the ends of a line, so a form feed from a page break is removed from
    // anywhere in it first.
    linha.remove(QLatin1Char('\f'));
    linha = linha.trimmed();
    // toInt() succeeds only when the whole line is a number: "12" is dropped as a page number,
    // while "5 Texto" fails to convert and stays.
    bool numero = false;
    linha.toInt(&numero);
    if (!linha.isEmpty() && !numero) linhas << linha;
  }
  return linhas;
}

// A verse line of the fixture as the passage builders write it.
QString verso(int livro, int capitulo, int versiculo, const char* separador = " ") {
  // Indices start at 0 and printed numbers at 1: verso(1, 2, 4) is chapter 3, verse 5 of Êxodo and
  // begins with "5 ", or with "5" and no space when the separator is empty.
  return QString::number(versiculo + 1) + QString::fromLatin1(separador) +
         QString::fromStdString(TraducaoFicticia::textoGerado(livro, capitulo, versiculo));
}

}  // namespace

// One home and one window serve the whole run, so what a test leaves in controls or configuration
// files is still there for the next. init() brings back just the page and the print group;
// anything else a test needs it must set itself, or put back when done.
class TesteImpressao : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HomeDeLeitura> home_;
  // Where print jobs land as PDF files. Tests that count files empty it first.
  std::unique_ptr<test::TempDir> saida_;
  std::unique_ptr<test::TempDir> pastaPessoal_;  // $HOME, where the save dialog starts
  std::unique_ptr<Tfr_aberta> janela_;

  // Ends the run when no child has this name and type, so callers use the pointer without a null
  // check. Asking for the wrong T fails in the same way as a wrong name.
  template <typename T = QWidget>
  T* controle(const char* nome) {
    T* c = janela_->findChild<T*>(QString::fromLatin1(nome));
    if (c == nullptr) qFatal("no control %s", nome);
    return c;
  }
  QComboBox* lista(const char* nome) { return controle<QComboBox>(nome); }

  std::vector<fs::path> pdfs() { return test::pdfFiles(saida_->path()); }

  // Prints the print group's choice, confirming the print dialog; the lines of the one PDF.
  QStringList imprimirTrecho(const QString& titulo) {
    // Jobs of earlier tests would upset the count below. The directory is made again at the same
    // path because printInto() was given that path once, in initTestCase().
    fs::remove_all(saida_->path());
    fs::create_directories(saida_->path());
    // Created before the click, since the click does not return while the dialog is open.
    test::PrintDialogAnswerer confirmar(true);
    QTest::mouseClick(controle("bt_imprimir_especial"), Qt::LeftButton);
    // QVERIFY returns without a value and cannot be used here, so a failed check becomes a marker
    // line that makes the caller's comparison fail. The size is tested before front(), which needs
    // at least one file.
    if (confirmar.seen() != 1 || pdfs().size() != 1 ||
        pdfs().front().filename() != (titulo + QStringLiteral(".pdf")).toStdString()) {
      return {QStringLiteral("<no print job>")};
    }
    return linhasDoPdf(pdfs().front());
  }

  // Opens the export group on a range of the book: from chapter:verse to chapter:verse (indices).
  void escolherTrechoDeExportacao(int livro, QList<int> trecho) {
    // The group, the book and the range mode come before the lists: the range lists are disabled
    // while the whole book is chosen.
    lista("cb_opcoes")->setCurrentIndex(ExportacaoDaAberta::kEntradaDaExportacao);
    lista("cb_livro_a_exportar_para_html")->setCurrentIndex(livro);
    controle<QRadioButton>("radio_trecho_blb2html")->click();
    const char* const kListas[] = {"cb_cap_de_blb2html", "cb_vers_de_blb2html",
                                   "cb_cap_ate_blb2html", "cb_vers_ate_blb2html"};
    // From-chapter, from-verse, to-chapter, to-verse, each one less than the number shown: {2, 20,
    // 3, 1} means 3:21 to 4:2.
    for (int i = 0; i < 4; ++i) lista(kListas[i])->setCurrentIndex(trecho[i]);
  }

  QStringList numerosDe(const char* nome) {
    QStringList itens;
    for (int i = 0; i < lista(nome)->count(); ++i) itens << lista(nome)->itemText(i);
    return itens;
  }
  // The labels a list of n chapters or verses must show: numeros(3) is "1", "2", "3".
  static QStringList numeros(int n) {
    QStringList itens;
    for (int i = 1; i <= n; ++i) itens << QString::number(i);
    return itens;
  }

 private Q_SLOTS:
  void initTestCase() {
    home_ = std::make_unique<HomeDeLeitura>();
    home_->instalar(TraducaoFicticia());
    saida_ = std::make_unique<test::TempDir>();
    pastaPessoal_ = std::make_unique<test::TempDir>();
    // Changes HOME for the rest of the process, before the window exists, so the save dialog does
    // not open in the real home directory.
    qputenv("HOME", QByteArray::fromStdString(pastaPessoal_->path().string()));
    test::printInto(home_->path(), saida_->path());
    janela_ = criarJanela(home_->path());
    // When this fails, Qt Test skips the test functions, so they can use janela_ without checking
    // it.
    QVERIFY(janela_);
    janela_->show();
  }
  void cleanupTestCase() {
    // The window goes before the directories it works in.
    janela_.reset();
    saida_.reset();
    home_.reset();
  }

  // Qt Test runs this before each test function and again for each data row, so a test may end on
  // another page or with another group open.
  void init() {
    janela_->exibirPagina(7, 0);
    lista("cb_opcoes")->setCurrentIndex(ImpressaoDaAberta::kEntradaDaImpressao);
  }

  void oGrupoAbreNaTerceiraOpcaoComOLivroInteiro() {
    auto* opcoes = lista("cb_opcoes");
    // QComboBox cannot tell whether a single entry is enabled; its item model can.
    auto* modelo = qobject_cast<QStandardItemModel*>(opcoes->model());
    QVERIFY(modelo->item(1)->isEnabled() && modelo->item(2)->isEnabled());
    QVERIFY(controle("gb_impressao")->isVisible());
    QVERIFY(!controle("gb_exportar2html")->isVisible());
    QCOMPARE(lista("cb_livro_a_imprimir")->count(), 66);
    QVERIFY(controle<QRadioButton>("radio_livro_inteiro")->isChecked());
    // Lists from each of the other three modes: with the whole book chosen there is nothing to
    // pick in them.
    for (const char* nome :
         {"cb_imprimir_capitulo_inteiro", "cb_capitulo_imprimir_trecho_de_um_capitulo",
          "cb_vers_de_imprimir_trecho_de_um_capitulo", "cb_cap_de", "cb_vers_ate"}) {
      QVERIFY2(!lista(nome)->isEnabled(), nome);
    }
    opcoes->setCurrentIndex(ExportacaoDaAberta::kEntradaDaExportacao);
    QVERIFY(!controle("gb_impressao")->isVisible());
    QVERIFY(controle("gb_exportar2html")->isVisible());
    janela_->exibirPagina(4, 0);  // a Bible page: the groups go, the column buttons come
    QVERIFY(!controle("gb_exportar2html")->isVisible());
    QVERIFY(controle("bt_print_left")->isVisible() && controle("bt_print_right")->isVisible());
    janela_->exibirPagina(7, 0);
    QVERIFY(!controle("bt_print_left")->isVisible());
  }

  // Êxodo (book 1) has 4 chapters of 27, 30, 22 and 25 verses.
  void osQuatroModosTemSeusCabecalhos_data() {
    // The radio button's object name, which picks the set of lists that the test fills.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QList<int>>("escolha");  // the lists of the mode, in order
    QTest::addColumn<QStringList>("esperado");
    // Verses of one chapter are headed "3 : 5", with spaces around the colon, and the verse number
    // touches its text. The free range below writes "3:5" and a space after the number.
    QStringList cap3v5 = {QStringLiteral("Êxodo 3 : 5"), verso(1, 2, 4, "")};
    // Chapter index 2, from verse index 4 to verse index 4: chapter 3, verse 5 alone. Equal ends
    // give a header without a dash.
    QTest::newRow("one verse of a chapter")
        << "radio_imprimir_trecho_de_um_capitulo" << QList<int>{2, 4, 4} << cap3v5;
    QStringList cap3v5a8 = {QStringLiteral("Êxodo 3 : 5 - 8")};
    for (int v = 4; v <= 7; ++v) cap3v5a8 << verso(1, 2, v, "");
    QTest::newRow("verses of a chapter")
        << "radio_imprimir_trecho_de_um_capitulo" << QList<int>{2, 4, 7} << cap3v5a8;
    QTest::newRow("one verse as a range")
        << "radio_trecho" << QList<int>{2, 4, 2, 4}
        << QStringList{QStringLiteral("Êxodo 3:5"), verso(1, 2, 4)};
    // A range inside one chapter gets no "CAPÍTULO" line, and its header names the chapter once.
    QStringList mesmoCapitulo = {QStringLiteral("Êxodo 3:5-8")};
    for (int v = 4; v <= 7; ++v) mesmoCapitulo << verso(1, 2, v);
    QTest::newRow("range in one chapter")
        << "radio_trecho" << QList<int>{2, 4, 2, 7} << mesmoCapitulo;
    QStringList doisCapitulos = {QStringLiteral("Êxodo 3:5 - 4:2")};
    // Chapter 3 has 22 verses, so indices 4 to 21 give verses 5 to 22, which is 18 lines. With the
    // header, the heading of chapter 4 and its two verses, 22 lines are expected.
    for (int v = 4; v < 22; ++v) doisCapitulos << verso(1, 2, v);
    // Only the chapter entered on the way gets a heading; the one the range starts in is named by
    // the header.
    doisCapitulos << QStringLiteral("CAPÍTULO 4") << verso(1, 3, 0) << verso(1, 3, 1);
    QTest::newRow("range across chapters")
        << "radio_trecho" << QList<int>{2, 4, 3, 1} << doisCapitulos;
    // A whole chapter has both the header and the heading, so 32 lines for its 30 verses.
    QStringList capitulo = {QStringLiteral("Êxodo 2"), QStringLiteral("CAPÍTULO 2")};
    for (int v = 0; v < 30; ++v) capitulo << verso(1, 1, v);
    QTest::newRow("whole chapter")
        << "radio_imprimir_capitulo_inteiro" << QList<int>{1} << capitulo;
  }
  void osQuatroModosTemSeusCabecalhos() {
    QFETCH(QString, radio);
    QFETCH(QList<int>, escolha);
    QFETCH(QStringList, esperado);
    // The book comes first because a change of book sends the range lists back to 1:1.
    lista("cb_livro_a_imprimir")->setCurrentIndex(1);
    controle<QRadioButton>(qPrintable(radio))->click();
    const char* const kUmCapitulo[] = {"cb_capitulo_imprimir_trecho_de_um_capitulo",
                                       "cb_vers_de_imprimir_trecho_de_um_capitulo",
                                       "cb_vers_ate_imprimir_trecho_de_um_capitulo"};
    const char* const kTrecho[] = {"cb_cap_de", "cb_vers_de", "cb_cap_ate", "cb_vers_ate"};
    for (int i = 0; i < escolha.size(); ++i) {
      const char* nome = radio == QStringLiteral("radio_trecho") ? kTrecho[i]
                         : radio == QStringLiteral("radio_imprimir_capitulo_inteiro")
                             ? "cb_imprimir_capitulo_inteiro"
                             : kUmCapitulo[i];
      // setCurrentIndex() works on a disabled list too, so without this check the test would pass
      // even if the radio button had not enabled the lists.
      QVERIFY2(lista(nome)->isEnabled(), nome);
      // The "to" lists are filled last, because setting a "from" list can move them.
      lista(nome)->setCurrentIndex(escolha[i]);
    }
    QCOMPARE(imprimirTrecho(QStringLiteral("Êxodo")), esperado);
  }

  void oLivroInteiroTemOsCapitulosETodosOsVersiculos() {
    lista("cb_livro_a_imprimir")->setCurrentIndex(0);
    controle<QRadioButton>("radio_livro_inteiro")->click();
    const QStringList linhas = imprimirTrecho(QStringLiteral("Gênesis"));
    // Gênesis has 3 chapters of 20, 23 and 26 verses.
    QCOMPARE(linhas.size(), 1 + 3 + 20 + 23 + 26);
    // Of the 73 lines the first is the header, the second the first chapter heading and the third
    // verse 1:1. The last, verso(0, 2, 25), is 3:26.
    QCOMPARE(linhas.first(), QStringLiteral("Gênesis"));
    QCOMPARE(linhas.at(1), QStringLiteral("CAPÍTULO 1"));
    QCOMPARE(linhas.at(2), verso(0, 0, 0));
    QCOMPARE(linhas.last(), verso(0, 2, 25));
  }

  void umDialogoCanceladoNaoImprime() {
    fs::remove_all(saida_->path());
    fs::create_directories(saida_->path());
    test::PrintDialogAnswerer cancelar(false);
    // Called directly instead of through the button, to see the result: false when the dialog is
    // cancelled.
    QVERIFY(!janela_->impressao().imprimirTrecho());
    // Shows that the dialog did come up; an empty directory alone would also result if nothing had
    // been started.
    QCOMPARE(cancelar.seen(), 1);
    QVERIFY(pdfs().empty());
  }

  void asListasDoTrechoSeguemUmaAOutra() {
    lista("cb_livro_a_imprimir")->setCurrentIndex(1);  // Êxodo: 27, 30, 22 and 25 verses
    controle<QRadioButton>("radio_trecho")->click();
    auto* capDe = lista("cb_cap_de");
    auto* versDe = lista("cb_vers_de");
    auto* capAte = lista("cb_cap_ate");
    auto* versAte = lista("cb_vers_ate");
    QCOMPARE(numerosDe("cb_cap_de"), numeros(4));
    QCOMPARE(numerosDe("cb_vers_ate"), numeros(27));

    // The from-chapter moved past the to-chapter takes the to-chapter and verse along.
    versDe->setCurrentIndex(21);  // 1:22 (chapter 1 has 27 verses)
    capDe->setCurrentIndex(2);    // 3:22 of 22 verses: the position stays
    // Index 21 is verse 22, the last of chapter 3, so it is kept. The to-verse must follow to it,
    // or the range would end before it starts.
    QCOMPARE(versDe->currentIndex(), 21);
    QCOMPARE(capAte->currentIndex(), 2);
    QCOMPARE(versAte->currentIndex(), 21);
    QCOMPARE(numerosDe("cb_vers_ate"), numeros(22));
    // Moving the from-chapter on keeps a verse that still exists.
    capDe->setCurrentIndex(3);
    // Chapter 4 has 25 verses, so verse 22 is still there.
    QCOMPARE(numerosDe("cb_vers_de"), numeros(25));
    QCOMPARE(capAte->currentIndex(), 3);
    // A to-chapter before the from-chapter takes the from-chapter back with it.
    capAte->setCurrentIndex(0);
    QCOMPARE(capDe->currentIndex(), 0);
    // Both ends are now in chapter 1, so both lists hold its 27 verses.
    QCOMPARE(numerosDe("cb_vers_de"), numerosDe("cb_vers_ate"));
    // In one chapter the verses never cross.
    versAte->setCurrentIndex(3);
    // From index 10 lies past to index 3, so the to-verse is pushed up to 10. Lowering the
    // to-verse to 2 then pulls the from-verse down with it.
    versDe->setCurrentIndex(10);
    QCOMPARE(versAte->currentIndex(), 10);
    versAte->setCurrentIndex(2);
    QCOMPARE(versDe->currentIndex(), 2);
    // Across chapters they are free.
    capAte->setCurrentIndex(1);
    // The range is now 1:3 to 2:1. The to-verse is the smaller number, which is valid because its
    // chapter is later.
    versAte->setCurrentIndex(0);
    QCOMPARE(versDe->currentIndex(), 2);
    // A new book starts again at 1:1.
    lista("cb_livro_a_imprimir")->setCurrentIndex(0);
    for (QComboBox* l : {capDe, versDe, capAte, versAte}) QCOMPARE(l->currentIndex(), 0);
    QCOMPARE(numerosDe("cb_cap_ate"), numeros(3));

    // Verses of one chapter: choosing the chapter refills both verse lists at verse 1.
    controle<QRadioButton>("radio_imprimir_trecho_de_um_capitulo")->click();
    QVERIFY(!capDe->isEnabled());
    auto* cap = lista("cb_capitulo_imprimir_trecho_de_um_capitulo");
    auto* de = lista("cb_vers_de_imprimir_trecho_de_um_capitulo");
    auto* ate = lista("cb_vers_ate_imprimir_trecho_de_um_capitulo");
    // The same rule as in the range: from 5 pushes to up to 5, then to 1 pulls from back to 1.
    // Both are off the first verse when the chapter changes, so the reset below is really tested.
    de->setCurrentIndex(5);
    QCOMPARE(ate->currentIndex(), 5);
    ate->setCurrentIndex(1);
    QCOMPARE(de->currentIndex(), 1);
    cap->setCurrentIndex(2);
    // The book is still Gênesis, whose chapter 3 has 26 verses.
    QCOMPARE(numerosDe("cb_vers_ate_imprimir_trecho_de_um_capitulo"), numeros(26));
    QCOMPARE(de->currentIndex(), 0);
    QCOMPARE(ate->currentIndex(), 0);
  }

  void aColunaImpressaFicaNaAreaDeTransferencia() {
    fs::remove_all(saida_->path());
    fs::create_directories(saida_->path());
    janela_->exibirPagina(4, 0);
    // Cleared so that the comparison cannot pass on text that was there before.
    QApplication::clipboard()->clear();
    // No answerer is set up for this click: the column is expected to print without a print
    // dialog.
    QTest::mouseClick(controle("bt_print_right"), Qt::LeftButton);
    const QString coluna = janela_->coluna(1)->toPlainText();
    QCOMPARE(QApplication::clipboard()->text(), coluna);
    QCOMPARE(pdfs(), std::vector<fs::path>{saida_->path() / "QORVI V7.0.pdf"});
    QStringList esperado;
    for (const QString& linha : coluna.split(QLatin1Char('\n'))) {
      // Spacing read back from a PDF need not match the column's, so both sides reduce each run of
      // spaces to one.
      if (!linha.trimmed().isEmpty()) esperado << linha.simplified();
    }
    QStringList linhas;
    for (const QString& linha : linhasDoPdf(pdfs().front())) linhas << linha.simplified();
    // Keeps an empty column from matching an empty PDF.
    QVERIFY(esperado.size() > 10);
    QCOMPARE(linhas, esperado);
    QCOMPARE(test::pdfTitle(pdfs().front()), QStringLiteral("QORVI V7.0"));
    // The left column's menu entry prints the left column.
    auto* entrada = janela_->findChild<QAction*>(QStringLiteral("MenuItem7"));
    QVERIFY(entrada->isEnabled());
    entrada->trigger();
    QCOMPARE(QApplication::clipboard()->text(), janela_->coluna(0)->toPlainText());
    // The directory was not emptied in between, so the second job must get a file name of its own.
    QCOMPARE(pdfs().size(), size_t{2});
  }

  void aListaDeOcorrenciasImprimeUmaLinhaPorResultado() {
    fs::remove_all(saida_->path());
    fs::create_directories(saida_->path());
    lista("cb_opcoes")->setCurrentIndex(0);
    // The search text holds indices, so its result is listed with each number one higher: chapter
    // 3, verse 2 of book 64 appears as "Judas 4:3".
    controle<QLineEdit>("ed_busca")->setText(QStringLiteral("livro 64, capitulo 3, versiculo 2"));
    QTest::mouseClick(controle("bt_procurar"), Qt::LeftButton);
    auto* botao = controle<QPushButton>("bt_imprimir_lista_de_ocorrencias");
    QVERIFY(botao->isVisible() && botao->isEnabled());
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(pdfs(), std::vector<fs::path>{saida_->path() / "Lista de Ocorrências.pdf"});
    const QStringList linhas = linhasDoPdf(pdfs().front());
    // Asks only that this line is present, not what else the list prints.
    QVERIFY2(linhas.contains(QStringLiteral("Judas 4:3 : ") +
                             QString::fromStdString(TraducaoFicticia::textoGerado(64, 3, 2))),
             qPrintable(linhas.join(QLatin1Char('|'))));
  }

  void oGrupoDeExportacaoAbreComOsPadroes() {
    lista("cb_opcoes")->setCurrentIndex(ExportacaoDaAberta::kEntradaDaExportacao);
    QVERIFY(controle<QRadioButton>("radio_livro_inteiro_blb2html")->isChecked());
    QVERIFY(!lista("cb_cap_de_blb2html")->isEnabled());
    QCOMPARE(lista("FontName")->currentText(), QStringLiteral("Arial"));
    // The list must hold exactly the installed families, in an order that ignores upper and lower
    // case, whatever fonts the machine has.
    QStringList familias = QFontDatabase::families();
    familias.sort(Qt::CaseInsensitive);
    QStringList nomes;
    for (int i = 0; i < lista("FontName")->count(); ++i) nomes << lista("FontName")->itemText(i);
    QCOMPARE(nomes, familias);
    QCOMPARE(numerosDe("cb_font_size"), numeros(8));
    QCOMPARE(lista("cb_font_size")->currentText(), QStringLiteral("3"));
    QCOMPARE(lista("ed_cor_fundo")->currentText(), QStringLiteral("#AFD7E0"));
    QCOMPARE(lista("ed_cor_fundo")->count(), 23);
    QCOMPARE(lista("ed_cor_fundo")->itemText(22), QStringLiteral("maroon"));
    controle<QRadioButton>("radio_trecho_blb2html")->click();
    QVERIFY(lista("cb_vers_ate_blb2html")->isEnabled());
    controle<QRadioButton>("radio_livro_inteiro_blb2html")->click();
    QVERIFY(!lista("cb_vers_ate_blb2html")->isEnabled());
  }

  void umVersiculoExportadoByteAByte() {
    // Written after the window was created, so the export has to read these files itself and not
    // rely on values from start-up.
    home_->write("dados/cfg/autor.var", "Equipe Velarim\r\n");
    home_->write("dados/cfg/site.var", "https://velarim.example.org\r\n");
    home_->write("dados/cfg/email.var", "contato@velarim.example.org\r\n");
    test::TempDir pasta;
    const fs::path arquivo = pasta.path() / "exodo.html";
    escolherTrechoDeExportacao(1, {2, 4, 2, 4});
    // Two helpers, both set before the export starts: this one answers the message at the end,
    // responderSalvar() the save dialog.
    test::DialogAnswerer ok;
    responderSalvar(arquivo);
    QVERIFY(janela_->exportacao().exportarHtml());
    QCOMPARE(ok.lastText(), QStringLiteral("Exportação Concluída!"));
    // The page is expected in Latin-1, so \xCA is "Ê" and \xED is "í", one byte each. The literals
    // are cut after \xED because the "b" that follows is a hexadecimal digit and would be read as
    // part of the escape.
    const std::string esperado =
        "<html>\n<head>\n<script language=\"JavaScript\">\nfunction biblia_digital()\n"
        "{ if (event.button==2)\n { window.alert('Texto B\\u00EDblico Gerado por Velarim 7.0\\n"
        "Software By Equipe Velarim - contato@velarim.example.org')\n}\n}</script>"
        "<title>\xCAxodo - Trecho B\xED"
        "blico em HTML - Velarim 7.0</title></head>\n"
        "<body onmousedown=\"biblia_digital()\" bgcolor=\"#AFD7E0\">"
        "<center><h1>\xCAxodo</h1></center>"
        "<table width=\"700\" align=\"center\" border=\"1\" bordercolor=\"black\" "
        "cellpadding=\"0\" "
        "cellspacing=\"0\">\n<tr><td><h2>\xCAxodo 3:5</h2><font face=\"Arial\" size=\"3\">"
        "<br><dd><b>5</b> Texto do livro 1, capitulo 2, versiculo 4."
        "</td></tr>\n</table></body>"
        "<p align=center><font size=2><b>Texto B\xED"
        "blico Gerado por: "
        "<a href=\"https://velarim.example.org\"><font color=\"green\" "
        "face=\"arial,times,adobe-times\">QORVI/Velarim 7.0</a><br><b>Software By</b> "
        "<a href=\"mailto:contato@velarim.example.org\">Equipe Velarim.</a></p></font></html>\r\n";
    // Comparing bytes also fixes the line ends: \n inside the page and \r\n at its end.
    QCOMPARE(test::fileBytes(arquivo), esperado);
  }

  void umTrechoEntreCapitulosExportado() {
    test::TempDir pasta;
    const fs::path arquivo = pasta.path() / "trecho";  // the dialog adds ".html"
    // Êxodo 3:21 to 4:2. Chapter 3 ends at verse 22, so two verses, the heading of chapter 4 and
    // two more verses are expected.
    escolherTrechoDeExportacao(1, {2, 20, 3, 1});
    test::DialogAnswerer ok;
    responderSalvar(arquivo);
    QVERIFY(janela_->exportacao().exportarHtml());
    const std::string html = test::fileBytes(pasta.path() / "trecho.html");
    // The 8 steps over "<tr><td>" itself, so the part compared runs from the cell's first
    // character up to its closing tag.
    const auto inicio = html.find("<tr><td>") + 8;
    // The empty std::string at the end turns the literal into a std::string, since QCOMPARE wants
    // both sides of one type.
    QCOMPARE(html.substr(inicio, html.find("</td>") - inicio),
             "<h2>\xCAxodo 3:21 - 4:2</h2><font face=\"Arial\" size=\"3\">"
             "<br><dd><b>21</b> Texto do livro 1, capitulo 2, versiculo 20."
             "<br><dd><b>22</b> Texto do livro 1, capitulo 2, versiculo 21."
             "<hr color=\"black\"><h4>CAP\xCDTULO 4</h4><br>\n"
             "<br><dd><b>1</b> Texto do livro 1, capitulo 3, versiculo 0."
             "<br><dd><b>2</b> Texto do livro 1, capitulo 3, versiculo 1." +
                 std::string());
    QVERIFY(html.starts_with("<html>\n"));
    QVERIFY(html.ends_with("</html>\r\n"));
  }

  void oQueOLeitorDigitaNaoViraMarcacao() {
    home_->write("dados/cfg/autor.var", "<i>Eu</i>\r\n");
    home_->write("dados/cfg/site.var", "javascript:alert(1)\r\n");
    home_->write("dados/cfg/email.var", "a@b.c\"><script>alert(2)</script>\r\n");
    lista("cb_opcoes")->setCurrentIndex(ExportacaoDaAberta::kEntradaDaExportacao);
    const QString cor = QStringLiteral("\"><script>alert(1)</script>");
    const QString fonte = QStringLiteral("Arial\" onload=\"x()");
    // Typed before the range is chosen. escolherTrechoDeExportacao() selects the export entry
    // again, and the typed values must survive that.
    lista("ed_cor_fundo")->setEditText(cor);
    lista("FontName")->setEditText(fonte);
    escolherTrechoDeExportacao(0, {0, 0, 0, 0});
    test::TempDir pasta;
    const fs::path arquivo = pasta.path() / "escapado.html";
    test::DialogAnswerer ok;
    responderSalvar(arquivo);
    QVERIFY(janela_->exportacao().exportarHtml());
    // Parses the page as HTML and returns the value of an XPath expression. string() gives the
    // decoded text, so equality with what was typed shows that it was escaped and that nothing was
    // lost.
    auto consulta = [&](const char* xpath) {
      const test::ProcessResult r =
          test::runProgram("/usr/bin/xmllint", {"--html", "--xpath", xpath, arquivo.string()});
      return QString::fromStdString(r.out).trimmed();
    };
    // The one script is the page's own.
    QCOMPARE(consulta("count(//script)"), QStringLiteral("1"));
    QCOMPARE(consulta("count(//*[@onload])"), QStringLiteral("0"));
    QCOMPARE(consulta("count(//i)"), QStringLiteral("0"));
    QCOMPARE(consulta("string(//body/@bgcolor)"), cor);
    QCOMPARE(consulta("string(//td/font/@face)"), fonte);
    // The first link is the site. Its "javascript:" address must not reach the href, which reads
    // as empty here whether the attribute is blank or absent.
    QCOMPARE(consulta("string(//a[1]/@href)"), QString());
    // The final dot belongs to the link text of the page, not to the author's name.
    QCOMPARE(consulta("string(//a[2])"), QStringLiteral("<i>Eu</i>."));
    QCOMPARE(consulta("string(//a[2]/@href)"),
             QStringLiteral("mailto:a@b.c\"><script>alert(2)</script>"));
    QCOMPARE(consulta("count(//h2)"), QStringLiteral("1"));
    // Put back because later tests use the same window and init() does not touch these two lists.
    lista("ed_cor_fundo")->setEditText(QStringLiteral("#AFD7E0"));
    lista("FontName")->setEditText(QStringLiteral("Arial"));
  }

  void umaGravacaoQueFalhaEDitaENaoConcluida() {
    // The chosen name is a link into a directory that does not exist: the write fails.
    test::TempDir pasta;
    const fs::path arquivo = pasta.path() / "antigo.html";
    fs::create_symlink(pasta.path() / "sumiu" / "antigo.html", arquivo);
    escolherTrechoDeExportacao(0, {0, 0, 0, 0});
    test::DialogAnswerer ok;
    responderSalvar(arquivo);
    QVERIFY(!janela_->exportacao().exportarHtml());
    QCOMPARE(
        ok.lastText(),
        QStringLiteral("Não foi possível gravar o arquivo \"%1\". Nenhum arquivo foi alterado.")
            .arg(QString::fromStdString(arquivo.string())));
    // The link must still be there with its old target, not replaced by a regular file. The count
    // of one entry below shows that no temporary file stayed behind.
    QCOMPARE(fs::read_symlink(arquivo), pasta.path() / "sumiu" / "antigo.html");
    QCOMPARE(std::distance(fs::directory_iterator(pasta.path()), fs::directory_iterator()), 1);
    // A cancelled dialog writes nothing and says nothing.
    test::DialogAnswerer nada;
    // The empty path makes responderSalvar() reject the dialog.
    responderSalvar({});
    QVERIFY(!janela_->exportacao().exportarHtml());
    QCOMPARE(nada.answered(), 0);
  }
};

// Supplies main() with a QApplication, which the widgets need. It chooses no platform plugin, so a
// run without a display needs QT_QPA_PLATFORM set in the environment.
QTEST_MAIN(TesteImpressao)
#include "tst_impressao.moc"
