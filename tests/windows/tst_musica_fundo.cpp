// The background music window on a temporary home, playing for real on SDL's dummy driver:
// the list of dados/musicas, the start-up action and its settings, playing from the list and
// from a full path, the list playing round, the repeat rule, and the two failures (no file,
// and a file that cannot be played), each reported once.
#include "windows/fr_musica_fundo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <string>

#include "language/linguagem_interface.h"
#include "platform/music_player.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_home.h"

namespace velarim {

namespace fs = std::filesystem;
using test::fileBytes;
using test::writeFile;

namespace {

// The accented letter is one byte, as in the settings file, and no line ending is included, so
// each use adds its own.
const std::string kRepetirNao = "repetir=n\xE3o";
const std::string kTocarNao = "tocar na inicializacao=n\xE3o";

// A mono 16-bit WAV file of silence lasting `ms` milliseconds.
std::string wav(int ms) {
  const uint32_t taxa = 8000;
  // Two bytes per sample: 150 ms gives 8000 * 2 * 150 / 1000 = 2400 bytes. Multiplying first
  // avoids rounding loss but limits ms to 268435 before the 32-bit product wraps.
  const uint32_t dados = taxa * 2 * static_cast<uint32_t>(ms) / 1000;
  std::string b;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own order:
  // 16 becomes 10 00 00 00 in hex.
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&b](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk
  // and 8 of the data chunk's header make 36, plus the samples. For 150 ms that is 2436.
  u32(36 + dados);
  b += "WAVEfmt ";
  // Length of the format chunk's body, followed by its fields in fixed order: PCM, one channel,
  // sample rate, bytes per second, bytes per frame, bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(taxa);
  u32(taxa * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(dados);
  // Zero is the silent level for signed 16-bit samples.
  b.append(dados, '\0');
  return b;
}

// The constructor prepares only the home; criar() makes the window later, so a test can place
// music files first. Because janela is declared after home, it is destroyed first, while the
// directory still exists.
struct Janela {
  test::TestHome home;
  std::unique_ptr<Tfr_musica_fundo> janela;

  explicit Janela(const std::string& cfg = {}) {
    home.withShippedData({"linguagens"});
    fs::create_directories(home.dados() / "musicas");
    // An empty cfg leaves the settings file absent, which is not the same as writing an empty one.
    if (!cfg.empty()) home.write("dados/musicas/cfgmusica.bbl", cfg);
  }
  void criar() { janela = std::make_unique<Tfr_musica_fundo>(home.path()); }
  // The default of 150 ms lets a test reach the natural end of a file quickly; tests that need the
  // music still running ask for seconds.
  fs::path musica(const char* nome, int ms = 150) {
    const fs::path p = home.dados() / "musicas" / nome;
    writeFile(p, wav(ms));
    return p;
  }
  template <typename T = QPushButton>
  T* na(const char* nome) {
    return janela->findChild<T*>(QString::fromLatin1(nome));
  }
  QComboBox* lista() { return na<QComboBox>("cb_musica"); }
  std::string cfg() { return fileBytes(home.dados() / "musicas" / "cfgmusica.bbl"); }
  QString texto(const fs::path& p) { return QString::fromStdString(p.string()); }
};

}  // namespace

class MusicaFundoTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The files hold just "x", so the list must go by name alone. The extension is matched in lower
  // case, which leaves out c.WAV, while sorting ignores case and puts A.mid before b.wav.
  void theListHoldsTheMusicFilesOfItsDirectory() {
    Janela j;
    for (const char* nome : {"b.wav", "A.mid", "c.WAV", "d.txt", "e.mp3", "f.ogg"}) {
      j.home.write(std::string("dados/musicas/") + nome, "x");
    }
    j.criar();
    auto linguagem = TLinguagemInterface::criar(j.home.path(), nullptr);
    QVERIFY(linguagem);
    QVERIFY(j.janela->aplicarLinguagem(*linguagem).ok());
    QCOMPARE(j.janela->windowTitle(), QStringLiteral("Fundo Musical"));
    QCOMPARE(j.janela->size(), QSize(420, 46));
    j.janela->show();
    QStringList itens;
    for (int i = 0; i < j.lista()->count(); ++i) itens << j.lista()->itemText(i);
    QCOMPARE(itens, QStringList({"A.mid", "b.wav", "e.mp3"}));
    QCOMPARE(j.lista()->currentIndex(), 0);
    j.janela->close();
  }

