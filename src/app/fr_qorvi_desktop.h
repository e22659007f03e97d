// Tfr_QORVIdesktop: the program's main window, a full-screen surface with a top bar of small
// buttons and a clock, the closed Bible's cover in the middle, tool icons on both sides and a
// footer. Clicking the cover opens the reading view over it; closing the book brings the cover
// back.
//
// The desktop is also the program's dispatcher: other windows post their requests
// (windows/pedidos.h) and the desktop's dispatcher (DespachoDoDesktop) serves them; its own
// buttons use the same way through pedidoPagina and pedidoCapa.
//
// The desktop owns its controls, its interface language (TLinguagemInterface, for the life of
// the window), its appearance (AparenciaDoDesktop) and its dispatcher. The other windows are
// created by the program's start-up and handed over as one JanelasDoDesktop; the desktop uses
// them and never frees them.
//
// Creating the desktop starts the online checks of this start (VerificacoesOnlineThread); their
// new-version question is asked in the message dialog.
//
// Disabled buttons and icons keep their hints. User-interface thread only.
#ifndef VELARIM_APP_FR_QORVI_DESKTOP_H_
#define VELARIM_APP_FR_QORVI_DESKTOP_H_

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "language/fr_idioma.h"
#include "language/linguagem_interface.h"
#include "windows/pedidos.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace velarim {

class AparenciaDoDesktop;
class Biblia;
class DespachoDoDesktop;
class FigurasAntecipadas;
class MenuFerramenta;
class TrayIcon;
class TDialog001;
class Tfr_aberta;
class Tfr_ajudabiblica;
class Tfr_nomesbiblicos;
class Tcaixa_1;
class Tfr_anotacoes;
class Tfr_historico_versiculos;
class Tfr_porta_versiculos;
class Tfr_sobre;
class Tfr_recursos_extras_afiliados;
class VerificacoesOnlineThread;
class Tfr_musica_fundo;
class TDicaDoDia;
struct LayoutDeLinguagem;

// The windows the desktop shows and serves, as the program's start-up built them (not owned;
// any may be null).
struct JanelasDoDesktop {
  Tfr_aberta* aberta = nullptr;
  Tcaixa_1* caixa = nullptr;
  Tfr_anotacoes* anotacoes = nullptr;
  Tfr_historico_versiculos* historico = nullptr;
  Tfr_porta_versiculos* portaVersiculos = nullptr;
  TDialog001* dialogo = nullptr;
  Tfr_nomesbiblicos* nomesBiblicos = nullptr;
  Tfr_ajudabiblica* ajudaBiblica = nullptr;
  Tfr_recursos_extras_afiliados* extras = nullptr;
  Tfr_musica_fundo* musica = nullptr;
  TDicaDoDia* dicaDoDia = nullptr;
};

class Tfr_QORVIdesktop : public QWidget {
  Q_OBJECT

 public:
  // The top bar's height.
  static constexpr int kAlturaDaBarra = 37;

  // The desktop of the home `home` (the directory that holds dados/), speaking `linguagem`.
  // The clock starts at once.
  Tfr_QORVIdesktop(std::filesystem::path home, TLinguagemInterface linguagem,
                   QWidget* parent = nullptr);
  ~Tfr_QORVIdesktop() override;

  // Ends, when it goes, a decoding that no desktop took: the worker stops reading pictures
  // before the application object it needs is gone.
  class FigurasEmEspera {
   public:
    FigurasEmEspera() = default;
    ~FigurasEmEspera();
    FigurasEmEspera(const FigurasEmEspera&) = delete;
    FigurasEmEspera& operator=(const FigurasEmEspera&) = delete;
  };

  // Starts decoding the desktop's pictures on a worker thread; the next desktop created takes
  // them, instead of starting its own decoding. For the start-up, right after the application
  // object exists; the object returned is kept until before the application object ends.
  [[nodiscard]] static FigurasEmEspera anteciparFiguras();

  // The windows the desktop shows and serves; their requests wake its dispatcher from now on.
  // Given after the desktop was first shown, they take its interface language at once.
  void definirJanelas(const JanelasDoDesktop& janelas);
  const JanelasDoDesktop& janelas() const { return janelas_; }

  // The desktop's own requests: from the top bar (a random page, the index) and from the
  // cover (open the reading view, the about window, quit).
  Pedido<PedidoPagina> pedidoPagina;
  Pedido<PedidoCapa> pedidoCapa;

