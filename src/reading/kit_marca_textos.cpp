/*
 * Turns selections in the reading view's two columns into stored colour marks and paints them back
 * when a page is displayed. A tool button sets modoFerramenta_; in pen or eraser mode,
 * selectionChanged leads through selecaoMudou to gravarMarca, which appends a record and colours
 * the text. The event filter on the viewports tracks the left button, so that terminarArrasto
 * saves a drag once the button is up. Records hold layout offsets while the columns work in
 * document positions, and Deslocamentos converts between the two. pintando_ is raised around the
 * kit's own changes to keep them from being recorded as marks.
 */
#include "reading/kit_marca_textos.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "language/aplicador_linguagem.h"
#include "reading/botoes_da_aberta.h"
#include "reading/deslocamentos.h"
#include "reading/figuras_das_marcas.h"
#include "reading/fr_aberta.h"
#include "reading/movimento_de_pagina.h"
#include "reading/pagina_exibida.h"
#include "reading/pesquisa_online_da_aberta.h"
#include "util/qt_color.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

constexpr int kLarguraDoBotao = 24;
constexpr int kLarguraDoDel = 52;
constexpr int kEspaco = 2;

}  // namespace

KitMarcaTextos::KitMarcaTextos(Tfr_aberta& vista, std::filesystem::path arquivo)
    : QObject(&vista),
      vista_(vista),
      sublinhados_(std::move(arquivo)),
      cursorMarcaTexto_(figuras::cursorMarcaTexto()),
      cursorBorracha_(figuras::cursorBorracha()) {
  kit_marca_textos_ = new QWidget(&vista);
  kit_marca_textos_->setObjectName(QStringLiteral("kit_marca_textos"));
  borracha_ = criarFerramenta("borracha", QStringLiteral("B"));
  lapis_vermelho_ = criarFerramenta("lapis_vermelho", {});
  lapis_verde_ = criarFerramenta("lapis_verde", {});
  lapis_azul_ = criarFerramenta("lapis_azul", {});
  ponteiro_ = criarFerramenta("ponteiro", QStringLiteral("\u2196"));
  bt_del_marcas_esq_ = criarFerramenta("bt_del_marcas_esq", QStringLiteral("<< del"));
  bt_del_marcas_dir_ = criarFerramenta("bt_del_marcas_dir", QStringLiteral("del >>"));
  bt_clique_pesquisa_online_ = criarFerramenta("bt_clique_pesquisa_online", QStringLiteral("?"));
  lapis_vermelho_->setIcon(QIcon(figuras::amostraDeCor(toQColor(kVermelho))));
  lapis_verde_->setIcon(QIcon(figuras::amostraDeCor(toQColor(kVerde))));
  lapis_azul_->setIcon(QIcon(figuras::amostraDeCor(toQColor(kAzul))));

  // Lays the tools out in a row: each starts 2 pixels after the one before, so the first "del"
  // button is at x = 130 and the search button at 238. The loop ends with x = 264, and the kit is
  // 262 wide because the last gap is dropped.
  int x = 0;
  for (QPushButton* b : {borracha_, lapis_vermelho_, lapis_verde_, lapis_azul_, ponteiro_,
                         bt_del_marcas_esq_, bt_del_marcas_dir_, bt_clique_pesquisa_online_}) {
    const bool del = b == bt_del_marcas_esq_ || b == bt_del_marcas_dir_;
    const int largura = del ? kLarguraDoDel : kLarguraDoBotao;
    b->setGeometry(x, 0, largura, BotoesDaAberta::kAltura);
    x += largura + kEspaco;
  }
  kit_marca_textos_->resize(x - kEspaco, BotoesDaAberta::kAltura);

  connect(borracha_, &QPushButton::clicked, this, [this] { borrachaClick(); });
  connect(lapis_vermelho_, &QPushButton::clicked, this, [this] { lapis_vermelhoClick(); });
  connect(lapis_verde_, &QPushButton::clicked, this, [this] { lapis_verdeClick(); });
  connect(lapis_azul_, &QPushButton::clicked, this, [this] { lapis_azulClick(); });
  connect(ponteiro_, &QPushButton::clicked, this, [this] { ponteiroClick(); });
  connect(bt_del_marcas_esq_, &QPushButton::clicked, this, [this] { apagarMarcas("esquerda"); });
  connect(bt_del_marcas_dir_, &QPushButton::clicked, this, [this] { apagarMarcas("direita"); });

  // The filter goes on the viewport, not the QTextEdit, because a scroll area's mouse events are
  // delivered to its viewport.
  for (int i = 0; i < 2; ++i) {
    QTextEdit* coluna = vista.coluna(i);
    connect(coluna, &QTextEdit::selectionChanged, this, [this, i] { selecaoMudou(i); });
    viewports_[i] = coluna->viewport();
    coluna->viewport()->installEventFilter(this);
  }
  // The search button has no click connection here; it is handed to this object. definirModo uses
  // the pointer without a null check, so it must be set before any tool can be chosen.
  pesquisaOnline_ = new PesquisaOnlineDaAberta(vista, *this, bt_clique_pesquisa_online_);
  connect(&vista, &Tfr_aberta::paginaExibida, this, &KitMarcaTextos::paginaExibida);
  sublinhados_.carregar();
}

