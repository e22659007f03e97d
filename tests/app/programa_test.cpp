// The real program, started offscreen on temporary homes: it shows its desktop and quits
// cleanly, a translation that cannot be loaded ends it with a non-zero status, and a second
// copy on the same home hands over to the first.
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "home_de_teste.h"
#include "servidor_de_teste.h"
#include "support/child_process.h"
#include "support/files.h"

namespace velarim {

using teste::HomeDeTeste;
namespace fs = std::filesystem;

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
  static Execucao executar(const QStringList& argumentos, bool semTela = false,
                           std::chrono::milliseconds prazo = std::chrono::minutes(2)) {
    std::vector<std::string> args;
    for (const QString& a : argumentos) args.push_back(a.toStdString());
    std::vector<std::string> ambiente = {
        semTela ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy",
        "VELARIM_MARCAR_PRIMEIRA_PINTURA=1"};
    if (semTela) ambiente.push_back("DISPLAY");
    const test::ProcessResult r = test::runProgram(VELARIM_PROGRAMA, args, ambiente, prazo);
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
    // The start-up keeps the desktop's defaults without writing them.
    QCOMPARE(test::fileBytes(home.dados() / "fundo.bbl"), std::string("<missing>"));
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

  // A second copy on the same home hands over to the first and ends at once, with status 0;
  // the first goes on.
  void aSecondCopyOnTheSameHomeEndsAndTheFirstGoesOn() {
    HomeDeTeste home;
    QProcess primeira;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    ambiente.insert(QStringLiteral("VELARIM_MARCAR_PRIMEIRA_PINTURA"), QStringLiteral("1"));
    primeira.setProcessEnvironment(ambiente);
    primeira.start(QStringLiteral(VELARIM_PROGRAMA),
                   {QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                    QStringLiteral("--sair-apos"), QStringLiteral("60000")});
    QVERIFY(primeira.waitForStarted());
    QByteArray erros;
    QTRY_VERIFY_WITH_TIMEOUT(
        (erros += primeira.readAllStandardError()).contains("primeira-pintura"), 60000);

    QElapsedTimer relogio;
    relogio.start();
    const Execucao segunda =
        executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")});
    QCOMPARE(segunda.status, QProcess::NormalExit);
    QCOMPARE(segunda.codigo, 0);
    QVERIFY2(relogio.elapsed() < 10000, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY2(!segunda.erros.contains(QStringLiteral("primeira-pintura")),
             qPrintable(segunda.erros));
    QCOMPARE(primeira.state(), QProcess::Running);

    // Another home is another copy.
    HomeDeTeste outra;
    const Execucao outraCasa =
        executar({QStringLiteral("--home"), QString::fromStdString(outra.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")});
    QCOMPARE(outraCasa.codigo, 0);
    QVERIFY(outraCasa.erros.contains(QStringLiteral("primeira-pintura")));

    primeira.terminate();
    QVERIFY(primeira.waitForFinished(10000));
  }

  // A lock file left in the home (here one written by a copy of the older kind, which took
  // its lock with QLockFile and was killed holding it) does not stop the next start.
  void aStaleLockIsTakenOver() {
    HomeDeTeste home;
    const QString lock = QString::fromStdString((home.path() / ".velarim.lock").string());
    const pid_t filho = ::fork();
    QVERIFY(filho >= 0);
    if (filho == 0) {
      QLockFile travada(lock);
      ::_exit(travada.tryLock(0) ? 0 : 1);  // ends holding it: the file stays
    }
    int status = 0;
    QCOMPARE(::waitpid(filho, &status, 0), filho);
    QVERIFY(QFileInfo::exists(lock));
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")});
    QCOMPARE(e.codigo, 0);
    QVERIFY2(e.erros.contains(QStringLiteral("primeira-pintura ")), qPrintable(e.erros));
  }

  // A cover that cannot be loaded ends the program with status 1; under --sair-apos its message
  // does not wait for OK.
  void aCoverThatCannotBeLoadedDoesNotWaitUnderSairApos() {
    HomeDeTeste home;
    test::writeFile(home.dados() / "capas" / "original.jpg", "isto nao e uma figura");
    test::writeFile(home.dados() / "capas" / "capa_atual.bbl", "");
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")},
                 false, std::chrono::seconds(30));
    QCOMPARE(e.status, QProcess::NormalExit);
    QCOMPARE(e.codigo, 1);
  }

  // With the web service pointed at a loopback server a start fills dados/downloads/; quitting
  // while a request hangs (its own timeout is 30 s) does not wait for it.
  void aStartFetchesFromTheWebServiceAndQuittingDoesNotWait() {
    const QString servico = QStringLiteral("/qorvi/webservice/");
    test::ServidorDeTeste servidor;
    servidor.definirCorpo(
        servico + "content.php",
        "01/01/2000\r\nx\r\n0;Livro de estudo;x;capa.png;https://a.example/;Um\r\n");
    servidor.definirCorpo(servico + "img/capa.png", "figura");
    for (const char* lista :
         {"ajuda_biblica_ads", "nomes_biblicos_ads", "pregacoes_ads", "hinos_e_canticos_ads"}) {
      servidor.definirCorpo(servico + lista + ".php", "01/01/2000 ads\r\na\r\nb\r\nc\r\n");
    }
    servidor.definirCorpo(servico + "ultima_versao_qorvi.php", "7.0.002\r\nhttps://a.example/\r\n");
    HomeDeTeste home;
    test::writeFile(home.dados() / "cfg/servico_web.var",
                    servidor.endereco().toStdString() + "\r\n");
    Execucao e = executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                           QStringLiteral("--sair-apos"), QStringLiteral("3000")});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(servidor.pedidos().size(), 7);
    const fs::path downloads = home.dados() / "downloads";
    QCOMPARE(
        test::fileBytes(downloads / "recursosextras/content.data"),
        std::string("01/01/2000\r\nx\r\n0;Livro de estudo;x;capa.png;https://a.example/;Um\r\n"));
    QCOMPARE(test::fileBytes(downloads / "recursosextras/img/capa.png"), std::string("figura"));
    QCOMPARE(test::fileBytes(downloads / "hinos_e_canticos_ads/hinos_e_canticos_ads.data"),
             std::string("01/01/2000 ads\r\na\r\nb\r\nc\r\n"));
    QCOMPARE(test::fileBytes(downloads / "last_load.var"), std::string("01/01/2000 ads\r\n"));

    test::ServidorDeTeste lento;
    lento.definir(servico + "content.php", test::Resposta::doTipo(test::Resposta::Tipo::kSemFim));
    HomeDeTeste outra;
    test::writeFile(outra.dados() / "cfg/servico_web.var", lento.endereco().toStdString() + "\r\n");
    e = executar({QStringLiteral("--home"), QString::fromStdString(outra.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("300")},
                 false, std::chrono::seconds(20));
    QCOMPARE(e.codigo, 0);
    QCOMPARE(lento.pedidos(), QStringList(servico + "content.php"));
    QVERIFY(!fs::exists(outra.dados() / "downloads/recursosextras/content.data"));
  }

  void helpAndBadArguments() {
    Execucao e = executar({QStringLiteral("--help")}, true);  // help needs no display
    QCOMPARE(e.status, QProcess::NormalExit);
    QCOMPARE(e.codigo, 0);
    QVERIFY(e.saida.contains(QStringLiteral("--home DIR")));
    QVERIFY(e.saida.contains(QStringLiteral("--sair-apos MS")));
    // Each ends with status 2 before anything is shown, while the desktop's pictures are still
    // being decoded: the decoding stops before the application object goes.
    const QStringList errados[] = {{QStringLiteral("--nada")},
                                   {QStringLiteral("--home")},
                                   {QStringLiteral("--sair-apos"), QStringLiteral("logo")}};
    for (const QStringList& argumentos : errados) {
      e = executar(argumentos);
      QCOMPARE(e.status, QProcess::NormalExit);
      QCOMPARE(e.codigo, 2);
    }
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::ProgramaTest)
#include "programa_test.moc"
