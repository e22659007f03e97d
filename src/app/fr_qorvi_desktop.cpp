/*
 * Builds the program's main window, with its top bar, icon columns, footer, cover and tools panel,
 * and sends clicks on it to the reading, study and settings windows. The constructor creates the
 * controls and then the dispatcher; definirJanelas supplies the other windows, which may be
 * absent; the first show applies the language and places the icons; the first paint starts the
 * verse timer and wakes the dispatcher. Some handlers act directly, others post to pedidoPagina or
 * pedidoCapa, whose notice wakes the dispatcher. The handlers share home_, linguagem_ and
 * janelas_. Leaving goes through encerrar, which stops the dispatcher first.
 */
#include "app/fr_qorvi_desktop.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QShortcut>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/aparencia_do_desktop.h"
#include "app/caixa_de_erro.h"
#include "app/despacho_do_desktop.h"
#include "app/figuras_antecipadas.h"
#include "app/janelas_do_programa.h"
#include "bible/biblia.h"
#include "bible/passagem_biblica.h"
#include "language/aplicador_linguagem.h"
#include "language/idioma_do_qt.h"
#include "language/layout_linguagem.h"
#include "online/fr_recursos_extras_afiliados.h"
#include "online/verificacoes_online_thread.h"
#include "platform/tray_icon.h"
#include "platform/addresses.h"
#include "platform/window_manager.h"
#include "platform/programs.h"
#include "platform/sound_player.h"
#include "reading/busca_online.h"
#include "reading/fr_aberta.h"
#include "reading/fr_anotacoes.h"
#include "study/caixa_1.h"
#include "study/fr_backup.h"
#include "app/menu_ferramenta.h"
#include "study/fr_hinos_e_canticos.h"
#include "study/fr_historico_versiculos.h"
#include "study/fr_notas.h"
#include "study/fr_pregacoes.h"
#include "study/fr_porta_versiculos.h"
#include "util/files.h"
#include "util/color_text.h"
#include "util/paths.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"
#include "windows/fr_sobre.h"
#include "windows/dica_do_dia.h"
#include "windows/fr_dicas_rapidas.h"
#include "windows/fr_musica_fundo.h"

// The icons are a resource of this static library: load them explicitly, or the linker may
// leave them out.
static void carregarIcones() { Q_INIT_RESOURCE(icones); }

namespace velarim {

namespace fs = std::filesystem;

namespace {

// The bar's y in the window when open: its top 10 pixels stay above the window's edge, so what is
// placed in the bar has to start at 10 or lower to be seen.
constexpr int kTopoDaBarraAberta = -10;
// The bar's y when folded. The picture buttons start at 11 in the bar and are 24 high, so they end
// at 35, and -35 + 35 = 0 puts them just out of sight.
constexpr int kTopoDaBarraFechada = -35;
constexpr int kLadoDoBotaoDaBarra = 24;

// The top bar's picture buttons, left to right, and whether each is enabled.
const struct {
  // Becomes the button's object name, by which criarBarraSuperior picks the click handler. A name
  // without a branch there gives a button that does nothing. The names of the history, verse,
  // music and tip of the day buttons must stay in the table: definirJanelas uses their pointers
  // without a null test.
  const char* nome;
  const char* icone;
  // The starting state only. The entries that start false, the tip of the day, the music and the
  // verses, are enabled by definirJanelas when their window exists.
  bool ativo;
} kBotoesDaBarra[] = {
    {"bt_dicas_rapidas", "barra_dicas_rapidas", true},
    {"bt_dica_do_dia", "barra_dica_do_dia", false},
    {"bt_idioma", "barra_idioma", true},
    {"bt_backup", "barra_backup", true},
    {"bt_cor_do_fundo", "barra_cor_do_fundo", true},
    {"bt_imagem_de_fundo", "barra_imagem_de_fundo", true},
    {"bt_fundo_musical", "barra_fundo_musical", false},
    {"bt_skin", "barra_skin", true},
    {"bt_bloco_de_notas", "barra_bloco_de_notas", true},
    {"bt_historico_ultimas_acoes", "barra_historico_ultimas_acoes", true},
    {"bt_porta_versiculos", "barra_porta_versiculos", false},
    {"bt_pag_aleatoria", "barra_pag_aleatoria", true},
    {"bt_indice_digital", "barra_indice_digital", true},
};

// The desktop's icons (their pictures in the resources' desktop folder), left column first.
constexpr const char* kIconesDoDesktop[] = {"ico_hinos",   "ico_mensagem", "ico_ajudabiblica",
                                            "ico_nomesbiblicos", "ico_notas", "ico_internet",
                                            "ico_word",    "ico_teclado",  "img_extras"};

// Turns a bare name into its resource path: "ico_notas" gives ":/desktop/ico_notas.png". The same
// function makes the paths decoded ahead and the paths asked for, so the two match.
QString figuraDoDesktop(const char* nome) {
  return QStringLiteral(":/desktop/") + QString::fromLatin1(nome) + QStringLiteral(".png");
}

// The desktop's pictures, in the order the desktop's construction takes them.
QStringList figurasDoDesktop() {
  // The order follows criarIcones, criarBarraSuperior and then the window icon, so the worker
  // tends to be ahead of the constructor. Another order would still give the right pictures, with
  // longer waits.
  QStringList figuras;
  for (const char* nome : kIconesDoDesktop) figuras << figuraDoDesktop(nome);
  for (const auto& b : kBotoesDaBarra) figuras << figuraDoDesktop(b.icone);
  figuras << figuraDoDesktop("velarim");
  return figuras;
}

// The pictures decoded ahead for the next desktop (Tfr_QORVIdesktop::anteciparFiguras).
std::unique_ptr<FigurasAntecipadas>& figurasDoProximoDesktop() {
  // Holds one set at a time: a new one replaces the last, and the next desktop built moves it out,
  // leaving null.
  static std::unique_ptr<FigurasAntecipadas> figuras;
  return figuras;
}

// The first rule selects the bar by its object name, so "menu_superior" must be the name set in
// criarBarraSuperior. The QPushButton rules reach the buttons inside the bar through inheritance,
// except where a button's own style sheet overrides them.
const char kEstiloDaBarra[] =
    "QFrame#menu_superior { border: none; border-bottom: 1px solid #45606f;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #a9bfce, stop:1 #7493a8); }"
    "QPushButton { border: none; background: transparent; border-radius: 4px; }"
    "QPushButton:hover { background: rgba(255, 255, 255, 70); }"
    "QPushButton:disabled { background: transparent; }";

const char kEstiloDosBotoesDaJanela[] =
    "QPushButton { color: black; font: bold 14px 'DejaVu Sans'; border: none;"
    "  background: transparent; }"
    "QPushButton:hover { color: blue; }";

// A line of a settings file, trimmed; `padrao` when the file or the line is empty.
QString configuracao(const fs::path& arquivo, const QString& padrao) {
  const QString texto = toQString(lerLinha(0, arquivo)).trimmed();
  return texto.isEmpty() ? padrao : texto;
}

// Turns a failed result into an exception, so that a run of language steps stops at the first
// failure and the message reaches whoever guards the whole run.
void lancarSeFalhou(const ResultadoAplicacao& resultado) {
  if (!resultado.ok()) throw std::runtime_error(fromQString(resultado.erro));
}

}  // namespace

// The order of the steps matters. The pictures must be at hand before the controls are created,
// the cover must exist before the icons are placed against it, and despacho_ must exist before a
// notice that calls it is set.
Tfr_QORVIdesktop::Tfr_QORVIdesktop(fs::path home, TLinguagemInterface linguagem, QWidget* parent)
    : QWidget(parent), home_(std::move(home)), linguagem_(std::move(linguagem)) {
  // Takes over the pictures that anteciparFiguras started, if there are any. The shared slot is
  // left null, so a second desktop decodes its own set.
  figuras_ = std::move(figurasDoProximoDesktop());
  if (!figuras_) {
    // The resource has to be registered before the worker opens its first ":/desktop/" path. On
    // the other path anteciparFiguras has already done it.
    carregarIcones();
    // The pictures are decoded beside the construction of the first controls.
    figuras_ = std::make_unique<FigurasAntecipadas>(figurasDoDesktop());
  }
  setObjectName(QStringLiteral("fr_QORVIdesktop"));
  setWindowTitle(QStringLiteral("Velarim"));
  setWindowFlag(Qt::FramelessWindowHint, true);
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                     QStringLiteral("Liberation Mono")});
  fonte.setStyleHint(QFont::Monospace);
  setFont(fonte);
  // F11 switches full screen whichever of the program's windows has the keyboard.
  auto* telaCheia = new QShortcut(QKeySequence(Qt::Key_F11), this);
  // The default context answers only while this window is active; the application context makes
  // the key work from the other windows too.
  telaCheia->setContext(Qt::ApplicationShortcut);
  connect(telaCheia, &QShortcut::activated, this, [this] { alternarTelaCheia(); });

  aparencia_ = std::make_unique<AparenciaDoDesktop>(this, home_, &linguagem_);
  aparencia_->aoClicarNaCapa = [this] { capaClick(); };
  // Posted instead of opened here, so the dispatcher chooses the moment; definirAviso, set further
  // down, makes the posting wake it.
  aparencia_->aoClicarSobre = [this] { pedidoCapa.postar(PedidoCapa::kSobre); };
  aparencia_->aoClicarFechar = [this] { sair(); };
  // The periodic verse waits while a file or picture dialog of the desktop is open.
  aparencia_->aoAbrirDialogoDeArquivo = [this](bool aberto) {
    if (janelas_.portaVersiculos) janelas_.portaVersiculos->definirOcupado(aberto);
  };

  criarIcones();
  criarRodape();
  criarBarraSuperior();
  // The tools panel starts with its list filled, folded to its top button and slid left, so
  // that its ">" button brings it into view.
  menu_ferramenta_ = new MenuFerramenta(home_, this);
  menu_ferramenta_->bt_ferramentasClick();
  menu_ferramenta_->bt_hide_bt_plugin_Click();
  setWindowIcon(QIcon(QPixmap::fromImage(figuras_->figura(figuraDoDesktop("velarim")))));
  // The window icon was the last picture needed. This joins the worker and frees the decoded
  // images, so nothing after this point may call figuras_->figura.
  figuras_.reset();

  // Without a screen an 800 by 600 area is assumed. The window covers the full width and leaves
  // the lowest 33 pixels of the screen free, as telaCheiaLigada does again later.
  const QRect tela = screen() ? screen()->geometry() : QRect(0, 0, 800, 600);
  setGeometry(0, 0, tela.width(), tela.height() - 33);
  // The cover comes first because posicionarIcones hangs the extras icon on the cover's lower
  // edge.
  aparencia_->centralizarCapa();
  posicionarIcones();

  despacho_ = std::make_unique<DespachoDoDesktop>(*this);
  timer_porta_versiculos_ = new QTimer(this);
  timer_porta_versiculos_->setObjectName(QStringLiteral("timer_porta_versiculos"));
  // Fires once, 20 ms after primeiraPintura starts it; it is only prepared here.
  timer_porta_versiculos_->setSingleShot(true);
  timer_porta_versiculos_->setInterval(20);
  connect(timer_porta_versiculos_, &QTimer::timeout, this,
          &Tfr_QORVIdesktop::timer_porta_versiculosTimer);
  // Set after despacho_ was created, because the notice calls the dispatcher without testing for
  // it.
  pedidoPagina.definirAviso(avisoAoDespacho());
  pedidoCapa.definirAviso(avisoAoDespacho());

  // The online checks go on in the background; their only question uses the message dialog.
  verificacoesOnline_ = std::make_unique<VerificacoesOnlineThread>(home_);
  // With no message dialog there is nobody to ask, and the answer is false. janelas_ is read when
  // the question comes, so a dialog supplied later by definirJanelas is used.
  verificacoesOnline_->perguntar = [this](const QString& pergunta) {
    return janelas_.dialogo && janelas_.dialogo->perguntar(pergunta);
  };
}

