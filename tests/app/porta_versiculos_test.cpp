// The verse holder in the whole program on the generated translation: storing typed verses with
// their messages, stepping through the collection, comments and deleting, the verse box's copy
// to the holder (kept across a restart), the lower half, the online search address, the periodic
// verse driven by the clock and the start-up rule.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>
#include <optional>

#include "app/despacho_do_desktop.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "home_de_teste.h"
#include "platform/clock.h"
#include "reading/busca_da_aberta.h"
#include "reading/fr_aberta.h"
#include "study/caixa_1.h"
#include "study/fr_porta_versiculos.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/print_support.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/user_file.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;

namespace {

const QString k88Espacos(88, QLatin1Char(' '));

QString entrada(const QString& referencia, int posicao) {
  return referencia + k88Espacos + QString::number(posicao);
}

}  // namespace

class PortaVersiculosTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<teste::HomeDeTeste> home_;
  std::optional<JanelasDoPrograma> janelas_;

  Tfr_porta_versiculos& porta() { return *janelas_->portaVersiculos; }
  Tfr_QORVIdesktop& desktop() { return *janelas_->desktop; }
  void tique() { desktop().despacho().tique(); }
  fs::path arquivo() { return Paths(home_->path()).portaVersiculos(); }
  template <typename T = QPushButton>
  T* na(const char* nome) {
    T* w = porta().findChild<T*>(QString::fromLatin1(nome));
    if (w == nullptr) qFatal("no control %s", nome);
    return w;
  }
  QStringList lista() { return porta().entradas(); }

  // Starts the program on the current home, its desktop shown and its requests served by tique().
  void iniciar() {
    janelas_.emplace(criarJanelas(home_->path()));
    QCOMPARE(janelas_->erro, JanelasDoPrograma::Erro::kNenhum);
    desktop().aoEncerrar = [](int) {};
    desktop().show();
    QTRY_VERIFY(desktop().primeiraPinturaFeita());
    desktop().despacho().pausar();
  }
  void reiniciar() {
    janelas_.reset();
    iniciar();
  }
  // Stores records straight in the file: one per (book, chapter, verse).
  void guardarNoArquivo(std::initializer_list<std::array<int, 3>> versiculos) {
    ArquivoPortaVersiculos a(arquivo());
    for (const auto& v : versiculos) QVERIFY(a.acrescentarRegistro("", v[0], v[1], v[2]));
  }
  void abrirPeloDesktop() {
    desktop().findChild<QPushButton*>(QStringLiteral("bt_porta_versiculos"))->click();
    QVERIFY(porta().isVisible());
  }
  // Types a verse in the entry controls and presses `bt_gravar_versiculo`.
  void digitar(int livro, const QString& capitulo, const QString& versiculo) {
    if (na("bt_click")->text() == QStringLiteral("v")) na("bt_click")->click();
    if (na("bt_incluir")->isEnabled()) na("bt_incluir")->click();
    na<QComboBox>("cb_livro")->setCurrentIndex(livro);
    na<QLineEdit>("ed_cap")->setText(capitulo);
    na<QLineEdit>("ed_vers")->setText(versiculo);
    na("bt_gravar_versiculo")->click();
  }
  int linhaAtual() { return na<QListWidget>("lista_porta_versiculos")->currentRow(); }

 private Q_SLOTS:
  void init() {
    home_ = std::make_unique<teste::HomeDeTeste>();
    iniciar();
  }
  void cleanup() {
    janelas_.reset();
    home_.reset();
    Clock::release();
  }

  void storesTypedVersesAndRefusesDuplicatesAndMissingOnes() {
    abrirPeloDesktop();
    // An empty collection shows a verse that exists.
    QVERIFY2(porta().texto().startsWith(QStringLiteral("\"Texto do livro ")),
             qPrintable(porta().texto()));

    digitar(0, QStringLiteral("1"), QStringLiteral("2"));
    QCOMPARE(porta().pedidoPortaVersiculos.valor(), PedidoPortaVersiculos::kGuardar);
    tique();
    QCOMPARE(lista(), QStringList{entrada(QStringLiteral("Gênesis 1:2"), 1)});
    QCOMPARE(porta().texto(),
             QStringLiteral("\"Texto do livro 0, capitulo 0, versiculo 1.\"\n(Gênesis 1:2)"));
    QCOMPARE(linhaAtual(), 0);
    QCOMPARE(fileBytes(arquivo()).size(), size_t{8 + 1020});
    // The entry controls are closed again.
    QVERIFY(na("bt_incluir")->isEnabled());
    QVERIFY(!na<QLineEdit>("ed_cap")->isEnabled());

    {  // The same verse again: the duplicate message, nothing asked of the desktop.
      DialogAnswerer respostas;
      digitar(0, QStringLiteral("1"), QStringLiteral("2"));
      QCOMPARE(respostas.lastText(),
               QStringLiteral("         Este versículo já está na coleção!          "));
      QVERIFY(!porta().pedidoPortaVersiculos.pendente());
    }
    // Chapter 0 and a verse beyond the chapter's end fail with the storing message.
    for (const auto& [capitulo, versiculo] :
         {std::pair{QStringLiteral("0"), QStringLiteral("1")},
          std::pair{QStringLiteral("1"), QStringLiteral("999")}}) {
      DialogAnswerer respostas;
      digitar(1, capitulo, versiculo);
      tique();
      QCOMPARE(respostas.lastText(),
               QStringLiteral("           Este capítulo ou versículo não existe nesta tradução."
                              "                "));
      QCOMPARE(lista().size(), 1);
    }
    QCOMPARE(fileBytes(arquivo()).size(), size_t{8 + 1020});

    // What is typed in the number fields is a number or becomes "1".
    na("bt_incluir")->click();
    auto* cap = na<QLineEdit>("ed_cap");
    cap->clear();
    QTest::keyClicks(cap, QStringLiteral("x"));
    QCOMPARE(cap->text(), QStringLiteral("1"));
    QTest::keyClicks(cap, QStringLiteral("2"));
    QCOMPARE(cap->text(), QStringLiteral("12"));
    // Empty fields give the message of line 35.
    cap->clear();
    DialogAnswerer respostas;
    na("bt_gravar_versiculo")->click();
    QCOMPARE(respostas.lastText(),
             QStringLiteral("         Informe o capítulo e o versículo!          "));
  }

  void previousAndNextWrapAndRandomAlternates() {
    guardarNoArquivo({{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 0}}});
    abrirPeloDesktop();
    QCOMPARE(lista().size(), 3);
    na<QListWidget>("lista_porta_versiculos")->setCurrentRow(0);
    na("bt_anterior")->click();
    tique();
    QCOMPARE(linhaAtual(), 2);
    QVERIFY(porta().texto().endsWith(QStringLiteral("(Levítico 1:1)")));
    na("bt_proximo")->click();
    tique();
    QCOMPARE(linhaAtual(), 0);
    QVERIFY(porta().texto().endsWith(QStringLiteral("(Gênesis 1:1)")));
    // Deleting the middle entry leaves two: random alternates between them.
    na<QListWidget>("lista_porta_versiculos")->setCurrentRow(1);
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      na("bt_delete")->click();
      QCOMPARE(sim.lastText(),
               QStringLiteral("Deseja realmente excluir este versículo da coleção?"));
    }
    QCOMPARE(lista(), (QStringList{entrada(QStringLiteral("Gênesis 1:1"), 1),
                                   entrada(QStringLiteral("Levítico 1:1"), 3)}));
    QCOMPARE(fileBytes(arquivo())[8 + 1020], '\0');
    tique();  // the request 4 the delete left
    for (int i = 0; i < 6; ++i) {
      const int antes = linhaAtual();
      Clock::fix(QDateTime(QDate(2026, 1, 1), QTime(10, 0, i)), static_cast<uint32_t>(i * 7919));
      na("bt_aleatorio")->click();
      tique();
      QCOMPARE(linhaAtual(), 1 - antes);
    }
  }

  void commentsAreSavedClearedAndKeptWithinTheLimit() {
    guardarNoArquivo({{{4, 1, 2}}});
    abrirPeloDesktop();
    na("bt_click")->click();
    auto* memo = na<QPlainTextEdit>("memo_comentario");
    QVERIFY(!na("bt_gravar_comentario")->isEnabled());
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("A"));
    QTRY_VERIFY(na("bt_gravar_comentario")->isEnabled());
    memo->insertPlainText(QStringLiteral("ção"));
    QTest::keyClick(memo, Qt::Key_Return);
    memo->insertPlainText(QStringLiteral("fé"));
    na("bt_gravar_comentario")->click();
    QVERIFY(!na("bt_gravar_comentario")->isEnabled());
    QCOMPARE(QByteArray::fromStdString(fileBytes(arquivo()).substr(16, 12)),
             QByteArray("A\xE7\xE3o\r\nf\xE9\0\0\0", 12));

    {  // Clearing asks first; "no" keeps the comment.
      DialogAnswerer nao(DialogAnswerer::Answer::kNo);
      na("bt_clear")->click();
      QCOMPARE(nao.lastText(), QStringLiteral("Deseja realmente apagar o comentário?"));
      QVERIFY(!memo->toPlainText().isEmpty());
    }
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      na("bt_clear")->click();
      QVERIFY(memo->toPlainText().isEmpty());
      QCOMPARE(fileBytes(arquivo())[16], '\0');
    }
    // More than 999 characters: the editor keeps 999.
    memo->setPlainText(QString(1200, QLatin1Char('a')));
    QCOMPARE(memo->toPlainText().size(), 999);
  }

  void theVerseBoxStoresItsVerseKeptAcrossARestart() {
    auto& aberta = *janelas_->aberta;
    desktop().pedidoPagina.postar(PedidoPagina::kIndice);
    tique();
    auto* exata = aberta.findChild<QCheckBox*>(QStringLiteral("cb_exata"));
    if (!exata->isChecked()) exata->click();
    aberta.findChild<QLineEdit*>(QStringLiteral("ed_busca"))
        ->setText(QStringLiteral("livro 1, capitulo 2, versiculo 3."));
    aberta.findChild<QPushButton*>(QStringLiteral("bt_procurar"))->click();
    aberta.busca().escolherResultado();
    tique();
    Tcaixa_1& caixa = *janelas_->caixa;
    QVERIFY(caixa.isVisible());
    auto* copiar = caixa.findChild<QPushButton*>(QStringLiteral("bt_copiar_porta_versiculo"));
    QVERIFY(copiar->isEnabled());
    copiar->click();
    QVERIFY(!caixa.isVisible());
    tique();  // request 7: the holder opened on its entry panel, request 5 left
    QVERIFY(porta().isVisible());
    QCOMPARE(na("bt_click")->text(), QStringLiteral("^"));
    tique();  // request 5
    QCOMPARE(lista(), QStringList{entrada(QStringLiteral("Êxodo 3:4"), 1)});
    QCOMPARE(porta().texto(),
             QStringLiteral("\"Texto do livro 1, capitulo 2, versiculo 3.\"\n(Êxodo 3:4)"));
    auto* memo = na<QPlainTextEdit>("memo_comentario");
    QVERIFY(memo->toPlainText().isEmpty());
    QTest::keyClicks(memo, QStringLiteral("lembrar"));
    na("bt_gravar_comentario")->click();

    reiniciar();
    abrirPeloDesktop();
    QCOMPARE(lista(), QStringList{entrada(QStringLiteral("Êxodo 3:4"), 1)});
    QCOMPARE(na<QPlainTextEdit>("memo_comentario")->toPlainText(), QStringLiteral("lembrar"));
  }

  void theLowerHalfOpensAndClosesWithItsHints() {
    abrirPeloDesktop();
    auto* click = na("bt_click");
    QCOMPARE(porta().height(), 291);
    QCOMPARE(click->toolTip(), QStringLiteral("Abrir a coleção e os comentários"));
    QVERIFY(!na<QListWidget>("lista_porta_versiculos")->isEnabled());
    click->click();
    QCOMPARE(porta().height(), 486);
    QCOMPARE(click->text(), QStringLiteral("^"));
    QCOMPARE(click->toolTip(), QStringLiteral("Fechar a coleção e os comentários"));
    QVERIFY(na<QListWidget>("lista_porta_versiculos")->isEnabled());
    QVERIFY(na<QPlainTextEdit>("memo_comentario")->isEnabled());
    na("bt_incluir")->click();
    QVERIFY(na<QComboBox>("cb_livro")->isEnabled());
    click->click();
    QCOMPARE(porta().height(), 291);
    QCOMPARE(click->text(), QStringLiteral("v"));
    QVERIFY(!na<QComboBox>("cb_livro")->isEnabled());
    QVERIFY(na("bt_incluir")->isEnabled());
    QCOMPARE(na("bt_imprimir_lista")->toolTip(), QStringLiteral("Imprimir a lista de versículos"));
  }

  void copyAndTheOnlineSearchAddress() {
    guardarNoArquivo({{{0, 0, 1}}});
    abrirPeloDesktop();
    na("bt_copiar")->click();
    QCOMPARE(QApplication::clipboard()->text(), porta().texto());
    QVERIFY(!na("bt_pesquisar_online")->isEnabled());
    QVERIFY(porta().enderecoDaPesquisa().isEmpty());
    porta().definirEnderecoDeBusca(QStringLiteral("https://exemplo.org/qorvi/buscaonline"));
    QVERIFY(na("bt_pesquisar_online")->isEnabled());
    QCOMPARE(porta().enderecoDaPesquisa(),
             QStringLiteral("https://exemplo.org/qorvi/buscaonline/index.php?query="
                            "%5C%22G%C3%AAnesis%201%3A2%5C%22"));
  }

  // The shown verse prints at once; the list after the question, through the desktop's request.
  void printsTheShownVerseAndTheListAfterTheQuestion() {
    QTemporaryDir saida;
    test::printInto(home_->path(), saida.path().toStdString());
    const fs::path pasta = saida.path().toStdString();
    guardarNoArquivo({{{0, 0, 1}}, {{0, 0, 0}}});
    abrirPeloDesktop();
    na("bt_imprimir_versiculo")->click();
    const QString titulo = porta().windowTitle();
    QCOMPARE(test::pdfFiles(pasta), std::vector<fs::path>{pasta / (titulo + ".pdf").toStdString()});
    QVERIFY(test::pdfText(test::pdfFiles(pasta).front())
                .contains(porta().texto().split(u'\n').first()));

    {
      DialogAnswerer nao(DialogAnswerer::Answer::kNo);
      na("bt_imprimir_lista")->click();
      QCOMPARE(nao.lastText(), QStringLiteral("Deseja imprimir os 2 versículos da coleção?"));
      QVERIFY(!porta().pedidoPortaVersiculos.pendente());
    }
    DialogAnswerer sim(DialogAnswerer::Answer::kYes);
    na("bt_imprimir_lista")->click();
    QCOMPARE(sim.answered(), 1);
    tique();
    const fs::path lista = pasta / "QORVI PRINT JOB.pdf";
    QVERIFY(fs::exists(lista));
    const QStringList linhas = test::pdfText(lista).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.mid(0, 2),
             QStringList({"Gênesis 1:2 Texto do livro 0, capitulo 0, versiculo 1.",
                          "Gênesis 1:1 Texto do livro 0, capitulo 0, versiculo 0."}));
  }

  void thePeriodicVerseComesWhenDueAndWaitsWhileBusy() {
    guardarNoArquivo({{{0, 0, 0}}, {{0, 0, 1}}});
    const QDateTime inicio(QDate(2026, 3, 1), QTime(23, 59, 0));
    Clock::fix(inicio);
    porta().definirPeriodo(1);  // 1 minute
    QCOMPARE(fileBytes(Paths(home_->path()).periodico()), std::string("1\r\n"));
    QVERIFY(!porta().isVisible());
    Clock::advance(59'000);
    desktop().despacho().verificarVersiculoPeriodico();
    QVERIFY(!porta().isVisible());
    Clock::advance(1'000);  // past midnight
    desktop().despacho().verificarVersiculoPeriodico();
    QVERIFY(porta().isVisible());
    QCOMPARE(lista().size(), 2);
    QCOMPARE(porta().momentoDoVersiculo(), inicio.addSecs(120));

    // While a file dialog of the desktop is open, the verse is put off by 10 seconds at a time.
    porta().hide();
    porta().definirOcupado(true);
    Clock::advance(60'000);
    desktop().despacho().verificarVersiculoPeriodico();
    QVERIFY(!porta().isVisible());
    QCOMPARE(porta().momentoDoVersiculo(), inicio.addSecs(130));
    porta().definirOcupado(false);
    Clock::advance(9'000);
    desktop().despacho().verificarVersiculoPeriodico();
    QVERIFY(!porta().isVisible());
    Clock::advance(1'000);
    desktop().despacho().verificarVersiculoPeriodico();
    QVERIFY(porta().isVisible());

    // Off: nothing comes.
    porta().hide();
    porta().definirPeriodo(0);
    Clock::advance(3'600'000);
    desktop().despacho().verificarVersiculoPeriodico();
    QVERIFY(!porta().isVisible());
  }

  void startUpOpensTheHolderWhenItsFileAsksAndRestoresThePeriod() {
    janelas_.reset();
    ArquivoPortaVersiculos a(arquivo());
    QVERIFY(a.acrescentarRegistro("", 3, 0, 0));
    QVERIFY(a.definirExibirNaInicializacao(true));
    const fs::path periodo = Paths(home_->path()).periodico();
    QVERIFY(ArquivoPortaVersiculos::gravarPeriodo(periodo, 3));
    const std::string antes = fileBytes(arquivo());
    const auto periodoAntes = fileStamp(periodo);
    iniciar();
    QTRY_VERIFY(porta().isVisible());
    QVERIFY(fileStamp(periodo) == periodoAntes);  // a period that did not change is not written
    QVERIFY(na<QCheckBox>("check_exibir_na_inicializacao")->isChecked());
    QCOMPARE(na<QComboBox>("cb_periodicidade")->currentIndex(), 3);
    QCOMPARE(na<QComboBox>("cb_periodicidade")->currentText(), QStringLiteral("A cada 4 minutos"));
    QCOMPARE(porta().segundosDoPeriodo(), 240);
    QCOMPARE(fileBytes(arquivo()), antes);  // opening writes nothing

    // Unticking the box clears byte 0; the next start leaves the holder closed.
    na<QCheckBox>("check_exibir_na_inicializacao")->click();
    QCOMPARE(fileBytes(arquivo())[0], '\0');
    porta().hide();
    reiniciar();
    QTest::qWait(100);
    QVERIFY(!porta().isVisible());
    QVERIFY(!na<QCheckBox>("check_exibir_na_inicializacao")->isChecked());
  }

  void aDamagedFileShowsItsReadableRecordsAndIsNotRewritten() {
    // A wrong count, a record naming no verse of the translation, a partial last record.
    std::string bytes = ArquivoPortaVersiculos::codificarCabecalho(false, 77);
    bytes += ArquivoPortaVersiculos::codificarRegistro(
        {.numero = 1, .livro = 300, .capitulo = -4, .versiculo = 99999});
    bytes += ArquivoPortaVersiculos::codificarRegistro({.numero = 9, .livro = 2});
    bytes += std::string(300, '\1');
    test::writeFile(arquivo(), bytes);
    abrirPeloDesktop();
    QCOMPARE(lista(), (QStringList{entrada(QStringLiteral("0 -3:100000"), 1),
                                   entrada(QStringLiteral("Levítico 1:1"), 2)}));
    na<QListWidget>("lista_porta_versiculos")->setCurrentRow(0);
    porta().lerSelecionado();
    QVERIFY(porta().texto().endsWith(QStringLiteral("\n(0 -3:100000)")));
    QCOMPARE(fileBytes(arquivo()), bytes);

    // The Delete key in the list removes the selected entry after the question; the rest stays.
    na("bt_click")->click();
    na<QListWidget>("lista_porta_versiculos")->setFocus();
    DialogAnswerer sim(DialogAnswerer::Answer::kYes);
    QTest::keyClick(na<QListWidget>("lista_porta_versiculos"), Qt::Key_Delete);
    QCOMPARE(lista(), QStringList{entrada(QStringLiteral("Levítico 1:1"), 2)});
    const std::string depois = fileBytes(arquivo());
    QCOMPARE(depois.size(), bytes.size());  // deleting moves nothing
    QCOMPARE(depois[8], '\0');
    QCOMPARE(depois.substr(0, 8), ArquivoPortaVersiculos::codificarCabecalho(false, 1));
    QCOMPARE(depois.substr(8 + 1020), bytes.substr(8 + 1020));
  }

  // A verse that cannot be stored because of its file says which file and why, each time, and
  // nothing about the verse.
  void aFileThatCannotBeWrittenIsNamedWithItsReasonEachTime() {
    abrirPeloDesktop();
    // The collection becomes a link into a directory that does not exist: every write fails.
    fs::remove(arquivo());
    fs::create_symlink(home_->path() / "falta" / "portavers.bbl", arquivo());
    const QString esperada =
        QString::fromUtf8("Não foi possível gravar o arquivo %1: a pasta não existe.")
            .arg(QString::fromStdString(arquivo().string()));
    for (int vez = 0; vez < 2; ++vez) {
      DialogAnswerer respostas;
      digitar(0, QStringLiteral("1"), QStringLiteral("2"));
      tique();
      QCOMPARE(respostas.texts(), QStringList{esperada});
      QVERIFY(lista().isEmpty());
    }
    // The verse that does not exist keeps its own message.
    DialogAnswerer respostas;
    digitar(1, QStringLiteral("1"), QStringLiteral("999"));
    tique();
    QCOMPARE(respostas.lastText(),
             QStringLiteral("           Este capítulo ou versículo não existe nesta tradução."
                            "                "));
  }

  // A restore of the verse holder while its window is open shows the restored collection, and
  // a delete chosen in a list read before the file changed never removes another verse.
  void aRestoredCollectionIsShownAndAStaleListDeletesNothing() {
    guardarNoArquivo({{0, 0, 0}, {1, 0, 0}});
    abrirPeloDesktop();
    QCOMPARE(lista().size(), 2);

    ArquivoPortaVersiculos outro(home_->path() / "outro.bbl");
    QVERIFY(outro.acrescentarRegistro("", 2, 0, 0));  // Leviticus 1:1 at position 1
    const std::string restaurado = fileBytes(home_->path() / "outro.bbl");
    QVERIFY(writeFileAtomically(arquivo(), restaurado));

    // The list still shows Genesis 1:1 at position 1: deleting it removes nothing.
    na("bt_click")->click();
    na<QListWidget>("lista_porta_versiculos")->setCurrentRow(0);
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      na("bt_delete")->click();
    }
    QCOMPARE(fileBytes(arquivo()), restaurado);
    QCOMPARE(lista(), QStringList{entrada(QStringLiteral("Levítico 1:1"), 1)});

    test::writeFile(arquivo(), fileBytes(home_->path() / "outro.bbl"));
    guardarNoArquivo({{3, 0, 0}});
    porta().recarregar();  // what the desktop does after a restore
    QCOMPARE(lista(), (QStringList{entrada(QStringLiteral("Levítico 1:1"), 1),
                                   entrada(QStringLiteral("Números 1:1"), 2)}));
  }

  void aMissingFileIsCreatedEmptyAtStartUp() {
    QTRY_VERIFY(fs::exists(arquivo()));
    QCOMPARE(fileBytes(arquivo()), std::string(8, '\0'));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::PortaVersiculosTest)
#include "porta_versiculos_test.moc"
