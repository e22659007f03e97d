// The online checks against a loopback web service: the whole chain stored byte for byte, the
// rules that stop it, hostile picture names and responses, the new-version question, and
// quitting while a request hangs.
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <set>

#include "online/verificacoes_online_thread.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "servidor_de_teste.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;
using test::Resposta;
using test::ServidorDeTeste;
using test::writeFile;

namespace {

// Drives the chain of online checks, from the content page to the question about a new version,
// against a loopback server and a home directory made fresh for each scenario. Cenario writes the
// server's address into the home, gives each page of the chain a good answer and starts the
// checks; a test changes pages or files first, then rodar() turns the event loop until the run
// ends. What is compared afterwards is the paths requested, the files stored and the addresses
// collected in abertos_. The clock stands at 17 December 2026 and the pages are stamped the day
// before, so they count as news.
constexpr char kServico[] = "/qorvi/webservice/";

// The line "curta" has too few fields to name a picture but must still be stored. The last line
// ends in a bare LF, which becomes CR LF in the stored file. The literal is split after byte ED
// because the b that follows would be read as part of the hex escape.
const QByteArray kConteudo =
    "16/12/2026\r\n"
    "cabecalho\r\n"
    "0;Livro de estudo;x;capa.png;https://loja.example/livro;Um livro\r\n"
    "curta\r\n"
    "1;Curso b\xED"
    "blico;x;curso.jpg;https://loja.example/curso;Um curso\n";
// Both pictures hold NUL bytes, so their lengths are given (8 + 2 + 4 = 14 here); a copy cut at a
// NUL would fail the comparison.
const QByteArray kCapa("\x89PNG\r\n\x1A\n\0\0capa", 14);
const QByteArray kCurso("\xFF\xD8\xFF\xE0\0curso", 10);

// Every regular file under the directory, relative to it.
std::set<std::string> arquivosSob(const fs::path& pasta) {
  std::set<std::string> nomes;
  // A chain that stops early may leave no directory, and the iterator would throw on a missing
  // one.
  if (!fs::exists(pasta)) return nomes;
  for (const auto& e : fs::recursive_directory_iterator(pasta)) {
    if (e.is_regular_file()) nomes.insert(fs::relative(e.path(), pasta).generic_string());
  }
  return nomes;
}

// One home pointed at one fresh server.
struct Cenario {
  test::TempDir home;
  ServidorDeTeste servidor;
  // Declared last, so it is destroyed first: the checks end while the server and the home they use
  // still exist.
  std::unique_ptr<VerificacoesOnlineThread> verificacoes;

  Cenario() {
    // Only the root goes into the file; the checks add the path in kServico themselves.
    writeFile(home.path() / "dados/cfg/servico_web.var",
              servidor.endereco().toStdString() + "/\r\n");
    pagina("content.php", kConteudo);
    pagina("img/capa.png", kCapa);
    pagina("img/curso.jpg", kCurso);
    pagina("ajuda_biblica_ads.php", "16/12/2026 a\r\nAjuda\r\nanuncio a\r\n");
    pagina("nomes_biblicos_ads.php", "16/12/2026 n\r\nNomes\r\nanuncio n\r\n");
    // Four lines, because three stop the chain at this page, though they are enough for the two
    // pages above.
    pagina("pregacoes_ads.php",
           "16/12/2026 p\r\nPrega\xE7\xF5"
           "es\r\nanuncio p\r\nfim\r\n");
    pagina("hinos_e_canticos_ads.php", "16/12/2026 h\r\nHinos\r\nanuncio h\r\nfim\r\n");
    // The same version the program gives as its own, so by default nothing is asked.
    pagina("ultima_versao_qorvi.php", "7.0.002\r\nhttps://velarim.example/baixar\r\n");
  }
  void pagina(const QString& nome, const QByteArray& corpo) {
    servidor.definirCorpo(kServico + nome, corpo);
  }
  void pagina(const QString& nome, Resposta resposta) {
    servidor.definir(kServico + nome, std::move(resposta));
  }
  fs::path downloads() const { return home.path() / "dados/downloads"; }
  std::string arquivo(const char* relativo) const { return fileBytes(downloads() / relativo); }
  // The pages asked for, without the service's prefix.
  QStringList pedidos() const {
    QStringList p = servidor.pedidos();
    for (QString& s : p) s.remove(QString::fromLatin1(kServico));
    return p;
  }

