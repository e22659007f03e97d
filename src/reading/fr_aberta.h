// Tfr_aberta: the reading view, the open Bible.
//
// One borderless window that shows a picture of an open book (`img_aberta`, filling it) with
// a left and a right page of text (the read-only rich-text boxes `col1` and `col2`). The reader
// moves through a fixed sequence: the front pages (0 asks the desktop to close the book, 1 the
// owner's page, 2 the title page, 3 the index page with its pickers), the Old Testament title
// page, the fixed Bible pages of the page layout, with the New Testament title page between the
// last page of the Old Testament and the first of the New. Every move goes through
// exibirPagina, which computes the new position with virar_pagina and shows it.
//
// The view holds the position, lays out and formats the page and moves; the rest is attached
// to it. After every display it notifies paginaExibida (pagina_exibida.h), which the furniture
// follows: the navigation buttons (BotoesDaAberta), the zoom kit (KitZoomFonte), the
// highlighting pens (KitMarcaTextos), the bookmarks (MarcadoresDaAberta), the owner's name
// with the preferences group (PreferenciasDaAberta), the search panel with its result list
// (BuscaDaAberta), the page annotations (AnotacoesDaAberta), printing (ImpressaoDaAberta), the
// HTML export (ExportacaoDaAberta) and the fitting of each spread into its pages
// (AjusteDaPagina). The keyboard is TecladoDaAberta, the reference box
// CaixaDeReferencia, the front pages PaginasIniciais, the index pickers IndiceDigital, the
// column menus and the go-to list MenusDasColunas.
//
// The loaded translation is the program's: the view shares it (definirBiblia replaces it) and
// lays its pages out. The view owns its controls, the reading font (dados/fontes.bbl, written
// back by the zoom) and the page colour (dados/corcols.bbl). It never talks to other windows:
// it posts its requests in pedidoDesktop, which the desktop serves, and reports every Bible page it
// shows through the registrarHistorico signal. Its texts come from the interface language
// (aplicarLinguagem); every control carries its name as objectName.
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
#include <span>
#include <string_view>

#include "bible/biblia.h"
#include "bible/chave_versiculo.h"
#include "language/aplicador_linguagem.h"
#include "reading/deslocamentos.h"
#include "reading/fonte_texto.h"
#include "reading/marcador.h"
#include "reading/pagina_exibida.h"
#include "util/paths.h"
#include "windows/pedidos.h"

class QComboBox;
class QLabel;
class QTextEdit;

namespace velarim {

class AjusteDaPagina;
class AnotacoesDaAberta;
class BotoesDaAberta;
class BuscaDaAberta;
class CaixaDeReferencia;
class ExportacaoDaAberta;
class ImpressaoDaAberta;
class IndiceDigital;
class KitMarcaTextos;
class MarcadoresDaAberta;
class PreferenciasDaAberta;
class KitZoomFonte;
class MenusDasColunas;
class PaginasIniciais;
class TDialog001;
class TLinguagemInterface;
class TecladoDaAberta;
struct LayoutDeLinguagem;

class Tfr_aberta : public QWidget {
  Q_OBJECT

 public:
  // Creates the window for the program's home (the directory that holds dados/), reading the
  // translation `biblia` (loaded; not null).
  Tfr_aberta(const std::filesystem::path& home, std::shared_ptr<Biblia> biblia,
             QWidget* parent = nullptr);
  ~Tfr_aberta() override;

  // The translation the view reads, and its replacement: the title page's information lines,
  // the index pickers and, on a Bible page, the page shown take the new one at once; the
  // view keeps no other reference to the old one.
  Biblia& biblia() { return *biblia_; }
  const Biblia& biblia() const { return *biblia_; }
  void definirBiblia(std::shared_ptr<Biblia> biblia);

  const std::filesystem::path& home() const { return paths_.home(); }

  // The message dialog used for the program's messages (not owned; it must outlive the
  // window). Without one the window makes its own on first use.
  void definirDialogo(TDialog001* dialogo) { dialogo_ = dialogo; }
  // The message dialog (the one given, or the window's own).
  TDialog001& dialogo();

  // The language files the view takes, in the order aplicarLinguagem applies them.
  static std::span<const LayoutDeLinguagem* const> arquivosDeLinguagem();