// Defaulted here, where the included headers make the classes of the owned objects complete, as
// deleting them requires.
Tfr_QORVIdesktop::~Tfr_QORVIdesktop() = default;

// To be called before the desktop is constructed, with the returned object kept until then. If the
// result is ignored it is destroyed at once, and its destructor throws the pictures away.
Tfr_QORVIdesktop::FigurasEmEspera Tfr_QORVIdesktop::anteciparFiguras() {
  carregarIcones();
  figurasDoProximoDesktop() = std::make_unique<FigurasAntecipadas>(figurasDoDesktop());
  return {};
}

// Drops pictures that no desktop claimed, joining their worker here and not at static destruction.
// When a desktop has taken them the slot is already null and this does nothing.
Tfr_QORVIdesktop::FigurasEmEspera::~FigurasEmEspera() { figurasDoProximoDesktop().reset(); }

std::function<void()> Tfr_QORVIdesktop::avisoAoDespacho() {
  // The function is handed to request objects of other windows, which may still hold it when the
  // desktop is gone. The QPointer turns null by then, and the notice does nothing.
  return [desktop = QPointer<Tfr_QORVIdesktop>(this)] {
    if (desktop) desktop->despacho().despertar();
  };
}

// Stores the windows, connects their requests to the dispatcher and enables the buttons that
// depend on them. It can run before or after the first show: before, the language is applied by
// primeiraExibicao; after, it is applied at the end of this method.
void Tfr_QORVIdesktop::definirJanelas(const JanelasDoDesktop& janelas) {
  janelas_ = janelas;
  if (janelas_.aberta) janelas_.aberta->pedidoDesktop.definirAviso(avisoAoDespacho());
  if (janelas_.caixa) janelas_.caixa->pedidoCaixa.definirAviso(avisoAoDespacho());
  if (janelas_.historico) janelas_.historico->versiculoSelecionado.definirAviso(avisoAoDespacho());
  // Enabled state follows the pointer both ways, so a later call without the window disables the
  // button again.
  bt_historico_ultimas_acoes_->setEnabled(janelas_.historico != nullptr);
  if (janelas_.portaVersiculos) {
    janelas_.portaVersiculos->pedidoPortaVersiculos.definirAviso(avisoAoDespacho());
  }
  bt_porta_versiculos_->setEnabled(janelas_.portaVersiculos != nullptr);
  menu_ferramenta_->definirJanelas({janelas_.nomesBiblicos, janelas_.ajudaBiblica, janelas_.dialogo,
                                    [this] {
                                      QLabel* capa = aparencia_->capa();
                                      // The screen x just right of the cover. It is computed at
                                      // each call, not stored, because the desktop can be dragged
                                      // and the cover can be centred again.
                                      return capa->mapToGlobal(QPoint(capa->width(), 0)).x();
                                    }});
  if (janelas_.musica) {
    janelas_.musica->arquivoInvalido.definirAviso(avisoAoDespacho());
    janelas_.musica->fimDaReproducao.definirAviso(avisoAoDespacho());
  }
  bt_fundo_musical_->setEnabled(janelas_.musica != nullptr);
  bt_dica_do_dia_->setEnabled(janelas_.dicaDoDia != nullptr);
  // Windows that come after the desktop's first showing take its language now.
  if (!primeiraExibicaoPendente_) {
    executarComCaixaDeErro([this] { aplicarLinguagemAsOutrasJanelas(); }, this);
  }
}

