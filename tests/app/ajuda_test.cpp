// The program's help: its Portuguese text reaches stdout in UTF-8, accents included.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace velarim {

// Runs the built program as a child process with --help and checks its exit status and its
// standard output.
class AjudaTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void helpKeepsItsAccents() {
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The child needs no display server on the offscreen platform; the rest of the environment is
    // inherited.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(ambiente);
    programa.start(QStringLiteral(VELARIM_PROGRAMA), {QStringLiteral("--help")});
    // Also false when the program could not be started, so a wrong path fails here.
    QVERIFY(programa.waitForFinished(120000));
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);
    const QString saida = QString::fromUtf8(programa.readAllStandardOutput());
    // Line breaks and leading spaces are part of each fragment, so changed wrapping fails as well
    // as a lost accent.
    for (const char* trecho :
         {"Velarim, leitor da Bíblia e ambiente de estudo.\n", "(a pasta que contém dados/);\n",
          "                  área de trabalho aparecer (para testes e medições)\n",
          "\"primeira-pintura <ns>\" (o relógio de tempo real, em nanossegundos) quando a\n"
          "área de trabalho termina a sua primeira pintura.\n"}) {
      QVERIFY2(saida.contains(QString::fromUtf8(trecho)), qPrintable(saida));
    }
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::AjudaTest)
#include "ajuda_test.moc"
