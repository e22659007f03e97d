// AparenciaDoDesktop: how the desktop is dressed — its colour, the background picture laid out
// centred, tiled or stretched, and the closed Bible's cover in the middle with its two small
// buttons.
//
// It creates and owns (as children of the desktop, so the language files find them by name)
// the background picture `img_fundo`, the cover `shape_capa`, the cover buttons
// `capa_bt_sobre` and `capa_bt_fechar`, and the menus `pop_cor_fundo` and
// `pop_imagem_de_fundo` with their items. The choices live in four one-line files
// (arquivos_da_aparencia.h) and are restored every time the cover is shown.
//
// Errors of one step (a missing capa_atual.bbl, a missing or wrong idximgfundo.var, a picture
// that cannot be decoded, a short language file) go to the error box and the other steps still
// run; only a cover that cannot be loaded from any of its three places is fatal, which
// mostrarCapa reports to its caller. User-interface thread only; from its creation on, a worker
// thread decodes the pictures the cover will show, and the first mostrarCapa takes them.
#ifndef VELARIM_APP_APARENCIA_DO_DESKTOP_H_
#define VELARIM_APP_APARENCIA_DO_DESKTOP_H_

#include <QImage>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "app/arquivos_da_aparencia.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace velarim {

class TLinguagemInterface;

class AparenciaDoDesktop : public QObject {
 public:
  // The cover is shown at this size, whatever the picture's own size.
  static constexpr int kLarguraDaCapa = 369;
  static constexpr int kAlturaDaCapa = 521;
  // The desktop's design colour.
  static constexpr uint32_t kCorInicial = 0x808000;  // clTeal

  // Creates the controls on `desktop` for the home `home`. `linguagem` (not owned, may be null)
  // gives the cover buttons' hints and the cover dialog's texts.
  AparenciaDoDesktop(QWidget* desktop, std::filesystem::path home,
                     const TLinguagemInterface* linguagem);

  // What the cover and its buttons do; set by the desktop.
  std::function<void()> aoClicarNaCapa;
  std::function<void()> aoClicarSobre;
  std::function<void()> aoClicarFechar;
  // Called with true before a file or picture dialog opens and with false after it closed.
  std::function<void(bool aberto)> aoAbrirDialogoDeArquivo;

  // Shows the cover: applies linguagem_capa_biblica.bbl, loads the colour (fundo.bbl; when it
  // is missing or unusable the current colour stays, written only when it is not the design
  // colour) and the background picture (imgfundo.var, the default wallpaper when it names no
  // file; its layout from idximgfundo.var), none of them written when unchanged, loads the
  // cover (capa_atual.bbl; original.jpg or original.bmp when that picture cannot be loaded),
  // centres it with its buttons and shows it. False when no cover picture could be loaded:
  // the caller then ends the program.
  bool mostrarCapa();

  // Centres the cover on the desktop (and its buttons on it) / hides them.
  void centralizarCapa();
  void ocultarCapa();
  bool capaVisivel() const;

  // The desktop's colour (0x00BBGGRR; the top byte, which a random colour may have, is kept in
  // the value and ignored on screen) and its file.
  uint32_t cor() const { return cor_; }
  void definirCor(uint32_t cor);
  void gravarCor() const { arquivos_.gravarCor(cor_); }

  // Lays the background picture out with layout n: for n above 0 the check marks of items 2 to
  // 4 of `pop_imagem_de_fundo` go to item n and n is written to idximgfundo.var; then the
  // picture of imgfundo.var (the default wallpaper when it names no file) is loaded and shown
  // centred on the screen (2), tiled over the window (3) or stretched over it (4). Throws when
  // the picture cannot be decoded.
  void layoutDaImagem(int n);

  // The menu items.
  void it_abrir_imagem_de_fundoClick();
  void it_img_fundo_Limpar1Click();
  void menu_cor_do_fundo__escolher_corClick();
  void menu_cor_do_fundo__cor_aleatoriaClick();
  void menu_cor_do_fundo__cor_pela_capaClick();
  // Chooses a cover picture (the desktop's `bt_skin`).
  void escolherCapa();

  // The random colour from the mouse position (x, y), the day number (days since 30 December
  // 1899) and a generator seeded with `semente`.
  static uint32_t corAleatoria(int x, int y, int dia, uint32_t semente);

  QMenu* menuDeCores() const { return pop_cor_fundo_; }
  QMenu* menuDeImagens() const { return pop_imagem_de_fundo_; }
  QLabel* capa() const { return shape_capa_; }
  QLabel* imagemDeFundo() const { return img_fundo_; }
  const QImage& figuraDaCapa() const { return figuraDaCapa_; }
  const ArquivosDaAparencia& arquivos() const { return arquivos_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void criarMenus();
  void carregarFundo();
  // layoutDaImagem, writing n to idximgfundo.var only when `gravar` is set.
  void disporImagem(int n, bool gravar);
  // Loads the cover picture; false when none of the three places gives one.
  bool carregarCapa();
  void posicionarBotoesDaCapa();
  void aplicarCor();
  // The layout the check marks show: 2, 3 or 4.
  int layoutMarcado() const;
  void repintar();
  // The picture decoded, from a small memory of the last pictures read when the file has not
  // changed since (the cover is shown again at every step of a drag), or from the pictures
  // decoded ahead. Throws as carregarImagem does.
  QImage lerFigura(const std::filesystem::path& caminho);
  // Starts decoding the pictures the files name (ArquivosDaAparencia::figurasProvaveis), one
  // after the other, on a worker thread.
  void anteciparFiguras();

  QWidget* desktop_;
  ArquivosDaAparencia arquivos_;
  const TLinguagemInterface* linguagem_;
  uint32_t cor_ = kCorInicial;
  bool imagemOculta_ = false;
  QImage figuraDaCapa_;  // the cover as shown, kLarguraDaCapa x kAlturaDaCapa
  struct FiguraLida {
    std::filesystem::path caminho;
    std::filesystem::file_time_type quando;
    std::uintmax_t tamanho;
    QImage figura;
  };
  std::vector<FiguraLida> figuras_;  // the last pictures read, oldest first
  struct FiguraAntecipada {
    std::filesystem::path caminho;
    std::filesystem::file_time_type quando;  // the file's time and size before it was read
    std::uintmax_t tamanho;
    std::future<QImage> figura;  // a null picture when it could not be decoded
  };
  std::vector<FiguraAntecipada> antecipadas_;  // not yet taken by lerFigura
  std::jthread leitor_;                        // decodes them; joined before the pictures are freed

  QLabel* img_fundo_;
  QLabel* shape_capa_;
  QPushButton* capa_bt_sobre_;
  QPushButton* capa_bt_fechar_;
  QMenu* pop_cor_fundo_;
  QMenu* pop_imagem_de_fundo_;
  QAction* itensDeLayout_[3];  // items 2, 3 and 4 of pop_imagem_de_fundo
};

}  // namespace velarim

#endif  // VELARIM_APP_APARENCIA_DO_DESKTOP_H_
