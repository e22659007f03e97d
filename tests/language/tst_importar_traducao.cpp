// Importing a translation from the language and translation chooser: a small OSIS file imported
// through the dialog and listed in the chooser, a cancelled import, files the import refuses (in
// the interface language), the installed SWORD modules listed and an import of one cancelled
// (velarim-importar as a child process), and the directory names the dialog proposes.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "importer/translation_import.h"
#include "language/fr_idioma.h"
#include "language/fr_importar_traducao.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/sample_osis.h"
#include "support/test_home.h"
#include "util/files.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

// A home with the shipped languages and one translation, english/KJV, the current one.
struct Casa : test::TestHome {
  // The order is fixed: the two files of english/KJV first, then the file that names that pair as
  // the current translation, language on one line and version on the next.
  Casa() {
    withShippedData({"linguagens"});
    // The "# velarim-importar" line names the module this translation came from.
    // modulosSwordPeloImportador relies on it: engWEB2015eb must then be absent from the list of
    // modules offered.
    write("dados/bbl/english/KJV/bible.bbl",
          "[INFO]\r\nKJV\r\nv\r\nl\r\n[TEXT]\r\n# velarim-importar engWEB2015eb\r\n"
          "0 00 000 000 x\r\n");
    write("dados/bbl/english/KJV/info.bbl", "KJV\r\n");
    write("dados/bbl/diretorio_idioma_atual.bbl", "english\r\nKJV\r\n");
  }
  // The entries of dados/bbl, sorted (hidden ones included).
  std::vector<std::string> traducoes() const {
    // directory_iterator gives no fixed order but does return names that begin with a dot, so the
    // result is sorted here and a forgotten hidden directory would show up in the comparison.
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(dados() / "bbl")) {
      nomes.push_back(e.path().filename().string());
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
};

// What traducoes() returns for a Casa nothing was added to; "diretorio_idioma_atual.bbl" sorts
// before "english". Only the top level of dados/bbl is compared, so a change inside english would
// not be noticed by this check.
const std::vector<std::string> kSoAKjv = {"diretorio_idioma_atual.bbl", "english"};

}  // namespace

// Each test that opens a window declares its Casa before the Tfr_idioma, so the window is
// destroyed first. The import dialog is reached through importador() of that chooser, not built
// apart, except in textosEmbutidosSaoOsDoArquivoPortugues, which also needs a dialog without any
// language applied.
class TstImportarTraducao : public QObject {
  Q_OBJECT

