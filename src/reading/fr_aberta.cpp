/*
 * Runs the open book's window: it builds the two columns and the tools around them, turns pages
 * and shows the result. The position is the pair livroAtual and paginaAtual, where book -1 stands
 * for the front pages and the index. A turn goes through exibirPagina, which may divert to a
 * testament title page, lets virar_pagina move the position, then lays out, fills and formats the
 * columns. atualizarMoldura closes the turn by emitting paginaExibida with the page's layout and
 * offsets. Closing is only requested, through pedidoDesktop.
 */
#include "reading/fr_aberta.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <algorithm>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "bible/pagina_biblica.h"
#include "language/layout_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "util/qt_color.h"
#include "platform/window_manager.h"
#include "platform/sound_player.h"
#include "reading/ajuste_da_pagina.h"
#include "reading/anotacoes_da_aberta.h"
#include "reading/botoes_da_aberta.h"
#include "reading/busca_da_aberta.h"
#include "reading/caixa_de_referencia.h"
#include "reading/cor_das_paginas.h"
#include "reading/exportacao_da_aberta.h"
#include "reading/formatador_de_pagina.h"
#include "reading/impressao_da_aberta.h"
#include "reading/indice_digital.h"
#include "reading/kit_marca_textos.h"
#include "reading/kit_zoom_fonte.h"
#include "reading/marcadores_da_aberta.h"
#include "reading/preferencias_da_aberta.h"
#include "reading/menus_das_colunas.h"
#include "reading/movimento_de_pagina.h"
#include "reading/paginas_iniciais.h"
#include "reading/pesquisa_online_da_aberta.h"
#include "reading/teclado_da_aberta.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

// The pictures of the reading view live in the library's resources, which a static library
// must register itself.
static void registrarRecursos() { Q_INIT_RESOURCE(reading); }