  void theStartUpActionPlaysTheLastFileAndOnlyThenTheBoxWritesTheSettings() {
    test::TempDir fora;
    const fs::path arquivo = fora.path() / "hino.wav";
    writeFile(arquivo, wav(2000));
    const std::string inicial =
        arquivo.string() + "\r\nrepetir=sim\r\ntocar na inicializacao=sim\r\n";
    Janela j(inicial);
    j.criar();
    auto* tocar = j.na<QCheckBox>("check_tocar_na_inicializacao");
    // This click also changes the box, so the later check that it is ticked shows inicializar()
    // setting it from the file.
    tocar->click();  // before the start-up action the box writes nothing
    QCOMPARE(j.cfg(), inicial);

    j.janela->inicializar();
    QVERIFY(j.janela->iniciado());
    QVERIFY(tocar->isChecked());
    QVERIFY(j.na<QCheckBox>("check_repetir")->isChecked());
    QCOMPARE(j.lista()->currentText(), j.texto(arquivo));
    // Attached after inicializar() yet still expected to catch the signal: the start is reported
    // later, from the event loop, and not inside the call.
    QSignalSpy iniciou(&j.janela->tocador(), &MusicPlayer::started);
    QTRY_COMPARE(iniciou.size(), 1);
    QVERIFY(!j.janela->paradoPeloUsuario());

    // Each click flips the setting, and the box shows what the file now says.
    tocar->click();
    QVERIFY(!tocar->isChecked());
    QCOMPARE(j.cfg(), arquivo.string() + "\r\nrepetir=sim\r\n" + kTocarNao + "\r\n");
    tocar->click();
    QVERIFY(tocar->isChecked());
    QCOMPARE(j.cfg(), inicial);
    j.na<QCheckBox>("check_repetir")->click();
    // Only the repeat line changes; the path and the start-up line are written back as they were.
    QCOMPARE(j.cfg(), arquivo.string() + "\r\n" + kRepetirNao + "\r\ntocar na inicializacao=sim\r\n");
    j.na("bt_stop")->click();
    QVERIFY(j.janela->paradoPeloUsuario());
  }

  void withoutTheStartUpSettingNothingPlays() {
    Janela j("/m/a.wav\r\n" + kRepetirNao + "\r\n" + kTocarNao + "\r\n");
    j.criar();
    // Puts the box at odds with the file, so that inicializar() has to correct it.
    j.na<QCheckBox>("check_tocar_na_inicializacao")->setChecked(true);
    j.janela->inicializar();
    QVERIFY(!j.na<QCheckBox>("check_tocar_na_inicializacao")->isChecked());
    QVERIFY(!j.janela->tocador().playing());
    // The stored path is never tried, so it raises no complaint about an invalid file.
    QVERIFY(!j.janela->arquivoInvalido.pendente());
  }

