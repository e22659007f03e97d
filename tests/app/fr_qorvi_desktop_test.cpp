// The desktop on temporary homes: start-up order and its fatal message, the timer's dispatch,
// opening and closing the reading view, the reading history, the cover and background files
// with their defaults, write-backs and errors, the layouts, colours and the top bar.
#include "app/fr_qorvi_desktop.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>

#include "app/aparencia_do_desktop.h"
#include "app/despacho_do_desktop.h"
#include "app/janelas_do_programa.h"
#include "bible/biblia.h"
#include "bible/canon.h"
#include "home_de_teste.h"
#include "language/linguagem_interface.h"
#include "online/fr_recursos_extras_afiliados.h"
#include "platform/clock.h"
#include "platform/sound_player.h"
#include "reading/deslocamentos.h"
#include "reading/fr_aberta.h"
#include "study/fr_backup.h"
#include "study/fr_hinos_e_canticos.h"
#include "study/fr_historico_versiculos.h"
#include "study/fr_notas.h"
#include "study/fr_pregacoes.h"
#include "support/dialog_answerer.h"
#include "support/files.h"
#include "traducao_ficticia.h"
#include "util/color_text.h"
#include "util/cp1252.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "util/user_file.h"
#include "windows/dialog001.h"

namespace velarim {

namespace fs = std::filesystem;
using test::DialogAnswerer;
using test::fileBytes;
using teste::HomeDeTeste;

namespace {

// The texts of the error boxes on screen, oldest first.
QStringList caixasDeErro() {
  QStringList textos;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* caixa = qobject_cast<QMessageBox*>(w);
    if (caixa && caixa->objectName() == QStringLiteral("caixaDeErro") && caixa->isVisible()) {
      textos << caixa->text();
    }
  }
  return textos;
}

// Runs `acao` on the next modal dialog of that type as soon as it shows up.
template <typename Dialogo, typename Acao>
void quandoAbrir(Acao acao) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, acao] {
    if (auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      acao(d);
    }
  });
  timer->start();
}

// Chooses `arquivo` in an open file dialog and accepts it. The name box is filled directly:
// selectFile leaves it alone while it has the keyboard focus, and whether it has it yet depends
// on when the dialog's window was activated.
void escolherArquivo(QFileDialog* d, const fs::path& arquivo) {
  const QString caminho = QString::fromStdString(arquivo.string());
  d->selectFile(caminho);
  if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nome->setText(caminho);
  static_cast<QDialog*>(d)->accept();
}

// A whole program on a fresh home, its desktop shown and laid out. Ending the program is
// recorded instead of done.
struct Programa {
  HomeDeTeste home;
  JanelasDoPrograma janelas;
  int encerradoCom = -1;

  explicit Programa(const std::function<void(const fs::path&)>& preparar = {}) {
    // The quick tips were dismissed: the cover opens the book at once.
    home.write("dados/help_flag.bbl", "OK\r\n");
    if (preparar) preparar(home.path());
    janelas = criarJanelas(home.path());
  }
  Tfr_QORVIdesktop& desktop() { return *janelas.desktop; }
  Tfr_aberta& aberta() { return *janelas.aberta; }
  Tfr_historico_versiculos& historico() { return *janelas.historico; }
  // Shows the desktop and waits for its first paint. With `servirSozinho` false the requests
  // wait for tique(): the test serves them one tick at a time.
  void mostrar(bool servirSozinho = false) {
    desktop().aoEncerrar = [this](int codigo) { encerradoCom = codigo; };
    desktop().show();
    QTRY_VERIFY(desktop().primeiraPinturaFeita());
    if (!servirSozinho) desktop().despacho().pausar();
  }
  void tique() { desktop().despacho().tique(); }
  QLabel* capa() { return desktop().findChild<QLabel*>(QStringLiteral("shape_capa")); }
  QLabel* fundo() { return desktop().findChild<QLabel*>(QStringLiteral("img_fundo")); }
  fs::path dados(const char* relativo) { return home.dados() / relativo; }
  std::string arquivo(const char* relativo) { return fileBytes(dados(relativo)); }
  QAction* item(const char* nome) {
    return desktop().findChild<QAction*>(QString::fromLatin1(nome));
  }
  void clicar(const char* nome) {
    auto* b = desktop().findChild<QAbstractButton*>(QString::fromLatin1(nome));
    QVERIFY2(b, nome);
    QVERIFY2(b->isEnabled(), nome);
    b->click();
  }
};

// A desktop whose actions fail, to watch the dispatch.
class DesktopQueFalha : public Tfr_QORVIdesktop {
 public:
  using Tfr_QORVIdesktop::Tfr_QORVIdesktop;
  int aberturas = 0;
  int fechamentos = 0;
  void abrirAberta() override {
    ++aberturas;
    throw std::runtime_error("falhou ao abrir");
  }
  void fecharAberta() override {
    ++fechamentos;
    throw std::runtime_error("falhou ao fechar");
  }
};