namespace velarim {

namespace {

constexpr int kLivroAT = kLivroTituloAT;
constexpr int kLivroNT = kLivroTituloNT;
constexpr int kIndice = kPaginaDoIndice;

// The window as designed, and as it becomes on screens wider than 800 pixels.
constexpr QSize kTamanhoDeDesign(700, 490);
// Also the base of the column scale in geometriaDaColuna, so changing it moves the columns.
constexpr QSize kTamanhoGrande(1000, 700);
constexpr int kLarguraDaTelaPequena = 800;

const char* const kSomDePagina = "flip1.wav";
const char* const kErroVirarPagina = "função virar_pagina(Erro!)";

}  // namespace

Tfr_aberta::Tfr_aberta(const std::filesystem::path& home, std::shared_ptr<Biblia> biblia,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      paths_(home),
      biblia_(std::move(biblia)),
      gerador_(Clock::seed()) {
  // Has to come before the first picture is looked up by its ":/" path. The function sits outside
  // the namespace because Q_INIT_RESOURCE does not work inside one.
  registrarRecursos();
  setObjectName(QStringLiteral("fr_aberta"));
  setFocusPolicy(Qt::StrongFocus);

  if (std::optional<FonteTexto> fonte = lerFonte(paths_.fonteDeLeitura())) {
    fonteLeitura_ = *fonte;
    // Remembered so that aplicarGeometriaInicial does not enlarge a font that came from the file.
    fonteDoArquivo_ = true;
  } else {
    fonteLeitura_ = fonteDeDesign();
  }
  // A face this system does not have reads as the design face.
  if (!QFontDatabase::families().contains(toQString(fonteLeitura_.nome))) {
    // Only the face is replaced, and only in memory; the stored size, colour and styles still
    // apply.
    fonteLeitura_.nome = fonteDeDesign().nome;
  }

  img_aberta_ = new QLabel(this);
  img_aberta_->setObjectName(QStringLiteral("img_aberta"));
  img_aberta_->setScaledContents(true);

  col1_ = criarColuna("col1");
  col2_ = criarColuna("col2");
  menus_ = new MenusDasColunas(this, col1_, col2_);
  connect(menus_, &MenusDasColunas::fecharEscolhido, this, [this] { close(); });
  connect(menus_, &MenusDasColunas::livroEscolhido, this, [this](int livro) {
    livroAtual = livro;
    // The position is set here, and exibirPagina gets mode 0, which none of its title page tests
    // match, so the chosen book opens directly.
    paginaAtual = biblia_->tools().paginaBiblica().primeiraPaginaDoLivro(livro);
    exibirPagina(0, 2);
  });
  // Needs both columns and the font, since it writes their palettes.
  aplicarCorDasPaginas();

  paginasIniciais_ = new PaginasIniciais(this);
  indice_ = new IndiceDigital(this, biblia_);
  paginasIniciais_->definirIndice(indice_);
  connect(indice_->botaoOk(false), &QPushButton::clicked, this, [this] { bt_ok_do_Click(false); });
  connect(indice_->botaoOk(true), &QPushButton::clicked, this, [this] { bt_ok_do_Click(true); });

  botoes_ = new BotoesDaAberta(*this);
  zoom_ = new KitZoomFonte(*this, fonteLeitura_, paths_.fonteDeLeitura());
  marcaTextos_ =
      new KitMarcaTextos(*this, Paths::sublinhados(Biblia::diretorioDaTraducaoAtual(home)));
  // marcaTextos_ is the context object, so the connection ends with it and the lambda cannot run
  // on a destroyed kit.
  connect(menus_, &MenusDasColunas::menuAberto, marcaTextos_, [this] {
    marcaTextos_->ponteiroClick();
  });
  // The zoom selects the pointer tool, as every change of the page does.
  for (const char* nome : {"bt_zoom_fonte_menos", "bt_zoom_fonte_mais"}) {
    // Looked up by object name, so the buttons must have been created above under exactly these
    // names.
    connect(findChild<QPushButton*>(QString::fromLatin1(nome)), &QPushButton::clicked,
            marcaTextos_, [this] { marcaTextos_->ponteiroClick(); });
  }
  marcadores_ = new MarcadoresDaAberta(*this, *marcaTextos_);
  preferencias_ = new PreferenciasDaAberta(*this);
  busca_ = new BuscaDaAberta(*this);
  anotacoes_ = new AnotacoesDaAberta(*this);
  impressao_ = new ImpressaoDaAberta(*this);
  exportacao_ = new ExportacaoDaAberta(*this);
  referencia_ = new CaixaDeReferencia(*this);
  teclado_ = new TecladoDaAberta(*this, *menus_);
  ajuste_ = new AjusteDaPagina(*this);  // after the zoom kit: it fits what the kit shows

  // The window opens on the owner's page: the columns show nothing yet.
  mostrarColunas(false);

  paginasIniciais_->definirTraducao(biblia_->info1(), biblia_->info2(), biblia_->info3());
  const QColor corDaFonte = toQColor(fonteLeitura_.cor, Qt::black);
  paginasIniciais_->definirCor(corDaFonte);
  indice_->definirCor(corDaFonte);
  // A hidden widget gets its resize event only when it is shown, so the controls are placed by
  // hand after this.
  resize(kTamanhoDeDesign);
  posicionarControles();
}

Tfr_aberta::~Tfr_aberta() = default;

void Tfr_aberta::definirBiblia(std::shared_ptr<Biblia> biblia) {
  biblia_ = std::move(biblia);
  marcaTextos_->definirArquivo(Paths::sublinhados(Biblia::diretorioDaTraducaoAtual(home())));
  indice_->definirBiblia(biblia_);
  paginasIniciais_->definirTraducao(biblia_->info1(), biblia_->info2(), biblia_->info3());
  referencia_->atualizarLivros();
  // A biblical page on view is laid out again from the new translation, and atualizarMoldura then
  // announces it. Other pages hold no verses, and the next turn reads the new Bible anyway.
  if (ehLivro(livroAtual)) {
    mostrarPaginaBiblica();
    atualizarMoldura();
  }
}

QTextEdit* Tfr_aberta::criarColuna(const char* nome) {
  auto* coluna = new QTextEdit(this);
  coluna->setObjectName(QString::fromLatin1(nome));
  coluna->setReadOnly(true);
  coluna->setFrameStyle(QFrame::NoFrame);
  coluna->setAcceptRichText(false);
  coluna->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  coluna->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  coluna->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  coluna->document()->setDocumentMargin(8);
  coluna->document()->setUndoRedoEnabled(false);  // read-only: nothing to undo
  coluna->setCursorWidth(0);                      // read-only: no text cursor blinks
  coluna->setFont(formatador::fonteQt(fonteLeitura_));
  return coluna;
}

// The array is static because the returned span only points at it.
std::span<const LayoutDeLinguagem* const> Tfr_aberta::arquivosDeLinguagem() {
  static const LayoutDeLinguagem* const kArquivos[] = {
      &kLayoutPagAberta,           &kLayoutListaIrPara,           &kLayoutPopUpCols,
      &kLayoutKitMarcaTextos,      &kLayoutFerramentaMarcador,    &kLayoutIndiceDigital,
      &kLayoutFerramentaBusca,     &kLayoutFerramentaBiblia2html, &kLayoutOpcaoPreferencias,
      &kLayoutFerramentaImpressao,
  };
  return kArquivos;
}

ResultadoAplicacao Tfr_aberta::aplicarLinguagem(const TLinguagemInterface& linguagem,
                                                const QString& autor, const QString& site) {
  // r covers the listed files alone. The result for the optional reference box is dropped further
  // down, so a missing file there does not make the call fail.
  ResultadoAplicacao r =
      linguagem.aplicarArquivos(arquivosDeLinguagem(), this,
                                {{QStringLiteral("autor"), autor}, {QStringLiteral("site"), site}});
  if (r.ok())
    paginasIniciais_->definirTraducao(biblia_->info1(), biblia_->info2(), biblia_->info3());
  // The reference box's texts are optional: a language directory made before the box existed
  // has no file for it, and the box then keeps its built-in texts.
  linguagem.aplicar(kLayoutCaixaDeReferencia, this);
  referencia_->atualizarLivros();
  return r;
}

int Tfr_aberta::larguraDaTela() const {
  const QScreen* tela = screen();
  return tela != nullptr ? tela->geometry().width() : kLarguraDaTelaPequena;
}

QRect Tfr_aberta::areaDaTela() const {
  const QScreen* tela = screen();
  return tela != nullptr ? tela->availableGeometry() : QRect();
}

void Tfr_aberta::moverDentroDaTela(QPoint lugar) {
  const QRect area = areaDaTela();
  if (!area.isEmpty()) {
    // The minimum comes first and the maximum second, so a window larger than the area keeps its
    // top left corner in view. With an area of 1920 pixels from 0 and a width of 1000, x = 1500
    // becomes 920; with a width of 2000 the limit is -80 and x becomes 0. The + 1 is there because
    // right() is the last pixel inside.
    lugar.setX(std::max(area.left(), std::min(lugar.x(), area.right() + 1 - width())));
    lugar.setY(std::max(area.top(), std::min(lugar.y(), area.bottom() + 1 - height())));
  }
  move(lugar);
}

QRect Tfr_aberta::geometriaDaColuna(int i) const {
  // The columns fill the pages of the picture above the row of bottom buttons; their widths
  // and the right column's left edge follow the screen, and in the large book its scale.
  const int topo = height() * 15 / 700;
  // A height of 700 gives topo 15 and altura 650; the design height of 490 gives 10, after integer
  // division, and 445. The 35 pixels stay free at the bottom.
  const int altura = height() - topo - 35;
  const bool pequena = !telaGrande();
  // Multiplies before dividing, since the integer quotient alone would be 0 below full width. A
  // large book scaled to 800 pixels gets columns of 360.
  const int largura =
      pequena ? 320 : (geometriaGrande_ ? 450 * width() / kTamanhoGrande.width() : 450);
  if (i == 0) return QRect(width() / 25, topo, largura, altura);
  return QRect(pequena ? 360 : width() / 2 + 10, topo, largura, altura);
}

void Tfr_aberta::posicionarControles() {
  img_aberta_->setGeometry(rect());
  // Keeps the picture beneath its siblings; otherwise it could cover the columns and buttons.
  img_aberta_->lower();
  botoes_->posicionar(size());
  zoom_->posicionar(size());
  marcaTextos_->posicionar(size());
  marcadores_->posicionar(size());
  referencia_->posicionar(size());
  col1_->setGeometry(geometriaDaColuna(0));
  col2_->setGeometry(geometriaDaColuna(1));
  // Takes the right column's rectangle, so it has to follow the two setGeometry calls.
  indice_->posicionar(col2_->geometry(), geometriaGrande_);
  paginasIniciais_->posicionar();
  preferencias_->posicionar();
  busca_->posicionar();
  // Comes last, when both columns have their new rectangles.
  if (ajuste_ != nullptr) ajuste_->ajustar();
}

void Tfr_aberta::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  posicionarControles();
}

void Tfr_aberta::aplicarCorDasPaginas() {
  definirCorDasPaginas(lerCorDasPaginas(paths_.corDasPaginas()));
}

uint32_t Tfr_aberta::fromQColorValue(const QColor& cor) { return fromQColor(cor); }

QComboBox* Tfr_aberta::opcoes() const {
  return findChild<QComboBox*>(QStringLiteral("cb_opcoes"));
}

void Tfr_aberta::definirFonteDeLeitura(const FonteTexto& fonte) {
  fonteLeitura_ = fonte;
  for (QTextEdit* c : {col1_, col2_}) {
    c->setFont(formatador::fonteQt(fonteLeitura_));
    c->setCurrentCharFormat(formatador::formatoDaFonte(fonteLeitura_));
  }
  // The page colour is unchanged; the call is made for the palette's text colour, which
  // definirCorDasPaginas takes from fonteLeitura_.
  definirCorDasPaginas(fromQColor(corDasPaginas_));
  const QColor corDaFonte = toQColor(fonteLeitura_.cor, Qt::black);
  paginasIniciais_->definirCor(corDaFonte);
  indice_->definirCor(corDaFonte);
}

void Tfr_aberta::definirBuscaOnline(const QString& base) {
  busca_->definirBuscaOnline(base);
  marcaTextos_->pesquisaOnline().definirBase(base);
}

void Tfr_aberta::definirCorDasPaginas(uint32_t cor) {
  corDasPaginas_ = toQColor(cor, Qt::white);
  for (QTextEdit* coluna : {col1_, col2_}) {
    QPalette p = coluna->palette();
    // Base is also the source from which atualizarMoldura copies the window colour at each page,
    // so a column colour set elsewhere spreads to the frame.
    p.setColor(QPalette::Base, corDasPaginas_);
    p.setColor(QPalette::Text, toQColor(fonteLeitura_.cor, Qt::black));
    coluna->setPalette(p);
  }
  QPalette p = palette();
  p.setColor(QPalette::Window, corDasPaginas_);
  setPalette(p);
}

void Tfr_aberta::aplicarGeometriaInicial() {
  aplicarCorDasPaginas();
  if (!telaGrande()) return;
  // Set before the resize, because geometriaDaColuna and the index placement read it.
  geometriaGrande_ = true;
  // The large book where the screen holds it; on a smaller screen the book at the scale that
  // fits its available area.
  QSize tamanho = kTamanhoGrande;
  const QRect area = areaDaTela();
  if (!area.isEmpty() &&
      (area.width() < tamanho.width() || area.height() < tamanho.height())) {
    // An area of 1280 by 680 is too low for 1000 by 700, so the book becomes 971 by 680 and its
    // columns 436 wide.
    tamanho.scale(area.size(), Qt::KeepAspectRatio);
  }
  resize(tamanho);
  // Needed even after resize: geometriaGrande_ has changed, and a resize to the current size sends
  // no event.
  posicionarControles();
  // The design font was made for the small window. A font the reader saved is kept as it is:
  // enlarging it at every start would make it grow by two points each time the program runs.
  if (!fonteDoArquivo_) {
    zoom_->zoom(+1);
    zoom_->zoom(+1);
  }
}

void Tfr_aberta::showEvent(QShowEvent* evento) {
  // The open book's picture is decoded when the view is first shown, not at the program's start.
  if (img_aberta_->pixmap().isNull())
    img_aberta_->setPixmap(QPixmap(QStringLiteral(":/reading/livro_aberto.jpg")));
  QWidget::showEvent(evento);
  if (evento->spontaneous()) return;  // restored by the window system: the position stays
  // Size and enlargement are settled once; a book that is closed and opened again keeps the window
  // as it was left.
  if (!jaExibida_) {
    jaExibida_ = true;
    aplicarGeometriaInicial();
  }
  ocultarPaginasIniciais();
  paginasIniciais_->posicionar();
  // Each showing that the program asks for starts again at the front. With paginaAtual at 0 the
  // sound test in exibirPagina fails, so the book opens silently despite the 2 passed below.
  livroAtual = -1;
  paginaAtual = 0;
  exibirPagina(1, 2);
  paginasIniciais_->mostrarPaginaDoDono();
  mostrarColunas(false);
  setFocus();
}

void Tfr_aberta::closeEvent(QCloseEvent* evento) {
  // The desktop closes the book: it hides this window when it serves the request.
  pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
  // An accepted event would hide the window at once, before the desktop has handled the request.
  evento->ignore();
}

int Tfr_aberta::virar_pagina(int modo, std::string_view chave) {
  if (modo == 5 || modo == 6) {
    // Modes 5 and 6 are bookmarks 0 and 1. An inactive bookmark or one with an invalid position
    // leaves the position alone and still returns 0, so exibirPagina shows the current page again
    // instead of an error.
    const st_marcador& m = marcadores_->marcador(modo - 5);
    if (m.ativo && posicaoDeMarcadorValida(m.estado, m.pagina)) {
      livroAtual = m.estado;
      // Book -1 leads to the index, whatever page the bookmark holds.
      paginaAtual = m.estado == -1 ? kIndice : m.pagina;
    }
    return 0;
  }
  // Moves livroAtual and paginaAtual; a result of -1 is the failure that exibirPagina reports.
  return virarPagina(livroAtual, paginaAtual, modo, chave, biblia_->tools().paginaBiblica(),
                     biblia_->versiculos(), gerador_);
}

void Tfr_aberta::exibirPagina(int modo, int som, std::string_view chave) {
  if (livroAtual != -1 && paginaAtual > kUltimaPagina) paginaAtual = kUltimaPagina;
  // Judged on the page being left, before the position moves.
  if (som == 2 && paginaAtual > 0) tocarSomDePagina();

  // The Old Testament title page.
  if (livroAtual != kLivroAT &&
      ((livroAtual == -1 && modo == 2) || (livroAtual == kPrimeiroLivro && modo == 3) ||
       (livroAtual == -1 && paginaAtual == kIndice && modo == 1) ||
       (ehLivro(livroAtual) && paginaAtual == 0 && modo == -1))) {
    // A title page has no page number of its own: only livroAtual changes and paginaAtual stays.
    // The first condition of the test keeps the next turn from landing on the same title again, so
    // it passes on to the neighbouring page.
    irParaPaginaDeTestamento(false);
    return;
  }
  // The New Testament title page.
  if (livroAtual != kLivroNT && ((livroAtual == kUltimoLivroAT && modo == 2) ||
                                 (livroAtual == kPrimeiroLivroNT && modo == 3) ||
                                 (paginaAtual == kUltimaPaginaAT && modo == 1) ||
                                 (paginaAtual == kPrimeiraPaginaNT && modo == -1))) {
    // The same scheme at the border between the testaments, reached by a book jump from either
    // side, forward from the last Old Testament page or back from the first New Testament one.
    irParaPaginaDeTestamento(true);
    return;
  }

  if (livroAtual != -1) {
    if (modo == -1 && paginaAtual == 0) {
      // Page 0 of a biblical book with mode -1 was already diverted to the Old Testament title
      // above; one more step back from that title leads here, to the index.
      livroAtual = -1;
      paginaAtual = kIndice;
    } else if (virar_pagina(modo, chave) == -1) {
      mostrarErro(QString::fromUtf8(kErroVirarPagina));
      return;
    }
    if (mostrouPaginaDeTestamento()) return;
  } else {
    // virar_pagina overwrites paginaAtual, and the front page being left still has to be hidden
    // afterwards.
    const int paginaAntiga = paginaAtual;
    if (virar_pagina(modo, chave) == -1) {
      mostrarErro(QString::fromUtf8(kErroVirarPagina));
      return;
    }
    paginasIniciais_->ocultar(paginaAntiga);
    if (mostrouPaginaDeTestamento()) return;
    if (ehLivro(livroAtual)) {
      // The columns must be visible first, because mostrarPaginaBiblica formats the text only when
      // col1_ is not hidden.
      mostrarColunas(true);
      mostrarPaginaBiblica();
      atualizarMoldura();
      relatarAoHistorico(modo);
      return;
    }
    mostrarPaginaInicial(paginaAtual);
  }

  // Also serves the turns that come from a book, where the columns were still on view.
  if (livroAtual == -1 && paginaAtual == kIndice) {
    mostrarColunas(false);
    mostrarPaginaInicial(kIndice);
  }
  // Laid out even where the columns are hidden, so that the history names the page's verse.
  mostrarPaginaBiblica();

  col1_->viewport()->update();
  col2_->viewport()->update();
  atualizarMoldura();
  relatarAoHistorico(modo);
}

void Tfr_aberta::irParaVersiculo(const ChaveVersiculo& chave, int som, uint32_t cor) {
  // Mode 8 carries the verse as text in chave, and the page must be on view before the marking
  // starts.
  exibirPagina(8, som, chave.texto());
  const std::string texto =
      biblia_->versiculos().buscarVersiculo(chave.livro, chave.capitulo, chave.versiculo).texto;
  // The verse may stand in either column, so both are searched. The match is by text: an identical
  // verse on the same page is marked too, and an empty text marks nothing.
  marcarVersiculo(col1_, texto, cor);
  marcarVersiculo(col2_, texto, cor);
  ajuste_->ajustar();  // the bold of the mark may need the room of another line
}

void Tfr_aberta::irParaPaginaDeTestamento(bool novo) {
  if (!novo) {
    ocultarPaginasIniciais();
    livroAtual = kLivroAT;
  } else {
    livroAtual = kLivroNT;
  }
  mostrarColunas(true);
  mostrarPaginaDeTestamento(novo);
  atualizarMoldura();
}

bool Tfr_aberta::mostrouPaginaDeTestamento() {
  // Only a bookmark moves onto a testament title page this way.
  if (livroAtual != kLivroAT && livroAtual != kLivroNT) return false;
  ocultarPaginasIniciais();
  mostrarColunas(true);
  mostrarPaginaDeTestamento(livroAtual == kLivroNT);
  atualizarMoldura();
  return true;
}

void Tfr_aberta::mostrarPaginaInicial(int pagina) {
  if (pagina == 0) {
    // Turning back to page 0 of the front means leaving the book.
    pedidoDesktop.postar(PedidoDesktop::kFecharLivro);
  } else {
    paginasIniciais_->mostrar(pagina);
  }
}

void Tfr_aberta::ocultarPaginasIniciais() { paginasIniciais_->ocultarTodas(); }

void Tfr_aberta::redefinirOpcoes() { indice_->redefinirOpcoes(); }

void Tfr_aberta::mostrarColunas(bool visiveis) {
  col1_->setVisible(visiveis);
  col2_->setVisible(visiveis);
}

void Tfr_aberta::relatarAoHistorico(int modo) {
  if (!ehLivro(livroAtual)) return;  // the front and title pages name no verse read
  const st_coluna& esquerda = biblia_->tools().paginaBiblica().coluna(0);
  if (esquerda.referencias.empty()) return;
  // The history gets the first reference of the left column, even when irParaVersiculo went to
  // another verse of the page.
  if (const std::optional<ChaveVersiculo> verso =
          ChaveVersiculo::ler(esquerda.referencias.front())) {
    Q_EMIT registrarHistorico(verso->livro, verso->capitulo, verso->versiculo,
                              QString::number(modo));
  }
}

TDialog001& Tfr_aberta::dialogo() {
  // A dialog already set in dialogo_ is used as it is; otherwise the window makes one on first
  // need and owns it.
  if (dialogo_ == nullptr) {
    if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
    dialogo_ = dialogoProprio_.get();
  }
  return *dialogo_;
}

void Tfr_aberta::mostrarErro(const QString& texto) { dialogo().mostrarErro(texto); }

void Tfr_aberta::tocarSomDePagina() { SoundPlayer::instance().play(paths_.som(kSomDePagina)); }

QString Tfr_aberta::nomeDoTestamento(bool novo) const {
  QString nome = textoDaJanela(this, novo ? "nomeNovoTestamento" : "nomeAntigoTestamento");
  if (!nome.isEmpty()) return nome;
  // Before the interface language was applied, straight from its testamentos.bbl.
  QString erro;
  if (std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home(), &erro)) {
    return novo ? linguagem->getNomeNovoTestamento() : linguagem->getNomeAntigoTestamento();
  }
  // With no name from either source the title page shows only its line feeds.
  return {};
}

