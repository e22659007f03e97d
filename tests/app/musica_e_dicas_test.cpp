// The desktop serving the background music and the tips: the first tick's start-up music and
// tip of the day, the repeat rule and the two failure messages shown once, the quick tips
// between the cover and the reading view, and the top-bar buttons that open the windows.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "app/despacho_do_desktop.h"
#include "app/fr_qorvi_desktop.h"
#include "app/janelas_do_programa.h"
#include "home_de_teste.h"
#include "platform/music_player.h"
#include "reading/fr_aberta.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "windows/dica_do_dia.h"
#include "windows/fr_musica_fundo.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::writeFile;
using teste::HomeDeTeste;

namespace {

// The message carries both languages in one string, and the test compares it whole, line breaks
// included.
const QString kInvalido = QString::fromUtf8("Arquivo de Música Inválido\n\nInvalid Audio File");

// A mono 16-bit WAV file of 150 ms of silence.
std::string wavCurto() {
  std::string b = "RIFF";
  // 8000 samples a second of 2 bytes each for 0.15 s make 2400 bytes.
  const uint32_t dados = 2400;
  // WAV numbers are little-endian, so the lowest byte goes first on any machine: 2400 is 0x0960
  // and is written as 60 09 00 00.
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
  // data header make 36, so 2436 with the samples.
  u32(36 + dados);
  b += "WAVEfmt ";
  u32(16);
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one and shift the rest of the header.
  b += std::string("\x01\x00\x01\x00", 4);
  u32(8000);
  // Bytes per second: 8000 samples of 2 bytes.
  u32(16000);
  b += std::string("\x02\x00\x10\x00", 4);
  b += "data";
  u32(dados);
  b.append(dados, '\0');
  return b;
}

// The home is declared before the windows and is therefore destroyed after them, so its directory
// outlasts the windows that use it.
struct Programa {
  HomeDeTeste home;
  JanelasDoPrograma janelas;

  explicit Programa(const std::function<void(HomeDeTeste&)>& preparar = {}) {
    // The files must be in place before the windows are created from this home. The default
    // argument is an empty function, which tests false and is skipped.
    if (preparar) preparar(home);
    janelas = criarJanelas(home.path());
  }
  Tfr_QORVIdesktop& desktop() { return *janelas.desktop; }
  Tfr_musica_fundo& musica() { return *janelas.musica; }
  // Shows the desktop; unless `servirSozinho`, requests then wait for tique().
  void mostrar(bool servirSozinho = false) {
    desktop().aoEncerrar = [](int) {};
    desktop().show();
    QTRY_VERIFY(desktop().primeiraPinturaFeita());
    // Once paused, the dispatcher acts only when a test calls tique(), which makes exact counts of
    // messages and starts possible.
    if (!servirSozinho) desktop().despacho().pausar();
  }
  void tique() { desktop().despacho().tique(); }
  int caixasDeErro() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Visibility is checked because a closed box can stay among the top-level widgets until it
      // is deleted.
      if (w->objectName() == QStringLiteral("caixaDeErro") && w->isVisible()) ++n;
    }
    return n;
  }
};

void configurarMusica(HomeDeTeste& home, const fs::path& arquivo, bool repetir) {
  // Writes three lines: the path, the repeat choice and the start-up choice, which is "sim" in
  // both cases. The byte E3 is the Windows-1252 letter in "não"; the "o" after it is no hex digit,
  // so the escape ends there.
  home.write("dados/musicas/cfgmusica.bbl",
             arquivo.string() + (repetir ? "\r\nrepetir=sim\r\n" : "\r\nrepetir=n\xE3o\r\n") +
                 "tocar na inicializacao=sim\r\n");
}

}  // namespace

class MusicaEDicasTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs after each test, failed ones too, so a leftover box is not counted by the next one.
  void cleanup() { test::closeMessageBoxes(); }

  void theFirstTickStartsTheMusicAndOpensTheTipOfTheDay() {
    Programa p([](HomeDeTeste& h) {
      fs::create_directories(h.dados() / "musicas");
      writeFile(
          h.dados() / "musicas" / "longa.mid",
          test::fileBytes(fs::path(VELARIM_SOURCE_DIR) / "dados/musicas/hino_da_alegria.mid"));
      // Repeat is off, so exactly one start can be expected below.
      configurarMusica(h, h.dados() / "musicas" / "longa.mid", false);
      h.write("dados/cfg/showtips.flag", " 1\r\n");
    });
    // The music comes right after the verse box, the tip of the day right after the annotation
    // editor and its sub-menu.
    const QStringList& ordem = p.janelas.ordem;
    QCOMPARE(ordem.indexOf("Tfr_musica_fundo"), ordem.indexOf("Tcaixa_1") + 1);
    QCOMPARE(ordem.indexOf("TDicaDoDia"), ordem.indexOf("Tfr_sub_menu_do_bloco_de_notas") + 1);
    // indexOf() gives -1 for a missing name, and -1 + 1 would match a window at position 0; this
    // rules that out for the verse box.
    QVERIFY(ordem.indexOf("Tcaixa_1") > 0);
    QVERIFY(!p.musica().iniciado());
    QSignalSpy iniciou(&p.musica().tocador(), &MusicPlayer::started);
    bool marcada = false;
    QString dica;
    // The handler is set before the desktop is shown, because the tip is modal and the tick that
    // opens it cannot go on until something closes it.
    test::whenModalOpens(QStringLiteral("TDicaDoDia"), [&](QWidget* w) {
      marcada = w->findChild<QCheckBox*>("check_mostrar_na_inicilizacao")->isChecked();
      dica = w->findChild<QTextEdit*>("memo_dica")->toPlainText();
      w->findChild<QPushButton*>("bt_fechar")->click();
    });
    p.mostrar();  // the first tick follows the first paint
    p.tique();
    // The handler sets marcada before dica, so once dica has text both values are ready.
    QTRY_VERIFY(!dica.isEmpty());
    QVERIFY(marcada);
    QVERIFY(p.janelas.dicaDoDia->dicas().contains(dica));
    QVERIFY(p.musica().iniciado());
    QTRY_COMPARE_WITH_TIMEOUT(iniciou.size(), 1, 10000);
    QVERIFY(p.musica().tocador().playing());
    p.musica().bt_stopClick();
  }

  void repeatReplaysTheFileUntilTheUserStops() {
    Programa p([](HomeDeTeste& h) {
      fs::create_directories(h.dados() / "musicas");
      writeFile(h.dados() / "musicas" / "curta.wav", wavCurto());
      configurarMusica(h, h.dados() / "musicas" / "curta.wav", true);
    });
    QSignalSpy iniciou(&p.musica().tocador(), &MusicPlayer::started);
    // The dispatcher is left running here, so the replays come from its own ticks and not from the
    // test.
    p.mostrar(true);
    // At least three starts: a loaded machine may see more between two looks.
    QTRY_VERIFY_WITH_TIMEOUT(iniciou.size() >= 3, 10000);
    QCOMPARE(p.musica().tocador().file(), p.home.dados() / "musicas" / "curta.wav");
    p.musica().bt_stopClick();
    QTRY_VERIFY(!p.musica().tocador().playing());
    // The count is taken only after playing has ended, so a start already under way is included in
    // it.
    const auto vezes = iniciou.size();
    for (int i = 0; i < 3; ++i) p.tique();
    // 400 ms is well over the 150 ms of the clip, and the dispatcher is still running, so a repeat
    // that survived the stop would raise the count.
    QTest::qWait(400);
    QCOMPARE(iniciou.size(), vezes);
  }

  void aMissingFileIsToldOnceInTheMessageDialog() {
    Programa p(
        [](HomeDeTeste& h) { configurarMusica(h, h.dados() / "musicas" / "apagada.mp3", true); });
    // The answerer stays active for every message, so a repeated one would be recorded as a second
    // text and not left open.
    DialogAnswerer respostas(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    p.mostrar();
    p.tique();
    // Repeat is on and the file is still missing, so each of these ticks is a chance to tell it
    // again.
    for (int i = 0; i < 5; ++i) p.tique();
    QCOMPARE(respostas.texts(), QStringList({kInvalido}));
    QVERIFY(p.musica().arquivoAtual().empty());
  }

  void aFileThatCannotBePlayedIsToldOnceInTheErrorBox() {
    Programa p([](HomeDeTeste& h) {
      fs::create_directories(h.dados() / "musicas");
      writeFile(h.dados() / "musicas" / "curta.wav", wavCurto());
      h.write("dados/musicas/ruim.mp3", std::string(4096, '\x11'));
      configurarMusica(h, h.dados() / "musicas" / "curta.wav", true);
    });
    p.mostrar();
    QSignalSpy terminou(&p.musica().tocador(), &MusicPlayer::finished);
    p.tique();
    // With the dispatcher paused nothing replays the clip when it ends, so the count stays at one
    // until the next tique().
    QTRY_COMPARE_WITH_TIMEOUT(terminou.size(), 1, 5000);
    // The repeat rule now meets a file that cannot be played.
    p.musica()
        .findChild<QComboBox*>("cb_musica")
        ->setEditText(QString::fromStdString((p.home.dados() / "musicas" / "ruim.mp3").string()));
    p.tique();
    QTRY_COMPARE(p.caixasDeErro(), 1);
    for (int i = 0; i < 5; ++i) {
      p.tique();
      // The player may report the failure after the tick has returned; the pause lets such a
      // report arrive before the boxes are counted.
      QTest::qWait(50);
    }
    QCOMPARE(p.caixasDeErro(), 1);
  }

  void theCoverGoesThroughTheQuickTipsUntilTheyAreDismissed() {
    Programa p;
    p.mostrar();
    QLabel* capa = p.desktop().findChild<QLabel*>(QStringLiteral("shape_capa"));
    test::whenModalOpens(QStringLiteral("Tfr_dicas_rapidas"),
                         [](QWidget* w) { w->findChild<QPushButton*>("bt_fechar")->click(); });
    QTest::mouseClick(capa, Qt::LeftButton);
    // Closing the tips by bt_fechar posts no request, so the book stays shut.
    QVERIFY(!p.desktop().pedidoCapa.pendente());

    test::whenModalOpens(QStringLiteral("Tfr_dicas_rapidas"), [](QWidget* w) {
      w->findChild<QCheckBox*>("cb_nao_mostrar_mais")->click();
      w->findChild<QPushButton*>("bt_abrir_biblia")->click();
    });
    QTest::mouseClick(capa, Qt::LeftButton);
    // valor() only looks at the request and leaves it for the tique() below to serve.
    QCOMPARE(p.desktop().pedidoCapa.valor(), PedidoCapa::kAbrirLivro);
    p.tique();
    QVERIFY(p.janelas.aberta->isVisible());
    p.janelas.aberta->pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
    p.tique();
    QVERIFY(capa->isVisible());

    // Dismissed: the cover opens the Bible at once; the top-bar button still shows the tips.
    QTest::mouseClick(capa, Qt::LeftButton);
    // No handler is waiting this time: the request is there as soon as the click returns.
    // retirar() also takes it out, so the check at the end can only see the one posted by the tips
    // window.
    QCOMPARE(p.desktop().pedidoCapa.retirar(), PedidoCapa::kAbrirLivro);
    bool mostrou = false;
    test::whenModalOpens(QStringLiteral("Tfr_dicas_rapidas"), [&mostrou](QWidget* w) {
      mostrou = true;
      w->findChild<QPushButton*>("bt_abrir_biblia")->click();
    });
    p.desktop().findChild<QPushButton*>("bt_dicas_rapidas")->click();
    QVERIFY(mostrou);
    QCOMPARE(p.desktop().pedidoCapa.valor(), PedidoCapa::kAbrirLivro);
  }

  void theTopBarOpensTheMusicWindowAndTheTipOfTheDay() {
    Programa p([](HomeDeTeste& h) {
      fs::create_directories(h.dados() / "musicas");
      writeFile(h.dados() / "musicas" / "curta.wav", wavCurto());
    });
    p.mostrar();
    QString titulo;
    QString primeira;
    // The title and the selection are read inside the handler, while the window is open; click()
    // returns after it has closed.
    test::whenModalOpens(QStringLiteral("Tfr_musica_fundo"), [&](QWidget* w) {
      titulo = w->windowTitle();
      primeira = w->findChild<QComboBox*>("cb_musica")->currentText();
      w->findChild<QPushButton*>("bt_fechar")->click();
    });
    p.desktop().findChild<QPushButton*>("bt_fundo_musical")->click();
    QCOMPARE(titulo, QStringLiteral("Fundo Musical"));
    QCOMPARE(primeira, QStringLiteral("curta.wav"));

    QString dica;
    test::whenModalOpens(QStringLiteral("TDicaDoDia"), [&dica](QWidget* w) {
      dica = w->findChild<QTextEdit*>("memo_dica")->toPlainText();
      w->findChild<QPushButton*>("bt_fechar")->click();
    });
    p.desktop().findChild<QPushButton*>("bt_dica_do_dia")->click();
    QVERIFY(!dica.isEmpty());
    // Which tip is shown is not fixed, so the text only has to be one of those loaded.
    QVERIFY(p.janelas.dicaDoDia->dicas().contains(dica));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::MusicaEDicasTest)
#include "musica_e_dicas_test.moc"
