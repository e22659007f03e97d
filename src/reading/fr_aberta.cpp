#include "reading/fr_aberta.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <chrono>

#include "bible/pagina_biblica.h"
#include "language/aplicador_linguagem.h"
#include "language/linguagem_interface.h"
#include "platform/janelas.h"
#include "platform/sound_player.h"
#include "reading/cor_das_paginas.h"
#include "reading/formatador_de_pagina.h"
#include "reading/indice_digital.h"
#include "reading/menus_das_colunas.h"
#include "reading/movimento_de_pagina.h"
#include "reading/paginas_iniciais.h"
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
constexpr QSize kTamanhoGrande(1000, 700);
constexpr int kLarguraDaTelaPequena = 800;
constexpr int kMargemInferior = 5;  // the bottom buttons above the bottom edge
constexpr int kMargemDaSeta = 12;   // the next-page arrow from the right edge
constexpr int kAlturaDosBotoes = 22;
constexpr int kMinimoDaFonte = 6;   // "f-" does nothing below this size
constexpr int kMaximoDaFonte = 20;  // "f+" does nothing from this size on

const char* const kSomDePagina = "dados/snd/flip1.wav";
const char* const kErroVirarPagina = "função virar_pagina(Erro!)";

const char* const kEstiloDosBotoes =
    "QPushButton { background-color: rgba(58, 10, 16, 215); color: #ecd28e;"
    " border: 1px solid #b48c46; border-radius: 3px; font-weight: bold; padding: 0px; }"
    "QPushButton:hover { background-color: rgba(96, 22, 30, 230); color: #fff0c0; }"
    "QPushButton:pressed { background-color: rgba(30, 4, 8, 230); }";

}  // namespace