void Tfr_aberta::mostrarPaginaBiblica() {
  TPaginaBiblica& pagina = biblia_->tools().paginaBiblica();
  pagina.montarPagina(paginaAtual);
  // The new text and its formatting are one edit of each document, so each column is laid
  // out once per page.
  QTextCursor edicao[2] = {QTextCursor(col1_->document()), QTextCursor(col2_->document())};
  for (int i = 0; i < 2; ++i) {
    const std::string texto = pagina.coluna(i).texto();
    // Built from the very text that goes into the document; offsets left from the previous page
    // would send the formatting to the wrong characters.
    deslocamentos_[i] = Deslocamentos(texto);
    edicao[i].beginEditBlock();
    formatador::substituirTexto(*coluna(i)->document(), toQString(textoParaDocumento(texto)));
  }
  // Hidden columns keep plain text, so showing them later takes a new call to get the page
  // formatted.
  if (!col1_->isHidden()) formatarPagina();
  for (int i = 0; i < 2; ++i) {
    edicao[i].endEditBlock();
    // Done after the edit closes, when the scroll range belongs to the new page.
    coluna(i)->verticalScrollBar()->setValue(0);
  }
}

void Tfr_aberta::formatarPagina() {
  constexpr int kMinimo = 30;
  // The final separator is not counted. Formatting is skipped only when both columns are under 30
  // characters; if one has 30 or more, both are formatted.
  if (col1_->document()->characterCount() - 1 < kMinimo &&
      col2_->document()->characterCount() - 1 < kMinimo) {
    return;
  }
  formatando_ = true;
  // Hiding the columns spares a repaint for each step.
  mostrarColunas(false);
  const TPaginaBiblica& pagina = biblia_->tools().paginaBiblica();
  for (int i = 0; i < 2; ++i) {
    formatador::formatarColuna(*coluna(i)->document(), pagina.coluna(i), deslocamentos_[i],
                               fonteLeitura_, i == 1);
  }
  for (QTextEdit* c : {col1_, col2_}) {
    c->setTextCursor(QTextCursor(c->document()));  // no selection, the page from its top
  }
  // Shows the columns without asking how they were before, which fits because the caller has
  // checked that col1_ is not hidden.
  mostrarColunas(true);
  formatando_ = false;
  formatadaDesdeAMoldura_ = true;
}

