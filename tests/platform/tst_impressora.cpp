// Printing on the platform: jobs written as PDF files into the directory of
// dados/cfg/impressora.var and read back, the print dialog confirmed or cancelled, and the
// failures the user is told about.
#include <QPrinterInfo>
#include <QTest>
#include <QTextDocument>

#include "platform/printer.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/print_support.h"
#include "support/temp_dir.h"
#include "windows/dialog001.h"
#include "windows/impressao.h"

namespace velarim::test {

namespace fs = std::filesystem;

// Each slot is run as a test, and a slot ending in _data supplies the rows for the one it is named
// after. The tests work in temporary directories, so no job reaches a real printer.
class TstImpressora : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void jobsBecomeNamedPdfsThatNeverReplaceAFile() {
    TempDir home;
    TempDir saida;
    printInto(home.path(), saida.path());
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("Gênesis 1:1\n\n1 No princípio criou Deus os céus."));
    // Takes the name the first job would get: "Gn/1" becomes "Gn_1", so that job must move on to
    // "Gn_1 (2).pdf" and the next one to "Gn_1 (3).pdf".
    writeFile(saida.path() / "Gn_1.pdf", "meu arquivo");

    const PrintResult primeiro =
        printDocument(documento, QStringLiteral("Gn/1"), home.path(), false);
    QVERIFY(primeiro.printed());
    QCOMPARE(primeiro.pdfFile, saida.path() / "Gn_1 (2).pdf");
    QVERIFY(printDocument(documento, QStringLiteral("Gn/1"), home.path(), false).printed());

    QCOMPARE(fileBytes(saida.path() / "Gn_1.pdf"), std::string("meu arquivo"));
    // The numbered files come first because a space sorts before a dot.
    QCOMPARE(pdfFiles(saida.path()),
             (std::vector<fs::path>{saida.path() / "Gn_1 (2).pdf", saida.path() / "Gn_1 (3).pdf",
                                    saida.path() / "Gn_1.pdf"}));
    const QString texto = pdfText(primeiro.pdfFile);
    QVERIFY2(texto.contains(QStringLiteral("Gênesis 1:1")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("1 No princípio criou Deus os céus.")));
    // Only the file name is altered; the title inside the PDF keeps its slash.
    QCOMPARE(pdfTitle(primeiro.pdfFile), QStringLiteral("Gn/1"));
    // Nothing but the jobs is left in the directory.
    QCOMPARE(static_cast<size_t>(
                 std::distance(fs::directory_iterator(saida.path()), fs::directory_iterator())),
             size_t{3});
  }

  void fileNamesStayInTheDirectory_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("nome");
    QTest::newRow("plain") << QStringLiteral("Salmos") << QStringLiteral("Salmos");
    // Each forbidden character becomes one underscore, giving ".._a_b_c_d_e_f_g_h_i"; the leading
    // dot then brings one more in front. The same rule turns ".." into "_..", which no longer
    // names the parent directory.
    QTest::newRow("separators") << QStringLiteral("../a\\b:c*d?e\"f<g>h|i")
                                << QStringLiteral("_.._a_b_c_d_e_f_g_h_i");
    QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("_..");
    // An empty title still needs a usable file name.
    QTest::newRow("empty") << QString() << QStringLiteral("_");
    QTest::newRow("control") << QStringLiteral("a\nb\tc") << QStringLiteral("a_b_c");
    QTest::newRow("accents") << QStringLiteral("Lista de Ocorrências")
                             << QStringLiteral("Lista de Ocorrências");
  }
  void fileNamesStayInTheDirectory() {
    QFETCH(QString, titulo);
    QFETCH(QString, nome);
    QCOMPARE(pdfBaseName(titulo), nome);
  }

  void theDialogConfirmsOrCancels() {
    TempDir home;
    TempDir saida;
    printInto(home.path(), saida.path());
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("texto"));
    {
      // The answerer lives only in this block, so it is gone before the confirming one below is
      // created.
      PrintDialogAnswerer cancelar(false);
      const PrintResult r = printDocument(documento, QStringLiteral("t"), home.path(), true);
      // Shows that the dialog really appeared; without this, a job dropped for another reason
      // could pass for a cancelled one.
      QCOMPARE(cancelar.seen(), 1);
      QVERIFY(r.status == PrintResult::Status::kCancelled);
      QVERIFY(pdfFiles(saida.path()).empty());
    }
    // The same job, now confirmed, gets the plain name "t.pdf", since the cancelled one left
    // nothing behind.
    PrintDialogAnswerer confirmar(true);
    QVERIFY(printDocument(documento, QStringLiteral("t"), home.path(), true).printed());
    QCOMPARE(confirmar.seen(), 1);
    QVERIFY(pdfText(saida.path() / "t.pdf").startsWith(QStringLiteral("texto\n")));
  }

  void anUnusableDirectoryIsNamedToTheUser_data() {
    QTest::addColumn<bool>("arquivo");
    QTest::newRow("missing") << false;
    QTest::newRow("a file") << true;
  }
  // Runs once per row: the configured directory either does not exist or is an ordinary file. Both
  // must give the same message, with the path filled in.
  void anUnusableDirectoryIsNamedToTheUser() {
    QFETCH(bool, arquivo);
    TempDir home;
    const fs::path destino = home.path() / "saida";
    if (arquivo) writeFile(destino, "x");
    printInto(home.path(), destino);
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("texto"));
    TDialog001 dialogo;
    // Must exist before the call below, which shows the message and waits for an answer.
    DialogAnswerer ok(DialogAnswerer::Answer::kYes);
    QVERIFY(!imprimirDocumento(documento, QStringLiteral("t"), home.path(), false, dialogo));
    QCOMPARE(ok.lastText(),
             QStringLiteral("Não é possível imprimir na pasta \"%1\" (dados/cfg/impressora.var): "
                            "ela não existe ou não pode ser gravada.")
                 .arg(QString::fromStdString(destino.string())));
    // "<missing>" is what fileBytes() gives for a file that is not there. So the failed job
    // neither creates the directory nor touches the file in its place.
    QCOMPARE(fileBytes(destino), std::string(arquivo ? "x" : "<missing>"));
  }

  void withoutAPrinterTheUserIsTold() {
    // With a default printer the message under test would not appear, and the job could end up on
    // paper.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
      QSKIP("this machine has a default printer, which a test never prints on");
    }
    TempDir home;
    // A file holding just a line end names no directory, so the job is meant for a printer instead
    // of a PDF.
    writeFile(home.path() / "dados" / "cfg" / "impressora.var", "\r\n");
    TDialog001 dialogo;
    DialogAnswerer ok(DialogAnswerer::Answer::kYes);
    // The print dialog is asked for, but with no printer the user gets the message instead and the
    // call returns false.
    QVERIFY(!imprimirTextoRico(QStringLiteral("<b>texto</b>"), QStringLiteral("t"), home.path(),
                               true, dialogo));
    QCOMPARE(ok.lastText(),
             QStringLiteral("Nenhuma impressora foi encontrada. Instale uma impressora no sistema "
                            "ou indique em dados/cfg/impressora.var uma pasta onde os trabalhos "
                            "sejam gravados em PDF."));
  }
};

}  // namespace velarim::test

// This main creates a full widget application, which the dialogs need.
QTEST_MAIN(velarim::test::TstImpressora)
#include "tst_impressora.moc"