  template <typename T = QWidget>
  static T* controle(const QWidget& janela, const char* nome) {
    // Matches both the object name and the type T, at any depth below the window. A renamed
    // control ends the whole run through qFatal with its name, instead of a null pointer being
    // used later.
    T* c = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!c) qFatal("control %s missing", nome);
    return c;
  }

  // Opens the import dialog of the chooser by its button.
  static Tfr_importar_traducao& abrirImportacao(Tfr_idioma& idioma) {
    // QVERIFY returns void from the function it stands in, so it can't be used in a helper that
    // returns a reference; qFatal takes its place here.
    QTest::mouseClick(controle(idioma, "bt_importar_traducao"), Qt::LeftButton);
    Tfr_importar_traducao& importar = idioma.importador();
    if (!importar.isVisible()) qFatal("the import dialog is not shown");
    return importar;
  }

  // Opens the file in the dialog and waits until it is read.
  static bool abrir(Tfr_importar_traducao& importar, const fs::path& arquivo) {
    // The spy is made before the call so that no emission can be missed. A true result means only
    // that the reading ended: the malformed file of arquivosRecusados returns true as well, and
    // the outcome has to be read from situacao().
    QSignalSpy aberta(&importar, &Tfr_importar_traducao::origemAberta);
    importar.abrirOrigem(QString::fromStdString(arquivo.string()));
    return aberta.wait(30000);
  }

  // True means that importacaoTerminada arrived, not that the import succeeded; the "books
  // missing" case gets true and is refused. When the destination exists, a DialogAnswerer must
  // already be alive, because the click brings up the question.
  static bool executarImportacao(Tfr_importar_traducao& importar) {
    QSignalSpy terminada(&importar, &Tfr_importar_traducao::importacaoTerminada);
    QTest::mouseClick(controle(importar, "bt_importar"), Qt::LeftButton);
    return terminada.wait(60000);
  }

 private Q_SLOTS:
  // Test mode points QStandardPaths at separate directories, which keeps the tests away from the
  // user's own settings and data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The file is read on the worker, its title and licence shown and the names proposed; the
  // import reaches the 66th book, the chooser lists the new translation selected, and its
  // files hold the text without the note and the cross-reference.
  void importaUmArquivoOsis() {
    Casa casa;
    casa.write("biblia.osis", test::sampleOsis());
    Tfr_idioma idioma(casa.path());
    idioma.show();
    Tfr_importar_traducao& importar = abrirImportacao(idioma);
    QVERIFY(abrir(importar, casa.path() / "biblia.osis"));
    QCOMPARE(controle<QTextEdit>(importar, "memo_origem")->toPlainText(),
             QStringLiteral("Título: Bíblia de Teste\nLicença: Domínio público"));
    // The proposals are taken as they are: "portugues" for the language, and "BT" from the capital
    // initials of "Bíblia de Teste". The import below writes to dados/bbl/portugues/BT because of
    // them.
    QCOMPARE(controle<QLineEdit>(importar, "ed_diretorio_idioma")->text(),
             QStringLiteral("portugues"));
    QCOMPARE(controle<QLineEdit>(importar, "ed_diretorio_versao")->text(), QStringLiteral("BT"));

    QVERIFY(executarImportacao(importar));
    // One step of the bar is one book, so a full Bible ends at 66.
    QCOMPARE(controle<QProgressBar>(importar, "pb_progresso")->value(), 66);
    // The dialog closes by itself only after a success; cancelarNaoDeixaNada expects it to stay
    // open.
    QVERIFY(!importar.isVisible());
    QCOMPARE(controle<QComboBox>(idioma, "cb_traducao_biblica_atual")->currentText(),
             QStringLiteral("portugues"));
    QCOMPARE(controle<QComboBox>(idioma, "cb_versao_traducao")->currentText(),
             QStringLiteral("BT"));
    QCOMPARE(controle<QTextEdit>(idioma, "memo_versao_traducao")->toPlainText(),
             QStringLiteral("Bíblia de Teste\nArquivo OSIS biblia.osis\nDomínio público"));
    QVERIFY(controle(idioma, "bt_ok")->isEnabled());

    const fs::path pasta = casa.dados() / "bbl" / "portugues" / "BT";
    const std::vector<std::string> linhas = splitLines(test::fileBytes(pasta / "bible.bbl"));
    // Guards the iterator arithmetic below, which would run past the end on a shorter file.
    QVERIFY(linhas.size() > 11);
    // The 11 lines are the [INFO] heading with three lines, [TEXT], the origin line and the first
    // five verses. The text is in one byte per letter, í being 0xED. Literals such as "B\xED"
    // "blia" are split because a hex escape takes in every hex digit that follows, and the b would
    // become part of the number.
    QCOMPARE(std::vector<std::string>(linhas.begin(), linhas.begin() + 11),
             (std::vector<std::string>{
                 "[INFO]",
                 "B\xED"
                 "blia de Teste",
                 "Arquivo OSIS biblia.osis",
                 "Dom\xEDnio p\xFA"
                 "blico",
                 "[TEXT]", "# velarim-importar biblia.osis",
                 "0 00 000 000 No princ\xEDpio criou Deus os c\xE9us e a terra.",
                 "0 00 000 001 A terra era sem forma, e o cora\xE7\xE3o vazio.",
                 "0 00 000 002 \x97", "0 00 000 003 E viu Deus a luz.", "0 00 000 004 \x97"}));
    // Searched for anywhere in the file, since its position depends on how many verses Genesis
    // has. Books count from zero: Exodus, the second, is 01.
    QVERIFY(std::find(linhas.begin(), linhas.end(),
                      "0 01 000 000 Estes s\xE3o os nomes, no \xCAxodo.") != linhas.end());
    // The whole file is compared, line ends included. Each entry has three fields separated by
    // semicolons, with @ in those not filled: the first entry fills the first field, the second
    // fills the third. Psalms, the 19th book, is 18 here.
    QCOMPARE(test::fileBytes(pasta / "titulos.bbl"),
             std::string("# velarim-importar biblia.osis\r\n0 00 000 000 A cria\xE7\xE3o;@;@\r\n"
                         "0 18 002 000 @;@;Salmo de Davi.\r\n"));
  }

  // A destination that exists is replaced only when the reader agrees.
  void destinoExistentePerguntaAntes() {
    Casa casa;
    casa.write("biblia.osis", test::sampleOsis());
    Tfr_idioma idioma(casa.path());
    idioma.show();
    Tfr_importar_traducao& importar = abrirImportacao(idioma);
    QVERIFY(abrir(importar, casa.path() / "biblia.osis"));
    controle<QLineEdit>(importar, "ed_diretorio_idioma")->setText(QStringLiteral("english"));
    controle<QLineEdit>(importar, "ed_diretorio_versao")->setText(QStringLiteral("KJV"));
    // Read before the click, so that the refused replacement can be shown to have left every byte
    // alone.
    const std::string antes = test::fileBytes(casa.dados() / "bbl/english/KJV/bible.bbl");
    {
      // The inner block ends the life of this answerer before the one that says yes is made; two
      // alive together would leave it unclear which one replies.
      test::DialogAnswerer nao(test::DialogAnswerer::Answer::kNo);
      // A bare click, not executarImportacao: after a No there is no import whose end could be
      // waited for.
      QTest::mouseClick(controle(importar, "bt_importar"), Qt::LeftButton);
      QCOMPARE(nao.texts(),
               QStringList({QStringLiteral(
                   "A tradução english/KJV já existe. Substituí-la pela importada?")}));
    }
    QVERIFY(!importar.ocupado());
    QCOMPARE(test::fileBytes(casa.dados() / "bbl/english/KJV/bible.bbl"), antes);

    test::DialogAnswerer sim(test::DialogAnswerer::Answer::kYes);
    QVERIFY(executarImportacao(importar));
    QCOMPARE(lerLinha(1, casa.dados() / "bbl/english/KJV/bible.bbl"), std::string("B\xED"
                                                                                  "blia de Teste"));
    QCOMPARE(controle<QComboBox>(idioma, "cb_versao_traducao")->currentText(),
             QStringLiteral("KJV"));
  }

  // A destination another import holds is refused at once, before any question, and nothing
  // is written.
  void destinoOcupadoRecusado() {
    Casa casa;
    casa.write("biblia.osis", test::sampleOsis());
    Tfr_idioma idioma(casa.path());
    idioma.show();
    Tfr_importar_traducao& importar = abrirImportacao(idioma);
    QVERIFY(abrir(importar, casa.path() / "biblia.osis"));
    std::string erro;
    // Takes the lock for the same pair the dialog proposes for this file, portugues and BT; with
    // another pair the import would go ahead. The optional holds the lock until reset().
    std::optional<ImportLock> outra =
        ImportLock::acquire(casa.dados() / "bbl", "portugues", "BT", &erro);
    QVERIFY2(outra.has_value(), erro.c_str());
    QTest::mouseClick(controle(importar, "bt_importar"), Qt::LeftButton);
    // Checked straight after the click, without waiting: the refusal has to come from the click
    // itself, before any work is started.
    QVERIFY(!importar.ocupado());
    QCOMPARE(importar.situacao(),
             QStringLiteral("Outra importação para portugues/BT está em andamento."));
    // Released first, so that the directory is compared with no lock held.
    outra.reset();
    QCOMPARE(casa.traducoes(), kSoAKjv);
  }

  // Cancel stops the import between books: no directory, no hidden staging directory, and the
  // dialog says so.
  void cancelarNaoDeixaNada() {
    Casa casa;
    casa.write("biblia.osis", test::sampleOsis());
    Tfr_idioma idioma(casa.path());
    idioma.show();
    Tfr_importar_traducao& importar = abrirImportacao(idioma);
    QVERIFY(abrir(importar, casa.path() / "biblia.osis"));
    // Both start at zero. parado tells the test that the worker has reached the chosen book, and
    // continuar keeps the worker there until the test lets it go.
    QSemaphore parado, continuar;
    // The callback runs on the worker and blocks it at book 1 alone; other books return at once.
    // Without this stop the small sample could be imported completely before Cancel is clicked.
    importar.definirAntesDeCadaLivro([&](int livro) {
      if (livro != 1) return;
      parado.release();
      continuar.acquire();
    });
    // The worker never stays held, whatever happens to the test.
    const auto soltar = qScopeGuard([&] { continuar.release(); });
    QSignalSpy terminada(&importar, &Tfr_importar_traducao::importacaoTerminada);
    QTest::mouseClick(controle(importar, "bt_importar"), Qt::LeftButton);
    QTRY_VERIFY(parado.available() > 0);
    QTest::mouseClick(controle(importar, "bt_cancelar_importacao"), Qt::LeftButton);
    // Must follow the click on Cancel. Released earlier, the worker could finish the remaining
    // books before the request reached it.
    continuar.release();
    QVERIFY(terminada.wait(30000));
    // The first argument of the signal tells success from failure, and a cancelled import reports
    // false.
    QCOMPARE(terminada.first().first().toBool(), false);
    QCOMPARE(importar.situacao(), QStringLiteral("A importação foi cancelada; nada foi gravado."));
    QVERIFY(importar.isVisible());
    QCOMPARE(casa.traducoes(), kSoAKjv);
    QCOMPARE(controle<QComboBox>(idioma, "cb_traducao_biblica_atual")->currentText(),
             QStringLiteral("english"));
  }

  // Files the import refuses: the reason in the interface language (English here), nothing
  // written.
  void arquivosRecusados_data() {
    QTest::addColumn<QByteArray>("conteudo");
    // Tells at which stage the refusal comes: false when reading the file already fails, true when
    // it opens and only the import is refused.
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("malformed XML")
        << QByteArray("<?xml version=\"1.0\"?>\n<osis>\n<osisText>\n</osis>\n") << false
        << QStringLiteral(
               "The file biblia.xml is not valid XML (line 4, column 3): mismatched tag");
    QTest::newRow("not a Bible") << QByteArray("<html><body>oi</body></html>\n") << false
                                 << QStringLiteral(
                                        "The format of the file biblia.xml was not recognised.");
    // The sample is built without these two books, so it is well-formed and opens, and the count
    // of 66 fails only on import.
    QTest::newRow("books missing")
        << QByteArray::fromStdString(test::sampleOsis({"Obad", "Jude"})) << true
        << QStringLiteral(
               "The Bible biblia.xml does not have all 66 books; 2 "
               "missing: Obad, Jude");
  }
  void arquivosRecusados() {
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, abre);
    QFETCH(QString, mensagem);
    Casa casa;
    casa.write("biblia.xml", conteudo.toStdString());
    QString erro;
    std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(casa.path(), &erro);
    QVERIFY2(linguagem, qPrintable(erro));
    // The language is chosen and applied before the dialog opens, so the messages compared below
    // are already in English.
    QVERIFY2(linguagem->setDiretorioLinguagem(QStringLiteral("english"), &erro), qPrintable(erro));
    Tfr_idioma idioma(casa.path());
    QVERIFY(idioma.aplicarLinguagem(*linguagem).ok());
    idioma.show();
    Tfr_importar_traducao& importar = abrirImportacao(idioma);
    QCOMPARE(importar.windowTitle(), QStringLiteral("Import Translation"));
    QVERIFY(abrir(importar, casa.path() / "biblia.xml"));
    if (abre) QVERIFY(executarImportacao(importar));
    QCOMPARE(importar.situacao(), mensagem);
    QCOMPARE(casa.traducoes(), kSoAKjv);
  }

  // The installed modules come from velarim-importar, less the one a translation was imported
  // from; importing one runs the program, and Cancel stops it with nothing left behind.
  void modulosSwordPeloImportador() {
    Casa casa;
    Tfr_idioma idioma(casa.path());
    // The program is set, and the spy made, before the dialog is opened, since opening it is what
    // leads to the list of modules. VELARIM_IMPORTER has to be defined by the build.
    idioma.importador().definirImportador(QStringLiteral(VELARIM_IMPORTER));
    idioma.show();
    QSignalSpy listados(&idioma.importador(), &Tfr_importar_traducao::modulosListados);
    Tfr_importar_traducao& importar = abrirImportacao(idioma);
    QVERIFY(listados.wait(60000));
    auto* modulos = controle<QComboBox>(importar, "cb_modulo_sword");
    QStringList itens;
    // Keeps the part of the item before the first space, which is the module name.
    for (int i = 0; i < modulos->count(); ++i) itens << modulos->itemText(i).section(' ', 0, 0);
    QCOMPARE(itens, QStringList({"engKJV2006eb", "spaRV1909eb"}));
    // Nothing is preselected, so no module can be imported without a choice.
    QCOMPARE(modulos->currentIndex(), -1);

    modulos->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand for the dialog to fill in its fields.
    Q_EMIT modulos->activated(1);
    QCOMPARE(controle<QLineEdit>(importar, "ed_diretorio_idioma")->text(),
             QStringLiteral("espanol"));
    QCOMPARE(controle<QLineEdit>(importar, "ed_diretorio_versao")->text(),
             QStringLiteral("spaRV1909eb"));
    QCOMPARE(controle<QTextEdit>(importar, "memo_origem")->toPlainText(),
             QStringLiteral("Título: Reina Valera 1909"));

    QSignalSpy terminada(&importar, &Tfr_importar_traducao::importacaoTerminada);
    QTest::mouseClick(controle(importar, "bt_importar"), Qt::LeftButton);
    QVERIFY(importar.ocupado());
    // Waiting for the first step of the bar makes sure that the child process is well into the
    // import when Cancel is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(controle<QProgressBar>(importar, "pb_progresso")->value() >= 1, 60000);
    QTest::mouseClick(controle(importar, "bt_cancelar_importacao"), Qt::LeftButton);
    QVERIFY(terminada.wait(60000));
    QCOMPARE(importar.situacao(), QStringLiteral("A importação foi cancelada; nada foi gravado."));
    QCOMPARE(casa.traducoes(), kSoAKjv);
  }

  // The chooser closed while the import dialog still lists the modules (an importer that has
  // not answered yet) ends the listing and goes away.
  void fecharDuranteAListagemDeModulos() {
    Casa casa;
    casa.write("importador-lento.sh", "#!/bin/sh\nsleep 30\n");
    // Without the execute permission the script could not be started, and the case of an importer
    // that is still running would not be tested.
    fs::permissions(casa.path() / "importador-lento.sh", fs::perms::owner_all);
    auto idioma = std::make_unique<Tfr_idioma>(casa.path());
    idioma->importador().definirImportador(
        QString::fromStdString((casa.path() / "importador-lento.sh").string()));
    idioma->show();
    QSignalSpy listados(&idioma->importador(), &Tfr_importar_traducao::modulosListados);
    abrirImportacao(*idioma);
    QVERIFY(idioma->importador().isVisible());
    // Destroys the chooser, and the dialog with it, while the script still sleeps. The spy
    // outlives the object it watches and must have recorded no list.
    idioma.reset();
    QCOMPARE(listados.size(), 0);
  }

  // The module list as velarim-importar prints it; a name the importer would take for an
  // option or a path is left out.
  void listaDeModulosDoImportador() {
    // Of the five lines two survive: "-x" starts like an option, "a/b" holds a path separator and
    // one line is empty. The input is UTF-8, as the é of the last description shows.
    const QList<ModuloSword> modulos = lerListaDeModulos(
        "engKJV2006eb\ten\tKing James Version\n-x\ten\tOp\xC3\xA7\xC3\xA3o\n"
        "a/b\tpt\tCaminho\n\nporAR\tpt\tAlmeida \xC3\xA9\n");
    QStringList lidos;
    for (const ModuloSword& m : modulos) lidos << m.nome + '|' + m.idioma + '|' + m.descricao;
    QCOMPARE(lidos, QStringList({QStringLiteral("engKJV2006eb|en|King James Version"),
                                 QStringLiteral("porAR|pt|Almeida é")}));
  }

  // The built-in texts of the dialog are those of the shipped Portuguese file.
  void textosEmbutidosSaoOsDoArquivoPortugues() {
    Casa casa;
    QString erro;
    std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(casa.path(), &erro);
    QVERIFY2(linguagem, qPrintable(erro));
    QVERIFY2(linguagem->setDiretorioLinguagem(QStringLiteral("portugues"), &erro),
             qPrintable(erro));
    Tfr_idioma idioma(casa.path());
    QVERIFY(idioma.aplicarLinguagem(*linguagem).ok());
    // Never given a language, so it keeps its built-in texts and serves as the reference for the
    // dialog that had the Portuguese file applied.
    const Tfr_importar_traducao embutido(casa.path(), nullptr);
    int textos = 0;
    for (const Atribuicao& a : kLayoutIdioma.atribuicoes) {
      if (a.destino != Destino::kTexto || a.linha < 15) continue;
      QCOMPARE(idioma.importador().texto(a.controle), embutido.texto(a.controle));
      ++textos;
    }
    // Without this count the loop would also pass if the filter let nothing through. It has to be
    // changed along with the number of texts in the layout.
    QCOMPARE(textos, 18);
  }

  void propostasDeIdioma_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("pasta");
    // Case and region don't matter: "PT", "pt-BR" and "pt_PT" give the same directory. A language
    // without a directory name of its own keeps its code, "fr-CA" becoming "fr", and characters
    // that could form a path are dropped, "x/../y" becoming "xy".
    const char* const kCasos[][2] = {
        {"pt", "portugues"},    {"pt-BR", "portugues"},
        {"pt_PT", "portugues"}, {"por", "portugues"},
        {"PT", "portugues"},    {"en", "english"},
        {"eng", "english"},     {"en-US", "english"},
        {"es", "espanol"},      {"spa", "espanol"},
        {"de", "de"},           {"fr-CA", "fr"},
        {"x/../y", "xy"},       {"", ""},
    };
    // The code also serves as the row name. QtTest turns the plain C string of the second column
    // into the QString that the column declares.
    for (const auto& c : kCasos) QTest::newRow(c[0]) << QString::fromUtf8(c[0]) << c[1];
  }
  void propostasDeIdioma() {
    QFETCH(QString, codigo);
    QFETCH(QString, pasta);
    QCOMPARE(propostaDeIdioma(codigo), pasta);
  }

  void propostasDeVersao_data() {
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("identificador");
    QTest::addColumn<QString>("pasta");
    // A module name, when there is one, wins over the initials of the title, which would give
    // "KJV".
    QTest::newRow("module name") << "engKJV2006eb"
                                 << "King James Version"
                                 << "engKJV2006eb"
                                 << "engKJV2006eb";
    // Three capital initials, A, C and F, then the number with all its digits: ACF1994.
    QTest::newRow("initials, number whole") << ""
                                            << "Almeida Corrigida Fiel 1994"
                                            << "acf.osis"
                                            << "ACF1994";
    QTest::newRow("lower-case words left out") << ""
                                               << "Bíblia de Teste"
                                               << "biblia.osis"
                                               << "BT";
    QTest::newRow("accented initials") << ""
                                       << "Êxodo e Ótimo"
                                       << "x.xml"
                                       << "ÊÓ";
    // A single initial, B, is too little, so the file name is used up to its first dot and without
    // the hyphen.
    QTest::newRow("one initial: the file name") << ""
                                                << "Bíblia"
                                                << "minha-biblia.usfx.xml"
                                                << "minhabiblia";
    // The initials here are Cyrillic and can't be written in Windows-1252, so the file name steps
    // in again.
    QTest::newRow("letters Windows-1252 lacks") << ""
                                                << "Новый Завет"
                                                << "nz.xml"
                                                << "nz";
    QTest::newRow("no path in the name") << "../x/Y"
                                         << ""
                                         << ""
                                         << "xY";
  }
  void propostasDeVersao() {
    QFETCH(QString, sigla);
    QFETCH(QString, titulo);
    QFETCH(QString, identificador);
    QFETCH(QString, pasta);
    QCOMPARE(propostaDeVersao(sigla, titulo, identificador), pasta);
    // After the comparison pasta equals the proposal, so this also checks that the dialog's own
    // rule for directory names accepts what is proposed.
    QVERIFY(pasta.isEmpty() || ehNomeDePasta(pasta));
  }
};

}  // namespace velarim

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(velarim::TstImportarTraducao)
#include "tst_importar_traducao.moc"