void Tfr_aberta::mostrarPaginaDeTestamento(bool novo) {
  col1_->clear();
  if (novo) col2_->hide();
  // Touches neither deslocamentos_ nor the page layout, which keep describing the last page laid
  // out.
  formatador::escreverPaginaDeTestamento(*col2_->document(), nomeDoTestamento(novo), fonteLeitura_);
  col2_->show();
}

void Tfr_aberta::atualizarMoldura() {
  QPalette p = palette();
  p.setColor(QPalette::Window, col1_->palette().color(QPalette::Base));
  setPalette(p);
  col1_->setGeometry(geometriaDaColuna(0));
  col2_->setGeometry(geometriaDaColuna(1));

  PaginaExibida pagina;
  pagina.livro = livroAtual;
  pagina.pagina = paginaAtual;
  // Reads and clears the flag in one step, so each formatting is reported by one signal only; a
  // later frame update without new formatting sends false.
  pagina.formatada = std::exchange(formatadaDesdeAMoldura_, false);
  const TPaginaBiblica& layout = biblia_->tools().paginaBiblica();
  for (int i = 0; i < 2; ++i) {
    pagina.colunas[i] = coluna(i);
    // The pointers lead into this window and into the Bible's current layout, so a receiver that
    // keeps them will see the next page's data. On a title page they still describe the last page
    // laid out, and livro tells the two cases apart.
    pagina.layout[i] = &layout.coluna(i);
    pagina.deslocamentos[i] = &deslocamentos_[i];
  }
  Q_EMIT paginaExibida(pagina);
}