QString Tfr_QORVIdesktop::autor() const {
  return configuracao(Paths(home_).autor(), QStringLiteral("Velarim"));
}

QString Tfr_QORVIdesktop::site() const { return configuracao(Paths(home_).site(), QString()); }

// Uses the configured service, or an empty text when none is set, and leaves it to
// baseDaBuscaOnline to turn that into the base of the search address.
QString Tfr_QORVIdesktop::buscaOnline() const {
  return baseDaBuscaOnline(configuracao(Paths(home_).servicoWeb(), QString()));
}

// ---- controls ----

void Tfr_QORVIdesktop::criarBarraSuperior() {
  menu_superior_ = new QFrame(this);
  menu_superior_->setObjectName(QStringLiteral("menu_superior"));
  menu_superior_->setStyleSheet(QString::fromLatin1(kEstiloDaBarra));
  menu_superior_->setGeometry(0, kTopoDaBarraAberta, width(), kAlturaDaBarra);
  // Sends the bar's mouse events to eventFilter, which uses them to drag the window and to switch
  // full screen.
  menu_superior_->installEventFilter(this);

  int x = 8;
  // 10 + 1 = 11 inside the bar, which is 1 pixel below the window's top edge while the bar is open
  // at -10.
  const int y = -kTopoDaBarraAberta + 1;
  for (const auto& b : kBotoesDaBarra) {
    auto* botao = new QPushButton(menu_superior_);
    botao->setObjectName(QString::fromLatin1(b.nome));
    botao->setIcon(QIcon(QPixmap::fromImage(figuras_->figura(figuraDoDesktop(b.icone)))));
    botao->setIconSize(QSize(kLadoDoBotaoDaBarra - 2, kLadoDoBotaoDaBarra - 2));
    botao->setGeometry(x, y, kLadoDoBotaoDaBarra, kLadoDoBotaoDaBarra);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setEnabled(b.ativo);
    // Buttons sit 30 pixels apart, so they start at 8, 38, 68 and so on. After the thirteen of the
    // table x is 8 + 13 * 30 = 398, and the clock goes 14 further, at 412.
    x += kLadoDoBotaoDaBarra + 6;
    const QString nome = botao->objectName();
    if (nome == QStringLiteral("bt_cor_do_fundo")) {
      // The menu is asked for at each click, and popup returns at once without waiting for a
      // choice.
      connect(botao, &QPushButton::clicked, this, [this] { popup(aparencia_->menuDeCores()); });
    } else if (nome == QStringLiteral("bt_imagem_de_fundo")) {
      connect(botao, &QPushButton::clicked, this, [this] { popup(aparencia_->menuDeImagens()); });
    } else if (nome == QStringLiteral("bt_skin")) {
      connect(botao, &QPushButton::clicked, this,
              [this] { executarComCaixaDeErro([this] { aparencia_->escolherCapa(); }, this); });
    } else if (nome == QStringLiteral("bt_historico_ultimas_acoes")) {
      bt_historico_ultimas_acoes_ = botao;
      botao->setEnabled(false);  // definirJanelas enables it with the history window
      connect(botao, &QPushButton::clicked, this,
              &Tfr_QORVIdesktop::bt_historico_ultimas_acoesClick);
    } else if (nome == QStringLiteral("bt_idioma")) {
      connect(botao, &QPushButton::clicked, this,
              [this] { executarComCaixaDeErro([this] { bt_idiomaClick(); }, this); });
    } else if (nome == QStringLiteral("bt_backup")) {
      connect(botao, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_backupClick);
    } else if (nome == QStringLiteral("bt_bloco_de_notas")) {
      connect(botao, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_bloco_de_notasClick);
    } else if (nome == QStringLiteral("bt_porta_versiculos")) {
      bt_porta_versiculos_ = botao;
      connect(botao, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_porta_versiculosClick);
    } else if (nome == QStringLiteral("bt_fundo_musical")) {
      bt_fundo_musical_ = botao;
      connect(botao, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_fundo_musicalClick);
    } else if (nome == QStringLiteral("bt_dica_do_dia")) {
      bt_dica_do_dia_ = botao;
      connect(botao, &QPushButton::clicked, this, [this] {
        if (janelas_.dicaDoDia) janelas_.dicaDoDia->exec();
      });
    } else if (nome == QStringLiteral("bt_dicas_rapidas")) {
      connect(botao, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_dicas_rapidasClick);
    } else if (nome == QStringLiteral("bt_pag_aleatoria")) {
      // Only leaves a request. The page is turned by whoever the dispatcher gives it to, not
      // inside the click.
      connect(botao, &QPushButton::clicked, this,
              [this] { pedidoPagina.postar(PedidoPagina::kPaginaAleatoria); });
    } else if (nome == QStringLiteral("bt_indice_digital")) {
      connect(botao, &QPushButton::clicked, this,
              [this] { pedidoPagina.postar(PedidoPagina::kIndice); });
    }
  }

  relogio_ = new QLabel(QStringLiteral("00:00:00"), menu_superior_);
  relogio_->setObjectName(QStringLiteral("relogio"));
  relogio_->setStyleSheet(QStringLiteral("color: #10222c; font: bold 15px 'DejaVu Sans Mono';"));
  relogio_->setGeometry(x + 14, y, 140, kLadoDoBotaoDaBarra);

  // Makes a button of fixed size without a place; layoutDaBarraSuperior sets the place from the
  // right edge, as it depends on the window's width.
  auto botaoDaJanela = [this](const char* nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, menu_superior_);
    b->setObjectName(QString::fromLatin1(nome));
    b->setStyleSheet(QString::fromLatin1(kEstiloDosBotoesDaJanela));
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(25, 22);
    return b;
  };
  bt_trayIcon_ = botaoDaJanela("bt_trayIcon", QStringLiteral("  ."));
  bt_minimizar_ = botaoDaJanela("bt_minimizar", QStringLiteral("_"));
  bt_fechar_ = botaoDaJanela("bt_fechar", QStringLiteral("X"));
  connect(bt_trayIcon_, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_trayIconClick);
  connect(bt_minimizar_, &QPushButton::clicked, this, &Tfr_QORVIdesktop::bt_minimizarClick);
  connect(bt_fechar_, &QPushButton::clicked, this, &Tfr_QORVIdesktop::sair);

  // A small tab that holds the fold button. It is a child of the window, not of the bar, so it
  // stays reachable when the bar is folded out of sight.
  gb_click_ = new QFrame(this);
  gb_click_->setObjectName(QStringLiteral("gb_click"));
  gb_click_->resize(18, 24);
  gb_click_->setStyleSheet(QStringLiteral(
      "QFrame#gb_click { background: #7493a8; border: 1px solid #45606f;"
      "  border-top: none; border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }"));
  // The caption is also the state of the bar: "^" means open and "v" folded.
  // layoutDaBarraSuperior, primeiraExibicao and clickClick compare it, so the text cannot be
  // changed or translated in one place alone.
  click_ = new QPushButton(QStringLiteral("^"), gb_click_);
  click_->setObjectName(QStringLiteral("click"));
  click_->setFocusPolicy(Qt::NoFocus);
  click_->setGeometry(1, 9, 16, 14);
  // The added rule has the same weight as the one before it, and in a style sheet the later one
  // wins, so the font is 11 pixels and the hover colour stays.
  click_->setStyleSheet(QString::fromLatin1(kEstiloDosBotoesDaJanela) +
                        QStringLiteral("QPushButton { font: bold 11px 'DejaVu Sans'; }"));
  connect(click_, &QPushButton::clicked, this, &Tfr_QORVIdesktop::clickClick);

  // The menu of the tray icon. It is created once, owned by the window, and lent to each TrayIcon
  // that bt_trayIconClick makes.
  popTray_ = new QMenu(this);
  popTray_->setObjectName(QStringLiteral("popTray"));
  QAction* restaurar = popTray_->addAction(QStringLiteral("Restaurar"));
  restaurar->setObjectName(QStringLiteral("MenuItem1"));
  popTray_->addSeparator();
  QAction* sairDoMenu = popTray_->addAction(QStringLiteral("Sair"));
  sairDoMenu->setObjectName(QStringLiteral("MenuItem3"));
  connect(restaurar, &QAction::triggered, this, &Tfr_QORVIdesktop::restaurarDaBandeja);
  connect(sairDoMenu, &QAction::triggered, this, &Tfr_QORVIdesktop::sair);

  layoutDaBarraSuperior();
}