QPushButton* KitMarcaTextos::criarFerramenta(const char* nome, const QString& legenda) {
  QPushButton* b = BotoesDaAberta::criarBotao(kit_marca_textos_, nome, legenda);
  b->setIconSize(QSize(12, 12));
  return b;
}

// Replaces the whole mark list, so a drag's unsaved records go with the old one and pendente_ has
// no more to announce.
void KitMarcaTextos::definirArquivo(std::filesystem::path arquivo) {
  sublinhados_ = Sublinhados(std::move(arquivo));
  sublinhados_.carregar();
  pendente_ = false;
}

// Starts 8 pixels right of the zoom kit: in a window 1200 wide that kit spans 255 to 345 and this
// one begins at 353.
void KitMarcaTextos::posicionar(QSize janela) {
  // The zoom kit is 90 pixels wide, centred on the left half.
  const int x = janela.width() / 4 + 45 + 8;
  kit_marca_textos_->move(
      x, janela.height() - BotoesDaAberta::kMargemInferior - BotoesDaAberta::kAltura);
}

// Each tool change goes through here, which keeps the mode, both columns' cursors and the online
// search in step.
void KitMarcaTextos::definirModo(int modo) {
  modoFerramenta_ = modo;
  const QCursor cursor = modo == kCaneta           ? cursorMarcaTexto_
                         : modo == kBorracha       ? cursorBorracha_
                         : modo == kPesquisaOnline ? QCursor(Qt::PointingHandCursor)
                                                   : QCursor(Qt::IBeamCursor);
  for (int i = 0; i < 2; ++i) vista_.coluna(i)->viewport()->setCursor(cursor);
  pesquisaOnline_->modoMudou(modo);
}

void KitMarcaTextos::borrachaClick() {
  corDaCaneta_ = vista_.fonteDeLeitura().cor;
  definirModo(kBorracha);
}

void KitMarcaTextos::selecionarCaneta(uint32_t cor) {
  corDaCaneta_ = cor;
  definirModo(kCaneta);
}

void KitMarcaTextos::ponteiroClick() { definirModo(kPonteiro); }

// Any letter other than the three pens', the eraser's 'e' included, gives the reading font's
// current colour, so erased text follows a later change of that colour.
uint32_t KitMarcaTextos::corDaLetra(char letra) const {
  switch (letra) {
    case 'r':
      return kVermelho;
    case 'g':
      return kVerde;
    case 'b':
      return kAzul;
    default:
      return vista_.fonteDeLeitura().cor;
  }
}

// Works on a cursor of its own, which leaves the user's selection alone, and merges only the
// foreground, so size, weight and the rest of the format stay.
void KitMarcaTextos::pintar(QTextEdit* coluna, int inicio, int fim, uint32_t cor) {
  QTextCursor cursor(coluna->document());
  cursor.setPosition(inicio);
  cursor.setPosition(fim, QTextCursor::KeepAnchor);
  QTextCharFormat formato;
  formato.setForeground(toQColor(cor, Qt::black));
  cursor.mergeCharFormat(formato);
}

void KitMarcaTextos::aplicarMarcas(QTextEdit* coluna, char lado) {
  const std::vector<Marca> marcas = sublinhados_.marcasDe(vista_.paginaAtual, lado);
  if (marcas.empty()) return;
  const Deslocamentos& d = vista_.deslocamentos(lado == 'e' ? 0 : 1);
  // The sum below is made in long long so that a damaged record cannot overflow int. With 100
  // units of text, a start of -3 and size 10 paints 0 to 7, and a start of 95 and size 10 paints
  // 95 to 100.
  const long long tamanho = d.tamanhoNoLayout();
  pintando_ = true;
  QTextCursor lote(coluna->document());
  // One edit block around all the marks makes the document treat them as a single change. Marks
  // are painted in list order, so where two overlap the later one shows.
  lote.beginEditBlock();
  for (const Marca& m : marcas) {
    // Records that reach outside the column's text are clipped to it.
    const long long inicio = std::max<long long>(m.inicio, 0);
    const long long fim =
        std::min<long long>(static_cast<long long>(m.inicio) + m.tamanho, tamanho);
    if (fim <= inicio) continue;
    pintar(coluna, d.paraDocumento(static_cast<int>(inicio)),
           d.paraDocumento(static_cast<int>(fim)), corDaLetra(m.cor));
  }
  lote.endEditBlock();
  pintando_ = false;
}

