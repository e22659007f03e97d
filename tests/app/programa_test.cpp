// The real program, started offscreen (or on a virtual X server) on temporary homes: it shows
// its desktop and quits cleanly, a translation that cannot be loaded ends it with a non-zero
// status, a second copy on the same home hands over to the first (or, as another user, does not
// run), and a session bus that does not answer does not hold the start.
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "home_de_teste.h"
#include "servidor_de_teste.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"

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

  // What a killed restore of notes left (its hidden temporary files, however new) is gone after
  // the next start; the notes themselves stay.
  void theStartRemovesWhatAKilledRestoreOfNotesLeft() {
    HomeDeTeste home;
    home.write("dados/notas/57_esq.bbl", "nota");
    home.write("dados/notas/.57_dir.bbl.tmp-Ab12Cd", "metade");
    home.write("dados/notas/sub/.3_esq.bbl.tmp-Zz99Yy", "metade");
    const Execucao e =
        executar({QStringLiteral("--home"), QString::fromStdString(home.path().string()),
                  QStringLiteral("--sair-apos"), QStringLiteral("100")});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(test::fileBytes(home.dados() / "notas" / "57_esq.bbl"), std::string("nota"));
    QVERIFY(!fs::exists(home.dados() / "notas" / ".57_dir.bbl.tmp-Ab12Cd"));
    QVERIFY(!fs::exists(home.dados() / "notas" / "sub" / ".3_esq.bbl.tmp-Zz99Yy"));
  }

  // Runs the program offscreen as the user nobody; nothing when it cannot be started so.
  static std::optional<Execucao> executarComoNinguem(const QStringList& argumentos) {
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));  // root's
    processo.setProcessEnvironment(ambiente);
    processo.setChildProcessModifier([] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        ::_exit(120);
      }
    });
    processo.start(QStringLiteral(VELARIM_PROGRAMA), argumentos);
    if (!processo.waitForFinished(120000) || processo.exitCode() == 120) return std::nullopt;
    Execucao e;
    e.codigo = processo.exitCode();
    e.status = processo.exitStatus();
    e.saida = QString::fromLocal8Bit(processo.readAllStandardOutput());
    e.erros = QString::fromLocal8Bit(processo.readAllStandardError());
    return e;
  }

  // Starts the program on the home and waits for its first paint.
  static void iniciarPrimeira(QProcess& primeira, const fs::path& home) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    ambiente.insert(QStringLiteral("VELARIM_MARCAR_PRIMEIRA_PINTURA"), QStringLiteral("1"));
    primeira.setProcessEnvironment(ambiente);
    primeira.start(QStringLiteral(VELARIM_PROGRAMA),
                   {QStringLiteral("--home"), QString::fromStdString(home.string()),
                    QStringLiteral("--sair-apos"), QStringLiteral("60000")});
    QVERIFY(primeira.waitForStarted());
    QByteArray erros;
    QTRY_VERIFY_WITH_TIMEOUT(
        (erros += primeira.readAllStandardError()).contains("primeira-pintura"), 60000);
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
    iniciarPrimeira(primeira, home.path());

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

  // On a shared home, a copy of another user does not run beside the first: it says why, in the
  // home's language and naming the lock file, and ends with status 1; the first goes on. Once
  // the first has ended the lock file is still the first user's, and the home is still refused.
  void aCopyOfAnotherUserDoesNotRunOnTheHome() {
    if (::geteuid() != 0) QSKIP("running a copy as another user needs root");
    HomeDeTeste home;
    test::writeFile(home.dados() / "linguagens" / "diretorio_linguagem_atual.bbl", "english\r\n");
    fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    const QString casa = QString::fromStdString(fs::canonical(home.path()).string());
    const QString trava = casa + QStringLiteral("/.velarim.lock");
    const QStringList argumentos = {QStringLiteral("--home"), casa, QStringLiteral("--sair-apos"),
                                    QStringLiteral("300")};

    QProcess primeira;
    iniciarPrimeira(primeira, home.path());
    std::optional<Execucao> segunda = executarComoNinguem(argumentos);
    if (!segunda)
      QSKIP("the user nobody cannot run the built program (its directories are closed)");
    QCOMPARE(segunda->status, QProcess::NormalExit);
    QCOMPARE(segunda->codigo, 1);
    QCOMPARE(segunda->erros.split(QLatin1Char('\n')).filter(QStringLiteral("velarim:")),
             QStringList(QStringLiteral("velarim: The folder %1 is already open in another "
                                        "user's Velarim (lock file %2). The program will not "
                                        "open on this folder while it is in use.")
                             .arg(casa, trava)));
    QCOMPARE(primeira.state(), QProcess::Running);
    primeira.terminate();
    QVERIFY(primeira.waitForFinished(10000));

    segunda = executarComoNinguem(argumentos);
    QVERIFY(segunda);
    QCOMPARE(segunda->codigo, 1);
    QCOMPARE(segunda->erros.split(QLatin1Char('\n')).filter(QStringLiteral("velarim:")),
             QStringList(QStringLiteral("velarim: The folder %1 could not be locked: the lock "
                                        "file %2 could not be used (permission denied). The "
                                        "program will not open on this folder, so that two "
                                        "copies do not write the same files.")
                             .arg(casa, trava)));
  }

  // The desktop appears and the program ends normally whatever the session bus does: one that
  // accepts connections and never answers, or none at the address given. On the X11 platform
  // (a virtual X server), whose accessibility bridge asks for the bus when the first window
  // text is set.
  void theStartDoesNotWaitForTheSessionBus() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) QSKIP("Xvfb is not installed: no X server for the X11 platform");
    QProcess servidorX;
    servidorX.start(xvfb,
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1280x1024x24")});
    QVERIFY(servidorX.waitForStarted());
    QByteArray tela;
    QTRY_VERIFY_WITH_TIMEOUT((tela += servidorX.readAllStandardOutput()).contains('\n'), 30000);
    const std::string display = ":" + tela.trimmed().toStdString();

    HomeDeTeste home;
    test::TempDir barramentos;
    const fs::path parado = barramentos.path() / "parado";
    const int escuta = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    std::strncpy(endereco.sun_path, parado.c_str(), sizeof(endereco.sun_path) - 1);
    QVERIFY(::bind(escuta, reinterpret_cast<const sockaddr*>(&endereco), sizeof(endereco)) == 0);
    QVERIFY(::listen(escuta, 16) == 0);  // never accepts: the connections wait forever

    for (const fs::path& barramento : {parado, barramentos.path() / "nada-aqui"}) {
      const test::ProcessResult r =
          test::runProgram(VELARIM_PROGRAMA, {"--home", home.path().string(), "--sair-apos", "300"},
                           {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                            "VELARIM_MARCAR_PRIMEIRA_PINTURA=1",
                            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + barramento.string()},
                           std::chrono::minutes(1));
      QVERIFY2(!r.timedOut, barramento.c_str());
      QCOMPARE(r.exitStatus, 0);
      QVERIFY2(r.err.find("primeira-pintura ") != std::string::npos, r.err.c_str());
    }
    ::close(escuta);
    servidorX.terminate();
    QVERIFY(servidorX.waitForFinished(10000));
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