// A 100 x 100 picture, blue with a red top-left pixel.
fs::path figuraDeTeste(const fs::path& pasta) {
  QImage figura(100, 100, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  figura.setPixel(0, 0, qRgb(255, 0, 0));
  const fs::path caminho = pasta / "ladrilho.png";
  figura.save(QString::fromStdString(caminho.string()));
  return caminho;
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() {
    Clock::release();
    test::closeMessageBoxes();
  }

  // ---- start-up ----

  void startUpCreatesTheWindowsInOrder() {
    Programa p;
    QCOMPARE(p.janelas.erro, JanelasDoPrograma::Erro::kNenhum);
    QCOMPARE(p.janelas.ordem,
             QStringList({"Tfr_QORVIdesktop", "Tfr_aberta", "Tfr_porta_versiculos", "Tcaixa_1",
                          "Tfr_musica_fundo", "Tfr_anotacoes", "Tfr_sub_menu_do_bloco_de_notas",
                          "TDicaDoDia", "Tfr_historico_versiculos", "TDialog001",
                          "Tfr_nomesbiblicos", "Tfr_ajudabiblica",
                          "Tfr_ajudabiblica_categoria_dialog", "Tfr_recursos_extras_afiliados"}));
    QVERIFY(!p.desktop().isVisible());
    QCOMPARE(p.desktop().windowTitle(), QStringLiteral("Velarim"));
    QCOMPARE(p.desktop().findChild<QPushButton*>("bt_fechar")->toolTipDuration(), 5000);

    p.mostrar();
    // The language reached every window: the desktop's hints, the cover buttons, the history.
    QCOMPARE(p.desktop().findChild<QPushButton*>("bt_historico_ultimas_acoes")->toolTip(),
             QStringLiteral("Histórico de leitura"));
    QCOMPARE(p.desktop().findChild<QPushButton*>("capa_bt_fechar")->toolTip(),
             QStringLiteral("Sair do Velarim"));
    QCOMPARE(p.historico().windowTitle(), QStringLiteral("Histórico de Leitura"));
    QCOMPARE(p.aberta().findChild<QLabel*>("label_pag2d_traducao1")->text(),
             QStringLiteral("Biblia Ficticia"));
    // Full screen: the screen's width, its height minus 33 pixels.
    const QRect tela = p.desktop().screen()->geometry();
    QCOMPARE(p.desktop().geometry(), QRect(0, 0, tela.width(), tela.height() - 33));
    QVERIFY(p.desktop().telaCheia());
    QVERIFY(caixasDeErro().isEmpty());
  }

  // The program's own start: the desktop alone is built before its first paint, already laid
  // out; the other windows follow right after that paint, in their order, and take the
  // interface language as the desktop's first showing gave it to the windows of criarJanelas.
  void theOtherWindowsFollowTheFirstPaint() {
    HomeDeTeste home;
    home.write("dados/help_flag.bbl", "OK\r\n");
    JanelasDoPrograma j = criarDesktop(home.path());
    QCOMPARE(j.erro, JanelasDoPrograma::Erro::kNenhum);
    QCOMPARE(j.ordem, QStringList({"Tfr_QORVIdesktop"}));
    QVERIFY(!j.aberta && !j.dialogo && !j.historico && !j.biblia.expired());
    Tfr_QORVIdesktop& desktop = *j.desktop;
    desktop.aoEncerrar = [](int) {};
    // A file that cannot be saved before the message dialog exists is told once it does.
    const fs::path alvo = home.dados() / "sumida" / "marcas.bbl";
    QVERIFY(!writeFileAtomically(alvo, "x"));
    DialogAnswerer resposta(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    QStringList naPintura;
    bool capaNaPintura = false;
    QObject::connect(&desktop, &Tfr_QORVIdesktop::primeiraPinturaConcluida, &desktop, [&] {
      naPintura = j.ordem;
      capaNaPintura = desktop.findChild<QLabel*>("shape_capa")->isVisible();
      completarJanelas(j, home.path());
    });
    desktop.show();
    QTRY_VERIFY(desktop.primeiraPinturaFeita());
    QCOMPARE(naPintura, QStringList({"Tfr_QORVIdesktop"}));
    QVERIFY(capaNaPintura);
    QCOMPARE(j.ordem,
             QStringList({"Tfr_QORVIdesktop", "Tfr_aberta", "Tfr_porta_versiculos", "Tcaixa_1",
                          "Tfr_musica_fundo", "Tfr_anotacoes", "Tfr_sub_menu_do_bloco_de_notas",
                          "TDicaDoDia", "Tfr_historico_versiculos", "TDialog001",
                          "Tfr_nomesbiblicos", "Tfr_ajudabiblica",
                          "Tfr_ajudabiblica_categoria_dialog", "Tfr_recursos_extras_afiliados"}));
    QVERIFY(!j.bibliaCarregada);
    QCOMPARE(j.historico->windowTitle(), QStringLiteral("Histórico de Leitura"));
    QCOMPARE(j.aberta->findChild<QLabel*>("label_pag2d_traducao1")->text(),
             QStringLiteral("Biblia Ficticia"));
    QVERIFY(desktop.findChild<QPushButton*>("bt_historico_ultimas_acoes")->isEnabled());
    QCOMPARE(j.historico->toolTipDuration(), 5000);
    QTRY_COMPARE(resposta.answered(), 1);
    QVERIFY(resposta.lastText().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                           QString::fromStdString(alvo.string())));
    // The book opens from the cover as in a program built in one step.
    desktop.findChild<QLabel*>("shape_capa")->setFocus();
    QTest::keyClick(desktop.findChild<QLabel*>("shape_capa"), Qt::Key_Return);
    QTRY_VERIFY(j.aberta->isVisible());
    QVERIFY(caixasDeErro().isEmpty());
  }

  void translationThatCannotBeLoadedEndsTheProgram() {
    HomeDeTeste home(false);
    JanelasDoPrograma j = criarJanelas(home.path());
    QCOMPARE(j.erro, JanelasDoPrograma::Erro::kTraducao);
    // The translation is loaded where the reading view is created: nothing after it is made.
    QCOMPARE(j.ordem, QStringList({"Tfr_QORVIdesktop"}));
    QVERIFY(j.biblia.expired() && !j.aberta && !j.historico && !j.dialogo);
    const QString bible =
        toQString(windows1252FromPath(Biblia::diretorioDaTraducaoAtual(home.path()) / "bible.bbl"));
    QCOMPARE(j.mensagem, QStringLiteral("Arquivo Bíblico não encontrado [") + bible +
                             QStringLiteral("]\n\nQORVI irá finalizar"));
    DialogAnswerer resposta;
    QCOMPARE(mostrarErroDeInicio(j), 1);
    QCOMPARE(resposta.lastText(), j.mensagem);
    QVERIFY(!j.desktop->isVisible());
  }

  // A translation cut short starts the program with the verses it has, and the start-up says
  // so once, naming the file and its verses.
  void translationCutShortIsToldOnceAndTheProgramGoesOn() {
    fs::path bible;
    DialogAnswerer resposta(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    Programa p([&bible](const fs::path& home) {
      bible = teste::instalarTraducao(home, teste::TraducaoFicticia::comoKjv()) / "bible.bbl";
      const std::string inteiro = fileBytes(bible);
      // Cut inside the text of Psalm 15:10.
      test::writeFile(bible, inteiro.substr(0, inteiro.find("\r\n1 18 014 009 ") + 2 + 22));
    });
    QCOMPARE(p.janelas.erro, JanelasDoPrograma::Erro::kNenhum);
    p.mostrar(true);
    QTRY_COMPARE(resposta.answered(), 1);
    QCOMPARE(resposta.lastText(),
             QStringLiteral("A tradução %1 está danificada: o arquivo foi cortado e tem 11230 "
                            "versículos. O programa continua com os versículos que ela tem; "
                            "reinstale a tradução para tê-la inteira.")
                 .arg(QString::fromStdString(bible.string())));
    QCOMPARE(p.aberta().biblia().versiculos().quantidade(), 11230);
    QTest::qWait(300);
    QCOMPARE(resposta.answered(), 1);
    QVERIFY(caixasDeErro().isEmpty());
  }

  void missingLanguagePointerStopsTheStartUp() {
    HomeDeTeste home;
    fs::remove(home.dados() / "linguagens" / "diretorio_linguagem_atual.bbl");
    JanelasDoPrograma j = criarJanelas(home.path());
    QCOMPARE(j.erro, JanelasDoPrograma::Erro::kLinguagem);
    QVERIFY(j.mensagem.contains(QStringLiteral("diretorio_linguagem_atual.bbl")));
    QVERIFY(j.ordem.isEmpty());
  }

  // ---- the timer ----

  void aRequestIsServedOnceEvenWhenItsActionFails() {
    HomeDeTeste home;
    QString erro;
    auto linguagem = TLinguagemInterface::criar(home.path(), &erro);
    QVERIFY(linguagem);
    DesktopQueFalha desktop(home.path(), std::move(*linguagem));
    Result<std::shared_ptr<Biblia>> biblia = carregarTraducaoAtual(home.path());
    QVERIFY(biblia.ok());
    Tfr_aberta aberta(home.path(), *biblia);
    desktop.definirJanelas({.aberta = &aberta});
    DespachoDoDesktop& despacho = desktop.despacho();
    // Idle: no tick is due. A request posted arms one tick, 5 ms later.
    QVERIFY(!despacho.timer()->isActive());
    QCOMPARE(despacho.timer()->objectName(), QStringLiteral("timer"));

    desktop.pedidoCapa.postar(PedidoCapa::kAbrirLivro);
    QVERIFY(despacho.timer()->isActive());
    QVERIFY(despacho.timer()->isSingleShot());
    QCOMPARE(despacho.timer()->interval(), 5);
    despacho.tique();
    QVERIFY(!desktop.pedidoCapa.pendente());
    QVERIFY(!despacho.timer()->isActive());
    despacho.tique();
    QCOMPARE(desktop.aberturas, 1);
    QCOMPARE(caixasDeErro(), QStringList({"falhou ao abrir"}));

    desktop.pedidoPagina.postar(PedidoPagina::kIndice);
    despacho.tique();
    despacho.tique();
    QVERIFY(!desktop.pedidoPagina.pendente());
    QCOMPARE(desktop.aberturas, 2);

    aberta.pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
    QVERIFY(despacho.timer()->isActive());
    despacho.tique();
    despacho.tique();
    QVERIFY(!aberta.pedidoDesktop.pendente());
    QCOMPARE(desktop.fechamentos, 1);
    QCOMPARE(caixasDeErro().size(), 3);
  }

  void postedRequestsAreServedByThemselvesOnceAndInOrder() {
    Programa p;
    p.mostrar(true);
    DespachoDoDesktop& despacho = p.desktop().despacho();
    QTRY_VERIFY(!despacho.timer()->isActive());
    // Posted together: the index (the book opens on its owner's page, then the index), open
    // the book (already open), close it, and the history's verse (the book opens again on the
    // owner's page, then at the verse). One tick serves them in that order, each once.
    p.desktop().pedidoPagina.postar(PedidoPagina::kIndice);
    p.desktop().pedidoCapa.postar(PedidoCapa::kAbrirLivro);
    p.aberta().pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
    p.historico().versiculoSelecionado.postar(ChaveVersiculo{18, 2, 0});
    QVERIFY(despacho.timer()->isActive());
    QTRY_VERIFY(!p.historico().versiculoSelecionado.pendente());
    QVERIFY(!p.desktop().pedidoPagina.pendente() && !p.desktop().pedidoCapa.pendente() &&
            !p.aberta().pedidoDesktop.pendente());
    QVERIFY(p.aberta().isVisible());
    QCOMPARE(p.aberta().livroAtual, kLivroDosSalmos);
    // The move codes of the Bible pages shown, from the history file (line 0 is its header):
    // the owner's page and the index are not recorded.
    p.historico().aguardarGravacao();
    const std::vector<std::string> linhas = p.historico().arquivo().linhas();
    QStringList codigos;
    for (size_t i = 1; i < linhas.size(); ++i) {
      codigos << QString::fromStdString(linhas[i]).section(u';', 4, 4);
    }
    QCOMPARE(codigos, QStringList({"8"}));
    QTRY_VERIFY(!despacho.timer()->isActive());
  }

  void anIdleDesktopWakesOnlyForItsClock() {
    // The clock is read at the start of each second: with the time fixed at 10:00:00.250 it is
    // shown at once and read again 750 ms later.
    Clock::fix(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0, 250)));
    Programa p;
    p.mostrar(true);
    DespachoDoDesktop& despacho = p.desktop().despacho();
    QTRY_COMPARE(p.desktop().relogio()->text().left(8), QStringLiteral("10:00:00"));
    QVERIFY(despacho.timerDoRelogio()->isActive());
    QVERIFY(despacho.timerDoRelogio()->isSingleShot());
    QCOMPARE(despacho.timerDoRelogio()->interval(), 750);
    Clock::release();
    // Nothing else of the desktop is running.
    QTRY_VERIFY(!despacho.timer()->isActive());
    for (QTimer* t : p.desktop().findChildren<QTimer*>()) {
      QVERIFY2(!t->isActive() || t == despacho.timerDoRelogio(), qPrintable(t->objectName()));
    }
    // A maximised window wakes the dispatcher, which takes the border away.
    p.desktop().alternarTelaCheia();
    p.desktop().showMaximized();
    QTRY_VERIFY(p.desktop().windowFlags() & Qt::FramelessWindowHint);
  }

  void clockRepaintsTheBarOnTheSecondChangeThenEvery62() {
    HomeDeTeste home;
    QString erro;
    auto linguagem = TLinguagemInterface::criar(home.path(), &erro);
    Tfr_QORVIdesktop desktop(home.path(), std::move(*linguagem));
    desktop.despacho().timer()->stop();
    DespachoDoDesktop& d = desktop.despacho();
    QCOMPARE(d.contadorDoRelogio(), 60);
    QTime hora(10, 0, 0);
    d.atualizarRelogio(hora);
    QCOMPARE(d.repinturasDaBarra(), 0);
    d.atualizarRelogio(hora);  // the same text: not a change
    QCOMPARE(d.contadorDoRelogio(), 61);
    d.atualizarRelogio(hora = hora.addSecs(1));
    QCOMPARE(d.repinturasDaBarra(), 1);
    QCOMPARE(d.contadorDoRelogio(), 0);
    for (int i = 0; i < 61; ++i) d.atualizarRelogio(hora = hora.addSecs(1));
    QCOMPARE(d.repinturasDaBarra(), 1);
    d.atualizarRelogio(hora = hora.addSecs(1));
    QCOMPARE(d.repinturasDaBarra(), 2);
    QCOMPARE(desktop.relogio()->text().left(8), hora.toString(QStringLiteral("HH:mm:ss")));
  }

  // ---- the reading view ----

  void theCoverOpensTheBookAndClosingBringsItBack() {
    Programa p;
    p.mostrar();
    QVERIFY(p.capa()->isVisible());
    QTest::mouseClick(p.capa(), Qt::LeftButton);
    QCOMPARE(p.desktop().pedidoCapa.valor(), PedidoCapa::kAbrirLivro);
    p.tique();
    QVERIFY(!p.desktop().pedidoCapa.pendente());
    QVERIFY(p.aberta().isVisible());
    QVERIFY(!p.capa()->isVisible());
    QVERIFY(p.aberta().windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(p.aberta().livroAtual, -1);
    QCOMPARE(p.aberta().paginaAtual, 1);  // the owner's page
    // Placed under the bar, centred on the cover.
    const QRect capa = p.capa()->geometry();
    QCOMPARE(p.aberta().x(), capa.left() + capa.width() / 2 - p.aberta().width() / 2);
    QCOMPARE(p.aberta().y(), -10 + 3 * Tfr_QORVIdesktop::kAlturaDaBarra);

    // Previous page from the owner's page asks the desktop to close the book.
    SoundPlayer::instance().clearRecentRequests();
    p.aberta().exibirPagina(-1, 2);
    QCOMPARE(p.aberta().pedidoDesktop.valor(), PedidoDesktop::kFecharLivro);
    p.tique();
    QVERIFY(!p.aberta().pedidoDesktop.pendente());
    QVERIFY(!p.aberta().isVisible());
    QVERIFY(p.capa()->isVisible());
    QCOMPARE(p.capa()->pos(),
             QPoint(p.desktop().width() / 2 - 369 / 2, p.desktop().height() / 2 - 521 / 2));
    const auto sons = SoundPlayer::instance().recentRequests();
    QVERIFY(!sons.empty());
    QCOMPARE(sons.back(), p.dados("snd/fechar_capa.wav"));
  }

  void randomPageAndIndexFromTheTopBar() {
    Programa p;
    p.mostrar();
    p.clicar("bt_pag_aleatoria");
    QCOMPARE(p.desktop().pedidoPagina.valor(), PedidoPagina::kPaginaAleatoria);
    p.tique();
    QVERIFY(p.aberta().isVisible());
    QVERIFY(ehLivro(p.aberta().livroAtual));
    QVERIFY(p.aberta().coluna(0)->isVisible());
    p.clicar("bt_indice_digital");
    QCOMPARE(p.desktop().pedidoPagina.valor(), PedidoPagina::kIndice);
    p.tique();
    QCOMPARE(p.aberta().livroAtual, -1);
    QCOMPARE(p.aberta().paginaAtual, 3);
  }

  void pagesReadReachTheHistoryAndReopen() {
    Programa p;
    p.mostrar();
    p.desktop().pedidoPagina.postar(PedidoPagina::kIndice);
    p.tique();
    p.aberta().exibirPagina(1, 2);  // Old Testament title page
    p.aberta().exibirPagina(1, 2);  // Genesis, page 0
    p.aberta().exibirPagina(1, 2);  // page 1
    // Genesis pages 0 and 1 (the owner's page, the index and the title page are not recorded).
    p.historico().aguardarGravacao();
    const auto linhas = p.historico().arquivo().linhas();
    QCOMPARE(linhas.size(), size_t{3});
    QCOMPARE(QString::fromStdString(linhas[1]).section(u';', 1), QStringLiteral("0;0;0;1;"));
    QVERIFY(QString::fromStdString(linhas[2]).section(u';', 1).startsWith(QStringLiteral("0;")));

    // Choosing an entry in the history window (opened from the top bar) reopens its verse.
    p.desktop().pedidoCapa.limpar();
    p.aberta().pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
    p.tique();
    QVERIFY(!p.aberta().isVisible());
    p.historico().atualizar();
    quandoAbrir<Tfr_historico_versiculos>([](Tfr_historico_versiculos* h) {
      h->findChild<QTableWidget*>("grid_actions")->selectRow(1);
      h->findChild<QPushButton*>("bt_abrir_no_versiculo")->click();
    });
    p.clicar("bt_historico_ultimas_acoes");
    QCOMPARE(p.historico().versiculoSelecionado.valor()->livro, 0);
    p.tique();
    QVERIFY(!p.historico().versiculoSelecionado.pendente());
    QVERIFY(p.aberta().isVisible());
    QCOMPARE(p.aberta().livroAtual, 0);
    QCOMPARE(p.aberta().paginaAtual, 0);
  }

  void theNotesButtonAndIconOpenTheNotesList() {
    Programa p;
    p.mostrar();
    {
      DialogAnswerer resposta;
      p.clicar("bt_bloco_de_notas");
      const QString espacos(11, u' ');
      QCOMPARE(
          resposta.texts(),
          QStringList{espacos + QStringLiteral("Você ainda não fez nenhuma anotação.") + espacos});
    }
    test::writeFile(p.dados("notas/3_dir.bbl"), "{\\rtf1\\ansi Nota\\par}");
    QStringList linhas;
    quandoAbrir<Tfr_notas>([&linhas](Tfr_notas* n) {
      auto* lista = n->findChild<QListWidget*>("lista");
      for (int i = 0; i < lista->count(); ++i) linhas << lista->item(i)->text();
      n->findChild<QPushButton*>("bt_fechar")->click();
    });
    QTest::mouseClick(p.desktop().findChild<QLabel*>("label_notas"), Qt::LeftButton);
    QCOMPARE(linhas.size(), 1);
    QVERIFY(linhas[0].endsWith(QStringLiteral(" Página Nº 4 (direita)") + QString(25, u' ') +
                               QStringLiteral("3_dir.bbl")));
  }

  void theExtrasIconAndLabelOpenTheExtrasWindow() {
    Programa p([](const fs::path& home) {
      test::writeFile(home / "dados/downloads/recursosextras/content.data",
                      "17/12/2026\r\nx\r\n0;Livro;x;a.png;https://loja.example/livro;Um livro\r\n");
    });
    p.mostrar();
    for (const char* nome : {"img_extras", "label_extras"}) {
      QStringList enderecos;
      quandoAbrir<Tfr_recursos_extras_afiliados>([&enderecos](Tfr_recursos_extras_afiliados* j) {
        enderecos = j->enderecos();
        j->close();
      });
      QTest::mouseClick(p.desktop().findChild<QLabel*>(nome), Qt::LeftButton);
      QCOMPARE(enderecos, QStringList("https://loja.example/livro"));
    }
  }

  void hymnsAndSermonsIconsOpenTheirWindows() {
    Programa p;
    p.mostrar();
    test::writeFile(p.dados("ferramentas/hinos_e_canticos/dados/index.mus"),
                    "[musName];HINO;\r\n[catName];Louvor;\r\n"
                    "[OBJ];[RICHTEXT];rt_hino1;0;0;pagewidth;textheight;\r\n");
    test::writeFile(p.dados("ferramentas/hinos_e_canticos/dados/rtf/rt_hino1.rtf"),
                    "{\\rtf1\\ansi Hino\\par}");
    QTest::mouseClick(p.desktop().findChild<QLabel*>("label_hinos"), Qt::LeftButton);
    QPointer<Tfr_hinos_e_canticos> hinos;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* h = qobject_cast<Tfr_hinos_e_canticos*>(w)) hinos = h;
    }
    QVERIFY(hinos && hinos->isVisible());
    auto* lista = hinos->findChild<QListWidget*>("lvLetraMusica");
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("HINO"));
    QCOMPARE(hinos->findChild<QTextEdit*>("re1")->toPlainText(), QStringLiteral("Hino"));
    hinos->close();
    QTRY_VERIFY(hinos.isNull());

    test::writeFile(p.dados("ferramentas/pregacoes/dados/index.prg"), "");
    QTest::mouseClick(p.desktop().findChild<QLabel*>("ico_mensagem"), Qt::LeftButton);
    QPointer<Tfr_pregacoes> pregacoes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* h = qobject_cast<Tfr_pregacoes*>(w)) pregacoes = h;
    }
    QVERIFY(pregacoes && pregacoes->isVisible());
    QCOMPARE(pregacoes->windowTitle(), QStringLiteral("Editor de Sermões/Pregações"));
    pregacoes->close();
    QTRY_VERIFY(pregacoes.isNull());
  }

  void theBackupButtonOpensTheBackupWindowInTheLanguage() {
    Programa p;
    p.mostrar();
    QString titulo;
    QString status;
    quandoAbrir<Tfr_backup>([&](Tfr_backup* b) {
      titulo = b->windowTitle();
      status = b->textoDoStatus();
      b->reject();
    });
    p.clicar("bt_backup");
    QCOMPARE(titulo, QString::fromUtf8("Backup e Restauração"));
    QCOMPARE(status, QStringLiteral("Pronto."));
    QVERIFY(!p.desktop().findChild<Tfr_backup*>());
  }

  // A restore of the marks made from the backup window while the book is open is painted on
  // the spread shown at once.
  void aRestoreOfMarksRepaintsTheOpenBook() {
    Programa p;
    p.mostrar(true);
    p.historico().versiculoSelecionado.postar(ChaveVersiculo{18, 2, 0});
    QTRY_VERIFY(p.aberta().isVisible() && p.aberta().livroAtual == kLivroDosSalmos);
    const fs::path loja = Paths::sublinhados(Biblia::diretorioDaTraducaoAtual(p.home.path()));
    const Deslocamentos& d = p.aberta().deslocamentos(0);
    const int inicio = d.paraDocumento(10);
    const int fim = d.paraDocumento(16);
    QTextEdit* coluna = p.aberta().coluna(0);
    auto cor = [&](int posicao) {
      QTextCursor c(coluna->document());
      c.setPosition(posicao + 1);
      return c.charFormat().foreground().color();
    };
    QVERIFY(cor(inicio) != QColor(0, 128, 0));
    quandoAbrir<Tfr_backup>([&](Tfr_backup* b) {
      // What restoring a marks backup writes, and then says.
      const std::string registro = std::to_string(p.aberta().paginaAtual) + "e\r\n10\r\n6\r\ng\r\n";
      QVERIFY(writeFileAtomically(loja, registro));
      Q_EMIT b->restaurado(Tfr_backup::Restaurado::kSublinhados);
      b->reject();
    });
    p.clicar("bt_backup");
    for (int posicao = inicio; posicao < fim; ++posicao) {
      if (coluna->document()->characterAt(posicao) == QChar::ParagraphSeparator) continue;
      QCOMPARE(cor(posicao), QColor(0, 128, 0));
    }
  }

  void referencesOpenTheBookOrSayWhy() {
    Programa p;
    p.mostrar();
    p.desktop().abrirReferencia("Gn 2:3");
    QVERIFY(p.aberta().isVisible());
    QCOMPARE(p.aberta().livroAtual, 0);
    QVERIFY(p.aberta().coluna(0)->toPlainText().contains(
                QStringLiteral("Texto do livro 0, capitulo 1, versiculo 2.")) ||
            p.aberta().coluna(1)->toPlainText().contains(
                QStringLiteral("Texto do livro 0, capitulo 1, versiculo 2.")));
    DialogAnswerer resposta;
    p.desktop().abrirReferencia("nada disso");
    QCOMPARE(resposta.lastText(),
             QStringLiteral("Tipo de Referência desconhecida (-1). Tente novamete"));
  }

  void replacingTheTranslationReachesEveryWindowThatReadsIt() {
    Programa p;
    p.mostrar();
    p.desktop().pedidoCapa.postar(PedidoCapa::kAbrirLivro);
    p.tique();
    p.aberta().exibirPagina(8, 0, "18 2 0");
    p.historico().registrarHistorico("18", "2", "0", "8");
    p.historico().aguardarGravacao();

    teste::TraducaoFicticia outra;
    outra.info1 = "Outra Biblia";
    outra.textos[{18, 2, 0}] = "Texto da outra traducao.";
    teste::instalarTraducao(p.home.path(), outra, "portugues", "OB");
    Result<std::shared_ptr<Biblia>> nova = carregarTraducaoAtual(p.home.path());
    QVERIFY(nova.ok());
    const std::weak_ptr<Biblia> antiga = p.janelas.biblia;
    p.janelas.trocarBiblia(*nova);
    QVERIFY(antiga.expired());  // no window keeps the old translation
    QCOMPARE(p.janelas.biblia.lock(), *nova);

    // The page shown, the title page and the history read the new one.
    const QString texto = QStringLiteral("Texto da outra traducao.");
    QVERIFY(p.aberta().coluna(0)->toPlainText().contains(texto) ||
            p.aberta().coluna(1)->toPlainText().contains(texto));
    QCOMPARE(p.aberta().findChild<QLabel*>("label_pag2d_traducao1")->text(),
             QStringLiteral("Outra Biblia"));
    p.historico().atualizar();
    QCOMPARE(p.historico().findChild<QTableWidget*>("grid_actions")->item(0, 2)->text(), texto);
  }

  // ---- files that cannot be read or saved ----

  // A failed save is told in the message dialog in the interface language, naming the file and
  // the reason, once per file and cause, and only after the write that failed has returned.
  void aFailedSaveIsToldOnceInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("linguagem");
    QTest::addColumn<bool>("arquivoAntigo");  // the home keeps a shorter, older file of texts
    QTest::addColumn<QString>("esperado");    // %1: the file
    QTest::newRow("portugues")
        << "portugues" << false
        << "Não foi possível gravar o arquivo %1: a pasta não existe. O que foi alterado "
           "continua na memória e será gravado por inteiro assim que for possível.";
    const char* ingles =
        "The file %1 could not be saved: the folder does not exist. The changes are kept in "
        "memory and will be saved in full as soon as possible.";
    QTest::newRow("english") << "english" << false << ingles;
    QTest::newRow("english, older file") << "english" << true << ingles;
  }
  void aFailedSaveIsToldOnceInTheInterfaceLanguage() {
    QFETCH(QString, linguagem);
    QFETCH(bool, arquivoAntigo);
    QFETCH(QString, esperado);
    Programa p([&](const fs::path& home) {
      gravarLinha(fromQString(linguagem),
                  home / "dados" / "linguagens" / "diretorio_linguagem_atual.bbl");
      if (arquivoAntigo) {
        // Its first nine lines, as homes seeded before its later texts keep it.
        const fs::path textos =
            home / "dados" / "linguagens" / "english" / "linguagem_arquivos.bbl";
        std::vector<std::string> linhas = *carregarLinhas(textos);
        linhas.resize(9);
        QVERIFY(gravarLinhas(linhas, textos));
      }
    });
    const fs::path alvo = p.home.dados() / "sumida" / "marcas.bbl";
    DialogAnswerer resposta(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    QVERIFY(!writeFileAtomically(alvo, "x"));
    QVERIFY(!p.janelas.dialogo->isVisible());
    QTRY_COMPARE(resposta.answered(), 1);
    QCOMPARE(resposta.lastText(), esperado.arg(QString::fromStdString(alvo.string())));
    QVERIFY(!writeFileAtomically(alvo, "y"));
    QTest::qWait(200);
    QCOMPARE(resposta.answered(), 1);
  }

  // A file that fails while the message dialog asks a question is told after the answer.
  void aFailureDuringAQuestionWaitsForTheAnswer() {
    Programa p;
    const fs::path alvo = p.home.dados() / "sumida" / "notas.bbl";
    DialogAnswerer resposta(DialogAnswerer::Answer::kYes, DialogAnswerer::kEvery);
    QTimer::singleShot(0, [&] { writeFileAtomically(alvo, "x"); });
    QVERIFY(p.janelas.dialogo->perguntar(QStringLiteral("Continuar?")));
    QTRY_COMPARE(resposta.answered(), 2);
    QCOMPARE(resposta.texts().first(), QStringLiteral("Continuar?"));
    QVERIFY(resposta.texts().last().contains(QString::fromStdString(alvo.string())));
  }

  // A reading history that cannot be read is told once however many pages are turned, and
  // stays as it is.
  void anUnreadableHistoryIsToldOnce() {
    Programa p;
    const fs::path historico = p.historico().arquivo().caminho();
    QVERIFY(::mkfifo(historico.c_str(), 0644) == 0);
    DialogAnswerer resposta(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    p.historico().registrarHistorico("18", "2", "0", "8");
    p.historico().registrarHistorico("18", "3", "0", "8");
    QTRY_COMPARE(resposta.answered(), 1);
    QTest::qWait(200);
    QCOMPARE(resposta.answered(), 1);
    QCOMPARE(resposta.lastText(),
             QStringLiteral("Não foi possível ler o arquivo %1: não é um arquivo comum. O arquivo "
                            "foi mantido como está e não será gravado por cima; o programa "
                            "continua sem ele.")
                 .arg(QString::fromStdString(historico.string())));
    QVERIFY(fs::is_fifo(historico));
  }

  // ---- cover and background ----

  // The first showing keeps the defaults without writing them: a file without a setting stands
  // for the default at every start.
  void firstShowingWritesNothingThatDidNotChange() {
    Programa p;
    const fs::file_time_type layout = fs::last_write_time(p.dados("cfg/idximgfundo.var"));
    p.mostrar();
    QCOMPARE(p.arquivo("fundo.bbl"), std::string("<missing>"));
    QCOMPARE(p.arquivo("cfg/imgfundo.var"), std::string("<missing>"));
    QCOMPARE(p.arquivo("cfg/idximgfundo.var"), std::string("4\r\n"));
    QVERIFY(fs::last_write_time(p.dados("cfg/idximgfundo.var")) == layout);
    QCOMPARE(p.arquivo("capas/capa_atual.bbl"), std::string("\r\n"));
    QCOMPARE(p.desktop().aparencia().cor(), kClTeal);
    // The shipped wallpaper and layout: stretched over the window, behind everything.
    QVERIFY(p.fundo()->isVisible());
    QVERIFY(!p.fundo()->pixmap().isNull());
    QCOMPARE(p.fundo()->geometry(), p.desktop().rect());
    QVERIFY(p.fundo()->hasScaledContents());
    QVERIFY(p.item("it_img_fundo_Expandido1")->isChecked());
    QVERIFY(!p.item("it_img_fundo_centralizado")->isChecked());
    QCOMPARE(p.item("it_img_fundo_Limpar1")->text(), QStringLiteral("Sem imagem"));
    QVERIFY(caixasDeErro().isEmpty());
    QCOMPARE(p.capa()->size(), QSize(369, 521));
  }

  // On a full disk the start tells nothing about the desktop's settings, which it has no reason
  // to write.
  void aFullHomeIsToldNothingAboutTheDesktopSettings() {
    DialogAnswerer resposta(DialogAnswerer::Answer::kNo, DialogAnswerer::kEvery);
    Programa p([](const fs::path& home) {
      gravarLinha("", home / "dados/cfg/imgfundo.var");  // the picture was cleared
    });
    {
      const test::FileSizeLimit cheio(0);
      p.mostrar(true);
      p.desktop().mostrarCapa();
      QTest::qWait(300);
    }
    for (const QString& texto : resposta.texts()) {
      QVERIFY2(!texto.contains(QStringLiteral("fundo.bbl")) &&
                   !texto.contains(QStringLiteral("imgfundo.var")),
               qPrintable(texto));
    }
    QCOMPARE(p.arquivo("fundo.bbl"), std::string("<missing>"));
    QCOMPARE(p.arquivo("cfg/imgfundo.var"), std::string("\r\n"));
    QVERIFY(p.fundo()->isVisible());
  }

  void savedChoicesComeBack() {
    Programa p([](const fs::path& home) {
      gravarLinha("clNavy", home / "dados" / "fundo.bbl");
      gravarLinha(windows1252FromPath(figuraDeTeste(home)), home / "dados/cfg/imgfundo.var");
      gravarLinha("2", home / "dados/cfg/idximgfundo.var");
    });
    p.mostrar();
    QCOMPARE(p.desktop().aparencia().cor(), kClNavy);
    QCOMPARE(p.desktop().palette().color(QPalette::Window), QColor(0, 0, 128));
    QVERIFY(p.item("it_img_fundo_centralizado")->isChecked());
    const QRect tela = p.desktop().screen()->geometry();
    QCOMPARE(p.fundo()->geometry(),
             QRect((tela.width() - 100) / 2, (tela.height() - 100) / 2, 100, 100));
  }

  // The pictures are decoded ahead from the desktop's creation: one replaced before the cover
  // is shown is shown as it is now.
  void aPictureReplacedBeforeTheCoverIsShownAsItIsNow() {
    fs::path figura;
    Programa p([&figura](const fs::path& home) {
      figura = figuraDeTeste(home);
      gravarLinha(windows1252FromPath(figura), home / "dados/cfg/imgfundo.var");
      gravarLinha("2", home / "dados/cfg/idximgfundo.var");
    });
    QImage nova(60, 40, QImage::Format_RGB32);
    nova.fill(Qt::green);
    QVERIFY(nova.save(QString::fromStdString(figura.string())));
    p.mostrar();
    const QRect tela = p.desktop().screen()->geometry();
    QCOMPARE(p.fundo()->geometry(),
             QRect((tela.width() - 60) / 2, (tela.height() - 40) / 2, 60, 40));
    QCOMPARE(p.fundo()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
    QVERIFY(caixasDeErro().isEmpty());
  }

  // The wallpaper stands in for a picture that is gone; the file keeps naming it.
  void deletedPictureFallsBackToTheWallpaper() {
    Programa p([](const fs::path& home) {
      gravarLinha("/nao/existe.jpg", home / "dados/cfg/imgfundo.var");
    });
    p.mostrar();
    QCOMPARE(p.arquivo("cfg/imgfundo.var"), std::string("/nao/existe.jpg\r\n"));
    QVERIFY(p.fundo()->isVisible());
    QVERIFY(!p.fundo()->pixmap().isNull());
  }

  void fileErrorsGoToTheErrorBoxAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("inicio");  // how the error box's text starts
    QTest::newRow("no idximgfundo.var") << 0 << "'' is not a valid integer value";
    QTest::newRow("idximgfundo.var not a number") << 1 << "'dois' is not a valid integer value";
    QTest::newRow("no capa_atual.bbl") << 2 << "Cannot open file \"";
    QTest::newRow("undecodable picture") << 3 << "Arquivo de imagem inválido [";
  }
  void fileErrorsGoToTheErrorBoxAndTheProgramGoesOn() {
    QFETCH(int, caso);
    QFETCH(QString, inicio);
    Programa p([caso](const fs::path& home) {
      const fs::path dados = home / "dados";
      if (caso == 0) fs::remove(dados / "cfg" / "idximgfundo.var");
      if (caso == 1) gravarLinha("dois", dados / "cfg" / "idximgfundo.var");
      if (caso == 2) fs::remove(dados / "capas" / "capa_atual.bbl");
      if (caso == 3) {
        writeFileAtomically(home / "quebrada.jpg", "isto nao e uma figura");
        gravarLinha(windows1252FromPath(home / "quebrada.jpg"), dados / "cfg" / "imgfundo.var");
      }
    });
    p.mostrar();
    QTRY_COMPARE(caixasDeErro().size(), 1);
    QVERIFY2(caixasDeErro().first().startsWith(inicio), qPrintable(caixasDeErro().first()));
    // The cover is there and opens the book.
    QVERIFY(p.capa()->isVisible());
    QVERIFY(!p.capa()->pixmap().isNull());
    QCOMPARE(p.encerradoCom, -1);
    QTest::mouseClick(p.capa(), Qt::LeftButton);
    p.tique();
    QVERIFY(p.aberta().isVisible());
  }

  void coverNamingAMissingFileShowsTheOriginal() {
    Programa p([](const fs::path& home) {
      gravarLinha("/nao/existe/capa.jpg", home / "dados/capas/capa_atual.bbl");
    });
    p.mostrar();
    QVERIFY(p.capa()->isVisible());
    QCOMPARE(p.arquivo("capas/capa_atual.bbl"), std::string("/nao/existe/capa.jpg\r\n"));
    QImage original(QString::fromStdString(p.dados("capas/original.jpg").string()));
    QCOMPARE(p.desktop().aparencia().figuraDaCapa().pixelColor(184, 100),
             original.pixelColor(184, 100));
    QVERIFY(caixasDeErro().isEmpty());
  }

  void noCoverAnywhereEndsTheProgram() {
    Programa p([](const fs::path& home) { fs::remove(home / "dados/capas/original.jpg"); });
    DialogAnswerer resposta;
    p.mostrar();
    QCOMPARE(resposta.lastText(),
             QStringLiteral("Arquivo de capa inválido / inexistente\n"
                            "Tente reiniciar o computador ou reinstale o programa."));
    QCOMPARE(p.encerradoCom, 1);
    QVERIFY(p.desktop().despacho().parado());
    QVERIFY(!p.desktop().despacho().timer()->isActive());
    QVERIFY(!p.desktop().despacho().timerDoRelogio()->isActive());
  }

  void tilingFillsTheWindowWithWholeRowsAndColumns() {
    Programa p;
    p.mostrar();
    gravarLinha(windows1252FromPath(figuraDeTeste(p.home.path())), p.dados("cfg/imgfundo.var"));
    p.desktop().resize(1024, 740);
    p.item("it_img_fundoLadoalado1")->trigger();
    QCOMPARE(p.arquivo("cfg/idximgfundo.var"), std::string("3\r\n"));
    QVERIFY(p.item("it_img_fundoLadoalado1")->isChecked());
    QVERIFY(!p.item("it_img_fundo_Expandido1")->isChecked());
    QCOMPARE(p.fundo()->geometry(), QRect(0, 0, 1024, 740));
    const QImage desenho = p.fundo()->pixmap().toImage();
    QCOMPARE(desenho.size(), QSize(1024, 740));
    int vermelhos = 0;
    for (int y = 0; y < desenho.height(); ++y) {
      for (int x = 0; x < desenho.width(); ++x) vermelhos += desenho.pixel(x, y) == qRgb(255, 0, 0);
    }
    QCOMPARE(vermelhos, 11 * 8);
    QCOMPARE(desenho.pixel(1000, 700), qRgb(255, 0, 0));
    QCOMPARE(desenho.pixel(1023, 739), qRgb(0, 0, 255));
  }

  void clearingThePictureHidesItForTheRun() {
    Programa p;
    p.mostrar();
    p.item("it_img_fundo_Limpar1")->trigger();
    QCOMPARE(p.arquivo("cfg/imgfundo.var"), std::string("\r\n"));
    QVERIFY(!p.fundo()->isVisible());
    p.desktop().mostrarCapa();
    QVERIFY(!p.fundo()->isVisible());
    // The empty line stands for the default wallpaper of the next start.
    QCOMPARE(p.arquivo("cfg/imgfundo.var"), std::string("\r\n"));
  }

  void openingAPictureKeepsTheCheckedLayout() {
    Programa p;
    p.mostrar();
    p.item("it_img_fundo_centralizado")->trigger();
    const fs::path figura = figuraDeTeste(p.home.path());
    quandoAbrir<QFileDialog>([figura](QFileDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Escolher Imagem"));
      escolherArquivo(d, figura);
    });
    p.item("it_abrir_imagem_de_fundo")->trigger();
    QCOMPARE(p.arquivo("cfg/imgfundo.var"), windows1252FromPath(figura) + "\r\n");
    QCOMPARE(p.arquivo("cfg/idximgfundo.var"), std::string("2\r\n"));
    QCOMPARE(p.fundo()->size(), QSize(100, 100));
  }

  void coloursAreSavedOnlyWhenTheyChange() {
    Programa p;
    p.mostrar();
    gravarLinha("marca", p.dados("fundo.bbl"));
    quandoAbrir<QColorDialog>([](QColorDialog* d) { d->accept(); });  // the same colour
    p.item("menu_cor_do_fundo__escolher_cor")->trigger();
    QCOMPARE(p.arquivo("fundo.bbl"), std::string("marca\r\n"));
    quandoAbrir<QColorDialog>([](QColorDialog* d) {
      d->setCurrentColor(QColor(255, 0, 0));
      d->accept();
    });
    p.item("menu_cor_do_fundo__escolher_cor")->trigger();
    QCOMPARE(p.arquivo("fundo.bbl"), std::string("clRed\r\n"));
    QCOMPARE(p.desktop().palette().color(QPalette::Window), QColor(255, 0, 0));

    p.item("menu_cor_do_fundo__cor_aleatoria")->trigger();
    QCOMPARE(p.arquivo("fundo.bbl"), colorToText(p.desktop().aparencia().cor()) + "\r\n");

    // The colour taken from the cover is one of its pixels.
    p.item("menu_cor_do_fundo__cor_pela_capa")->trigger();
    const uint32_t cor = p.desktop().aparencia().cor();
    QCOMPARE(p.arquivo("fundo.bbl"), colorToText(cor) + "\r\n");
    const QImage& capa = p.desktop().aparencia().figuraDaCapa();
    bool achada = false;
    for (int y = 0; y < 500 && !achada; ++y) {
      for (int x = 0; x < 350 && !achada; ++x) {
        const QColor c = capa.pixelColor(x, y);
        achada = colorFromRgb(c.red(), c.green(), c.blue()) == cor;
      }
    }
    QVERIFY(achada);
  }

  void randomColourIsBelowTwoToThe31() {
    for (uint32_t semente : {1u, 7u, 12345u}) {
      const uint32_t a = AparenciaDoDesktop::corAleatoria(640, 480, 46000, semente);
      QCOMPARE(a, AparenciaDoDesktop::corAleatoria(640, 480, 46000, semente));
      QVERIFY(a < 0x80000000u);
    }
    QCOMPARE(AparenciaDoDesktop::corAleatoria(0, 0, 0, 3) < static_cast<uint32_t>(23689), true);
  }

  void choosingACoverWritesItsPath() {
    Programa p;
    p.mostrar();
    QImage verde(50, 70, QImage::Format_RGB32);
    verde.fill(Qt::green);
    const fs::path caminho = p.home.path() / "verde.png";
    verde.save(QString::fromStdString(caminho.string()));
    quandoAbrir<QFileDialog>([caminho](QFileDialog* d) {
      QCOMPARE(d->objectName(), QStringLiteral("AbrirFiguraDialog"));
      QCOMPARE(d->windowTitle(), QStringLiteral("Escolher a capa da Bíblia"));
      escolherArquivo(d, caminho);
    });
    p.clicar("bt_skin");
    QCOMPARE(p.arquivo("capas/capa_atual.bbl"), windows1252FromPath(caminho) + "\r\n");
    QCOMPARE(p.desktop().aparencia().figuraDaCapa().pixelColor(100, 100), QColor(Qt::green));
  }

  // ---- the top bar ----

  // Enter or Space on the cover opens the book as a click does; F11 switches full screen from
  // the book's window too.
  void coverKeysAndF11_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void coverKeysAndF11() {
    QFETCH(int, tecla);
    Programa p;
    p.mostrar();
    QVERIFY(QTest::qWaitForWindowActive(&p.desktop()));
    QCOMPARE(QApplication::focusWidget(), p.capa());
    QTest::keyClick(p.capa(), Qt::Key(tecla),
                    tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(p.desktop().pedidoCapa.valor(), PedidoCapa::kAbrirLivro);
    p.tique();
    QVERIFY(p.aberta().isVisible());
    QCOMPARE(p.aberta().paginaAtual, 1);  // the key's release did not turn the page

    QVERIFY(QTest::qWaitForWindowActive(&p.aberta()));
    const bool antes = p.desktop().telaCheia();
    QTest::keyClick(&p.aberta(), Qt::Key_F11);
    QCOMPARE(p.desktop().telaCheia(), !antes);
  }

  void topBarToggleAndDrag() {
    Programa p;
    p.mostrar();
    QFrame* barra = p.desktop().menuSuperior();
    auto* click = p.desktop().findChild<QPushButton*>("click");
    auto* gb = p.desktop().findChild<QFrame*>("gb_click");
    QCOMPARE(barra->y(), -10);
    QCOMPARE(click->toolTip(), QStringLiteral("Esconder a barra de botões"));
    click->click();
    QCOMPARE(barra->y(), -35);
    QCOMPARE(click->text(), QStringLiteral("v"));
    QCOMPARE(gb->y(), -10);
    QCOMPARE(click->toolTip(), QStringLiteral("Mostrar a barra de botões"));
    click->click();
    QCOMPARE(barra->y(), -10);
    QCOMPARE(gb->y(), barra->y() + barra->height() - 10);
    QCOMPARE(click->toolTip(), QStringLiteral("Esconder a barra de botões"));

    // Dragging the bar moves the window; releasing shows and centres the cover, even over
    // the open book.
    p.desktop().pedidoCapa.postar(PedidoCapa::kAbrirLivro);
    p.tique();
    QVERIFY(!p.capa()->isVisible());
    const QPoint antes = p.desktop().pos();
    const QPoint livroAntes = p.aberta().pos();
    QTest::mousePress(barra, Qt::LeftButton, {}, QPoint(400, 20));
    QMouseEvent mover(QEvent::MouseMove, QPointF(430, 45), barra->mapToGlobal(QPointF(430, 45)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(barra, &mover);
    QCOMPARE(p.desktop().pos(), antes + QPoint(30, 25));
    QCOMPARE(p.aberta().pos(), livroAntes + QPoint(30, 25));  // the open book goes along
    QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(430, 45));
    QVERIFY(p.capa()->isVisible());

    // The full-screen toggle; a window maximised with its border loses the border on the
    // next tick.
    p.desktop().alternarTelaCheia();
    QVERIFY(!p.desktop().telaCheia());
    QVERIFY(!(p.desktop().windowFlags() & Qt::FramelessWindowHint));
    p.desktop().showMaximized();
    p.tique();
    QVERIFY(p.desktop().windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(p.desktop().isVisible());
    p.desktop().showNormal();
    p.desktop().alternarTelaCheia();
    QVERIFY(p.desktop().telaCheia());
    QCOMPARE(p.desktop().geometry().topLeft(), QPoint(0, 0));
  }

  void disabledControlsKeepTheirHints() {
    Programa p;
    p.mostrar();
    for (const char* nome :
         {"bt_cor_do_fundo", "bt_imagem_de_fundo", "bt_skin", "bt_historico_ultimas_acoes",
          "bt_pag_aleatoria", "bt_indice_digital", "bt_trayIcon", "bt_minimizar", "bt_fechar",
          "bt_bloco_de_notas", "bt_porta_versiculos", "bt_backup", "bt_idioma", "capa_bt_sobre",
          "bt_dicas_rapidas", "bt_dica_do_dia", "bt_fundo_musical"}) {
      auto* b = p.desktop().findChild<QPushButton*>(nome);
      QVERIFY2(b && b->isEnabled() && !b->toolTip().isEmpty(), nome);
    }
    for (const char* nome :
         {"ico_notas", "label_notas", "ico_hinos", "label_hinos", "ico_mensagem", "label_mensagem",
          "ico_ajudabiblica", "label_ajudabiblica", "ico_nomesbiblicos", "label_nomesbiblicos",
          "img_extras", "label_extras"}) {
      auto* l = p.desktop().findChild<QLabel*>(nome);
      QVERIFY2(l && l->isEnabled(), nome);
    }
    // Disabled icons look disabled: a greyed picture, a grey caption.
    auto saturacao = [](const QImage& imagem) {
      double soma = 0;
      int n = 0;
      for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
          const QColor c = imagem.pixelColor(x, y);
          if (c.alpha() < 128) continue;
          soma += c.hsvSaturationF();
          ++n;
        }
      }
      return n > 0 ? soma / n : 0.0;
    };
    // The test home names no web site, so the Internet icon is the disabled one.
    auto* ajuda = p.desktop().findChild<QLabel*>("ico_internet");
    QVERIFY(!ajuda->isEnabled());
    const double original = saturacao(QImage(QStringLiteral(":/desktop/ico_internet.png")));
    QVERIFY(original > 0.2);
    QVERIFY2(saturacao(ajuda->pixmap().toImage()) < original / 4, "the picture is not greyed");
    auto maisEscuro = [](QLabel* l) {
      const QImage imagem = l->grab().toImage();
      int menor = 255;
      for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) menor = std::min(menor, qGray(imagem.pixel(x, y)));
      }
      return menor;
    };
    QVERIFY(maisEscuro(p.desktop().findChild<QLabel*>("label_internet")) >= 100);
    auto* ativo = p.desktop().findChild<QLabel*>("label_teclado");
    if (ativo->isEnabled()) QVERIFY(maisEscuro(ativo) < 60);

    // The labels and their white twins, one pixel up and left.
    auto* rotulo = p.desktop().findChild<QLabel*>("label_hinos");
    auto* twin = p.desktop().findChild<QLabel*>("label_hinos_reticula");
    QCOMPARE(twin->pos(), rotulo->pos() - QPoint(1, 1));
    QCOMPARE(p.desktop().findChild<QLabel*>("ico_hinos")->pos(), QPoint(20, 50));
  }

  void trayButtonMinimisesWhereThereIsNoTray() {
    Programa p;
    p.mostrar();
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    p.clicar("bt_trayIcon");
    QTRY_VERIFY(p.desktop().isMinimized());
  }

  void closeButtonsQuit() {
    Programa p;
    p.mostrar();
    p.clicar("capa_bt_fechar");
    QCOMPARE(p.encerradoCom, 0);
    QVERIFY(p.desktop().despacho().parado());
    QVERIFY(!p.desktop().despacho().timer()->isActive());
    QVERIFY(!p.desktop().despacho().timerDoRelogio()->isActive());
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::DesktopTest)
#include "fr_qorvi_desktop_test.moc"