  void iniciar(VerificacoesOnlineThread::Tempos tempos = {},
               std::function<bool(const QString&)> perguntar = {}) {
    verificacoes = std::make_unique<VerificacoesOnlineThread>(home.path(), tempos);
    verificacoes->perguntar = std::move(perguntar);
  }
  bool rodar(VerificacoesOnlineThread::Tempos tempos = {},
             std::function<bool(const QString&)> perguntar = {}) {
    iniciar(tempos, std::move(perguntar));
    QElapsedTimer relogio;
    relogio.start();
    // qWait keeps this thread's events moving while the checks run; a plain sleep would hold up
    // whatever is queued to it. After 20 seconds the loop gives up, and rodar() returns false if
    // the run has still not ended.
    while (!verificacoes->terminada() && relogio.elapsed() < 20000) {
      QTest::qWait(10);
    }
    QApplication::processEvents();
    return verificacoes->terminada();
  }
};

// In request order: tests take mid(0, n) of it to say that the chain stopped at the n-th request.
const QStringList kCadeiaInteira = {"content.php",
                                    "img/capa.png",
                                    "img/curso.jpg",
                                    "ajuda_biblica_ads.php",
                                    "nomes_biblicos_ads.php",
                                    "pregacoes_ads.php",
                                    "hinos_e_canticos_ads.php",
                                    "ultima_versao_qorvi.php"};

}  // namespace

class TstVerificacoesOnline : public QObject {
  Q_OBJECT

  std::string hoje_;
  QStringList abertos_;

 public Q_SLOTS:
  void receberEndereco(const QUrl& url) { abertos_ << url.toString(); }

