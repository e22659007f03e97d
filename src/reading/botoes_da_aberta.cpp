/*
 * Makes the reading view's buttons, places them and forwards their clicks to the view. The
 * constructor creates and connects them but gives them no place: posicionar must be called with
 * the window's size, and again when that size changes, since nothing here watches for a resize.
 * The view's paginaExibida signal decides whether the two book arrows show.
 */
#include "reading/botoes_da_aberta.h"

#include <QPushButton>
#include <QWidget>

#include "reading/fr_aberta.h"
#include "reading/pagina_exibida.h"

namespace velarim {

namespace {

const char* const kEstiloDosBotoes =
    "QPushButton { background-color: rgba(58, 10, 16, 215); color: #ecd28e;"
    " border: 1px solid #b48c46; border-radius: 3px; font-weight: bold; padding: 0px; }"
    "QPushButton:hover { background-color: rgba(96, 22, 30, 230); color: #fff0c0; }"
    "QPushButton:pressed { background-color: rgba(30, 4, 8, 230); }";

}  // namespace

// Static, so the constructor's initializer list can call it before the object is complete. The
// parent owns the button, and without focus a click leaves the keyboard where it was.
QPushButton* BotoesDaAberta::criarBotao(QWidget* pai, const char* nome, const QString& legenda) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setFocusPolicy(Qt::NoFocus);
  b->setStyleSheet(QString::fromLatin1(kEstiloDosBotoes));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

BotoesDaAberta::BotoesDaAberta(Tfr_aberta& vista)
    : QObject(&vista),
      bot_seta_esquerda(criarBotao(&vista, "bot_seta_esquerda", QStringLiteral("<"))),
      bt_livro_a_esquerda(criarBotao(&vista, "bt_livro_a_esquerda", QStringLiteral("v"))),
      bt_ir_para_o_indice(criarBotao(&vista, "bt_ir_para_o_indice", QStringLiteral("I"))),
      bot_seta_direita(criarBotao(&vista, "bot_seta_direita", QStringLiteral(">"))),
      bt_livro_a_direita(criarBotao(&vista, "bt_livro_a_direita", QStringLiteral("^"))),
      bt_fechar(criarBotao(&vista, "bt_fechar", QStringLiteral("X"))),
      bt_minimizar(criarBotao(&vista, "bt_minimizar", QStringLiteral("-"))) {
  Tfr_aberta* v = &vista;
  connect(bot_seta_esquerda, &QPushButton::clicked, v, [v] { v->bot_seta_esquerdaClick(); });
  connect(bot_seta_direita, &QPushButton::clicked, v, [v] { v->bot_seta_direitaClick(); });
  connect(bt_livro_a_esquerda, &QPushButton::clicked, v, [v] { v->bt_livro_a_esquerdaClick(); });
  connect(bt_livro_a_direita, &QPushButton::clicked, v, [v] { v->bt_livro_a_direitaClick(); });
  connect(bt_ir_para_o_indice, &QPushButton::clicked, v, [v] { v->bt_ir_para_o_indiceClick(); });
  connect(bt_fechar, &QPushButton::clicked, v, [v] { v->bt_fecharClick(); });
  connect(bt_minimizar, &QPushButton::clicked, v, [v] { v->bt_minimizarClick(); });
  connect(v, &Tfr_aberta::paginaExibida, this, &BotoesDaAberta::paginaExibida);
}

void BotoesDaAberta::posicionar(QSize janela) {
  const int w = janela.width();
  bt_fechar->setGeometry(w - 20, 2, 18, 18);
  bt_minimizar->setGeometry(w - 45, 2, 18, 18);
  // Measured from the bottom edge: a window 600 high puts the row at 600 - 5 - 22 = 573.
  const int y = janela.height() - kMargemInferior - kAltura;
  bot_seta_esquerda->setGeometry(kMargemDaSeta, y, 30, kAltura);
  bt_livro_a_esquerda->setGeometry(kMargemDaSeta + 34, y, 26, kAltura);
  bt_ir_para_o_indice->setGeometry(kMargemDaSeta + 64, y, 26, kAltura);
  bot_seta_direita->setGeometry(w - kMargemDaSeta - 30, y, 30, kAltura);
  // Leaves 4 pixels before the next-page arrow: in a window 800 wide this button covers 728 to 753
  // and the arrow starts at 758.
  bt_livro_a_direita->setGeometry(w - kMargemDaSeta - 30 - 30, y, 26, kAltura);
}

void BotoesDaAberta::paginaExibida(const PaginaExibida& pagina) {
  // The other buttons do not move when the arrows hide, so the index button keeps its place.
  bt_livro_a_esquerda->setVisible(pagina.paginaBiblica());
  bt_livro_a_direita->setVisible(pagina.paginaBiblica());
}

}  // namespace velarim