Tfr_aberta::Tfr_aberta(const std::filesystem::path& home, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      home_(home),
      biblia_(std::make_unique<Biblia>(home)),
      gerador_(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {
  registrarRecursos();
  setObjectName(QStringLiteral("fr_aberta"));
  setFocusPolicy(Qt::StrongFocus);
  carga_ = biblia_->carregar(Biblia::diretorioDaTraducaoAtual(home_));

  if (std::optional<FonteTexto> fonte = lerFonte(arquivoDaFonteDeLeitura(home_))) {
    fonteLeitura_ = *fonte;
    fonteDoArquivo_ = true;
  } else {
    fonteLeitura_ = fonteDeDesign();
  }

  criarControles();
  paginasIniciais_->definirTraducao(biblia_->info1(), biblia_->info2(), biblia_->info3());
  const QColor corDaFonte = formatador::corQt(fonteLeitura_.cor, Qt::black);
  paginasIniciais_->definirCor(corDaFonte);
  indice_->definirCor(corDaFonte);
  resize(kTamanhoDeDesign);
  posicionarControles();
}

Tfr_aberta::~Tfr_aberta() = default;

// ---------------------------------------------------------------------------------------------
// Construction and placement

QPushButton* Tfr_aberta::botao(const char* nome, const QString& legenda) {
  auto* b = new QPushButton(legenda, this);
  b->setObjectName(QString::fromLatin1(nome));
  b->setFocusPolicy(Qt::NoFocus);
  b->setStyleSheet(QString::fromLatin1(kEstiloDosBotoes));
  b->setCursor(Qt::PointingHandCursor);
  return b;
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
  coluna->setFont(formatador::fonteQt(fonteLeitura_));
  coluna->installEventFilter(this);
  return coluna;
}

void Tfr_aberta::criarControles() {
  img_aberta_ = new QLabel(this);
  img_aberta_->setObjectName(QStringLiteral("img_aberta"));
  img_aberta_->setPixmap(QPixmap(QStringLiteral(":/reading/livro_aberto.jpg")));
  img_aberta_->setScaledContents(true);

  col1_ = criarColuna("col1");
  col2_ = criarColuna("col2");
  menus_ = new MenusDasColunas(this, col1_, col2_);
  connect(menus_, &MenusDasColunas::menuAberto, this, [this] { selecionarPonteiro(); });
  connect(menus_, &MenusDasColunas::fecharEscolhido, this, [this] { close(); });
  connect(menus_, &MenusDasColunas::livroEscolhido, this, [this](int livro) {
    livroAtual = livro;
    paginaAtual = biblia_->tools().paginaBiblica().primeiraPaginaDoLivro(livro);
    exibirPagina(0, 2);
  });
  aplicarCorDasPaginas();

  paginasIniciais_ = new PaginasIniciais(this);
  indice_ = new IndiceDigital(this, *biblia_);
  connect(indice_->botaoOk(false), &QPushButton::clicked, this, [this] { bt_ok_do_Click(false); });
  connect(indice_->botaoOk(true), &QPushButton::clicked, this, [this] { bt_ok_do_Click(true); });

  bot_seta_esquerda_ = botao("bot_seta_esquerda", QStringLiteral("<"));
  bt_livro_a_esquerda_ = botao("bt_livro_a_esquerda", QStringLiteral("v"));
  bt_ir_para_o_indice_ = botao("bt_ir_para_o_indice", QStringLiteral("I"));
  bot_seta_direita_ = botao("bot_seta_direita", QStringLiteral(">"));
  bt_livro_a_direita_ = botao("bt_livro_a_direita", QStringLiteral("^"));
  bt_fechar_ = botao("bt_fechar", QStringLiteral("X"));
  bt_minimizar_ = botao("bt_minimizar", QStringLiteral("-"));
  connect(bot_seta_esquerda_, &QPushButton::clicked, this, [this] { bot_seta_esquerdaClick(); });
  connect(bot_seta_direita_, &QPushButton::clicked, this, [this] { bot_seta_direitaClick(); });
  connect(bt_livro_a_esquerda_, &QPushButton::clicked, this,
          [this] { bt_livro_a_esquerdaClick(); });
  connect(bt_livro_a_direita_, &QPushButton::clicked, this, [this] { bt_livro_a_direitaClick(); });
  connect(bt_ir_para_o_indice_, &QPushButton::clicked, this,
          [this] { bt_ir_para_o_indiceClick(); });
  connect(bt_fechar_, &QPushButton::clicked, this, [this] { bt_fecharClick(); });
  connect(bt_minimizar_, &QPushButton::clicked, this, [this] { bt_minimizarClick(); });

  kit_zoom_fonte_ = new QWidget(this);
  kit_zoom_fonte_->setObjectName(QStringLiteral("kit_zoom_fonte"));
  bt_zoom_fonte_menos_ = new QPushButton(QStringLiteral("f-"), kit_zoom_fonte_);
  bt_zoom_fonte_menos_->setObjectName(QStringLiteral("bt_zoom_fonte_menos"));
  bt_zoom_fonte_mais_ = new QPushButton(QStringLiteral("f+"), kit_zoom_fonte_);
  bt_zoom_fonte_mais_->setObjectName(QStringLiteral("bt_zoom_fonte_mais"));
  lb_zoom_fonte_ = new QLabel(kit_zoom_fonte_);
  lb_zoom_fonte_->setObjectName(QStringLiteral("lb_zoom_fonte"));
  lb_zoom_fonte_->setAlignment(Qt::AlignCenter);
  lb_zoom_fonte_->setStyleSheet(QStringLiteral(
      "QLabel { background-color: rgba(58, 10, 16, 215); color: #ecd28e; font-weight: bold;"
      " border: 1px solid #b48c46; border-radius: 3px; }"));
  lb_zoom_fonte_->setText(QString::number(fonteLeitura_.tamanho));
  for (QPushButton* b : {bt_zoom_fonte_menos_, bt_zoom_fonte_mais_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QString::fromLatin1(kEstiloDosBotoes));
    b->setCursor(Qt::PointingHandCursor);
  }
  bt_zoom_fonte_menos_->setGeometry(0, 0, 28, kAlturaDosBotoes);
  lb_zoom_fonte_->setGeometry(30, 0, 30, kAlturaDosBotoes);
  bt_zoom_fonte_mais_->setGeometry(62, 0, 28, kAlturaDosBotoes);
  kit_zoom_fonte_->resize(90, kAlturaDosBotoes);
  connect(bt_zoom_fonte_menos_, &QPushButton::clicked, this,
          [this] { bt_zoom_fonte_menosClick(); });
  connect(bt_zoom_fonte_mais_, &QPushButton::clicked, this, [this] { bt_zoom_fonte_maisClick(); });

  // The window opens on the owner's page: the columns show nothing yet.
  col1_->hide();
  col2_->hide();
}

int Tfr_aberta::larguraDaTela() const {
  const QScreen* tela = screen();
  return tela != nullptr ? tela->geometry().width() : kLarguraDaTelaPequena;
}

QRect Tfr_aberta::geometriaDaColuna(int i) const {
  // The columns fill the pages of the picture above the row of bottom buttons; their widths
  // and the right column's left edge follow the screen.
  const int topo = height() * 15 / 700;
  const int altura = height() - topo - 35;
  const bool pequena = !telaGrande();
  const int largura = pequena ? 320 : 450;
  if (i == 0) return QRect(width() / 25, topo, largura, altura);
  return QRect(pequena ? 360 : width() / 2 + 10, topo, largura, altura);
}

void Tfr_aberta::posicionarControles() {
  const int w = width();
  const int h = height();
  img_aberta_->setGeometry(rect());
  img_aberta_->lower();
  bt_fechar_->setGeometry(w - 20, 2, 18, 18);
  bt_minimizar_->setGeometry(w - 45, 2, 18, 18);

  const int y = h - kMargemInferior - kAlturaDosBotoes;
  bot_seta_esquerda_->setGeometry(kMargemDaSeta, y, 30, kAlturaDosBotoes);
  bt_livro_a_esquerda_->setGeometry(kMargemDaSeta + 34, y, 26, kAlturaDosBotoes);
  bt_ir_para_o_indice_->setGeometry(kMargemDaSeta + 64, y, 26, kAlturaDosBotoes);
  kit_zoom_fonte_->move(w / 4 - kit_zoom_fonte_->width() / 2, y);
  bot_seta_direita_->setGeometry(w - kMargemDaSeta - 30, y, 30, kAlturaDosBotoes);
  bt_livro_a_direita_->setGeometry(w - kMargemDaSeta - 30 - 30, y, 26, kAlturaDosBotoes);

  col1_->setGeometry(geometriaDaColuna(0));
  col2_->setGeometry(geometriaDaColuna(1));
  indice_->posicionar(col2_->geometry(), geometriaGrande_);
  paginasIniciais_->posicionar();
}

void Tfr_aberta::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  posicionarControles();
}

void Tfr_aberta::aplicarCorDasPaginas() {
  corDasPaginas_ = formatador::corQt(lerCorDasPaginas(arquivoDaCorDasPaginas(home_)), Qt::white);
  for (QTextEdit* coluna : {col1_, col2_}) {
    QPalette p = coluna->palette();
    p.setColor(QPalette::Base, corDasPaginas_);
    p.setColor(QPalette::Text, formatador::corQt(fonteLeitura_.cor, Qt::black));
    coluna->setPalette(p);
  }
  QPalette p = palette();
  p.setColor(QPalette::Window, corDasPaginas_);
  setPalette(p);
}

void Tfr_aberta::aplicarGeometriaInicial() {
  aplicarCorDasPaginas();
  if (!telaGrande()) return;
  geometriaGrande_ = true;
  resize(kTamanhoGrande);
  posicionarControles();
  // The design font was made for the small window. A font the reader saved is kept as it is:
  // enlarging it at every start would make it grow by two points each time the program runs.
  if (!fonteDoArquivo_) {
    zoom(+1);
    zoom(+1);
  }
}

void Tfr_aberta::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  if (evento->spontaneous()) return;  // restored by the window system: the position stays
  if (!jaExibida_) {
    jaExibida_ = true;
    aplicarGeometriaInicial();
  }
  ocultarPaginasIniciais();
  paginasIniciais_->posicionar();
  livroAtual = -1;
  paginaAtual = 0;
  exibirPagina(1, 2);
  paginasIniciais_->mostrarPaginaDoDono();
  mostrarColunas(false);
  setFocus();
}

