// The real program, started offscreen on temporary homes: it shows its desktop and quits
// cleanly, and a translation that cannot be loaded ends it with a non-zero status.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "home_de_teste.h"

namespace velarim {

using teste::HomeDeTeste;

class ProgramaTest : public QObject {
  Q_OBJECT

 private:
  struct Execucao {
    int codigo = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString saida;
    QString erros;
  };

  // Runs the program offscreen, or, with semTela, on the X11 platform with no display at all.
  static Execucao executar(const QStringList& argumentos, bool semTela = false) {
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"),
                    semTela ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    if (semTela) ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    ambiente.insert(QStringLiteral("VELARIM_MARCAR_PRIMEIRA_PINTURA"), QStringLiteral("1"));
    programa.setProcessEnvironment(ambiente);
    programa.start(QStringLiteral(VELARIM_PROGRAMA), argumentos);
    Execucao e;
    if (!programa.waitForFinished(120000)) {
      programa.kill();
      programa.waitForFinished();
      return e;
    }
    e.codigo = programa.exitCode();
    e.status = programa.exitStatus();
    e.saida = QString::fromLocal8Bit(programa.readAllStandardOutput());
    e.erros = QString::fromLocal8Bit(programa.readAllStandardError());
    return e;
  }

 private Q_SLOTS:
  void showsTheDesktopAndQuitsCleanly() {
    HomeDeTeste home;
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.caminho().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")});
    QCOMPARE(e.status, QProcess::NormalExit);
    QCOMPARE(e.codigo, 0);
    QVERIFY2(e.erros.contains(QStringLiteral("primeira-pintura ")), qPrintable(e.erros));
    // The start-up wrote the desktop's defaults into the home.
    QCOMPARE(teste::bytesDoArquivo(home.dados() / "fundo.bbl"), std::string("clTeal\r\n"));
  }

  void missingTranslationEndsWithAnError() {
    HomeDeTeste home(false);
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.caminho().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")});
    QCOMPARE(e.status, QProcess::NormalExit);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erros.contains(QStringLiteral("bible.bbl")), qPrintable(e.erros));
    QVERIFY(!e.erros.contains(QStringLiteral("primeira-pintura")));
  }

  void helpAndBadArguments() {
    Execucao e = executar({QStringLiteral("--help")}, true);  // help needs no display
    QCOMPARE(e.status, QProcess::NormalExit);
    QCOMPARE(e.codigo, 0);
    QVERIFY(e.saida.contains(QStringLiteral("--home DIR")));
    QVERIFY(e.saida.contains(QStringLiteral("--sair-apos MS")));
    e = executar({QStringLiteral("--nada")});
    QCOMPARE(e.codigo, 2);
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::ProgramaTest)
#include "programa_test.moc"
