/*
 * Turns the two page columns into a word picker for online searches by filtering the events of
 * their viewports. While the kit reports the search mode, each mouse move refreshes the stored
 * word and the floating label, and a button release builds the search address from the base and
 * that word. The mode itself lives in the kit: this class asks it to change mode and hides the
 * label when modoMudou reports another one.
 */
#include "reading/pesquisa_online_da_aberta.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>

#include "platform/addresses.h"
#include "reading/busca_online.h"
#include "reading/fr_aberta.h"
#include "reading/kit_marca_textos.h"

namespace velarim {

namespace {

constexpr int kPassoParaAEsquerda = 15;

}  // namespace

PesquisaOnlineDaAberta::PesquisaOnlineDaAberta(Tfr_aberta& vista, KitMarcaTextos& kit,
                                               QPushButton* botao)
    : QObject(&kit), vista_(vista), kit_(kit), botao_(botao) {
  bt_lb_pesquisa_hint_ = new QPushButton(&vista);
  bt_lb_pesquisa_hint_->setObjectName(QStringLiteral("bt_lb_pesquisa_hint"));
  bt_lb_pesquisa_hint_->setEnabled(false);
  bt_lb_pesquisa_hint_->setFocusPolicy(Qt::NoFocus);
  // The label sits under the pointer: the columns keep receiving its moves and clicks.
  bt_lb_pesquisa_hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  bt_lb_pesquisa_hint_->hide();
  botao_->setEnabled(false);
  connect(botao_, &QPushButton::clicked, this, [this] { bt_clique_pesquisa_onlineClick(); });
  for (int i = 0; i < 2; ++i) {
    QWidget* viewport = vista.coluna(i)->viewport();
    // Without tracking, Qt sends move events only while a button is held, so the label could not
    // follow a hovering pointer.
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);
    viewports_[i] = viewport;
  }
}

void PesquisaOnlineDaAberta::definirBase(const QString& base) {
  base_ = base;
  botao_->setEnabled(!base_.isEmpty());
  // Losing the base in the middle of the mode also leaves the mode, since the disabled button
  // could no longer switch it off.
  if (base_.isEmpty() && ativo()) kit_.ponteiroClick();
}

bool PesquisaOnlineDaAberta::ativo() const {
  return kit_.modoFerramenta() == KitMarcaTextos::kPesquisaOnline;
}

void PesquisaOnlineDaAberta::bt_clique_pesquisa_onlineClick() {
  if (ativo()) {
    kit_.ponteiroClick();
    return;
  }
  if (base_.isEmpty()) return;
  kit_.pesquisaOnlineClick();
  // The word of an earlier use is dropped; the next move over a column sets a new one.
  palavra_.clear();
  bt_lb_pesquisa_hint_->setText(QStringLiteral("Busca On-Line!"));
  bt_lb_pesquisa_hint_->adjustSize();
  moverRotulo(QCursor::pos());
  bt_lb_pesquisa_hint_->show();
  bt_lb_pesquisa_hint_->raise();
}

void PesquisaOnlineDaAberta::modoMudou(int modo) {
  if (modo != KitMarcaTextos::kPesquisaOnline) bt_lb_pesquisa_hint_->hide();
}

// Shifts the label left in steps of 15 until it fits the view or x is no longer positive. In a
// view 800 wide, a label of 200 at x 650 goes through 635, 620 and 605 and stops at 590. The width
// is read here, so callers run adjustSize first.
void PesquisaOnlineDaAberta::moverRotulo(const QPoint& global) {
  const QPoint naJanela = vista_.mapFromGlobal(global);
  int x = naJanela.x();
  const int largura = bt_lb_pesquisa_hint_->width();
  while (x > 0 && x + largura > vista_.width()) x -= kPassoParaAEsquerda;
  bt_lb_pesquisa_hint_->move(x, naJanela.y());
}

void PesquisaOnlineDaAberta::acompanhar(int coluna, const QPoint& global, const QPoint& local) {
  QToolTip::hideText();
  const QTextCursor cursor = vista_.coluna(coluna)->cursorForPosition(local);
  const QTextBlock bloco = cursor.block();
  // The cursor counts from the start of the document and the word is sought within the block:
  // position 130 in a block that starts at 100 becomes 30.
  palavra_ = palavraNaPosicao(bloco.text(), cursor.position() - bloco.position());
  bt_lb_pesquisa_hint_->setText(palavra_.isEmpty()
                                    ? QStringLiteral("Escolha um termo para busca On-Line")
                                    : QStringLiteral("Pesquisar por \"") + palavra_ +
                                          QStringLiteral("\" On-Line"));
  bt_lb_pesquisa_hint_->adjustSize();
  moverRotulo(global);
  bt_lb_pesquisa_hint_->show();
  bt_lb_pesquisa_hint_->raise();
}

bool PesquisaOnlineDaAberta::eventFilter(QObject* objeto, QEvent* evento) {
  const int coluna = objeto == viewports_[0] ? 0 : objeto == viewports_[1] ? 1 : -1;
  if (coluna < 0 || !ativo()) return QObject::eventFilter(objeto, evento);
  if (evento->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    acompanhar(coluna, mouse->globalPosition().toPoint(), mouse->position().toPoint());
  } else if (evento->type() == QEvent::MouseButtonRelease) {
    openAddress(enderecoDaBuscaOnline(base_, palavra_));
  }
  // The base filter returns false, so the column still handles the move or release itself.
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velarim