void Tfr_aberta::closeEvent(QCloseEvent* evento) {
  // The desktop closes the book: it hides this window when it serves the request.
  pedidoDesktop = 1;
  evento->ignore();
}

// ---------------------------------------------------------------------------------------------
// Position and moves

int Tfr_aberta::virar_pagina(int modo, std::string_view chave) {
  return virarPagina(livroAtual, paginaAtual, modo, chave, biblia_->tools().paginaBiblica(),
                     biblia_->versiculos(), gerador_);
}

void Tfr_aberta::exibirPagina(int modo, int som, std::string_view chave) {
  selecionarPonteiro();
  if (livroAtual != -1 && paginaAtual > kUltimaPagina) paginaAtual = kUltimaPagina;
  if (som == 2 && paginaAtual > 0) tocarSomDePagina();

  // The Old Testament title page.
  if (livroAtual != kLivroAT &&
      ((livroAtual == -1 && modo == 2) || (livroAtual == 0 && modo == 3) ||
       (livroAtual == -1 && paginaAtual == kIndice && modo == 1) ||
       (ehLivro(livroAtual) && paginaAtual == 0 && modo == -1))) {
    irParaPaginaDeTestamento(false);
    return;
  }
  // The New Testament title page.
  if (livroAtual != kLivroNT &&
      ((livroAtual == 38 && modo == 2) || (livroAtual == 39 && modo == 3) ||
       (paginaAtual == TPaginaBiblica::kUltimaPaginaAT && modo == 1) ||
       (paginaAtual == TPaginaBiblica::kPrimeiraPaginaNT && modo == -1))) {
    irParaPaginaDeTestamento(true);
    return;
  }

  if (livroAtual != -1) {
    if (modo == -1 && paginaAtual == 0) {
      livroAtual = -1;
      paginaAtual = kIndice;
    } else if (virar_pagina(modo, chave) == -1) {
      mostrarErro(QString::fromUtf8(kErroVirarPagina));
      return;
    }
  } else {
    const int paginaAntiga = paginaAtual;
    if (virar_pagina(modo, chave) == -1) {
      mostrarErro(QString::fromUtf8(kErroVirarPagina));
      return;
    }
    ocultarPaginaInicial(paginaAntiga);
    if (ehLivro(livroAtual)) {
      mostrarColunas(true);
      mostrarPaginaBiblica();
      atualizarMoldura();
      relatarAoHistorico(modo);
      return;
    }
    mostrarPaginaInicial(paginaAtual);
  }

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

void Tfr_aberta::mostrarPaginaInicial(int pagina) {
  switch (pagina) {
    case 0:
      pedidoDesktop = 1;
      break;
    case 1:
      paginasIniciais_->mostrarPaginaDoDono();
      break;
    case 2:
      paginasIniciais_->mostrarFolhaDeRosto();
      break;
    case kIndice:
      paginasIniciais_->mostrarLadoEsquerdoDoIndice();
      indice_->mostrar();
      break;
    default:
      break;
  }
}

void Tfr_aberta::ocultarPaginaInicial(int pagina) {
  switch (pagina) {
    case 0:
    case 1:
      paginasIniciais_->ocultarPaginaDoDono();
      break;
    case 2:
      paginasIniciais_->ocultarFolhaDeRosto();
      break;
    case kIndice:
      paginasIniciais_->ocultarLadoEsquerdoDoIndice();
      indice_->ocultar();
      break;
    default:
      break;
  }
}

void Tfr_aberta::ocultarPaginasIniciais() {
  paginasIniciais_->ocultarPaginaDoDono();
  paginasIniciais_->ocultarFolhaDeRosto();
  paginasIniciais_->ocultarLadoEsquerdoDoIndice();
  indice_->ocultar();
}

void Tfr_aberta::mostrarColunas(bool visiveis) {
  col1_->setVisible(visiveis);
  col2_->setVisible(visiveis);
}

void Tfr_aberta::relatarAoHistorico(int modo) {
  const st_coluna& esquerda = biblia_->tools().paginaBiblica().coluna(0);
  if (esquerda.referencias.empty()) return;
  if (const std::optional<std::array<int, 3>> verso = lerChave(esquerda.referencias.front())) {
    Q_EMIT registrarHistorico((*verso)[0], (*verso)[1], (*verso)[2], QString::number(modo));
  }
}

void Tfr_aberta::mostrarErro(const QString& texto) {
  if (dialogo_ == nullptr) {
    if (!dialogoProprio_) dialogoProprio_ = std::make_unique<TDialog001>();
    dialogo_ = dialogoProprio_.get();
  }
  dialogo_->mostrarErro(texto);
}

void Tfr_aberta::tocarSomDePagina() { SoundPlayer::instance().play(home_ / kSomDePagina); }

void Tfr_aberta::selecionarPonteiro() {
  // The highlighter kit is not part of the view yet: the pointer is its only tool.
}

QString Tfr_aberta::nomeDoTestamento(bool novo) const {
  QString nome = textoDaJanela(this, novo ? "nomeNovoTestamento" : "nomeAntigoTestamento");
  if (!nome.isEmpty()) return nome;
  // Before the interface language was applied, straight from its testamentos.bbl.
  QString erro;
  if (std::optional<TLinguagemInterface> linguagem = TLinguagemInterface::criar(home_, &erro)) {
    return novo ? linguagem->getNomeNovoTestamento() : linguagem->getNomeAntigoTestamento();
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Display and formatting

void Tfr_aberta::mostrarPaginaBiblica() {
  TPaginaBiblica& pagina = biblia_->tools().paginaBiblica();
  pagina.montarPagina(paginaAtual);
  // The new text and its formatting are one edit of each document, so each column is laid
  // out once per page.
  QTextCursor edicao[2] = {QTextCursor(col1_->document()), QTextCursor(col2_->document())};
  for (int i = 0; i < 2; ++i) {
    const std::string texto = pagina.coluna(i).texto();
    deslocamentos_[i] = Deslocamentos(texto);
    edicao[i].beginEditBlock();
    formatador::substituirTexto(*coluna(i)->document(), toQString(textoParaDocumento(texto)));
  }
  if (!col1_->isHidden()) formatarPagina();
  for (int i = 0; i < 2; ++i) {
    edicao[i].endEditBlock();
    coluna(i)->verticalScrollBar()->setValue(0);
  }
}

void Tfr_aberta::formatarPagina() {
  constexpr int kMinimo = 30;
  if (col1_->document()->characterCount() - 1 < kMinimo &&
      col2_->document()->characterCount() - 1 < kMinimo) {
    return;
  }
  formatando_ = true;
  mostrarColunas(false);
  const TPaginaBiblica& pagina = biblia_->tools().paginaBiblica();
  for (int i = 0; i < 2; ++i) {
    formatador::formatarColuna(*coluna(i)->document(), pagina.coluna(i), deslocamentos_[i],
                               fonteLeitura_, i == 1);
  }
  lb_zoom_fonte_->setText(QString::number(fonteLeitura_.tamanho));
  // The highlights of the pens are painted here once the highlighter kit is part of the view.
  for (QTextEdit* c : {col1_, col2_}) {
    c->setTextCursor(QTextCursor(c->document()));  // no selection, the page from its top
  }
  mostrarColunas(true);
  formatando_ = false;
}

void Tfr_aberta::mostrarPaginaDeTestamento(bool novo) {
  col1_->clear();
  if (novo) col2_->hide();
  formatador::escreverPaginaDeTestamento(*col2_->document(), nomeDoTestamento(novo), fonteLeitura_);
  col2_->show();
}

void Tfr_aberta::atualizarMoldura() {
  QPalette p = palette();
  p.setColor(QPalette::Window, col1_->palette().color(QPalette::Base));
  setPalette(p);

  const bool paginaBiblica = ehLivro(livroAtual);
  for (QWidget* w : std::initializer_list<QWidget*>{bt_livro_a_esquerda_, bt_livro_a_direita_,
                                                    kit_zoom_fonte_}) {
    w->setVisible(paginaBiblica);
  }
  // Bookmark ribbons narrow the columns once bookmarks are part of the view; until then the
  // columns always have their normal geometry.
  col1_->setGeometry(geometriaDaColuna(0));
  col2_->setGeometry(geometriaDaColuna(1));
  // Page annotation icons come with the annotation editor.

  if (!col1_->isHidden()) {
    const int mostrado = lb_zoom_fonte_->text().toInt();
    if (mostrado != tamanhoDaColuna(col1_) || mostrado != tamanhoDaColuna(col2_)) {
      mostrarColunas(false);
      definirTamanhoDasColunas(mostrado);
      mostrarColunas(true);
    }
  }
}

void Tfr_aberta::marcarVersiculo(QTextEdit* coluna, std::string_view texto, uint32_t cor) {
  if (coluna == nullptr) return;
  const bool oculta = coluna->isHidden();
  coluna->hide();
  formatador::marcarTexto(*coluna->document(), toQString(texto), cor);
  QTextCursor cursor = coluna->textCursor();
  cursor.clearSelection();
  coluna->setTextCursor(cursor);
  if (coluna->hasFocus()) setFocus();
  if (!oculta) coluna->show();
}

int Tfr_aberta::tamanhoDaColuna(const QTextEdit* coluna) const {
  return coluna->document()->defaultFont().pointSize();
}

void Tfr_aberta::definirTamanhoDasColunas(int tamanho) {
  for (QTextEdit* c : {col1_, col2_}) formatador::definirTamanho(*c->document(), tamanho);
}

void Tfr_aberta::zoom(int passo) {
  const int atual = tamanhoDaColuna(col1_);
  if (passo < 0 && atual < kMinimoDaFonte) return;
  if (passo > 0 && atual >= kMaximoDaFonte) return;
  selecionarPonteiro();
  for (QTextEdit* c : {col1_, col2_}) {
    formatador::definirTamanho(*c->document(), tamanhoDaColuna(c) + passo);
  }
  const int novo = tamanhoDaColuna(col1_);
  lb_zoom_fonte_->setText(QString::number(novo));
  fonteLeitura_.tamanho = novo;
  gravarFonte(fonteLeitura_, arquivoDaFonteDeLeitura(home_));
}

void Tfr_aberta::bt_zoom_fonte_menosClick() { zoom(-1); }
void Tfr_aberta::bt_zoom_fonte_maisClick() { zoom(+1); }

// ---------------------------------------------------------------------------------------------
// Buttons, lists and menus

void Tfr_aberta::bot_seta_direitaClick() {
  pedidoDesktop = 3;
  exibirPagina(1, 2);
}

void Tfr_aberta::bot_seta_esquerdaClick() {
  pedidoDesktop = 3;
  exibirPagina(-1, 2);
}

bool Tfr_aberta::paginaBiblicaOuDeTitulo() const {
  return ehLivro(livroAtual) || livroAtual == kLivroAT || livroAtual == kLivroNT;
}

void Tfr_aberta::bt_livro_a_direitaClick() {
  if (paginaBiblicaOuDeTitulo() && paginaAtual != kUltimaPagina) exibirPagina(2, 2);
}

void Tfr_aberta::bt_livro_a_esquerdaClick() {
  if (paginaBiblicaOuDeTitulo()) exibirPagina(3, 2);
}

void Tfr_aberta::bt_ir_para_o_indiceClick() { exibirPagina(7, 2); }

void Tfr_aberta::bt_fecharClick() { close(); }

void Tfr_aberta::bt_minimizarClick() { minimizarAplicacao(); }

void Tfr_aberta::bt_ok_do_Click(bool novoTestamento) {
  const std::string chave = indice_->chaveEscolhida(novoTestamento);
  const std::optional<std::array<int, 3>> verso = lerChave(chave);
  if (!verso) return;
  exibirPagina(8, 2, chave);
  const std::string texto =
      biblia_->versiculos().buscarVersiculo((*verso)[0], (*verso)[1], (*verso)[2]).texto;
  marcarVersiculo(col1_, texto, kCorDoVersiculoEscolhido);
  marcarVersiculo(col2_, texto, kCorDoVersiculoEscolhido);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool Tfr_aberta::teclaPressionada(QKeyEvent* evento) {
  const Qt::KeyboardModifiers modificadores = evento->modifiers();
  const int tecla = evento->key();
  if ((modificadores & Qt::ControlModifier) && tecla == Qt::Key_I) {
    teclaDaVista_ = 0;
    exibirPagina(7, 2);
    return true;
  }
  if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (tecla) {
    case Qt::Key_Space:
    case Qt::Key_Right:
      teclaDaVista_ = tecla;
      exibirPagina(1, 1);
      return true;
    case Qt::Key_Left:
      teclaDaVista_ = tecla;
      exibirPagina(-1, 1);
      return true;
    case Qt::Key_Up:
      bt_livro_a_direitaClick();
      return true;
    case Qt::Key_Down:
      bt_livro_a_esquerdaClick();
      return true;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;  // acted on when released
    default:
      return false;
  }
}

bool Tfr_aberta::teclaSolta(QKeyEvent* evento) {
  const int tecla = evento->key();
  const bool listaVisivel = menus_->listaVisivel();
  bool daVista = false;
  if (!evento->isAutoRepeat()) {
    switch (tecla) {
      case Qt::Key_Space:
      case Qt::Key_Right:
      case Qt::Key_Left:
        // The page turned silently on the key press; the sound comes when the key is let go.
        if (teclaDaVista_ == tecla) tocarSomDePagina();
        teclaDaVista_ = 0;
        daVista = true;
        break;
      case Qt::Key_Escape:
        if (!listaVisivel) umNivelAcima();
        daVista = true;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        umNivelAdiante();
        daVista = true;
        break;
      default:
        break;
    }
  }
  menus_->ocultarLista();  // any key let go in the window hides the go-to list
  return daVista;
}

void Tfr_aberta::umNivelAcima() {
  const TPaginaBiblica& pagina = biblia_->tools().paginaBiblica();
  if (livroAtual == kLivroNT) {
    livroAtual = 0;
    paginaAtual = pagina.primeiraPaginaDoLivro(0);
    exibirPagina(-1, 2);
  } else if (livroAtual >= 40 && livroAtual <= 65) {
    livroAtual = 39;
    paginaAtual = pagina.primeiraPaginaDoLivro(39);
    exibirPagina(-1, 2);
  } else if (livroAtual == kLivroAT) {
    exibirPagina(7, 2);
  } else if (livroAtual == -1) {
    pedidoDesktop = 1;
  } else if (livroAtual >= 0 && livroAtual <= 39) {
    livroAtual = 0;
    paginaAtual = pagina.primeiraPaginaDoLivro(0);
    exibirPagina(-1, 1);
  }
}

void Tfr_aberta::umNivelAdiante() {
  const TPaginaBiblica& pagina = biblia_->tools().paginaBiblica();
  if ((livroAtual >= 0 && livroAtual <= 38) || livroAtual == kLivroAT) {
    livroAtual = 39;
    paginaAtual = pagina.primeiraPaginaDoLivro(39);
    exibirPagina(-1, 2);
  } else if ((livroAtual >= 39 && livroAtual <= 64) || livroAtual == kLivroNT) {
    livroAtual = 65;
    paginaAtual = pagina.primeiraPaginaDoLivro(65);
    exibirPagina(0, 2);
  } else if (livroAtual == 65) {
    exibirPagina(2, 2);
  }
}

void Tfr_aberta::keyPressEvent(QKeyEvent* evento) {
  if (!teclaPressionada(evento)) QWidget::keyPressEvent(evento);
}

void Tfr_aberta::keyReleaseEvent(QKeyEvent* evento) {
  if (!teclaSolta(evento)) QWidget::keyReleaseEvent(evento);
}

bool Tfr_aberta::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if ((objeto == col1_ || objeto == col2_) &&
      (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease)) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    return tipo == QEvent::KeyPress ? teclaPressionada(tecla) : teclaSolta(tecla);
  }
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace velarim