  // Applies the view's language files in their order (linguagem_pag_aberta.bbl with the
  // author's name and the maker's web address, then the go-to list and the files of the
  // column menus, pens, bookmarks, index page and panels) and shows the translation's
  // information lines on the title page. Stops at the first file that fails, with its message
  // in erro; `ausentes` names the controls the files assign that the view does not have.
  ResultadoAplicacao aplicarLinguagem(const TLinguagemInterface& linguagem, const QString& autor,
                                      const QString& site);

  // A bookmark (reading/marcador.h).
  using st_marcador = velarim::st_marcador;

  // Position of the view. livroAtual: -1 front pages, 100 the Old Testament title page, 200
  // the New Testament title page, a book (ehLivro) on a Bible page and the book that book-wise
  // moves start from. paginaAtual: 0..3 on the front pages, a page (ehPagina) on Bible pages,
  // on a title page the page that led there.
  int livroAtual = -1;
  int paginaAtual = 0;

  // The view's request to the desktop.
  Pedido<PedidoDesktop> pedidoDesktop;

  // The single operation that moves the view and shows the result. modo is a move code of
  // virar_pagina; som 2 plays the page-turn sound (when the page was above 0), anything else
  // is silent; chave is a verse key (ChaveVersiculo::texto) for modo 8. A move that
  // virar_pagina refuses shows "função virar_pagina(Erro!)" in the message dialog and leaves
  // the display as it was.
  void exibirPagina(int modo, int som, std::string_view chave = {});

  // Computes the new position (virarPagina of movimento_de_pagina.h; the bookmarks for move
  // codes 5 and 6, where a bookmark on the front pages leads to the index page); 0, or -1 for
  // an unknown move code or a go-to key that is not a verse key naming a book.
  int virar_pagina(int modo, std::string_view chave = {});

  // Goes to the page of the verse (exibirPagina with modo 8 and the sound `som`) and marks the
  // verse's text, with its number, in both columns in colour `cor` (0x00BBGGRR).
  void irParaVersiculo(const ChaveVersiculo& chave, int som, uint32_t cor);

  // Lays out paginaAtual, puts its columns into col1 and col2 and, when col1 is visible,
  // formats them.
  void mostrarPaginaBiblica();

  // Formats both columns as the page layout describes them (nothing when both texts are
  // shorter than 30 characters); columns hidden meanwhile, shown at the end.
  void formatarPagina();

  // Updates the page furniture after every display: the window takes the page colour, the
  // columns their normal geometry, and then paginaExibida tells the attached features.
  void atualizarMoldura();

  // Marks every occurrence of the verse text `texto` (Windows-1252) in the column, with the
  // verse number before it, in colour `cor` (0x00BBGGRR) and bold.
  void marcarVersiculo(QTextEdit* coluna, std::string_view texto, uint32_t cor);

  // Hides the front pages' labels and the index page's controls, and resets the options
  // list (the desktop does this when it closes the book).
  void ocultarPaginasIniciais();
  void redefinirOpcoes();

  // The buttons' actions, for the buttons, the keyboard and the desktop.
  void bot_seta_direitaClick();
  void bot_seta_esquerdaClick();
  void bt_livro_a_direitaClick();   // next book, on a Bible or title page before the last page
  void bt_livro_a_esquerdaClick();  // previous book, on a Bible or title page
  void bt_ir_para_o_indiceClick();  // the index page, with the page-turn sound
  void bt_fecharClick();
  void bt_minimizarClick();

  // Moves the window so that its top left corner is at `lugar` (global coordinates), or as
  // near to it as keeps the whole window on the screen's available area.
  void moverDentroDaTela(QPoint lugar);

  // Plays dados/snd/flip1.wav.
  void tocarSomDePagina();

  const FonteTexto& fonteDeLeitura() const { return fonteLeitura_; }
  // A new reading font: both columns and the attributes of new text take it, and the view's
  // labels take its colour (the page shown is formatted again by the next display).
  void definirFonteDeLeitura(const FonteTexto& fonte);

  // The page colour (0x00BBGGRR): the background of both columns and of the window.
  uint32_t corDasPaginas() const { return fromQColorValue(corDasPaginas_); }
  void definirCorDasPaginas(uint32_t cor);

  // The base of the maker's online search (busca_online.h) for the search panel and the word
  // picking of the pens kit; empty turns both off.
  void definirBuscaOnline(const QString& base);

