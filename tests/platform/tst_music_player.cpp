// The music player on SDL's dummy audio driver: WAV and MIDI (through the soundfont) really
// play, the end of a file is reported, and files that cannot be played fail without blocking
// the caller and without ever starting.
#include "platform/music_player.h"

#include <sys/stat.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace velarim {

namespace fs = std::filesystem;

namespace {

const fs::path kDados = fs::path(VELARIM_SOURCE_DIR) / "dados";

}  // namespace

// The player reports through signals, so the tests wait with QTRY macros, which keep the event
// loop running. Each spy is attached before play(), or an early signal could be missed.
class MusicPlayerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aWavFilePlaysToItsEnd() {
    MusicPlayer player;
    QSignalSpy started(&player, &MusicPlayer::started);
    QSignalSpy finished(&player, &MusicPlayer::finished);
    player.play(kDados / "snd" / "bip1.wav");
    QVERIFY(player.playing());  // while it is being opened
    QTRY_COMPARE(started.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    // True means the file reached its end; after stop() the same signal carries false.
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!player.playing());
  }

  void aMidiFilePlaysThroughTheSoundfontUntilStopped() {
    MusicPlayer player;
    QSignalSpy started(&player, &MusicPlayer::started);
    QSignalSpy failed(&player, &MusicPlayer::failed);
    QSignalSpy finished(&player, &MusicPlayer::finished);
    player.play(kDados / "musicas" / "salmo_100_genebra.mid");
    // Allows 10 seconds instead of the usual 5 for the MIDI file to start.
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    // The message is chosen with a condition because first() must not be called on an empty list.
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().first().toString()));
    QTest::qWait(300);
    QVERIFY(player.playing());
    player.stop();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!player.playing());
  }

  void aLaterRequestReplacesOneBeingOpened() {
    MusicPlayer player;
    QSignalSpy started(&player, &MusicPlayer::started);
    player.play(kDados / "musicas" / "hino_da_alegria.mid");
    player.play(kDados / "snd" / "bip2.wav");
    QTRY_COMPARE(started.size(), 1);
    // Gives the replaced request time to start late; the count must still be 1 afterwards.
    QTest::qWait(200);
    QCOMPARE(started.size(), 1);
    QCOMPARE(player.file(), kDados / "snd" / "bip2.wav");
    player.stop();
  }

  void filesThatCannotBePlayedFail_data() {
    QTest::addColumn<QString>("caso");
    for (const char* caso :
         {"missing", "directory", "device", "fifo", "garbage", "hugeMidi", "twoGigabytes"}) {
      QTest::newRow(caso) << QString::fromLatin1(caso);
    }
  }
  void filesThatCannotBePlayedFail() {
    QFETCH(QString, caso);
    test::TempDir dir;
    // The "missing" case keeps this path and creates nothing there.
    fs::path file = dir.path() / "nada.mp3";
    if (caso == "directory") {
      fs::create_directory(file);
    } else if (caso == "device") {
      // A device that never runs out of bytes, so reading it to the end would not finish.
      file = "/dev/zero";
    } else if (caso == "fifo") {
      // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
      QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
    } else if (caso == "garbage") {
      std::ofstream(file) << std::string(100000, '\x5a');
    } else if (caso == "hugeMidi") {
      // A sparse file larger than any MIDI file, starting like one.
      file = dir.path() / "enorme.mid";
      std::ofstream(file) << "MThd";
      // One byte over the limit. The valid "MThd" start means the content does not give the file
      // away at once.
      fs::resize_file(file, MusicPlayer::kLargestMidi + 1);
    } else if (caso == "twoGigabytes") {
      file = dir.path() / "enorme.wav";  // sparse: zeros
      std::ofstream(file) << "";
      // 2 << 30 is 2147483648, one more than a 32-bit int can hold, hence the wider type.
      fs::resize_file(file, std::uintmax_t{2} << 30);
    }
    MusicPlayer player;
    QSignalSpy started(&player, &MusicPlayer::started);
    QSignalSpy failed(&player, &MusicPlayer::failed);
    player.play(file);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    QVERIFY(!failed.first().first().toString().isEmpty());
    QVERIFY(started.isEmpty());
    QVERIFY(!player.playing());
  }
};

}  // namespace velarim

// No widgets are used, so a core application with an event loop is enough.
QTEST_GUILESS_MAIN(velarim::MusicPlayerTest)
#include "tst_music_player.moc"