namespace {

// The picture of a disabled icon: in greys, lightened, its transparency kept.
QPixmap figuraDesativada(const QPixmap& figura) {
  // One 32-bit value per pixel, with colour not multiplied by alpha, so the loop can change the
  // grey and put the alpha back as it was.
  QImage imagem = figura.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < imagem.height(); ++y) {
    auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
    for (int x = 0; x < imagem.width(); ++x) {
      // Squeezes 0..255 into 96..255: black gives 96, and white gives 96 + 255 * 5 / 8 = 96 + 159
      // = 255. The result cannot leave the range of a byte.
      const int cinza = 96 + qGray(linha[x]) * 5 / 8;
      linha[x] = qRgba(cinza, cinza, cinza, qAlpha(linha[x]));
    }
  }
  return QPixmap::fromImage(imagem);
}

}  // namespace

void Tfr_QORVIdesktop::criarIcones() {
  // Arial Narrow where it is installed; otherwise the narrowest sans-serif at hand.
  QFont fonteDoRotulo;
  fonteDoRotulo.setFamilies(
      {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
       QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
  fonteDoRotulo.setStyleHint(QFont::SansSerif);
  fonteDoRotulo.setPixelSize(16);
  // Creates the three labels of one icon: picture, caption and a twin of the caption. The names
  // given here matter: eventFilter recognises a clicked icon by how its object name begins.
  // Positions are left to posicionarIcones.
  auto icone = [this, &fonteDoRotulo](const char* imagem, const char* rotulo,
                                      const QString& legenda, bool ativo) {
    Icone i;
    i.imagem = new QLabel(this);
    i.imagem->setObjectName(QString::fromLatin1(imagem));
    // The worker delivers a QImage because pixmaps belong to the user-interface thread; the
    // conversion is made here, on that thread.
    const QPixmap figura = QPixmap::fromImage(figuras_->figura(figuraDoDesktop(imagem)));
    i.imagem->setPixmap(ativo ? figura : figuraDesativada(figura));
    i.imagem->adjustSize();
    // The twin carries the same text in white and is later placed one pixel up and left, under the
    // caption, as a light edge that keeps it readable on any background. Its name adds "_reticula"
    // to the caption's, so it still begins the same way.
    i.reticula = new QLabel(legenda, this);
    i.reticula->setObjectName(QString::fromLatin1(rotulo) + QStringLiteral("_reticula"));
    i.rotulo = new QLabel(legenda, this);
    i.rotulo->setObjectName(QString::fromLatin1(rotulo));
    for (QLabel* l : {i.rotulo, i.reticula}) {
      l->setFont(fonteDoRotulo);
      l->setTextFormat(Qt::PlainText);
      l->adjustSize();
    }
    // A disabled icon looks disabled: its picture is drawn greyed by its label, its caption grey
    // over a faint twin.
    i.rotulo->setStyleSheet(
        QStringLiteral("QLabel { color: black; } QLabel:disabled { color: #808080; }"));
    i.reticula->setStyleSheet(QStringLiteral(
        "QLabel { color: white; } QLabel:disabled { color: rgba(255, 255, 255, 110); }"));
    for (QLabel* l : {i.imagem, i.rotulo, i.reticula}) {
      l->setEnabled(ativo);
      // Only enabled icons get the hand cursor and the event filter, so a disabled icon never
      // reaches the click code in eventFilter.
      if (ativo) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
      }
    }
    return i;
  };
  // Elements of a braced list are evaluated left to right, so the pictures are asked for in the
  // order of kIconesDoDesktop.
  iconesEsquerda_ = {
      icone("ico_hinos", "label_hinos", QStringLiteral("Hinos & Cânticos"), true),
      icone("ico_mensagem", "label_mensagem", QStringLiteral("Pregações"), true),
      icone("ico_ajudabiblica", "label_ajudabiblica", QStringLiteral("Ajuda Bíblica"), true),
      icone("ico_nomesbiblicos", "label_nomesbiblicos", QStringLiteral("Nomes Bíblicos"), true),
  };
  // The conditions for Internet, Word and the keyboard are tested once, here. A site or document
  // that appears later does not enable its icon until a desktop is built again.
  iconesDireita_ = {
      icone("ico_notas", "label_notas", QStringLiteral("Notas"), true),
      icone("ico_internet", "label_internet", QStringLiteral("Internet"), !site().isEmpty()),
      icone("ico_word", "label_word", QStringLiteral("Word"),
            fs::is_regular_file(Paths(home_).documentoWord())),
      icone("ico_teclado", "label_teclado", QStringLiteral("Teclado Virtual"),
            !onScreenKeyboard().isEmpty()),
  };
  extras_ = icone("img_extras", "label_extras", QStringLiteral("Recursos Extras"), true);
  extras_.imagem->setToolTip(
      QStringLiteral("E-books, Ilustrações, Manual do pregador,  Cursos, e muito mais!"));
  QFont negrito = fonteDoRotulo;
  negrito.setBold(true);
  extras_.rotulo->setFont(negrito);
  extras_.reticula->setFont(negrito);
  // Bold text is wider than the text the labels were first sized for, so without a new adjustSize
  // the caption would be cut.
  extras_.rotulo->adjustSize();
  extras_.reticula->adjustSize();
}

void Tfr_QORVIdesktop::criarRodape() {
  const QString texto = QStringLiteral(
      "Ambiente Integrado de Estudo Bíblico - Missão: Prover recursos de qualidade para "
      "contribuir positivamente com o seu conhecimento bíblico e teológico.");
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  fonte.setStyleHint(QFont::SansSerif);
  fonte.setPixelSize(13);
  fonte.setBold(true);
  // The same pair as in the icons: a white copy under the black text, moved by one pixel in
  // posicionarIcones.
  label_texto_rodape_reticula_ = new QLabel(texto, this);
  label_texto_rodape_reticula_->setObjectName(QStringLiteral("label_texto_rodape_reticula"));
  label_texto_rodape_reticula_->setStyleSheet(QStringLiteral("color: white;"));
  label_texto_rodape_ = new QLabel(texto, this);
  label_texto_rodape_->setObjectName(QStringLiteral("label_texto_rodape"));
  label_texto_rodape_->setStyleSheet(QStringLiteral("color: black;"));
  for (QLabel* l : {label_texto_rodape_, label_texto_rodape_reticula_}) {
    l->setFont(fonte);
    l->setTextFormat(Qt::PlainText);
    l->adjustSize();
  }
}

// ---- layout ----

void Tfr_QORVIdesktop::layoutDaBarraSuperior() {
  const int w = width();
  menu_superior_->setGeometry(0, menu_superior_->y(), w, kAlturaDaBarra);
  const int y = -kTopoDaBarraAberta + 2;
  // Places the buttons from the right edge. With a width of 1000 and buttons 25 wide, close is at
  // 970, minimise at 1000 - 25 - 31 = 944 and tray at 1000 - 25 - 25 - 31 = 919.
  bt_fechar_->move(w - 30, y);
  bt_minimizar_->move(w - bt_fechar_->width() - 31, y);
  bt_trayIcon_->move(w - bt_fechar_->width() - bt_minimizar_->width() - 31, y);
  // Centres the tab under the close button: with the button at 970 and a tab 18 wide, 970 + 9 - 9
  // = 970.
  gb_click_->move(bt_fechar_->x() + 9 - gb_click_->width() / 2, gb_click_->y());
  // Only an open bar carries the tab on its lower edge; for a folded one the y that clickClick
  // gave it is kept.
  if (click_->text() == QStringLiteral("^")) {
    gb_click_->move(gb_click_->x(), menu_superior_->y() + kAlturaDaBarra - 10);
  }
  menu_superior_->raise();
}

void Tfr_QORVIdesktop::telaCheiaLigada() {
  const QRect tela = screen() ? screen()->geometry() : QRect(0, 0, 800, 600);
  if (!(windowFlags() & Qt::FramelessWindowHint)) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    // Changing a window flag hides a window in Qt, so it must be shown again. When the flag is
    // already set, as after construction, both steps are skipped.
    show();
  }
  setGeometry(0, 0, tela.width(), tela.height() - 33);
  telaCheia_ = true;
}

