// The real program, started offscreen on temporary homes: it shows its desktop and quits
// cleanly, and a translation that cannot be loaded ends it with a non-zero status.
#include <QProcess>
#include <QTest>
#include <string>
#include <vector>

#include "home_de_teste.h"
#include "support/child_process.h"
#include "support/files.h"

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
    std::vector<std::string> args;
    for (const QString& a : argumentos) args.push_back(a.toStdString());
    std::vector<std::string> ambiente = {
        semTela ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy",
        "VELARIM_MARCAR_PRIMEIRA_PINTURA=1"};
    if (semTela) ambiente.push_back("DISPLAY");
    const test::ProcessResult r = test::runProgram(VELARIM_PROGRAMA, args, ambiente);
    Execucao e;
    if (!r.started || r.timedOut) return e;
    e.codigo = r.exitStatus;
    e.status = r.exitStatus == -1 ? QProcess::CrashExit : QProcess::NormalExit;
    e.saida = QString::fromLocal8Bit(r.out.data(), static_cast<qsizetype>(r.out.size()));
    e.erros = QString::fromLocal8Bit(r.err.data(), static_cast<qsizetype>(r.err.size()));
    return e;
  }

 private Q_SLOTS:
  void showsTheDesktopAndQuitsCleanly() {
    HomeDeTeste home;
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")});
    QCOMPARE(e.status, QProcess::NormalExit);
    QCOMPARE(e.codigo, 0);
    QVERIFY2(e.erros.contains(QStringLiteral("primeira-pintura ")), qPrintable(e.erros));
    // The start-up wrote the desktop's defaults into the home.
    QCOMPARE(test::fileBytes(home.dados() / "fundo.bbl"), std::string("clTeal\r\n"));
  }

  void missingTranslationEndsWithAnError() {
    HomeDeTeste home(false);
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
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