  void playsFromTheListAndFromAFullPathPickedOutside() {
    Janela j;
    const fs::path daLista = j.musica("hino.wav", 3000);
    j.criar();
    j.janela->inicializar();  // no settings file: nothing plays, nothing is written
    QVERIFY(!fs::exists(j.home.dados() / "musicas" / "cfgmusica.bbl"));
    j.janela->preencherLista();
    QSignalSpy iniciou(&j.janela->tocador(), &MusicPlayer::started);
    j.na("bt_play")->click();
    QTRY_COMPARE(iniciou.size(), 1);
    QCOMPARE(j.janela->arquivoAtual(), daLista);
    // Playing stores the path and nothing else; the two options never set remain blank lines.
    QCOMPARE(j.cfg(), daLista.string() + "\r\n\r\n\r\n");

    test::TempDir fora;
    const fs::path outro = fora.path() / "outro.wav";
    writeFile(outro, wav(3000));
    QString nomeDoDialogo;
    // The click on bt_abrir_musica blocks while the file dialog is open, so a timer started
    // beforehand looks for the dialog every 10 ms and answers it from inside that loop.
    auto* timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, timer, [timer, outro, &nomeDoDialogo] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      // Stopped before the dialog is touched, so that another tick cannot answer it twice.
      timer->stop();
      timer->deleteLater();
      nomeDoDialogo = d->objectName();
      const QString caminho = QString::fromStdString(outro.string());
      d->selectFile(caminho);
      // The path is also typed into the name field, since Qt's own dialog takes its selection from
      // there when accepted.
      if (auto* n = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) n->setText(caminho);
      // QFileDialog::accept() is protected; the cast reaches the public one in QDialog, and the
      // virtual call still runs the file dialog's version.
      static_cast<QDialog*>(d)->accept();
    });
    timer->start();
    j.na("bt_abrir_musica")->click();
    QCOMPARE(nomeDoDialogo, QStringLiteral("abrir_musica"));
    QCOMPARE(j.lista()->currentText(), j.texto(outro));
    QCOMPARE(j.janela->tocador().file(), daLista);  // nothing new plays yet
    j.na("bt_play")->click();
    QTRY_COMPARE(iniciou.size(), 2);
    QCOMPARE(j.janela->tocador().file(), outro);
    QCOMPARE(j.cfg(), outro.string() + "\r\n\r\n\r\n");
    j.na("bt_stop")->click();
  }

  void withoutRepeatTheListPlaysRound() {
    Janela j;
    const fs::path a = j.musica("a.wav");
    const fs::path b = j.musica("b.wav");
    j.criar();
    j.janela->inicializar();
    j.janela->preencherLista();
    QSignalSpy iniciou(&j.janela->tocador(), &MusicPlayer::started);
    j.na("bt_play")->click();
    QTRY_COMPARE(iniciou.size(), 1);
    QCOMPARE(j.janela->tocador().file(), a);
    // Nothing is pressed between the starts: the end of a.wav must itself move the list to b.wav,
    // and the end of b.wav back to a.wav.
    QTRY_COMPARE_WITH_TIMEOUT(iniciou.size(), 2, 5000);
    QCOMPARE(j.janela->tocador().file(), b);
    QTRY_COMPARE_WITH_TIMEOUT(iniciou.size(), 3, 5000);  // after the last, the first
    QCOMPARE(j.janela->tocador().file(), a);
    j.na("bt_stop")->click();
  }

  void withRepeatTheEndAsksTheDesktopUnlessTheUserStopped() {
    Janela j;
    const fs::path a = j.musica("a.wav");
    j.musica("b.wav");
    j.criar();
    j.janela->inicializar();
    j.janela->preencherLista();
    // Nothing has played yet, so the file written here has a blank first line.
    j.na<QCheckBox>("check_repetir")->click();
    QCOMPARE(j.cfg(), "\r\nrepetir=sim\r\n\r\n");
    QVERIFY(!j.janela->deveRepetir());  // stopped by the user until something plays
    QSignalSpy terminou(&j.janela->tocador(), &MusicPlayer::finished);
    j.na("bt_play")->click();
    QTRY_COMPARE_WITH_TIMEOUT(terminou.size(), 1, 5000);
    // With repeat on, the window does not restart the file itself. It leaves a pending request,
    // and deveRepetir() tells whoever takes it whether to call bt_playClick().
    QVERIFY(j.janela->fimDaReproducao.pendente());
    QVERIFY(j.janela->deveRepetir());
    QCOMPARE(j.lista()->currentText(), QStringLiteral("a.wav"));  // the list did not move on
    QCOMPARE(j.janela->tocador().file(), a);

    j.janela->bt_playClick();  // what the desktop does
    // playing() is already true when the call returns, although the started signal comes later.
    QVERIFY(j.janela->tocador().playing());
    j.na("bt_stop")->click();
    QTRY_VERIFY(!j.janela->tocador().playing());
    QVERIFY(j.janela->paradoPeloUsuario());
    // Repeat is still ticked, but a stop by the user overrides it.
    QVERIFY(!j.janela->deveRepetir());
  }

  void aRequestWithoutAFileOrWithAFileThatCannotPlayFailsOnce_data() {
    QTest::addColumn<bool>("existe");
    QTest::newRow("no file") << false;
    QTest::newRow("garbage") << true;
  }
  void aRequestWithoutAFileOrWithAFileThatCannotPlayFailsOnce() {
    QFETCH(bool, existe);
    Janela j;
    j.musica("a.wav");
    j.criar();
    j.janela->inicializar();
    j.janela->preencherLista();
    // With repeat on, the good file's normal end would leave deveRepetir() true, so the check
    // further down shows that a failed request turns it off.
    j.na<QCheckBox>("check_repetir")->click();
    QSignalSpy iniciou(&j.janela->tocador(), &MusicPlayer::started);
    QSignalSpy terminou(&j.janela->tocador(), &MusicPlayer::finished);
    j.na("bt_play")->click();
    // Waits for the good file to end, so the counts start from exactly one start and one finish.
    QTRY_COMPARE_WITH_TIMEOUT(terminou.size(), 1, 5000);
    // A failed request must not store its path, so the settings are compared with this copy at the
    // end.
    const std::string antes = j.cfg();

    test::TempDir fora;
    const fs::path ruim = fora.path() / "ruim.mp3";
    if (existe) writeFile(ruim, std::string(4096, '\x11'));
    j.lista()->setEditText(j.texto(ruim));
    QSignalSpy falhou(j.janela.get(), &Tfr_musica_fundo::falhaAoTocar);
    j.janela->bt_playClick();
    // The two failures are reported by different routes: a file that exists but cannot be played
    // emits falhaAoTocar with its path, while a missing one sets arquivoInvalido and clears the
    // current file.
    if (existe) {
      QTRY_COMPARE(falhou.size(), 1);
      QVERIFY(falhou.first().first().toString().contains(j.texto(ruim)));
      QVERIFY(!j.janela->arquivoInvalido.pendente());
    } else {
      QVERIFY(j.janela->arquivoInvalido.pendente());
      QVERIFY(j.janela->arquivoAtual().empty());
    }
    // Nothing plays, and the repeat rule does not try the file again.
    QTRY_VERIFY(!j.janela->tocador().playing());
    QVERIFY(!j.janela->deveRepetir());
    // Gives a late second report or a retry time to arrive, so that the counts below really mean
    // once.
    QTest::qWait(100);
    QCOMPARE(falhou.size(), existe ? 1 : 0);
    QCOMPARE(iniciou.size(), 1);
    QCOMPARE(j.cfg(), antes);
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::MusicaFundoTest)
#include "tst_musica_fundo.moc"