// Leaving full screen only gives the window its frame back; its size is not changed here. The bar
// is laid out afterwards in both cases, and the cover is centred again unless the book is open.
void Tfr_QORVIdesktop::alternarTelaCheia() {
  if (telaCheia_) {
    telaCheia_ = false;
    setWindowFlag(Qt::FramelessWindowHint, false);
    show();
  } else {
    telaCheiaLigada();
  }
  layoutDaBarraSuperior();
  if (!janelas_.aberta || !janelas_.aberta->isVisible()) aparencia_->centralizarCapa();
}

void Tfr_QORVIdesktop::posicionarIcones() {
  // A label wider than the room beside its icon is kept on the screen.
  auto colocarRotulo = [this](const Icone& i) {
    const int x = i.imagem->x() + i.imagem->width() / 2 - i.rotulo->width() / 2;
    // A picture at x 20, 48 wide, with a caption of 130 gives 20 + 24 - 65 = -21, which is raised
    // to 1. The inner max keeps the upper limit from falling below 1 when the caption is wider
    // than the window, because std::clamp needs ordered limits.
    i.rotulo->move(std::clamp(x, 1, std::max(1, width() - i.rotulo->width())),
                   i.imagem->y() + i.imagem->height() + 5);
    i.reticula->move(i.rotulo->x() - 1, i.rotulo->y() - 1);
    i.reticula->stackUnder(i.rotulo);
  };
  int y = 50;
  for (const Icone& i : iconesEsquerda_) {
    i.imagem->move(20, y);
    colocarRotulo(i);
    // The next icon starts 10 pixels below this caption, so columns adapt to the heights of
    // pictures and texts.
    y = i.rotulo->y() + i.rotulo->height() + 10;
  }
  y = 2 * kAlturaDaBarra;
  for (const Icone& i : iconesDireita_) {
    // Leaves a margin of one picture width between the icon and the right edge.
    i.imagem->move(width() - 2 * i.imagem->width(), y);
    colocarRotulo(i);
    y = i.rotulo->y() + i.rotulo->height() + 10;
  }
  const QRect capa = aparencia_->capa()->geometry();
  // QRect::bottom() is the last row inside the cover, so bottom() + 1 is its true edge; half the
  // height less makes the picture straddle it.
  extras_.imagem->move(100, capa.bottom() + 1 - extras_.imagem->height() / 2);
  colocarRotulo(extras_);
  label_texto_rodape_->move(width() / 2 - label_texto_rodape_->width() / 2,
                            height() - 20 - label_texto_rodape_->height());
  label_texto_rodape_reticula_->move(label_texto_rodape_->x() - 1, label_texto_rodape_->y() - 1);
  label_texto_rodape_reticula_->stackUnder(label_texto_rodape_);
}

void Tfr_QORVIdesktop::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  // Spontaneous show events come from the window system, such as a restore after minimising, and
  // are no first showing.
  if (primeiraExibicaoPendente_ && !evento->spontaneous()) {
    // Cleared before the work, because that work may itself show the window, and also because
    // definirJanelas reads it to know whether it must apply the language.
    primeiraExibicaoPendente_ = false;
    primeiraExibicao();
  }
}

void Tfr_QORVIdesktop::primeiraExibicao() {
  layoutDaBarraSuperior();
  telaCheiaLigada();
  // Repeated because telaCheiaLigada may have changed the width from which the right-hand buttons
  // are placed.
  layoutDaBarraSuperior();
  const bool ok = executarComCaixaDeErro(
      [this] {
        aplicarLinguagemATodasAsJanelas();
        // Comes after the texts, since the icons are placed by the widths of the captions and by
        // the cover. When the cover cannot be shown the program is already ending, and nothing is
        // placed.
        if (mostrarCapa()) posicionarIcones();
      },
      this);
  (void)ok;  // after an error the rest of the start-up layout is skipped
  menu_ferramenta_->acompanharBarra(menu_superior_->y(), menu_superior_->geometry().bottom(),
                                    click_->text() == QStringLiteral("^"));
  menu_ferramenta_->raise();
}

void Tfr_QORVIdesktop::paintEvent(QPaintEvent* evento) {
  QWidget::paintEvent(evento);
  if (primeiraPinturaPendente_) {
    primeiraPinturaPendente_ = false;
    // What follows the first paint may show windows: it runs right after the paint, not inside
    // it.
    QTimer::singleShot(0, this, &Tfr_QORVIdesktop::primeiraPintura);
  }
}

