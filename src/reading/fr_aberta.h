// Tfr_aberta: the reading view, the open Bible.
//
// One borderless window that shows a picture of an open book (`img_aberta`, filling it) with
// a left and a right page of text (the read-only rich-text boxes `col1` and `col2`). The reader
// moves through a fixed sequence: the front pages (0 asks the desktop to close the book, 1 the
// owner's page, 2 the title page, 3 the index page with its pickers), the Old Testament title
// page, the 1414 Bible pages of the page layout, with the New Testament title page between
// pages 1051 and 1052. Every move goes through exibirPagina, which computes the new position
// with virar_pagina and shows it.
//
// The window owns the loaded Biblia for its whole life, its controls, the reading font (read
// from dados/fontes.bbl, written back by the zoom) and the page colour (dados/corcols.bbl). It
// never talks to other windows: it leaves one-byte requests in pedidoDesktop, which the
// desktop's timer reads and clears, and reports every page it shows through the
// registrarHistorico signal. Its texts come from the interface language (the pag_aberta,
// indice_digital and pop_up_cols files and the go-to list), which its creator applies; every
// control carries its name as objectName for that.
//
// The highlighting pens, bookmarks, owner name and preferences, page annotations, search panel
// and printing live in this window too but are not here yet: their controls are absent, and
// the steps of the page display that serve them do nothing.
//
// User-interface thread only.
#ifndef VELARIM_READING_FR_ABERTA_H_
#define VELARIM_READING_FR_ABERTA_H_

#include <QColor>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "bible/biblia.h"
#include "reading/deslocamentos.h"
#include "reading/fonte_texto.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace velarim {

class IndiceDigital;
class MenusDasColunas;
class PaginasIniciais;
class TDialog001;

class Tfr_aberta : public QWidget {
  Q_OBJECT

 public:
  // Creates the window for the program's home (the directory that holds dados/) and loads the
  // current translation (dados/bbl/diretorio_idioma_atual.bbl). A translation that cannot be
  // loaded is reported by resultadoDaCarga(), with the loader's message; the creator shows it
  // and ends the program, and must not show the window.
  explicit Tfr_aberta(const std::filesystem::path& home, QWidget* parent = nullptr);
  ~Tfr_aberta() override;

  const ResultadoCarga& resultadoDaCarga() const { return carga_; }
  Biblia& biblia() { return *biblia_; }
  const Biblia& biblia() const { return *biblia_; }
  const std::filesystem::path& home() const { return home_; }