void Tfr_aberta::marcarVersiculo(QTextEdit* coluna, std::string_view texto, uint32_t cor) {
  if (coluna == nullptr) return;
  // Remembered so that a column hidden before the marking is not brought into view by it.
  const bool oculta = coluna->isHidden();
  coluna->hide();
  formatador::marcarTexto(*coluna->document(), toQString(texto), cor);
  QTextCursor cursor = coluna->textCursor();
  cursor.clearSelection();
  coluna->setTextCursor(cursor);
  if (coluna->hasFocus()) setFocus();
  if (!oculta) coluna->show();
}

void Tfr_aberta::bot_seta_direitaClick() {
  pedidoDesktop.postar(PedidoDesktop::kFecharCaixa);
  exibirPagina(1, 2);
}

void Tfr_aberta::bot_seta_esquerdaClick() {
  pedidoDesktop.postar(PedidoDesktop::kFecharCaixa);
  exibirPagina(-1, 2);
}

bool Tfr_aberta::paginaBiblicaOuDeTitulo() const {
  // False on the front pages and the index, where the book arrows do nothing.
  return ehLivro(livroAtual) || livroAtual == kLivroAT || livroAtual == kLivroNT;
}

void Tfr_aberta::bt_livro_a_direitaClick() {
  // The last page has no book after it, so the jump stops here without a sound.
  if (paginaBiblicaOuDeTitulo() && paginaAtual != kUltimaPagina) exibirPagina(2, 2);
}

void Tfr_aberta::bt_livro_a_esquerdaClick() {
  if (paginaBiblicaOuDeTitulo()) exibirPagina(3, 2);
}

void Tfr_aberta::bt_ir_para_o_indiceClick() { exibirPagina(7, 2); }

// Ends in closeEvent, so the window stays until the desktop hides it.
void Tfr_aberta::bt_fecharClick() { close(); }

void Tfr_aberta::bt_minimizarClick() { minimizeApplication(); }

void Tfr_aberta::bt_ok_do_Click(bool novoTestamento) {
  // No value means that no verse was chosen, and the page stays as it is.
  if (const std::optional<ChaveVersiculo> chave = indice_->chaveEscolhida(novoTestamento)) {
    irParaVersiculo(*chave, 2, kCorDoVersiculoEscolhido);
  }
}

}  // namespace velarim