// Erasing removes no record: it appends one with letter 'e' that is painted over the earlier
// marks. A selection from layout offset 10 to 25 is stored as start 10, size 15.
void KitMarcaTextos::gravarMarca(QTextEdit* coluna, char lado) {
  const QTextCursor selecao = coluna->textCursor();
  if (!selecao.hasSelection()) return;
  const Deslocamentos& d = vista_.deslocamentos(lado == 'e' ? 0 : 1);
  const int inicio = d.paraLayout(selecao.selectionStart());
  const int fim = d.paraLayout(selecao.selectionEnd());
  // A selection that is not empty in the document can still come to nothing in layout units; it is
  // not stored.
  if (fim <= inicio) return;
  const char letra = modoFerramenta_ == kBorracha ? 'e' : letraDaCor(corDaCaneta_);
  sublinhados_.acrescentar({vista_.paginaAtual, lado, inicio, fim - inicio, letra});
  pintando_ = true;
  pintar(coluna, selecao.selectionStart(), selecao.selectionEnd(), corDaLetra(letra));
  pintando_ = false;
}

void KitMarcaTextos::limparSelecao(QTextEdit* coluna) {
  pintando_ = true;
  QTextCursor cursor = coluna->textCursor();
  cursor.clearSelection();
  coluna->setTextCursor(cursor);
  pintando_ = false;
}

// Runs on each selection change, also on those the program causes, hence the guards on painting,
// the stopping point and page formatting.
void KitMarcaTextos::selecaoMudou(int i) {
  if (modoFerramenta_ != kCaneta && modoFerramenta_ != kBorracha) return;
  if (pintando_ || pintandoParada_ || vista_.formatando()) return;
  QTextEdit* coluna = vista_.coluna(i);
  if (!coluna->textCursor().hasSelection()) return;
  gravarMarca(coluna, i == 0 ? 'e' : 'd');
  // During a drag the selection must stay, as clearing it would disturb the selecting still in
  // progress; terminarArrasto clears it and writes the store.
  if (arrastando_[i]) {
    pendente_ = true;  // written when the button is released
    return;
  }
  limparSelecao(coluna);
  sublinhados_.gravar();
}

// Does nothing more when the drag recorded no mark, as with a plain click, or when a page change
// has already finished it.
void KitMarcaTextos::terminarArrasto(int i) {
  arrastando_[i] = false;
  if (!pendente_) return;
  pendente_ = false;
  limparSelecao(vista_.coluna(i));
  sublinhados_.gravar();
}

bool KitMarcaTextos::eventFilter(QObject* objeto, QEvent* evento) {
  for (int i = 0; i < 2; ++i) {
    if (objeto != viewports_[i]) continue;
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
      arrastando_[i] = true;
    } else if (evento->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
      // After the column has seen the release, so the drag's last selection is recorded.
      QMetaObject::invokeMethod(
          this, [this, i] { terminarArrasto(i); }, Qt::QueuedConnection);
    }
  }
  // The base class does not consume the event, so the column still handles the mouse itself.
  return QObject::eventFilter(objeto, evento);
}

// The word in `lado` serves twice: its first letter picks the side and the whole word completes
// the question.
void KitMarcaTextos::apagarMarcas(const char* lado) {
  ponteiroClick();
  const char letra = lado[0] == 'e' ? 'e' : 'd';
  if (!sublinhados_.temMarcas(vista_.paginaAtual, letra)) return;
  const QString pergunta = textoDaJanela(&vista_, "perguntaApagarMarcas") + QLatin1Char(' ') +
                           QString::fromLatin1(lado) + QLatin1Char('?');
  if (!vista_.dialogo().perguntar(pergunta)) return;
  sublinhados_.apagar(vista_.paginaAtual, letra);
  sublinhados_.gravar();
  // Deleting records does not recolour the text; showing the spread again does.
  vista_.exibirPagina(0, 1);
}

void KitMarcaTextos::paginaExibida(const PaginaExibida& pagina) {
  // A page can change with the button still down. The drag is closed first, so its marks are saved
  // and its selection cleared before the new page is painted.
  if (arrastando_[0] || arrastando_[1]) terminarArrasto(arrastando_[0] ? 0 : 1);
  ponteiroClick();
  kit_marca_textos_->setVisible(pagina.paginaBiblica());
  if (!pagina.formatada) return;
  // A store replaced on disk (a restored backup) is painted as it is now.
  sublinhados_.recarregar();
  aplicarMarcas(pagina.colunas[0], 'e');
  // On the testament title pages the right column takes no marks.
  if (pagina.livro != kLivroTituloAT && pagina.livro != kLivroTituloNT) {
    aplicarMarcas(pagina.colunas[1], 'd');
  }
}

}  // namespace velarim