void Tfr_QORVIdesktop::primeiraPintura() {
  primeiraPinturaFeita_ = true;
  Q_EMIT primeiraPinturaConcluida();
  timer_porta_versiculos_->start();
  despacho_->despertar();  // the first tick: the tip of the day and the music's start-up
}

std::span<const LayoutDeLinguagem* const> Tfr_QORVIdesktop::arquivosDeLinguagem() {
  // Static, because the returned span only points to the array and must stay valid after the
  // return.
  static const LayoutDeLinguagem* const kArquivos[] = {&kLayoutDesktop, &kLayoutCapaBiblica};
  return kArquivos;
}

ResultadoAplicacao Tfr_QORVIdesktop::aplicarLinguagem(const TLinguagemInterface& linguagem) {
  ResultadoAplicacao r = linguagem.aplicarArquivos(arquivosDeLinguagem(), this);
  // The tooltip for the other state of the fold button. It is kept aside here and exchanged with
  // the visible one at each click in clickClick.
  dicaAlternativaClick_ = textoDaJanela(this, "dicaAlternativaClick");
  return r;
}

// Qt's own texts first, then the desktop, then the other windows. The first failure throws, so
// windows before it already have the new language while those after it keep the old one.
void Tfr_QORVIdesktop::aplicarLinguagemATodasAsJanelas() {
  aplicarIdiomaDoQt(linguagem_.getDiretorioLinguagem());
  lancarSeFalhou(aplicarLinguagem(linguagem_));
  aplicarLinguagemAsOutrasJanelas();
}

void Tfr_QORVIdesktop::aplicarLinguagemAsOutrasJanelas() {
  // Each window is optional. Reading and verse windows also receive the online search address, so
  // it is read again from the settings whenever the language is applied.
  if (janelas_.aberta) {
    lancarSeFalhou(janelas_.aberta->aplicarLinguagem(linguagem_, autor(), site()));
    janelas_.aberta->definirBuscaOnline(buscaOnline());
  }
  if (janelas_.portaVersiculos) {
    lancarSeFalhou(janelas_.portaVersiculos->aplicarLinguagem(linguagem_));
    janelas_.portaVersiculos->definirEnderecoDeBusca(buscaOnline());
  }
  if (janelas_.caixa) lancarSeFalhou(janelas_.caixa->aplicarLinguagem(linguagem_));
  if (janelas_.anotacoes) lancarSeFalhou(janelas_.anotacoes->aplicarLinguagem(linguagem_));
  if (janelas_.historico) lancarSeFalhou(janelas_.historico->aplicarLinguagem(linguagem_));
  if (janelas_.musica) lancarSeFalhou(janelas_.musica->aplicarLinguagem(linguagem_));
  if (janelas_.dicaDoDia) lancarSeFalhou(janelas_.dicaDoDia->aplicarLinguagem(linguagem_));
}

// ---- the cover and the reading view ----

bool Tfr_QORVIdesktop::mostrarCapa() {
  // False means the cover's picture could not be shown. This is treated as fatal: the user gets
  // the message, encerrar(1) is called, and the caller must not go on with the layout.
  if (aparencia_->mostrarCapa()) return true;
  const QString mensagem = QStringLiteral(
      "Arquivo de capa inválido / inexistente\n"
      "Tente reiniciar o computador ou reinstale o programa.");
  if (janelas_.dialogo) {
    janelas_.dialogo->mostrarErro(mensagem);
  } else {
    // Used when definirJanelas gave no dialog, so that the reason is shown before the program
    // ends.
    TDialog001 dialogo;
    dialogo.mostrarErro(mensagem);
  }
  encerrar(1);
  return false;
}

void Tfr_QORVIdesktop::abrirAberta() {
  Tfr_aberta* aberta = janelas_.aberta;
  if (!aberta) return;
  const QRect capa = aparencia_->capa()->geometry();
  aparencia_->ocultarCapa();
  // Set only on a hidden window, because changing a flag hides a visible one and the book would
  // flicker.
  if (!aberta->isVisible()) aberta->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  aberta->show();
  // Centred on the cover's place: a cover at 200, 600 wide, and a book 900 wide give 200 + 300 -
  // 450 = 50. The point is in the desktop's coordinates, and the book is a window of its own,
  // hence mapToGlobal.
  const QPoint lugar(capa.left() + capa.width() / 2 - aberta->width() / 2,
                     menu_superior_->y() + 3 * kAlturaDaBarra);
  aberta->moverDentroDaTela(mapToGlobal(lugar));
  aberta->raise();
  aberta->activateWindow();
}

void Tfr_QORVIdesktop::fecharAberta() {
  if (Tfr_aberta* aberta = janelas_.aberta) {
    aberta->ocultarPaginasIniciais();
    aberta->redefinirOpcoes();
    aberta->hide();
  }
  SoundPlayer::instance().play(Paths(home_).som("fechar_capa.wav"));
  mostrarCapa();
}

void Tfr_QORVIdesktop::abrirReferencia(std::string_view referencia) {
  const PassagemBiblica passagem = interpretarPassagem(referencia);
  // Stays 0 for a whole chapter. For a range, such as verses 16 to 18, the first one is taken, 16.
  // Other kinds of reference are refused with a message before the book is opened.
  int versiculo = 0;
  if (passagem.tipo == PassagemBiblica::kUmVersiculo ||
      passagem.tipo == PassagemBiblica::kIntervalo) {
    versiculo = passagem.versiculoInicial;
  } else if (passagem.tipo != PassagemBiblica::kCapitulo) {
    const QString mensagem = QStringLiteral("Tipo de Referência desconhecida (") +
                             QStringLiteral("-1") + QStringLiteral("). Tente novamete");
    if (janelas_.dialogo) janelas_.dialogo->mostrarErro(mensagem);
    return;
  }
  // The book is shown first and then taken to the verse. Without a reading window abrirAberta does
  // nothing, and the test below skips the jump.
  abrirAberta();
  if (janelas_.aberta) {
    janelas_.aberta->irParaVersiculo({passagem.livro, passagem.capitulo, versiculo}, 0, kClPurple);
  }
}

// ---- handlers ----

void Tfr_QORVIdesktop::clickClick() {
  // The tab is moved with the bar: to -10 when folded, where the 14 pixels of its button starting
  // at 9 remain almost whole in view, and to the bar's lower edge when open.
  if (click_->text() == QStringLiteral("^")) {
    menu_superior_->move(0, kTopoDaBarraFechada);
    click_->setText(QStringLiteral("v"));
    gb_click_->move(gb_click_->x(), -10);
  } else {
    menu_superior_->move(0, kTopoDaBarraAberta);
    click_->setText(QStringLiteral("^"));
    gb_click_->move(gb_click_->x(), menu_superior_->y() + kAlturaDaBarra - 10);
  }
  menu_ferramenta_->acompanharBarra(menu_superior_->y(), menu_superior_->geometry().bottom(),
                                    click_->text() == QStringLiteral("^"));
  // Exchanges the two tooltips, so that each state shows its own and two clicks give back the
  // first.
  const QString dica = click_->toolTip();
  click_->setToolTip(dicaAlternativaClick_);
  dicaAlternativaClick_ = dica;
}

void Tfr_QORVIdesktop::popup(QMenu* menu) { menu->popup(QCursor::pos()); }

