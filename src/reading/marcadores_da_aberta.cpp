/*
 * Keeps two bookmarks in memory, mirrors them to their files and draws them over the reading view.
 * Each page shown arrives at paginaExibida, which calls atualizarMarcadores; that decides which
 * ribbons, tabs and panel appear and, on a Bible page with a ribbon, goes on to preencherParadas
 * and mostrarParada to list the verses and colour the stopping point. Clicks change a bookmark
 * through gravarMarcador, which updates memory before the file. naPagina_ and the hidden state of
 * the ribbons are shared by these steps, so ribbons must be updated before the panel's owner is
 * asked for.
 */
#include "reading/marcadores_da_aberta.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "bible/chave_versiculo.h"
#include "bible/pagina_biblica.h"
#include "language/aplicador_linguagem.h"
#include "reading/botoes_da_aberta.h"
#include "reading/figuras_das_marcas.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"
#include "reading/pagina_exibida.h"
#include "util/qt_text.h"
#include "windows/dialog001.h"

namespace velarim {

namespace {

const QColor kCorDaFita[2] = {QColor(192, 22, 28), QColor(30, 140, 42)};
constexpr int kLarguraDaFita = 28;
constexpr int kAlturaDaFita = 150;
constexpr int kLarguraDoPainel = 190;
constexpr int kAlturaDoPainel = 76;

}  // namespace

// Builds the controls hidden or unplaced; their positions come later from posicionar and
// atualizarMarcadores. Index 0 is bookmark 1 and index 1 is bookmark 2 in each pair of arrays.
MarcadoresDaAberta::MarcadoresDaAberta(Tfr_aberta& vista, KitMarcaTextos& kit)
    : QObject(&vista), vista_(vista), kit_(kit), paths_(vista.home()) {
  const char* const botoes[2] = {"bt_marcador", "bt_marcador2"};
  const char* const fitas[2] = {"img_marcador", "img_marcador2"};
  const char* const abas[2] = {"img_mini_marcador", "img_mini_marcador2"};
  for (int i = 0; i < 2; ++i) {
    bt_marcador_[i] = BotoesDaAberta::criarBotao(&vista, botoes[i], QStringLiteral("M"));
    // Appended to the existing style sheet, so the look given by criarBotao stays and the text
    // colour is added.
    bt_marcador_[i]->setStyleSheet(bt_marcador_[i]->styleSheet() +
                                   QStringLiteral("QPushButton { color: %1; }")
                                       .arg(kCorDaFita[i].lighter(i == 0 ? 150 : 170).name()));
    connect(bt_marcador_[i], &QPushButton::clicked, this, [this, i] { bt_marcadorClick(i); });
    img_marcador_[i] = imagem(fitas[i]);
    img_marcador_[i]->setPixmap(figuras::fita(kCorDaFita[i]));
    img_marcador_[i]->resize(kLarguraDaFita, kAlturaDaFita);
    img_mini_marcador_[i] = imagem(abas[i]);
    img_mini_marcador_[i]->setPixmap(figuras::aba(kCorDaFita[i]));
    img_mini_marcador_[i]->resize(18, 34);
    img_mini_marcador_[i]->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so clicks on the tab are caught in eventFilter.
    img_mini_marcador_[i]->installEventFilter(this);
  }
  bt_desativar_marcador_ =
      BotoesDaAberta::criarBotao(&vista, "bt_desativar_marcador", QStringLiteral("d"));
  bt_desativar_marcador_->resize(24, 20);
  bt_desativar_marcador_->hide();
  connect(bt_desativar_marcador_, &QPushButton::clicked, this,
          [this] { bt_desativar_marcadorClick(); });

  panel_marcador_voceparou_ = new QFrame(&vista);
  panel_marcador_voceparou_->setObjectName(QStringLiteral("panel_marcador_voceparou"));
  panel_marcador_voceparou_->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel_marcador_voceparou_->setStyleSheet(QStringLiteral(
      "QFrame#panel_marcador_voceparou { background-color: #fbf3dc; border: 1px solid #7a0a0e; }"));
  panel_marcador_voceparou_->resize(kLarguraDoPainel, kAlturaDoPainel);
  lb_panel_marcador_voceparou_titulo_ = new QLabel(panel_marcador_voceparou_);
  lb_panel_marcador_voceparou_titulo_->setObjectName(
      QStringLiteral("lb_panel_marcador_voceparou_titulo"));
  lb_panel_marcador_voceparou_titulo_->setText(QStringLiteral("VOCÊ PAROU EM"));
  lb_panel_marcador_voceparou_titulo_->setAlignment(Qt::AlignCenter);
  lb_panel_marcador_voceparou_titulo_->setStyleSheet(
      QStringLiteral("QLabel { font-weight: bold; color: #7a0a0e; }"));
  lb_panel_marcador_voceparou_titulo_->setGeometry(4, 4, kLarguraDoPainel - 8, 18);
  cb_voceparou_refs_ = new QComboBox(panel_marcador_voceparou_);
  cb_voceparou_refs_->setObjectName(QStringLiteral("cb_voceparou_refs"));
  cb_voceparou_refs_->setGeometry(6, 26, kLarguraDoPainel - 12, 22);
  bt_voceparou_ok_ = new QPushButton(QStringLiteral("ok"), panel_marcador_voceparou_);
  bt_voceparou_ok_->setObjectName(QStringLiteral("bt_voceparou_ok"));
  bt_voceparou_ok_->setGeometry(kLarguraDoPainel / 2 - 20, 51, 40, 21);
  panel_marcador_voceparou_->hide();
  connect(cb_voceparou_refs_, &QComboBox::currentIndexChanged, this, [this] { mostrarParada(); });
  connect(bt_voceparou_ok_, &QPushButton::clicked, this, [this] { bt_voceparou_okClick(); });

  bt_voceparou_onde_parei_ =
      BotoesDaAberta::criarBotao(&vista, "bt_voceparou_onde_parei", QStringLiteral("op"));
  bt_voceparou_onde_parei_->resize(26, 20);
  bt_voceparou_onde_parei_->hide();
  connect(bt_voceparou_onde_parei_, &QPushButton::clicked, this,
          [this] { bt_voceparou_onde_pareiClick(); });

  carregarMarcador(0);
  carregarMarcador(1);
  // Installed after the controls exist, because eventFilter compares its object with the tab
  // pointers.
  vista.installEventFilter(this);
  connect(&vista, &Tfr_aberta::paginaExibida, this, &MarcadoresDaAberta::paginaExibida);
}

QLabel* MarcadoresDaAberta::imagem(const char* nome) {
  auto* l = new QLabel(&vista_);
  l->setObjectName(QString::fromLatin1(nome));
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->hide();
  return l;
}

void MarcadoresDaAberta::posicionar(QSize janela) {
  const int y = janela.height() - BotoesDaAberta::kMargemInferior - BotoesDaAberta::kAltura;
  // Left of the book arrows, which end the bottom row with the next-page arrow.
  const int direita = janela.width() - BotoesDaAberta::kMargemDaSeta - 60 - 6;
  // The buttons are 24 wide and 26 apart, which leaves a gap of 2 between them and before
  // `direita`.
  bt_marcador_[1]->setGeometry(direita - 26, y, 24, BotoesDaAberta::kAltura);
  bt_marcador_[0]->setGeometry(direita - 52, y, 24, BotoesDaAberta::kAltura);
}

void MarcadoresDaAberta::carregarMarcador(int i) {
  marcadores_[i] = lerMarcador(paths_.marcador(i + 1));
}

// Both values must be -1 to clear: state -1 alone is a valid place, the front pages, whose page is
// 0 or more. When clearing, `referencia` is ignored.
void MarcadoresDaAberta::gravarMarcador(int i, int estado, int pagina,
                                        const std::string& referencia) {
  st_marcador& m = marcadores_[i];
  if (estado == -1 && pagina == -1) {
    m.ativo = false;
  } else {
    m = {true, estado, pagina, referencia};
  }
  // Qualified because the member function of the same name hides the free one.
  velarim::gravarMarcador(m, paths_.marcador(i + 1));
}

// isHidden tells whether the ribbon itself was hidden, so the answer holds even while the view is
// not on screen, where isVisible would be false.
bool MarcadoresDaAberta::fitaVisivel(int i) const { return !img_marcador_[i]->isHidden(); }

// Only the widths and the right column's x change. atualizarMarcadores undoes this with
// geometriaDaColuna once ribbon 2 is gone.
void MarcadoresDaAberta::estreitarColunas() {
  const bool grande = vista_.telaGrande();
  QTextEdit* col1 = vista_.coluna(0);
  QTextEdit* col2 = vista_.coluna(1);
  const int largura = grande ? 430 : 290;
  col1->setGeometry(col1->x(), col1->y(), largura, col1->height());
  col2->setGeometry(grande ? 540 : 400, col2->y(), largura, col2->height());
}

// Gives 1 also when no ribbon is shown, so the result means something only while at least one is.
int MarcadoresDaAberta::donoDoPainel() const { return fitaVisivel(0) ? 0 : 1; }

// Safe to repeat: it works out the whole arrangement from the bookmarks and the current spread.
// The order matters, since the panel's owner is found from the ribbons shown or hidden above it.
void MarcadoresDaAberta::atualizarMarcadores() {
  for (int i = 0; i < 2; ++i) {
    const st_marcador& m = marcadores_[i];
    naPagina_[i] = m.ativo && m.estado == vista_.livroAtual && m.pagina == vista_.paginaAtual;
  }
  const int meio = vista_.width() / 2;
  // Bookmark 2 hangs at the left edge of the narrowed right column.
  const int x2 = (vista_.telaGrande() ? 540 : 400) - kLarguraDaFita - 2;
  img_marcador_[0]->move(meio - kLarguraDaFita + 4, 0);
  img_marcador_[1]->move(x2, 0);
  img_mini_marcador_[0]->move(meio - 60, 0);
  img_mini_marcador_[1]->move(meio + 42, 0);

  if (naPagina_[1]) {
    img_marcador_[1]->show();
    img_marcador_[1]->raise();
    img_mini_marcador_[1]->hide();
    estreitarColunas();
  } else {
    img_marcador_[1]->hide();
    img_mini_marcador_[1]->setVisible(marcadores_[1].ativo);
    for (int i = 0; i < 2; ++i) vista_.coluna(i)->setGeometry(vista_.geometriaDaColuna(i));
  }
  if (naPagina_[0]) {
    img_marcador_[0]->show();
    img_marcador_[0]->raise();
    img_mini_marcador_[0]->hide();
  } else {
    img_marcador_[0]->hide();
    img_mini_marcador_[0]->setVisible(marcadores_[0].ativo);
  }
  for (QLabel* aba : img_mini_marcador_) aba->raise();

  const bool fita = naPagina_[0] || naPagina_[1];
  bt_desativar_marcador_->setVisible(fita);
  // The folded state does not survive an update; on a Bible page with a ribbon the panel opens
  // again below.
  bt_voceparou_onde_parei_->hide();
  if (!fita) {
    panel_marcador_voceparou_->hide();
    return;
  }
  const QLabel* dona = img_marcador_[donoDoPainel()];
  // The button starts at 152, under the 150-high ribbon, and is 20 high; the panel starts at 176,
  // so the two do not overlap.
  bt_desativar_marcador_->move(dona->x() + 2, dona->y() + kAlturaDaFita + 2);
  bt_desativar_marcador_->raise();
  // The stopping point is a verse of a Bible page.
  if (!ehLivro(vista_.livroAtual)) {
    panel_marcador_voceparou_->hide();
    return;
  }
  // Centres the panel on the ribbon: 14 - 95 puts its left edge 81 to the left of the ribbon's.
  panel_marcador_voceparou_->move(dona->x() + kLarguraDaFita / 2 - kLarguraDoPainel / 2,
                                  dona->y() + kAlturaDaFita + 26);
  panel_marcador_voceparou_->show();
  panel_marcador_voceparou_->raise();
  preencherParadas();
}

void MarcadoresDaAberta::preencherParadas() {
  const TPaginaBiblica& layout = vista_.biblia().tools().paginaBiblica();
  const BibliaTools& tools = vista_.biblia().tools();
  const std::string& parouEm = marcadores_[donoDoPainel()].parouEm;
  {
    // Without this, adding the first entry would select it and make mostrarParada repaint the page
    // for a verse nobody chose.
    const QSignalBlocker bloqueio(cb_voceparou_refs_);
    cb_voceparou_refs_->clear();
    int escolhida = -1;
    for (int c = 0; c < 2; ++c) {
      for (const std::string& chave : layout.coluna(c).referencias) {
        const std::string texto = tools.textoDaReferencia(chave);
        // The first matching reference wins. With no match `escolhida` stays -1 and the list is
        // left without a selection.
        if (escolhida < 0 && texto == parouEm) escolhida = cb_voceparou_refs_->count();
        // The text is what the bookmark stores; the key goes along as item data for mostrarParada
        // to parse.
        cb_voceparou_refs_->addItem(toQString(texto), toQString(chave));
      }
    }
    cb_voceparou_refs_->setCurrentIndex(escolhida);
  }
  // Called directly because the blocked signals did not trigger it.
  mostrarParada();
}

// Colours the selected verse by redrawing the page and painting on top. The early returns all come
// before the painting flag is raised, so none of them leaves it set.
void MarcadoresDaAberta::mostrarParada() {
  const int indice = cb_voceparou_refs_->currentIndex();
  if (indice < 0 || !ehLivro(vista_.livroAtual)) return;
  const std::optional<ChaveVersiculo> chave =
      ChaveVersiculo::ler(fromQString(cb_voceparou_refs_->itemData(indice).toString()));
  if (!chave) return;
  kit_.definirPintandoParada(true);
  // The page again, without the colour of the verse chosen before, with the reader's marks.
  vista_.mostrarPaginaBiblica();
  // Redrawing the page drops the reader's marks, so they are put back before the stopping point is
  // coloured over them.
  kit_.aplicarMarcas(vista_.coluna(0), 'e');
  kit_.aplicarMarcas(vista_.coluna(1), 'd');
  const std::string texto = vista_.biblia()
                                .versiculos()
                                .buscarVersiculo(chave->livro, chave->capitulo, chave->versiculo)
                                .texto;
  // The list does not record which column a verse came from, so its text is looked for in both.
  vista_.marcarVersiculo(vista_.coluna(0), texto, kCorDaParada);
  vista_.marcarVersiculo(vista_.coluna(1), texto, kCorDaParada);
  kit_.definirPintandoParada(false);
}

// With the panel hidden or nothing selected, the reference is stored empty. Otherwise the list's
// choice is taken, whichever bookmark the panel belongs to.
void MarcadoresDaAberta::bt_marcadorClick(int i) {
  // The stopping point offered is the list's choice when it belongs to this spread.
  std::string referencia;
  if (!panel_marcador_voceparou_->isHidden() && cb_voceparou_refs_->currentIndex() >= 0) {
    referencia = fromQString(cb_voceparou_refs_->currentText());
  }
  gravarMarcador(i, vista_.livroAtual, vista_.paginaAtual, referencia);
  atualizarMarcadores();
}

void MarcadoresDaAberta::img_mini_marcadorClick(int i) {
  // Read again first, so a bookmark that the file now holds as inactive does not lead anywhere.
  carregarMarcador(i);
  if (marcadores_[i].ativo) vista_.exibirPagina(i == 0 ? 5 : 6, 2);
}

void MarcadoresDaAberta::bt_desativar_marcadorClick() {
  if (!vista_.dialogo().perguntar(textoDaJanela(&vista_, "perguntaRetirarMarcador"))) return;
  // With both ribbons on one spread, bookmark 1 is removed first; a second click then removes
  // bookmark 2.
  const int i = naPagina_[0] ? 0 : 1;
  gravarMarcador(i, -1, -1, {});
  atualizarMarcadores();
}

// Does not call atualizarMarcadores, which would hide the "op" button and open the panel again.
void MarcadoresDaAberta::bt_voceparou_okClick() {
  const int dono = donoDoPainel();
  gravarMarcador(dono, vista_.livroAtual, vista_.paginaAtual,
                 fromQString(cb_voceparou_refs_->currentText()));
  int x = fitaVisivel(0) ? img_marcador_[0]->x() - 5 - bt_voceparou_onde_parei_->width() : 0;
  // Ribbon 2 decides the place when both are shown. With ribbon 1 alone at x = 376, the 26-wide
  // button goes at 345, to its left.
  if (fitaVisivel(1)) x = img_marcador_[1]->x() + 5;
  bt_voceparou_onde_parei_->move(x, panel_marcador_voceparou_->y());
  panel_marcador_voceparou_->hide();
  bt_voceparou_onde_parei_->show();
  bt_voceparou_onde_parei_->raise();
}

// The list was left as it was when the panel folded, so showing it again is enough.
void MarcadoresDaAberta::bt_voceparou_onde_pareiClick() {
  panel_marcador_voceparou_->show();
  panel_marcador_voceparou_->raise();
  bt_voceparou_onde_parei_->hide();
}

void MarcadoresDaAberta::paginaExibida(const PaginaExibida& pagina) {
  for (QPushButton* b : bt_marcador_) b->setVisible(pagina.paginaBiblica());
  atualizarMarcadores();
}

bool MarcadoresDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  // Spontaneous show events come from the window system, such as a restored window, and do not
  // reload the files. The event is passed on so the view still handles it.
  if (objeto == &vista_ && evento->type() == QEvent::Show && !evento->spontaneous()) {
    carregarMarcador(0);
    carregarMarcador(1);
  }
  for (int i = 0; i < 2; ++i) {
    if (objeto == img_mini_marcador_[i] && evento->type() == QEvent::MouseButtonRelease) {
      img_mini_marcadorClick(i);
      // The release is consumed here and does not reach the label.
      return true;
    }
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