  // Opening the reading view: placed with its top at the top bar's top + 3 bar heights and
  // centred on the cover, the cover hidden, the view kept on top of other windows and shown.
  virtual void abrirAberta();
  // Closing it: its front-page labels hidden and its option list reset, the view hidden,
  // dados/snd/fechar_capa.wav played, the cover shown and centred.
  virtual void fecharAberta();
  // Quits: stops the timer and ends the program's event loop (exit status 0).
  virtual void sair();

  // Shows the cover with the background and centres it; a cover that cannot be loaded from any
  // of its places shows "Arquivo de capa inválido / inexistente ..." in the message dialog and
  // ends the program (exit status 1) and returns false.
  bool mostrarCapa();

  // Opens a reference typed by a study tool ("Gn 1:1", "Sl 23"): the reading view at the verse
  // (or the chapter, marking verse 0) with the verse marked in purple; a reference that is not
  // understood shows "Tipo de Referência desconhecida (-1). Tente novamete". Windows-1252.
  void abrirReferencia(std::string_view referencia);

  // The language files the desktop takes (linguagem_desktop.bbl and the cover buttons'
  // linguagem_capa_biblica.bbl), and their apply; the alternate hint of `click` is kept.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem);

  // Asks every window to apply the interface language, in the program's order: the desktop,
  // the reading view, the verse holder, the verse box, the annotation window, the reading history,
  // the background music, the tip of the day. Throws
  // std::runtime_error (the language file's message) at the first file that fails.
  void aplicarLinguagemATodasAsJanelas();

  // The full-screen state and its toggle: full screen is left 0, top 0, the screen's width and
  // its height minus 33 pixels, no border; otherwise a sizeable window with a border.
  bool telaCheia() const { return telaCheia_; }
  void alternarTelaCheia();

  // Hides or shows the top bar (the `click` button).
  void clickClick();

  // `bt_idioma` and the reading view's request 5: the language and translation chooser
  // (Tfr_idioma, in the interface language, kept above the reading view), then its choices
  // applied by aplicarEscolhaDoIdioma.
  void bt_idiomaClick();
  // Applies what the chooser stored: a new interface language becomes the desktop's; a new
  // translation is loaded (carregarNovaTraducao) and, when it loads, every window takes it and
  // an open reading view is closed back to the cover; then, when either changed, every window
  // takes the interface language again. Throws std::runtime_error (the language file's message)
  // when a language file cannot be applied.
  void aplicarEscolhaDoIdioma(const Tfr_idioma::Resultado& escolha);
  // Loads the translation that dados/bbl/diretorio_idioma_atual.bbl names and gives it to the
  // windows (trocarBiblia). When it cannot be loaded the windows keep the current one, the
  // loader's message is shown in the message dialog, the pointer file is written back as
  // `ponteiroAnterior` (removed when there was none) and the result is false.
  bool carregarNovaTraducao(const std::optional<std::string>& ponteiroAnterior);
  // Gives the loaded translation `nova` to the windows that read it: the reading view, the
  // verse holder and the reading history.
  void trocarBiblia(std::shared_ptr<Biblia> nova);

  // The about window (pedidoCapa 2): created in the interface language, shown modally and
  // freed. While it is open, sobre() gives it, for the dispatcher to load its read-me.
  void abrirSobre();
  Tfr_sobre* sobre() const;

  // True once the desktop was first painted, laid out (whether or not all the layout's steps
  // succeeded: the layout runs when the desktop is first shown, before it reaches the screen).
  bool primeiraPinturaFeita() const { return primeiraPinturaFeita_; }
  Q_SIGNAL void primeiraPinturaConcluida();

  TLinguagemInterface& linguagem() { return linguagem_; }
  AparenciaDoDesktop& aparencia() { return *aparencia_; }
  DespachoDoDesktop& despacho() { return *despacho_; }
  const std::filesystem::path& home() const { return home_; }
  // The online checks started with the desktop (their run may have ended).
  VerificacoesOnlineThread* verificacoesOnline() const { return verificacoesOnline_.get(); }
  QFrame* menuSuperior() const { return menu_superior_; }
  QLabel* relogio() const { return relogio_; }
  // The tools panel, which also runs the tool icons' tools by name.
  MenuFerramenta* menuFerramenta() const { return menu_ferramenta_; }

  // The settings the reading view's title page and the Internet icon use:
  // dados/cfg/autor.var (default "Velarim") and dados/cfg/site.var (default none).
  QString autor() const;
  QString site() const;
  // The base of the maker's online search, from dados/cfg/servico_web.var (the web service's
  // address; none: no online search).
  QString buscaOnline() const;

