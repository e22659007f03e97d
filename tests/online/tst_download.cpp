// Downloads against a loopback server: good lists, every way a server can misbehave, and
// cancelling a transfer in progress.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/download.h"
#include "servidor_de_teste.h"
#include "support/files.h"

namespace fs = std::filesystem;
using velarim::test::Resposta;
using velarim::test::ServidorDeTeste;

// Runs the download functions against one loopback server shared by the tests, and checks the
// result, the time taken and what is left on disk. A test sets the answer of a path, then blocks
// in the download while the server answers from its own thread. TMPDIR points at a directory owned
// by the test object, so counting its entries shows whether a download left a file behind; a test
// that receives a file removes it to keep later counts at zero. Resposta is declared a metatype so
// that data rows can carry it.
Q_DECLARE_METATYPE(Resposta)

class TstDownload : public QObject {
  Q_OBJECT

  QTemporaryDir temporarios_;
  ServidorDeTeste servidor_;

  std::string url(const char* caminho) const {
    return servidor_.endereco().toStdString() + caminho;
  }
  // Files the downloads left in the temporary directory.
  int arquivosTemporarios() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(temporarios_.path().toStdString())) {
      (void)e;
      ++n;
    }
    return n;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(temporarios_.isValid());
    // Qt Test calls initTestCase before the tests, so the variable is in place before the first
    // download looks for a temporary directory.
    qputenv("TMPDIR", temporarios_.path().toLocal8Bit());
    for (const char* v :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
      qunsetenv(v);
    }
  }

  void linesOfAGoodResponseAndNoFileLeft() {
    servidor_.definirCorpo("/lista", "17/12/2026\r\nsegunda\nterceira \xE7\r\n");
    const auto linhas = velarim::baixarLinhas(url("/lista"));
    QVERIFY(linhas);
    // CR LF and a bare LF both end a line, the last break adds no empty fourth line, and byte E7
    // arrives unconverted.
    QCOMPARE(*linhas, (std::vector<std::string>{"17/12/2026", "segunda", "terceira \xE7"}));
    QCOMPARE(arquivosTemporarios(), 0);
  }

  void aFileKeepsEveryByteAndFollowsAnHttpRedirect() {
    // The length is given because the data holds NUL bytes: read as a C string it would end after
    // the first 8.
    const QByteArray figura("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    servidor_.definirCorpo("/figura.png", figura);
    servidor_.definir("/antiga.png", Resposta::redirecao("/figura.png"));
    const auto arquivo = velarim::baixarParaArquivo(url("/antiga.png"));
    QVERIFY(arquivo);
    QCOMPARE(velarim::test::fileBytes(*arquivo), figura.toStdString());
    fs::remove(*arquivo);
  }

  // Every row fails as a list; `comoArquivo` tells whether it fails as a picture too (a
  // picture is binary: only the transfer itself can fail it).
  void failures_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<bool>("comoArquivo");
    QTest::newRow("not found") << Resposta::comCorpo("a\r\nb\r\nc\r\n", 404) << true;
    QTest::newRow("server error") << Resposta::comCorpo("a\r\nb\r\n", 500) << true;
    QTest::newRow("NUL byte") << Resposta::comCorpo(QByteArray("a\r\nb\0c\r\nd\r\n", 10)) << false;
    QTest::newRow("binary") << Resposta::comCorpo("a\r\n\x01\x02\x03\r\nd\r\n") << false;
    QTest::newRow("redirect to a local file") << Resposta::redirecao("file:///etc/passwd") << true;
    QTest::newRow("redirect to ftp") << Resposta::redirecao("ftp://127.0.0.1/lista") << true;
    // Sent without Content-Length, so the excess shows only while the body arrives.
    QTest::newRow("50 MB") << Resposta::doTipo(Resposta::Tipo::kEnorme) << true;
  }
  void failures() {
    QFETCH(Resposta, resposta);
    QFETCH(bool, comoArquivo);
    servidor_.definir("/falha", resposta);
    QVERIFY(!velarim::baixarLinhas(url("/falha")));
    const auto arquivo =
        velarim::baixarParaArquivo(url("/falha"), {.limiteDeBytes = velarim::kLimiteDeFigura});
    // A row with comoArquivo false, such as the NUL byte, must deliver a file, which is then
    // removed so that the count can be zero.
    QCOMPARE(arquivo.has_value(), !comoArquivo);
    if (arquivo) fs::remove(*arquivo);
    QCOMPARE(arquivosTemporarios(), 0);
  }

  void otherSchemesAreNotSpoken() {
    QVERIFY(!velarim::baixarLinhas("file:///etc/passwd"));
    QVERIFY(!velarim::baixarLinhas("ftp://127.0.0.1/lista"));
    QCOMPARE(arquivosTemporarios(), 0);
  }

  void aServerThatStallsEndsWithinTheTimeouts_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::newRow("body that never ends") << Resposta::doTipo(Resposta::Tipo::kSemFim);
    QTest::newRow("never answers") << Resposta::doTipo(Resposta::Tipo::kSilencio);
  }
  void aServerThatStallsEndsWithinTheTimeouts() {
    QFETCH(Resposta, resposta);
    servidor_.definir("/lento", resposta);
    QElapsedTimer relogio;
    relogio.start();
    // In both rows the server has read the request, so the total time must end them; 5000 ms
    // leaves slack over the 800 asked for.
    QVERIFY(!velarim::baixarLinhas(url("/lento"), {.tempoTotal = std::chrono::milliseconds(800)}));
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(arquivosTemporarios(), 0);
  }

  void noServerAtAll() {
    // A port nobody listens on: the connection is refused.
    quint16 porta = 0;
    {
      // Takes a port from the system and gives it up when the block ends.
      ServidorDeTeste efemero;
      porta = efemero.porta();
    }
    QVERIFY(!velarim::baixarLinhas("http://127.0.0.1:" + std::to_string(porta) + "/lista"));
  }

  void cancellingStopsATransferPromptly() {
    servidor_.definir("/sem-fim", Resposta::doTipo(Resposta::Tipo::kSemFim));
    std::atomic<bool> cancelar{false};
    std::thread cancelador([&cancelar] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      cancelar = true;
    });
    QElapsedTimer relogio;
    relogio.start();
    const auto linhas = velarim::baixarLinhas(url("/sem-fim"), {.cancelar = &cancelar});
    // Read before join() so that waiting for the thread does not count. The join() comes before
    // the checks: a failed QVERIFY returns, and destroying a joinable thread ends the program.
    const qint64 decorrido = relogio.elapsed();
    cancelador.join();
    QVERIFY(!linhas);
    QVERIFY2(decorrido < 1500, qPrintable(QString::number(decorrido)));
  }
};

QTEST_GUILESS_MAIN(TstDownload)
#include "tst_download.moc"