void Tfr_QORVIdesktop::bt_minimizarClick() { minimizeApplication(); }

void Tfr_QORVIdesktop::bt_trayIconClick() {
  // Without a tray there would be nothing to bring a hidden window back with, so the window is
  // only minimised.
  if (!TrayIcon::available()) {
    bt_minimizarClick();
    return;
  }
  bt_minimizarClick();
  ocultarBotaoDaTarefa(this);
  // The book is hidden without showing the cover; restaurarDaBandeja relies on this to know that
  // it was open.
  if (janelas_.aberta) janelas_.aberta->hide();
  bandeja_ = std::make_unique<TrayIcon>(windowIcon(), bt_trayIcon_->toolTip(), popTray_,
                                              [this] { restaurarDaBandeja(); });
  bandeja_->show();
}

void Tfr_QORVIdesktop::restaurarDaBandeja() {
  bandeja_.reset();
  mostrarBotaoDaTarefa(this);
  showNormal();
  // showNormal may leave another geometry, so the full-screen one is set again.
  if (telaCheia_) telaCheiaLigada();
  // A hidden cover means that the book was open when the window went to the tray, so it comes back
  // too.
  if (janelas_.aberta && !aparencia_->capaVisivel()) janelas_.aberta->showNormal();
  raise();
  activateWindow();
}

void Tfr_QORVIdesktop::bt_historico_ultimas_acoesClick() {
  Tfr_historico_versiculos* historico = janelas_.historico;
  if (!historico) return;
  const QPoint botao = bt_historico_ultimas_acoes_->mapTo(this, QPoint(0, 0));
  // With the bar open and the button at x 278, the window opens at 278 - 50 = 228 and -10 + 24 + 1
  // = 15, before conversion to screen coordinates.
  const QPoint lugar(botao.x() - 50,
                     menu_superior_->y() + bt_historico_ultimas_acoes_->height() + 1);
  historico->move(mapToGlobal(lugar));
  historico->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  historico->exec();
}

void Tfr_QORVIdesktop::bt_backupClick() {
  executarComCaixaDeErro(
      [this] {
        // The windows that hold restored data read it again at once.
        Tfr_backup::mostrar(home_, linguagem_, janelas_.dialogo, this,
                            [this](Tfr_backup::Restaurado dados) {
                              if (dados == Tfr_backup::Restaurado::kPortaVersiculos) {
                                if (janelas_.portaVersiculos) janelas_.portaVersiculos->recarregar();
                              } else if (janelas_.aberta && janelas_.aberta->isVisible()) {
                                // The spread shown again, with the restored marks and notes.
                                janelas_.aberta->exibirPagina(0, 1);
                              }
                            });
      },
      this);
}

void Tfr_QORVIdesktop::bt_bloco_de_notasClick() {
  Tfr_aberta* aberta = janelas_.aberta;
  if (!aberta) return;
  executarComCaixaDeErro(
      [this, aberta] {
        // The notes window works with the tools of the Bible held by the reading window, which is
        // why there is nothing to open without that window.
        Tfr_notas::mostrar(home_, aberta->biblia().tools(), linguagem_, janelas_.dialogo, this);
      },
      this);
}

void Tfr_QORVIdesktop::bt_porta_versiculosClick() {
  if (janelas_.portaVersiculos) janelas_.portaVersiculos->abrir();
}

void Tfr_QORVIdesktop::bt_fundo_musicalClick() {
  Tfr_musica_fundo* musica = janelas_.musica;
  if (!musica) return;
  executarComCaixaDeErro(
      [this, musica] {
        // Applied at each opening, before exec, so the window appears with the current language; a
        // failure throws and it does not open.
        lancarSeFalhou(musica->aplicarLinguagem(linguagem_));
        musica->exec();
      },
      this);
}

void Tfr_QORVIdesktop::bt_dicas_rapidasClick() {
  executarComCaixaDeErro(
      [this] {
        const bool abrir = Tfr_dicas_rapidas::mostrar(home_, Tfr_dicas_rapidas::Modo::kSempre, this);
        // The button can be used with the book already open, so the request is posted only when
        // the book is not in view.
        if (abrir && (!janelas_.aberta || !janelas_.aberta->isVisible())) {
          pedidoCapa.postar(PedidoCapa::kAbrirLivro);
        }
      },
      this);
}

void Tfr_QORVIdesktop::capaClick() {
  executarComCaixaDeErro(
      [this] {
        // Unlike the button, a click on the cover respects the user's wish not to see the tips
        // again. The book is opened only when mostrar answers true.
        if (Tfr_dicas_rapidas::mostrar(home_, Tfr_dicas_rapidas::Modo::kSalvoSeDispensado, this)) {
          pedidoCapa.postar(PedidoCapa::kAbrirLivro);
        }
      },
      this);
}

void Tfr_QORVIdesktop::timer_porta_versiculosTimer() {
  timer_porta_versiculos_->stop();
  Tfr_porta_versiculos* porta = janelas_.portaVersiculos;
  // inicializar decides whether the verse window opens by itself at start-up; the window may also
  // be absent.
  if (porta && porta->inicializar()) porta->abrir();
}

void Tfr_QORVIdesktop::bt_idiomaClick() {
  Tfr_idioma idioma(home_, this);
  idioma.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  idioma.definirDialogo(janelas_.dialogo);
  idioma.aoErro = [this](const QString& texto) { mostrarErroPadrao(texto, this); };
  lancarSeFalhou(idioma.aplicarLinguagem(linguagem_));
  idioma.exec();
  // Applied after the dialog has closed, from its result, so no window changes its texts while the
  // choice is still open.
  aplicarEscolhaDoIdioma(idioma.resultado());
}

// Language and translation are handled separately, so one can succeed without the other. If the
// language fails and the translation loads, the new Bible is in use and an open book is closed,
// the texts stay as they were, and the language error is thrown last.
void Tfr_QORVIdesktop::aplicarEscolhaDoIdioma(const Tfr_idioma::Resultado& escolha) {
  // A language that cannot be taken whole is reported after the translation was dealt with.
  QString erroDaLinguagem;
  if (escolha.linguagemMudou) {
    linguagem_.setDiretorioLinguagem(escolha.novaLinguagem, &erroDaLinguagem);
  }
  bool traducaoTrocada = false;
  if (escolha.traducaoMudou) traducaoTrocada = carregarNovaTraducao(escolha.ponteiroAnterior);
  if ((escolha.linguagemMudou || traducaoTrocada) && erroDaLinguagem.isEmpty()) {
    aplicarLinguagemATodasAsJanelas();
  }
  if (traducaoTrocada && janelas_.aberta && janelas_.aberta->isVisible()) fecharAberta();
  if (!erroDaLinguagem.isEmpty()) throw std::runtime_error(fromQString(erroDaLinguagem));
}