  // The options list of the index page.
  QComboBox* opcoes() const;
  // True while a page is being formatted or marked.
  bool formatando() const { return formatando_; }
  QTextEdit* coluna(int i) const { return i == 0 ? col1_ : col2_; }
  // The conversion of the last laid-out page's offsets for column i (0 left, 1 right).
  const Deslocamentos& deslocamentos(int i) const { return deslocamentos_[i == 0 ? 0 : 1]; }
  // The highlighting pens and the bookmarks.
  KitMarcaTextos& marcaTextos() { return *marcaTextos_; }
  MarcadoresDaAberta& marcadores() { return *marcadores_; }
  PreferenciasDaAberta& preferencias() { return *preferencias_; }
  BuscaDaAberta& busca() { return *busca_; }
  AnotacoesDaAberta& anotacoes() { return *anotacoes_; }
  // Printing (the columns and the print group) and the HTML export group.
  ImpressaoDaAberta& impressao() { return *impressao_; }
  ExportacaoDaAberta& exportacao() { return *exportacao_; }

  // Whether the screen is wider than 800 pixels, and the normal place of a column (0 left,
  // 1 right) in the window as it is now.
  bool telaGrande() const { return larguraDaTela() > 800; }
  QRect geometriaDaColuna(int i) const;

  // The colour of a verse reached through the index pickers (red 200, green 130, blue 0).
  static constexpr uint32_t kCorDoVersiculoEscolhido = 33480;

 Q_SIGNALS:
  // A Bible page was shown by exibirPagina (the front and title pages are not reported): the
  // first verse of the left column of the page (0-based indices) and the move code as decimal
  // text.
  void registrarHistorico(int livro, int capitulo, int versiculo, const QString& ferramenta);

  // Every display ended (front, title and Bible pages); the features attached to the view
  // update what they show.
  void paginaExibida(const velarim::PaginaExibida& pagina);

 protected:
  // The width of the screen the window is on; the geometry of the first showing and the
  // column widths depend on whether it is above 800 pixels.
  virtual int larguraDaTela() const;
  // The part of that screen windows may take (without panels); empty when unknown.
  virtual QRect areaDaTela() const;

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  QTextEdit* criarColuna(const char* nome);
  void posicionarControles();
  void aplicarGeometriaInicial();
  bool paginaBiblicaOuDeTitulo() const;

  // Steps of exibirPagina.
  void irParaPaginaDeTestamento(bool novo);
  void mostrarPaginaDeTestamento(bool novo);
  void mostrarPaginaInicial(int pagina);
  // When the move reached a testament title page, shows it and returns true.
  bool mostrouPaginaDeTestamento();
  void mostrarColunas(bool visiveis);
  void relatarAoHistorico(int modo);
  void mostrarErro(const QString& texto);
  QString nomeDoTestamento(bool novo) const;

  void bt_ok_do_Click(bool novoTestamento);
  void aplicarCorDasPaginas();
  static uint32_t fromQColorValue(const QColor& cor);

  Paths paths_;
  std::shared_ptr<Biblia> biblia_;
  FonteTexto fonteLeitura_;
  bool fonteDoArquivo_ = false;  // the reading font came from its file
  QColor corDasPaginas_;
  bool jaExibida_ = false;
  bool formatando_ = false;
  bool formatadaDesdeAMoldura_ = false;  // formatarPagina ran since the last atualizarMoldura
  Deslocamentos deslocamentos_[2];
  TDialog001* dialogo_ = nullptr;
  std::unique_ptr<TDialog001> dialogoProprio_;
  std::mt19937 gerador_;          // the random page
  bool geometriaGrande_ = false;  // the first showing made the window large

  QLabel* img_aberta_ = nullptr;
  QTextEdit* col1_ = nullptr;
  QTextEdit* col2_ = nullptr;
  BotoesDaAberta* botoes_ = nullptr;
  KitZoomFonte* zoom_ = nullptr;
  KitMarcaTextos* marcaTextos_ = nullptr;
  MarcadoresDaAberta* marcadores_ = nullptr;
  PreferenciasDaAberta* preferencias_ = nullptr;
  BuscaDaAberta* busca_ = nullptr;
  AnotacoesDaAberta* anotacoes_ = nullptr;
  ImpressaoDaAberta* impressao_ = nullptr;
  ExportacaoDaAberta* exportacao_ = nullptr;
  CaixaDeReferencia* referencia_ = nullptr;
  AjusteDaPagina* ajuste_ = nullptr;
  PaginasIniciais* paginasIniciais_ = nullptr;
  IndiceDigital* indice_ = nullptr;
  MenusDasColunas* menus_ = nullptr;
  TecladoDaAberta* teclado_ = nullptr;
};

}  // namespace velarim

#endif  // VELARIM_READING_FR_ABERTA_H_
