// The language and translation chooser on temporary homes: its lists from the directories, the
// version it opens on, the invalid-translation message and the disabled OK, the description and
// info memo, and what OK and Cancel leave in the two pointer files.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <string>

#include "language/fr_idioma.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "language/textos_de_arquivos.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/test_home.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;

namespace {

// Compared character by character, so the runs of spaces and the spelling are part of the expected
// value. The address at its end is the one that Casa writes to site.var.
const QString kInvalida = QStringLiteral(
    "A Tradução solicitada é inválida ou não é mais compatível com esta versão."
    "                     Será necessário reinstalar a versão mais atual desta tradução!"
    "                     A Versão mais recente de uma tradução poderá ser envcontrada em "
    "https://velarim.example");

// Items come in display order, so comparing the result checks the sorting as well as the contents.
QStringList itens(const QComboBox* lista) {
  QStringList nomes;
  for (int i = 0; i < lista->count(); ++i) nomes << lista->itemText(i);
  return nomes;
}

// A home with the shipped languages and these translations (language/version): each gets a
// small bible.bbl whose description names it, and an info.bbl.
struct Casa : test::TestHome {
  // The data is chosen for the edge cases. BF is written before AA, so creation order differs from
  // sorted order. In "alemao" the version without bible.bbl sorts first, which makes that language
  // open on an invalid version.
  Casa() {
    withShippedData({"linguagens"});
    write("dados/cfg/site.var", "https://velarim.example\r\n");
    for (const char* v : {"portugues/BF", "portugues/AA", "zulu/Z1", "alemao/B2"}) biblia(v);
    write("dados/bbl/alemao/A1/info.bbl", "Sobre alemao/A1\r\n");  // no bible.bbl
    // Neither the directory with a leading dot nor the plain file below may turn up in the
    // language list.
    fs::create_directories(dados() / "bbl" / ".importando");
    write("dados/bbl/leia.txt", "um arquivo, nao uma pasta\r\n");
    // The first line is the language and the second the version. BF is not the first version in
    // sorted order, so a dialog that ignored the pointer would open on AA and be noticed.
    write("dados/bbl/diretorio_idioma_atual.bbl", "portugues\r\nBF\r\n");
  }
  // The two files differ on purpose: the description in bible.bbl begins with "Biblia" and
  // info.bbl with "Sobre", so a test can tell from the memo which one was read.
  void biblia(const std::string& versao) {
    write("dados/bbl/" + versao + "/bible.bbl",
          "[INFO]\r\nBiblia " + versao + "\r\nsigla\r\n\r\n[TEXT]\r\n1 00 000 000 x\r\n[TEXT]\r\n");
    write("dados/bbl/" + versao + "/info.bbl", "Sobre " + versao + "\r\nlinha 2\r\n");
  }
};

}  // namespace

// Each test builds its own home and dialog, so the pointer files one test writes do not reach
// another.
class TstIdioma : public QObject {
  Q_OBJECT