 private Q_SLOTS:
  void initTestCase() {
    for (const char* v :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
      qunsetenv(v);
    }
    // The day is fixed before hoje_ is taken from it, so midnight cannot fall between a stamp and
    // its check.
    Clock::fix(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    hoje_ = fromQString(dateText(Clock::today()));
    for (const char* esquema : {"http", "https", "file", "javascript", "mailto", "ftp"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), this, "receberEndereco");
    }
  }
  void init() { abertos_.clear(); }
  void cleanupTestCase() {
    for (const char* esquema : {"http", "https", "file", "javascript", "mailto", "ftp"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }
  }

  void theWholeChainIsStoredAsReceived() {
    Cenario c;
    QVERIFY(c.rodar());
    QCOMPARE(c.pedidos(), kCadeiaInteira);
    QCOMPARE(c.arquivo("recursosextras/content.data"),
             std::string("16/12/2026\r\ncabecalho\r\n"
                         "0;Livro de estudo;x;capa.png;https://loja.example/livro;Um livro\r\n"
                         "curta\r\n"
                         "1;Curso b\xED"
                         "blico;x;curso.jpg;https://loja.example/curso;Um curso\r\n"));
    QCOMPARE(c.arquivo("recursosextras/img/capa.png"), kCapa.toStdString());
    QCOMPARE(c.arquivo("recursosextras/img/curso.jpg"), kCurso.toStdString());
    QCOMPARE(c.arquivo("ajuda_biblica_ads/ajuda_biblica_ads.data"),
             std::string("16/12/2026 a\r\nAjuda\r\nanuncio a\r\n"));
    QCOMPARE(c.arquivo("nomes_biblicos_ads/nomes_biblicos_ads.data"),
             std::string("16/12/2026 n\r\nNomes\r\nanuncio n\r\n"));
    QCOMPARE(c.arquivo("pregacoes_ads/pregacoes_ads.data"),
             std::string("16/12/2026 p\r\nPrega\xE7\xF5"
                         "es\r\nanuncio p\r\nfim\r\n"));
    QCOMPARE(c.arquivo("hinos_e_canticos_ads/hinos_e_canticos_ads.data"),
             std::string("16/12/2026 h\r\nHinos\r\nanuncio h\r\nfim\r\n"));
    // The first line of the hymns page, the last page stored; when the chain stops earlier, the
    // stamp of an earlier page stays here.
    QCOMPARE(c.arquivo("last_load.var"), std::string("16/12/2026 h\r\n"));
    QVERIFY(abertos_.isEmpty());
    QVERIFY(!fs::exists(c.home.path() / "dados/cfg/pergunta_nova_versao.var"));
  }

  void rulesThatStopTheChain() {
    const std::string hoje = hoje_;
    // preparar changes the scenario before the run, pedidos shows where the chain stopped and
    // arquivos what is on disk by then. Content that is refused leaves no last_load.var, so the
    // day is not marked as fetched; in the sermons case the pages stored earlier stay.
    const struct {
      const char* caso;
      std::function<void(Cenario&)> preparar;
      QStringList pedidos;
      std::set<std::string> arquivos;
    } kCasos[] = {
        {"fetched today already",
         [hoje](Cenario& c) { writeFile(c.downloads() / "last_load.var", hoje + "\r\n"); },
         {},
         {"last_load.var"}},
        {"content of two lines",
         [](Cenario& c) { c.pagina("content.php", "16/12/2026\r\nx\r\n"); },
         {"content.php"},
         {}},
        {"content stamped today",
         [hoje](Cenario& c) {
           // Three lines, so it is the stamp that stops the chain and not the length, as in the
           // case above.
           c.pagina("content.php", QByteArray::fromStdString(hoje) + "\r\nx\r\ny\r\n");
         },
         {"content.php"},
         {}},
        {"content holding a NUL byte",
         [](Cenario& c) { c.pagina("content.php", kConteudo + QByteArray("\0\r\n", 3)); },
         {"content.php"},
         {}},
        {"content of 50 MB",
         [](Cenario& c) { c.pagina("content.php", Resposta::doTipo(Resposta::Tipo::kEnorme)); },
         {"content.php"},
         {}},
        {"content not found",
         [](Cenario& c) { c.pagina("content.php", Resposta::comCorpo(kConteudo, 404)); },
         {"content.php"},
         {}},
        {"sermons of three lines",
         [](Cenario& c) { c.pagina("pregacoes_ads.php", "16/12/2026 p\r\nx\r\ny\r\n"); },
         kCadeiaInteira.mid(0, 6),
         {"last_load.var", "recursosextras/content.data", "recursosextras/img/capa.png",
          "recursosextras/img/curso.jpg", "ajuda_biblica_ads/ajuda_biblica_ads.data",
          "nomes_biblicos_ads/nomes_biblicos_ads.data"}},
    };
    for (const auto& caso : kCasos) {
      Cenario c;
      caso.preparar(c);
      QVERIFY2(c.rodar(), caso.caso);
      QVERIFY2(c.pedidos() == caso.pedidos, qPrintable(c.pedidos().join(' ')));
      QVERIFY2(arquivosSob(c.downloads()) == caso.arquivos, caso.caso);
    }
  }

  void picturesOnlyUnderPlainNamesAndNeverReplaced() {
    Cenario c;
    // Ways to leave the img directory or to make an unusable name: both separators, a drive, a
    // quote, a control character, an absolute path, the parent and nothing at all.
    const char* kHostis[] = {"../fora.png",
                             "sub/dentro.png",
                             "..\\fora2.png",
                             "C:fora.png",
                             "a\"b.png",
                             "tab\t.png",
                             "/etc/fora.png",
                             "..",
                             ""};
    QByteArray conteudo = "16/12/2026\r\ncabecalho\r\n";
    for (const char* nome : kHostis) {
      conteudo += QByteArray("0;Titulo hostil;x;") + nome + ";https://a.example/;d\r\n";
    }
    conteudo += "0;Titulo velho;x;velha.png;https://a.example/;d\r\n";
    conteudo += "0;Titulo falho;x;falta.png;https://a.example/;d\r\n";
    // Byte E7 is ç: the request carries it as UTF-8, percent-encoded (%C3%A7) like the space
    // (%20), and the file gets the plain name.
    conteudo += "0;Titulo com espaco;x;com espa\xE7o.png;https://a.example/;d\r\n";
    c.pagina("content.php", conteudo);
    c.pagina("img/velha.png", "nova");
    c.pagina("img/com%20espa%C3%A7o.png", "figura com espaco");
    // Differs from what the server offers, so a replacement would show in the bytes.
    writeFile(c.downloads() / "recursosextras/img/velha.png", "antiga");

    QVERIFY(c.rodar());
    // Only the plain names were asked for; the old picture was not even fetched again, and a
    // picture that failed did not stop the chain.
    QCOMPARE(c.pedidos(),
             QStringList({"content.php", "img/falta.png", "img/com%20espa%C3%A7o.png",
                          "ajuda_biblica_ads.php", "nomes_biblicos_ads.php", "pregacoes_ads.php",
                          "hinos_e_canticos_ads.php", "ultima_versao_qorvi.php"}));
    // Looks at the whole home, since a hostile name could have put a file outside downloads.
    // falta.png, which the server answers with 404, is absent as well: a failed picture leaves
    // nothing behind.
    QCOMPARE(
        arquivosSob(c.home.path()),
        (std::set<std::string>{"dados/cfg/servico_web.var", "dados/downloads/last_load.var",
                               "dados/downloads/recursosextras/content.data",
                               "dados/downloads/recursosextras/img/velha.png",
                               "dados/downloads/recursosextras/img/com espaço.png",
                               "dados/downloads/ajuda_biblica_ads/ajuda_biblica_ads.data",
                               "dados/downloads/nomes_biblicos_ads/nomes_biblicos_ads.data",
                               "dados/downloads/pregacoes_ads/pregacoes_ads.data",
                               "dados/downloads/hinos_e_canticos_ads/hinos_e_canticos_ads.data"}));
    QCOMPARE(c.arquivo("recursosextras/img/velha.png"), std::string("antiga"));
    QCOMPARE(c.arquivo("recursosextras/content.data"), conteudo.toStdString());
  }

  void theNewVersionIsOfferedOnceADay() {
    Cenario c;
    c.pagina("ultima_versao_qorvi.php", "7.1.000\r\nhttps://velarim.example/baixar\r\n");
    TDialog001 dialogo;
    auto perguntar = [&dialogo](const QString& t) { return dialogo.perguntar(t); };
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      QVERIFY(c.rodar({}, perguntar));
      QCOMPARE(sim.texts(),
               QStringList(QString::fromUtf8(
                   "Uma Nova Versão da Velarim Está Disponível! (7.1.000). Sua Versão Antiga é "
                   "7.0.002 Deseja Fazer o Download Agora?")));
    }
    QCOMPARE(abertos_, QStringList("https://velarim.example/baixar"));
    // The day of the question is kept here, apart from last_load.var, which is removed below; so
    // this file alone can hold the second question back.
    QCOMPARE(fileBytes(c.home.path() / "dados/cfg/pergunta_nova_versao.var"), hoje_ + "\r\n");

    // A later start on the same day fetches again but does not ask again.
    fs::remove(c.downloads() / "last_load.var");
    {
      DialogAnswerer sim(DialogAnswerer::Answer::kYes);
      QVERIFY(c.rodar({}, perguntar));
      QCOMPARE(sim.answered(), 0);
    }
    // The version page was reached both times, so the missing question is not due to a chain that
    // stopped early.
    QCOMPARE(c.pedidos().count("ultima_versao_qorvi.php"), 2);
    QCOMPARE(abertos_.size(), 1);
  }