  // What ending the program does instead of ending the event loop (for tests).
  std::function<void(int codigo)> aoEncerrar;

 protected:
  void showEvent(QShowEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  // Ends the program with that exit status: stops the dispatcher, then aoEncerrar when it is
  // set, otherwise the event loop ends.
  void encerrar(int codigo);

 private:
  void criarBarraSuperior();
  void criarIcones();
  void criarRodape();
  // The start-up layout, run once when the desktop is first shown: the full-screen place, the
  // interface language in every window, the background, the cover and the icons. It runs before
  // the window is mapped, so the first paint shows the desktop as laid out.
  void primeiraExibicao();
  // The interface language in the windows of janelas() (aplicarLinguagemATodasAsJanelas
  // without the desktop's own).
  void aplicarLinguagemAsOutrasJanelas();
  void primeiraPintura();
  void layoutDaBarraSuperior();
  void telaCheiaLigada();
  void posicionarIcones();
  void arrastar(QEvent* evento);

  void bt_trayIconClick();
  void restaurarDaBandeja();
  void bt_historico_ultimas_acoesClick();
  // The backup window (Tfr_backup::mostrar) on the home, in the interface language.
  void bt_backupClick();
  // The notes list (Tfr_notas::mostrar) on the reading view's translation.
  void bt_bloco_de_notasClick();
  // `bt_porta_versiculos`: the verse holder opened (its list filled, a random stored verse).
  void bt_porta_versiculosClick();
  // `timer_porta_versiculos` (20 ms, once, started by the first paint): the holder's start-up
  // rule, which opens it when its file asks for it.
  void timer_porta_versiculosTimer();
  void bt_minimizarClick();
  // `bt_fundo_musical`: the music window in the interface language, shown modally.
  void bt_fundo_musicalClick();
  // `bt_dicas_rapidas`: the quick tips; when the reader chose to open the Bible there and the
  // reading view is hidden, pedidoCapa opens it.
  void bt_dicas_rapidasClick();
  // A click on the cover: the Bible opens (pedidoCapa) when the quick-tips rule says so.
  void capaClick();
  void popup(QMenu* menu);
  // What posting a request wakes: this desktop's dispatcher, while the desktop lives.
  std::function<void()> avisoAoDespacho();

  std::filesystem::path home_;
  TLinguagemInterface linguagem_;
  std::unique_ptr<AparenciaDoDesktop> aparencia_;
  std::unique_ptr<DespachoDoDesktop> despacho_;
  std::unique_ptr<FigurasAntecipadas> figuras_;  // while the controls are built
  std::unique_ptr<TrayIcon> bandeja_;
  QPointer<Tfr_sobre> sobre_;
  std::unique_ptr<VerificacoesOnlineThread> verificacoesOnline_;

  JanelasDoDesktop janelas_;

  bool primeiraExibicaoPendente_ = true;
  bool primeiraPinturaPendente_ = true;
  bool primeiraPinturaFeita_ = false;
  bool telaCheia_ = false;
  bool arrastando_ = false;
  QPoint inicioDoArraste_;
  QString dicaAlternativaClick_;

  QFrame* menu_superior_ = nullptr;
  QLabel* relogio_ = nullptr;
  QPushButton* bt_trayIcon_ = nullptr;
  QPushButton* bt_minimizar_ = nullptr;
  QPushButton* bt_fechar_ = nullptr;
  QPushButton* bt_historico_ultimas_acoes_ = nullptr;
  QPushButton* bt_porta_versiculos_ = nullptr;
  QPushButton* bt_fundo_musical_ = nullptr;
  QPushButton* bt_dica_do_dia_ = nullptr;
  QTimer* timer_porta_versiculos_ = nullptr;
  QFrame* gb_click_ = nullptr;
  QPushButton* click_ = nullptr;
  QMenu* popTray_ = nullptr;
  MenuFerramenta* menu_ferramenta_ = nullptr;

  // The tool icons: picture, label and the label's white twin, left column then right.
  struct Icone {
    QLabel* imagem;
    QLabel* rotulo;
    QLabel* reticula;
  };
  std::vector<Icone> iconesEsquerda_;
  std::vector<Icone> iconesDireita_;
  Icone extras_{};
  QLabel* label_texto_rodape_ = nullptr;
  QLabel* label_texto_rodape_reticula_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_APP_FR_QORVI_DESKTOP_H_