  template <typename T = QWidget>
  static T* controle(const QWidget& janela, const char* nome) {
    // Ends the run with the control's name when it is not found, so callers can use the pointer
    // without a null check. The name must match the objectName, and the type must match T.
    T* c = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!c) qFatal("control %s missing", nome);
    return c;
  }
  // Imitates a choice by the user. setCurrentIndex alone does not emit activated, which Qt keeps
  // for user interaction, so the signal is sent by hand. An item that is not in the list gives
  // index -1 and clears the selection.
  static void escolher(QComboBox* lista, const QString& item) {
    lista->setCurrentIndex(lista->findText(item));
    Q_EMIT lista->activated(lista->currentIndex());
  }

 private Q_SLOTS:
  // Sends QStandardPaths to test locations, so the run does not touch the user's own settings and
  // data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The Portuguese texts built into the program for the file messages are those the shipped
  // Portuguese file holds, line for line, and each shipped language names every one.
  void textosDeArquivosEmbutidosSaoOsDoArquivoPortugues() {
    Casa casa;
    QString erro;
    std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(casa.path(), &erro);
    QVERIFY2(linguagem, qPrintable(erro));
    // With a null language the object answers from the built-in texts, which serve as the
    // reference below.
    const TextosDeArquivos embutidos(nullptr);
    for (const char* lingua : {"portugues", "english"}) {
      QVERIFY2(linguagem->setDiretorioLinguagem(QString::fromLatin1(lingua), &erro),
               qPrintable(erro));
      QWidget janela;
      // The widget is bare and has none of the layout's controls; applying the layout to it must
      // still succeed.
      QVERIFY(linguagem->aplicar(kLayoutArquivos, &janela).ok());
      const TextosDeArquivos textos(&*linguagem);
      for (const Atribuicao& a : kLayoutArquivos.atribuicoes) {
        const char* nome = a.controle;
        QVERIFY2(!textos.texto(nome).isEmpty(), nome);
        // Only Portuguese has built-in texts to compare with. For English it is enough that each
        // name has some text.
        if (QByteArray(lingua) == "portugues") QCOMPARE(textos.texto(nome), embutidos.texto(nome));
      }
    }
  }

  void listasDasPastasOrdenadasNaEscolhaAtual() {
    Casa casa;
    // A directory whose name Windows-1252 cannot hold is not offered.
    fs::create_directories(casa.dados() / "bbl" / "\xE6\x97\xA5\xE6\x9C\xAC");
    fs::create_directories(casa.dados() / "linguagens" / "\xE6\x97\xA5\xE6\x9C\xAC");
    Tfr_idioma idioma(casa.path());
    idioma.show();
    QCOMPARE(itens(controle<QComboBox>(idioma, "cb_idioma_da_interface")),
             QStringList({"english", "portugues"}));
    QCOMPARE(controle<QComboBox>(idioma, "cb_idioma_da_interface")->currentText(),
             QStringLiteral("portugues"));
    auto* linguas = controle<QComboBox>(idioma, "cb_traducao_biblica_atual");
    QCOMPARE(itens(linguas), QStringList({"alemao", "portugues", "zulu"}));
    QCOMPARE(linguas->currentText(), QStringLiteral("portugues"));
    // The version list opens on the current version, not on its first entry.
    auto* versoes = controle<QComboBox>(idioma, "cb_versao_traducao");
    QCOMPARE(itens(versoes), QStringList({"AA", "BF"}));
    QCOMPARE(versoes->currentText(), QStringLiteral("BF"));
    // On opening, the memo shows the description from bible.bbl, not info.bbl. The blank line
    // before [TEXT] is part of the description and leaves the newline at the end.
    QCOMPARE(controle<QTextEdit>(idioma, "memo_versao_traducao")->toPlainText(),
             QStringLiteral("Biblia portugues/BF\nsigla\n"));
    QVERIFY(controle(idioma, "bt_ok")->isEnabled());

    // Another language opens on its first version; choosing a version shows its info.bbl.
    escolher(linguas, "zulu");
    QCOMPARE(versoes->currentText(), QStringLiteral("Z1"));
    // Changing the language also shows the description of the version it opens on, although Z1 has
    // an info.bbl.
    QCOMPARE(controle<QTextEdit>(idioma, "memo_versao_traducao")->toPlainText(),
             QStringLiteral("Biblia zulu/Z1\nsigla\n"));
    escolher(linguas, "portugues");
    escolher(versoes, "AA");
    // A version chosen directly switches the memo to info.bbl. The line break that ends the file
    // adds no empty line.
    QCOMPARE(controle<QTextEdit>(idioma, "memo_versao_traducao")->toPlainText(),
             QStringLiteral("Sobre portugues/AA\nlinha 2"));
  }

  void primeiraVersaoInvalidaDesativaOk() {
    Casa casa;
    Tfr_idioma idioma(casa.path());
    idioma.show();
    auto* ok = controle(idioma, "bt_ok");
    auto* versoes = controle<QComboBox>(idioma, "cb_versao_traducao");
    {
      // Has to exist before the choice is made, because the message appears during that call and
      // its text is checked right after it. The inner scope limits the answerer to this one step.
      DialogAnswerer respostas;
      escolher(controle<QComboBox>(idioma, "cb_traducao_biblica_atual"), "alemao");
      QCOMPARE(respostas.texts(), QStringList({kInvalida}));
    }
    // The invalid version stays selected after the message; the dialog does not move on to B2 by
    // itself.
    QCOMPARE(versoes->currentText(), QStringLiteral("A1"));
    QVERIFY(!ok->isEnabled());
    // A valid version of the same language, or a language with a valid first version, enables it.
    escolher(versoes, "B2");
    QVERIFY(ok->isEnabled());
    // Returning to A1 disables OK again. No answerer is alive here, so this path must not depend
    // on a message being answered.
    escolher(versoes, "A1");
    QVERIFY(!ok->isEnabled());
    escolher(controle<QComboBox>(idioma, "cb_traducao_biblica_atual"), "zulu");
    QVERIFY(ok->isEnabled());
  }

  void okGravaOsPonteirosECancelarNada() {
    {
      // Each block has a fresh home, so the pointers written by one OK are not the starting point
      // of the next.
      Casa casa;
      Tfr_idioma idioma(casa.path());
      idioma.show();
      escolher(controle<QComboBox>(idioma, "cb_idioma_da_interface"), "english");
      escolher(controle<QComboBox>(idioma, "cb_traducao_biblica_atual"), "zulu");
      QTest::mouseClick(controle<QPushButton>(idioma, "bt_ok"), Qt::LeftButton);
      QCOMPARE(idioma.result(), int(QDialog::Accepted));
      QCOMPARE(fileBytes(casa.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"),
               std::string("english\r\n"));
      // The version list was never touched: choosing "zulu" selected its first version, Z1, and OK
      // stores that beside the language.
      QCOMPARE(fileBytes(casa.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
               std::string("zulu\r\nZ1\r\n"));
      QVERIFY(idioma.resultado().linguagemMudou);
      QCOMPARE(idioma.resultado().novaLinguagem, QStringLiteral("english"));
      QVERIFY(idioma.resultado().traducaoMudou);
      // Holds the exact bytes the pointer file had before OK wrote to it. The fallback text makes
      // an empty optional show up as a readable mismatch.
      QCOMPARE(idioma.resultado().ponteiroAnterior.value_or("<nada>"),
               std::string("portugues\r\nBF\r\n"));
    }
    {
      // Only the version changed: the translation changed, the language did not.
      Casa casa;
      Tfr_idioma idioma(casa.path());
      idioma.show();
      escolher(controle<QComboBox>(idioma, "cb_versao_traducao"), "AA");
      QTest::mouseClick(controle<QPushButton>(idioma, "bt_ok"), Qt::LeftButton);
      // The interface language was left as it opened, so it does not count as changed, and its
      // pointer file must still hold the same bytes.
      QVERIFY(!idioma.resultado().linguagemMudou);
      QVERIFY(idioma.resultado().traducaoMudou);
      QCOMPARE(fileBytes(casa.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"),
               std::string("portugues\r\n"));
      QCOMPARE(fileBytes(casa.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
               std::string("portugues\r\nAA\r\n"));
    }
    {
      Casa casa;
      Tfr_idioma idioma(casa.path());
      idioma.show();
      escolher(controle<QComboBox>(idioma, "cb_idioma_da_interface"), "english");
      escolher(controle<QComboBox>(idioma, "cb_traducao_biblica_atual"), "zulu");
      QTest::mouseClick(controle<QPushButton>(idioma, "bt_cancelar"), Qt::LeftButton);
      // Rejected is also the result of a dialog that was never closed, so the unchanged files
      // below are the stronger evidence.
      QCOMPARE(idioma.result(), int(QDialog::Rejected));
      QVERIFY(!idioma.resultado().linguagemMudou && !idioma.resultado().traducaoMudou);
      QCOMPARE(fileBytes(casa.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"),
               std::string("portugues\r\n"));
      QCOMPARE(fileBytes(casa.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
               std::string("portugues\r\nBF\r\n"));
    }
  }

  void semSelecaoOuSemPastasOkFicaDesativado() {
    {
      Casa casa;
      // Without the pointer there is no current language, so the list opens with nothing selected
      // instead of falling back to its first entry.
      fs::remove(casa.dados() / "linguagens" / "diretorio_linguagem_atual.bbl");
      Tfr_idioma idioma(casa.path());
      idioma.show();
      QCOMPARE(controle<QComboBox>(idioma, "cb_idioma_da_interface")->currentIndex(), -1);
      QVERIFY(!controle(idioma, "bt_ok")->isEnabled());
      // A disabled button ignores the click, so the dialog stays visible and the missing pointer
      // file is not created.
      QTest::mouseClick(controle<QPushButton>(idioma, "bt_ok"), Qt::LeftButton);
      QVERIFY(idioma.isVisible());
      QVERIFY(!fs::exists(casa.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"));
      // One valid choice is enough to enable OK, because the translation was already valid when
      // the dialog opened.
      escolher(controle<QComboBox>(idioma, "cb_idioma_da_interface"), "english");
      QVERIFY(controle(idioma, "bt_ok")->isEnabled());
    }
    {
      // No translations at all: empty lists, no message, nothing to confirm.
      test::TestHome casa;
      // Uses the plain TestHome instead of Casa, so that no translation directory is created.
      casa.withShippedData({"linguagens"});
      Tfr_idioma idioma(casa.path());
      // Created before show, so that a message raised while the dialog opens would be counted.
      DialogAnswerer respostas;
      idioma.show();
      QCOMPARE(controle<QComboBox>(idioma, "cb_traducao_biblica_atual")->count(), 0);
      QCOMPARE(controle<QComboBox>(idioma, "cb_versao_traducao")->count(), 0);
      QVERIFY(!controle(idioma, "bt_ok")->isEnabled());
      // Runs the event loop for a moment, so that a message queued for later would appear before
      // the count is read.
      QTest::qWait(30);
      QCOMPARE(respostas.answered(), 0);
    }
  }

  void linguagemIncompletaERecusadaComOsArquivos() {
    Casa casa;
    // Starts from a complete language and then spoils two files in different ways: one is removed
    // and the other is cut from two lines to one.
    fs::copy(casa.dados() / "linguagens" / "english", casa.dados() / "linguagens" / "meio",
             fs::copy_options::recursive);
    fs::remove(casa.dados() / "linguagens" / "meio" / "linguagem_sobre.bbl");
    casa.write("dados/linguagens/meio/testamentos.bbl", "Old Testament\r\n");
    Tfr_idioma idioma(casa.path());
    QStringList erros;
    idioma.aoErro = [&erros](const QString& texto) { erros << texto; };
    idioma.show();
    escolher(controle<QComboBox>(idioma, "cb_idioma_da_interface"), "meio");
    // The new translation is valid in itself. Choosing it as well shows that a refused language
    // also holds back the translation pointer, so OK writes both files or neither.
    escolher(controle<QComboBox>(idioma, "cb_versao_traducao"), "AA");
    QTest::mouseClick(controle<QPushButton>(idioma, "bt_ok"), Qt::LeftButton);
    // A file that is too short is listed with the number of lines it needs, a missing one by its
    // name alone. The order is testamentos.bbl first, then the file that belongs to a layout.
    QCOMPARE(erros, QStringList({"O idioma \"meio\" está incompleto. Arquivos ausentes ou com "
                                 "linhas a menos: testamentos.bbl (2 linhas), "
                                 "linguagem_sobre.bbl"}));
    // Nothing was written and the dialog stays open.
    QVERIFY(idioma.isVisible());
    QVERIFY(!idioma.resultado().linguagemMudou && !idioma.resultado().traducaoMudou);
    QCOMPARE(fileBytes(casa.dados() / "linguagens" / "diretorio_linguagem_atual.bbl"),
             std::string("portugues\r\n"));
    QCOMPARE(fileBytes(casa.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
             std::string("portugues\r\nBF\r\n"));
    // The shipped languages are complete.
    QCOMPARE(arquivosQueFaltamNaLinguagem(casa.dados() / "linguagens" / "english"), QStringList());
    QCOMPARE(arquivosQueFaltamNaLinguagem(casa.dados() / "linguagens" / "portugues"),
             QStringList());
  }

  void infoAusenteMantemOMemo() {
    Casa casa;
    // Only info.bbl goes; bible.bbl stays, so AA is still a valid version and the one fault is the
    // missing text.
    fs::remove(casa.dados() / "bbl" / "portugues" / "AA" / "info.bbl");
    Tfr_idioma idioma(casa.path());
    QStringList erros;
    idioma.aoErro = [&erros](const QString& texto) { erros << texto; };
    idioma.show();
    escolher(controle<QComboBox>(idioma, "cb_versao_traducao"), "AA");
    QCOMPARE(erros.size(), 1);
    // Only the two ends are compared, because the path between them contains the temporary home.
    QVERIFY2(erros[0].startsWith("Arquivo não encontrado [") && erros[0].endsWith("info.bbl]"),
             qPrintable(erros[0]));
    // The memo keeps the description of BF, the version shown before, although the list now stands
    // on AA.
    QCOMPARE(controle<QTextEdit>(idioma, "memo_versao_traducao")->toPlainText(),
             QStringLiteral("Biblia portugues/BF\nsigla\n"));
  }

  void descricaoAteOPrimeiroText() {
    // The [INFO] line is left out, and the text runs up to the first exact [TEXT]. In the second
    // case the leading space prevents a match, so the description runs to the end of the input. A
    // lone header and an empty input both give an empty result.
    const struct {
      std::vector<std::string_view> linhas;
      std::vector<std::string> descricao;
    } kCasos[] = {
        {{"[INFO]", "a", "b", "[TEXT]", "c", "[TEXT]"}, {"a", "b"}},
        {{"[INFO]", "a", " [TEXT]", "b"}, {"a", " [TEXT]", "b"}},  // only the exact line ends it
        {{"[INFO]"}, {}},
        {{}, {}},
    };
    for (const auto& caso : kCasos) QCOMPARE(descricaoDaTraducao(caso.linhas), caso.descricao);
  }

  // A translation that loads but is cut short is marked after its name, in the interface
  // language; choosing it stores its directory's name.
  void versaoCortadaEhMarcadaComoDanificada_data() {
    // Qt Test runs this function first and then calls the test once for each row. The column names
    // and types must match the QFETCH lines there.
    QTest::addColumn<QString>("linguagem");
    QTest::addColumn<QString>("marcada");
    QTest::newRow("portugues") << "portugues"
                               << "CORTADA (danificada)";
    QTest::newRow("english") << "english"
                             << "CORTADA (damaged)";
  }
  void versaoCortadaEhMarcadaComoDanificada() {
    QFETCH(QString, linguagem);
    QFETCH(QString, marcada);
    Casa casa;
    // Must be written before criar below, which reads this file to decide the language of the
    // texts.
    casa.write("dados/linguagens/diretorio_linguagem_atual.bbl", linguagem.toStdString() + "\r\n");
    // 5100 verses of Genesis, the last line cut: 65 books are missing.
    std::string bible = "[INFO]\r\nBiblia cortada\r\nsigla\r\n\r\n[TEXT]\r\ncomentario\r\n";
    // Each group holds 100 verses: i = 0 gives "000 000", i = 4207 gives "042 007" and the last, i
    // = 5099, gives "050 099". The cut line added afterwards continues with "051 000".
    for (int i = 0; i < 5100; ++i) {
      bible += "1 00 " +
               QString::number(i / 100).rightJustified(3, QLatin1Char('0')).toStdString() + " " +
               QString::number(i % 100).rightJustified(3, QLatin1Char('0')).toStdString() +
               " texto\r\n";
    }
    // The last line stops in the middle of its text and has no CR LF, as in a file whose copy was
    // interrupted.
    casa.write("dados/bbl/portugues/CORTADA/bible.bbl", bible + "1 00 051 000 te");
    casa.write("dados/bbl/portugues/CORTADA/info.bbl", "Sobre a cortada\r\n");
    QString erro;
    std::optional<TLinguagemInterface> textos = TLinguagemInterface::criar(casa.path(), &erro);
    QVERIFY2(textos, qPrintable(erro));
    Tfr_idioma idioma(casa.path());
    // Applied before the dialog is shown; the word in the mark must follow these texts,
    // "danificada" or "damaged".
    QVERIFY(idioma.aplicarLinguagem(*textos).ok());
    idioma.show();
    auto* versoes = controle<QComboBox>(idioma, "cb_versao_traducao");
    QCOMPARE(itens(versoes), QStringList({"AA", "BF", marcada}));
    // The lookup needs the text as displayed, mark included. The file check at the end shows that
    // the mark does not reach the pointer.
    escolher(versoes, marcada);
    QCOMPARE(controle<QTextEdit>(idioma, "memo_versao_traducao")->toPlainText(),
             QStringLiteral("Sobre a cortada"));
    // Damaged is not the same as invalid: this version can still be chosen and confirmed, unlike
    // A1 above, which has no bible.bbl.
    QVERIFY(controle(idioma, "bt_ok")->isEnabled());
    QTest::mouseClick(controle<QPushButton>(idioma, "bt_ok"), Qt::LeftButton);
    QCOMPARE(fileBytes(casa.dados() / "bbl" / "diretorio_idioma_atual.bbl"),
             std::string("portugues\r\nCORTADA\r\n"));
  }

  void textosDoArquivoDeLinguagem() {
    Casa casa;
    // Replaces the "portugues" that the shipped data starts with, so the captions checked below
    // can only come from the English file.
    casa.write("dados/linguagens/diretorio_linguagem_atual.bbl", "english\r\n");
    QString erro;
    std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(casa.path(), &erro);
    QVERIFY2(linguagem, qPrintable(erro));
    Tfr_idioma idioma(casa.path());
    QVERIFY(idioma.aplicarLinguagem(*linguagem).ok());
    QCOMPARE(idioma.windowTitle(), QStringLiteral("Language and Translation"));
    QCOMPARE(controle<QPushButton>(idioma, "bt_cancelar")->text(), QStringLiteral("Cancel"));
  }
};

}  // namespace velarim

// Supplies main with the application object that the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(velarim::TstIdioma)
#include "tst_idioma.moc"