  void onlyAWebDownloadPageIsOpened_data() {
    QTest::addColumn<QByteArray>("pagina");
    QTest::newRow("javascript") << QByteArray("javascript:alert(1)");
    QTest::newRow("file") << QByteArray("file:///etc/passwd");
    QTest::newRow("mail") << QByteArray("mailto:a@b.example");
    QTest::newRow("ftp") << QByteArray("ftp://velarim.example/baixar");
  }
  void onlyAWebDownloadPageIsOpened() {
    QFETCH(QByteArray, pagina);
    Cenario c;
    c.pagina("ultima_versao_qorvi.php", "7.1.000\r\n" + pagina + "\r\n");
    TDialog001 dialogo;
    DialogAnswerer sim(DialogAnswerer::Answer::kYes);
    QVERIFY(c.rodar({}, [&dialogo](const QString& t) { return dialogo.perguntar(t); }));
    // The question is asked whatever the address; the scheme counts only after the yes. All four
    // schemes have handlers, so an opened one would be recorded.
    QCOMPARE(sim.answered(), 1);
    QVERIFY2(abertos_.isEmpty(), qPrintable(abertos_.join(' ')));
  }

  void noOnlineChecksWithoutAWebService() {
    Cenario c;
    // A blank line counts as no address, and the run is over at once, before the event loop has
    // turned.
    writeFile(c.home.path() / "dados/cfg/servico_web.var", " \r\n");
    c.iniciar();
    QVERIFY(c.verificacoes->base().empty());
    QVERIFY(c.verificacoes->terminada());
    // Gives a request sent by mistake time to reach the server before the list is checked.
    QTest::qWait(200);
    QVERIFY(c.servidor.pedidos().isEmpty());
    QVERIFY(!fs::exists(c.downloads()));
  }