// Loads the translation that the pointer file names now; the caller passes the file's former
// content, or no value if there was no file. True means that the windows already use the new
// Bible.
bool Tfr_QORVIdesktop::carregarNovaTraducao(const std::optional<std::string>& ponteiroAnterior) {
  Result<std::shared_ptr<Biblia>> nova = carregarTraducaoAtual(home_);
  if (!nova) {
    const fs::path ponteiro = Paths(home_).ponteiroDaTraducao();
    // Undoes the choice, or the next start would try the same failing translation. With no former
    // content the file is removed, and the error_code keeps that removal from throwing.
    if (ponteiroAnterior) {
      writeFileAtomically(ponteiro, *ponteiroAnterior);
    } else {
      std::error_code ec;
      fs::remove(ponteiro, ec);
    }
    const QString mensagem = toQString(nova.message());
    if (janelas_.dialogo) {
      janelas_.dialogo->mostrarErro(mensagem);
    } else {
      TDialog001 dialogo;
      dialogo.mostrarErro(mensagem);
    }
    return false;
  }
  avisarSeTraducaoIncompleta(**nova, janelas_.dialogo, &linguagem_);
  trocarBiblia(std::move(*nova));
  return true;
}

void Tfr_QORVIdesktop::trocarBiblia(std::shared_ptr<Biblia> nova) {
  // The windows receive the same shared object, so the former Bible lives until its last holder
  // lets go.
  if (janelas_.aberta) janelas_.aberta->definirBiblia(nova);
  if (janelas_.portaVersiculos) janelas_.portaVersiculos->definirBiblia(nova);
  if (janelas_.historico) janelas_.historico->definirBiblia(nova);
}

Tfr_sobre* Tfr_QORVIdesktop::sobre() const { return sobre_; }

void Tfr_QORVIdesktop::abrirSobre() {
  Tfr_sobre sobre(home_, this);
  lancarSeFalhou(linguagem_.aplicarSobre(&sobre));
  sobre.definirTituloDoLeiame(textoDaJanela(&sobre, "tituloLeiame"));
  // The window is created here and not by definirJanelas, so its request is connected to the
  // dispatcher at each opening.
  sobre.carregarLeiame.definirAviso(avisoAoDespacho());
  // Lets sobre() find the window while exec runs. It points to a local object, so it must be null
  // again before this method returns.
  sobre_ = &sobre;
  sobre.exec();
  sobre_ = nullptr;
}

void Tfr_QORVIdesktop::sair() { encerrar(0); }

void Tfr_QORVIdesktop::encerrar(int codigo) {
  // Stopped first, so that no posted request opens a window while the program is ending.
  despacho_->parar();
  // A hook, when set, replaces the normal ending and receives the exit code: 0 from sair, 1 from
  // mostrarCapa.
  if (aoEncerrar) {
    aoEncerrar(codigo);
  } else if (QThread::currentThread()->loopLevel() == 0) {
    // Ending before the event loop runs (a failed start-up layout): it ends as soon as it
    // starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); },
        Qt::QueuedConnection);
  } else {
    QCoreApplication::exit(codigo);
  }
}

void Tfr_QORVIdesktop::changeEvent(QEvent* evento) {
  // A maximised window that got its border back loses it on the dispatcher's next tick.
  if (evento->type() == QEvent::WindowStateChange && despacho_) despacho_->despertar();
  QWidget::changeEvent(evento);
}

void Tfr_QORVIdesktop::closeEvent(QCloseEvent* evento) {
  // Closing the window by the system's means ends the whole program, as the X button does.
  sair();
  QWidget::closeEvent(evento);
}

bool Tfr_QORVIdesktop::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == menu_superior_) {
    arrastar(evento);
    // The bar only watches its events; false lets them go on to normal handling.
    return false;
  }
  if (evento->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(evento);
    auto* widget = qobject_cast<QWidget*>(objeto);
    // Acts on the release, and only if it is still inside the label, so a press can be called off
    // by moving away before letting go.
    if (mouse->button() == Qt::LeftButton && widget &&
        widget->rect().contains(mouse->position().toPoint())) {
      const QString nome = objeto->objectName();
      // Comparing the beginning of the name covers the caption's twin as well:
      // "label_notas_reticula" begins with "label_notas". A new icon must not have a name that
      // begins with that of an earlier branch.
      if (nome.startsWith(QStringLiteral("ico_notas")) ||
          nome.startsWith(QStringLiteral("label_notas"))) {
        bt_bloco_de_notasClick();
      } else if (nome.startsWith(QStringLiteral("ico_hinos")) ||
                 nome.startsWith(QStringLiteral("label_hinos"))) {
        menu_ferramenta_->executarFerramenta(QStringLiteral("Hinos e Cânticos"));
      } else if (nome.startsWith(QStringLiteral("ico_mensagem")) ||
                 nome.startsWith(QStringLiteral("label_mensagem"))) {
        menu_ferramenta_->executarFerramenta(QStringLiteral("Pregações"));
      } else if (nome.startsWith(QStringLiteral("ico_ajudabiblica")) ||
                 nome.startsWith(QStringLiteral("label_ajudabiblica"))) {
        menu_ferramenta_->executarFerramenta(QStringLiteral("Ajuda Bíblica"));
      } else if (nome.startsWith(QStringLiteral("ico_nomesbiblicos")) ||
                 nome.startsWith(QStringLiteral("label_nomesbiblicos"))) {
        menu_ferramenta_->executarFerramenta(QStringLiteral("Nomes Bíblicos"));
      } else if (nome.startsWith(QStringLiteral("ico_internet")) ||
          nome.startsWith(QStringLiteral("label_internet"))) {
        openAddress(site());
      } else if (nome.startsWith(QStringLiteral("ico_word")) ||
                 nome.startsWith(QStringLiteral("label_word"))) {
        openDocument(Paths(home_).documentoWord());
      } else if (nome.startsWith(QStringLiteral("ico_teclado")) ||
                 nome.startsWith(QStringLiteral("label_teclado"))) {
        abrirTecladoVirtual();
      } else if (nome.startsWith(QStringLiteral("img_extras")) ||
                 nome.startsWith(QStringLiteral("label_extras"))) {
        if (janelas_.extras) janelas_.extras->exec();
      }
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void Tfr_QORVIdesktop::arrastar(QEvent* evento) {
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(evento);
      if (mouse->button() != Qt::LeftButton) return;
      arrastando_ = true;
      inicioDoArraste_ = mouse->globalPosition().toPoint();
      break;
    }
    case QEvent::MouseMove: {
      if (!arrastando_) return;
      auto* mouse = static_cast<QMouseEvent*>(evento);
      const QPoint agora = mouse->globalPosition().toPoint();
      // Moves by the step since the last event, in screen coordinates. Positions inside the bar
      // would not do, because the bar moves along with the window.
      move(pos() + (agora - inicioDoArraste_));
      // The open book goes along with the desktop it lies on.
      if (janelas_.aberta && janelas_.aberta->isVisible()) {
        janelas_.aberta->move(janelas_.aberta->pos() + (agora - inicioDoArraste_));
      }
      // The start advances with each move; otherwise the whole distance would be added again.
      // Going from 100 to 105 and then 112 moves by 5 and then by 7.
      inicioDoArraste_ = agora;
      if (!janelas_.aberta || !janelas_.aberta->isVisible()) mostrarCapa();
      break;
    }
    case QEvent::MouseButtonRelease:
      if (!arrastando_) return;
      arrastando_ = false;
      mostrarCapa();
      break;
    // The second press arrives as this event and not as a press, so arrastando_ stays false and
    // the release that follows does nothing.
    case QEvent::MouseButtonDblClick:
      alternarTelaCheia();
      break;
    default:
      break;
  }
}

}  // namespace velarim