  // The message dialog used for the program's messages (not owned; it must outlive the
  // window). Without one the window makes its own on first use.
  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }

  // Position of the view. livroAtual: -1 front pages, 100 the Old Testament title page, 200
  // the New Testament title page, 0..65 a Bible page and the book that book-wise moves start
  // from. paginaAtual: 0..3 on the front pages, 0..1413 on Bible pages, on a title page the
  // page that led there.
  int livroAtual = -1;
  int paginaAtual = 0;

  // Request to the desktop, read and cleared by its timer: 1 close the book, 2 open the verse
  // box on the verse chosen in the search list, 3 close the verse box, 5 open the language and
  // translation chooser.
  unsigned char pedidoDesktop = 0;

  // The single operation that moves the view and shows the result. modo is a move code of
  // virar_pagina; som 2 plays the page-turn sound (when the page was above 0), anything else
  // is silent; chave is a verse key ("livro capitulo versiculo", 0-based) for modo 8. A move
  // that virar_pagina refuses shows "função virar_pagina(Erro!)" in the message dialog and
  // leaves the display as it was.
  void exibirPagina(int modo, int som, std::string_view chave = {});

  // Computes the new position; 0, or -1 for an unknown move code or a go-to key that is not
  // three numbers naming a book 0..65. Move codes: -2 page 0; 1 next page; -1 previous page;
  // 2 next book; 3 previous book; 4 a random page; 5 and 6 bookmark 1 and 2; 7 the index page;
  // 8 go to the verse of chave; 0 none.
  int virar_pagina(int modo, std::string_view chave = {});

  // Lays out paginaAtual, puts its columns into col1 and col2 and, when col1 is visible,
  // formats them.
  void mostrarPaginaBiblica();

  // Formats both columns as the page layout describes them (nothing when both texts are
  // shorter than 30 characters); columns hidden meanwhile, shown at the end.
  void formatarPagina();

  // Updates the page furniture after every display: the window's colour, the book arrows and
  // the zoom kit (shown on Bible pages only), the columns' geometry, and one text size for both
  // columns when the size shown in lb_zoom_fonte differs from theirs.
  void atualizarMoldura();

  // Marks every occurrence of the verse text `texto` (Windows-1252) in the column, with the
  // verse number before it, in colour `cor` (0x00BBGGRR) and bold.
  void marcarVersiculo(QTextEdit* coluna, std::string_view texto, uint32_t cor);

  // Hides the front pages' labels and the index page's controls (the desktop does this when
  // it closes the book).
  void ocultarPaginasIniciais();

  // What the index button does: the index page, with the page-turn sound.
  void bt_ir_para_o_indiceClick();

  const FonteTexto& fonteDeLeitura() const { return fonteLeitura_; }
  // True while a page is being formatted or marked.
  bool formatando() const { return formatando_; }
  QTextEdit* coluna(int i) const { return i == 0 ? col1_ : col2_; }

  // The colour of a verse reached through the index pickers (red 200, green 130, blue 0).
  static constexpr uint32_t kCorDoVersiculoEscolhido = 33480;

 Q_SIGNALS:
  // A page change reached the end of exibirPagina: the first verse of the left column of the
  // page (0-based indices) and the move code as decimal text.
  void registrarHistorico(int livro, int capitulo, int versiculo, const QString& ferramenta);

 protected:
  // The width of the screen the window is on; the geometry of the first showing and the
  // column widths depend on whether it is above 800 pixels.
  virtual int larguraDaTela() const;

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void keyReleaseEvent(QKeyEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void criarControles();
  QPushButton* botao(const char* nome, const QString& legenda);
  QTextEdit* criarColuna(const char* nome);
  void posicionarControles();
  void aplicarGeometriaInicial();
  bool telaGrande() const { return larguraDaTela() > 800; }
  // The normal place of a column (0 left, 1 right) in the window as it is now.
  QRect geometriaDaColuna(int i) const;
  bool paginaBiblicaOuDeTitulo() const;

  // Steps of exibirPagina and its helpers.
  void irParaPaginaDeTestamento(bool novo);
  void mostrarPaginaDeTestamento(bool novo);
  void mostrarPaginaInicial(int pagina);
  void ocultarPaginaInicial(int pagina);
  void mostrarColunas(bool visiveis);
  void relatarAoHistorico(int modo);
  void mostrarErro(const QString& texto);
  void tocarSomDePagina();
  void selecionarPonteiro();
  QString nomeDoTestamento(bool novo) const;

  // Keyboard (the window and both columns share it). True when the key was the view's.
  bool teclaPressionada(QKeyEvent* evento);
  bool teclaSolta(QKeyEvent* evento);
  void umNivelAcima();    // Esc
  void umNivelAdiante();  // Enter

  // Controls.
  void bot_seta_direitaClick();
  void bot_seta_esquerdaClick();
  void bt_livro_a_direitaClick();
  void bt_livro_a_esquerdaClick();
  void bt_fecharClick();
  void bt_minimizarClick();
  void bt_zoom_fonte_menosClick();
  void bt_zoom_fonte_maisClick();
  void zoom(int passo);
  void bt_ok_do_Click(bool novoTestamento);

  int tamanhoDaColuna(const QTextEdit* coluna) const;
  void definirTamanhoDasColunas(int tamanho);
  void aplicarCorDasPaginas();

  std::filesystem::path home_;
  std::unique_ptr<Biblia> biblia_;
  ResultadoCarga carga_;
  FonteTexto fonteLeitura_;
  bool fonteDoArquivo_ = false;  // the reading font came from dados/fontes.bbl
  QColor corDasPaginas_;
  bool jaExibida_ = false;
  bool formatando_ = false;
  Deslocamentos deslocamentos_[2];
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  std::mt19937 gerador_;          // the random page
  bool geometriaGrande_ = false;  // the first showing made the window large
  int teclaDaVista_ = 0;          // the page key whose press turned the page

  QLabel* img_aberta_ = nullptr;
  QTextEdit* col1_ = nullptr;
  QTextEdit* col2_ = nullptr;
  QPushButton* bot_seta_direita_ = nullptr;
  QPushButton* bot_seta_esquerda_ = nullptr;
  QPushButton* bt_livro_a_direita_ = nullptr;
  QPushButton* bt_livro_a_esquerda_ = nullptr;
  QPushButton* bt_ir_para_o_indice_ = nullptr;
  QPushButton* bt_fechar_ = nullptr;
  QPushButton* bt_minimizar_ = nullptr;
  QWidget* kit_zoom_fonte_ = nullptr;
  QPushButton* bt_zoom_fonte_menos_ = nullptr;
  QPushButton* bt_zoom_fonte_mais_ = nullptr;
  QLabel* lb_zoom_fonte_ = nullptr;
  PaginasIniciais* paginasIniciais_ = nullptr;
  IndiceDigital* indice_ = nullptr;
  MenusDasColunas* menus_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_READING_FR_ABERTA_H_