  void noServerStopsAtTheFirstStepSilently() {
    Cenario c;
    quint16 porta = 0;
    {
      ServidorDeTeste efemero;
      porta = efemero.porta();
    }
    writeFile(c.home.path() / "dados/cfg/servico_web.var",
              "http://127.0.0.1:" + std::to_string(porta) + "\r\n");
    DialogAnswerer nenhum;
    QVERIFY(c.rodar());
    QCOMPARE(nenhum.answered(), 0);
    QVERIFY(!fs::exists(c.downloads()));
  }

  void aServerThatNeverAnswersEndsTheRunWithinTheTimeouts() {
    Cenario c;
    c.pagina("ajuda_biblica_ads.php", Resposta::doTipo(Resposta::Tipo::kSilencio));
    // The server reads the request and stays silent, so it is the total time of 800 ms that ends
    // the run.
    QVERIFY(c.rodar(
        {.conexao = std::chrono::milliseconds(500), .total = std::chrono::milliseconds(800)}));
    QCOMPARE(c.pedidos(), kCadeiaInteira.mid(0, 4));
    QVERIFY(!fs::exists(c.downloads() / "ajuda_biblica_ads"));
    // The content page was stored before the silence, so its first line is the stamp that remains.
    QCOMPARE(c.arquivo("last_load.var"), std::string("16/12/2026\r\n"));
  }

  void quittingDuringASlowResponseDoesNotWait() {
    Cenario c;
    c.pagina("content.php", Resposta::doTipo(Resposta::Tipo::kSemFim));
    c.iniciar();
    // Waits until the request has reached the server, so that the object is destroyed in the
    // middle of a transfer and not before it.
    QTRY_VERIFY(!c.pedidos().isEmpty());
    QElapsedTimer relogio;
    relogio.start();
    // The destructor must drop the open transfer: the server keeps the body open, so there is no
    // end of it to wait for.
    c.verificacoes.reset();
    QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(!fs::exists(c.downloads()));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::TstVerificacoesOnline)
#include "tst_verificacoes_online.moc"
