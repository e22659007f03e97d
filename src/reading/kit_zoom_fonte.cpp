/*
 * Steps the text size of both reading columns and keeps the label, the reading font and its file
 * in agreement with it. A click goes through zoom, which resizes the documents, reads the result
 * back into the label and the font, and saves the font. A page display runs the other way: the
 * font sets the label, and the label then sets any column that differs. The columns are fetched
 * once in the constructor, so they must exist before the kit is made.
 */
#include "reading/kit_zoom_fonte.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "reading/botoes_da_aberta.h"
#include "reading/fonte_texto.h"
#include "reading/formatador_de_pagina.h"
#include "reading/fr_aberta.h"
#include "reading/pagina_exibida.h"

namespace velarim {

KitZoomFonte::KitZoomFonte(Tfr_aberta& vista, FonteTexto& fonte,
                           std::filesystem::path arquivoDaFonte)
    : QObject(&vista),
      fonte_(fonte),
      arquivoDaFonte_(std::move(arquivoDaFonte)),
      colunas_{vista.coluna(0), vista.coluna(1)} {
  constexpr int kAltura = BotoesDaAberta::kAltura;
  kit_zoom_fonte_ = new QWidget(&vista);
  kit_zoom_fonte_->setObjectName(QStringLiteral("kit_zoom_fonte"));
  bt_zoom_fonte_menos_ =
      BotoesDaAberta::criarBotao(kit_zoom_fonte_, "bt_zoom_fonte_menos", QStringLiteral("f-"));
  bt_zoom_fonte_mais_ =
      BotoesDaAberta::criarBotao(kit_zoom_fonte_, "bt_zoom_fonte_mais", QStringLiteral("f+"));
  lb_zoom_fonte_ = new QLabel(kit_zoom_fonte_);
  lb_zoom_fonte_->setObjectName(QStringLiteral("lb_zoom_fonte"));
  lb_zoom_fonte_->setAlignment(Qt::AlignCenter);
  lb_zoom_fonte_->setStyleSheet(QStringLiteral(
      "QLabel { background-color: rgba(58, 10, 16, 215); color: #ecd28e; font-weight: bold;"
      " border: 1px solid #b48c46; border-radius: 3px; }"));
  lb_zoom_fonte_->setText(QString::number(fonte_.tamanho));
  // The three controls are 28, 30 and 28 wide with gaps of 2, which makes the kit's 90.
  bt_zoom_fonte_menos_->setGeometry(0, 0, 28, kAltura);
  lb_zoom_fonte_->setGeometry(30, 0, 30, kAltura);
  bt_zoom_fonte_mais_->setGeometry(62, 0, 28, kAltura);
  kit_zoom_fonte_->resize(90, kAltura);
  connect(bt_zoom_fonte_menos_, &QPushButton::clicked, this,
          [this] { bt_zoom_fonte_menosClick(); });
  connect(bt_zoom_fonte_mais_, &QPushButton::clicked, this, [this] { bt_zoom_fonte_maisClick(); });
  connect(&vista, &Tfr_aberta::paginaExibida, this, &KitZoomFonte::paginaExibida);
}

// A window 1200 wide puts the kit at 300 - 45 = 255.
void KitZoomFonte::posicionar(QSize janela) {
  kit_zoom_fonte_->move(
      janela.width() / 4 - kit_zoom_fonte_->width() / 2,
      janela.height() - BotoesDaAberta::kMargemInferior - BotoesDaAberta::kAltura);
}

int KitZoomFonte::tamanhoDaColuna(const QTextEdit* coluna) {
  return coluna->document()->defaultFont().pointSize();
}

void KitZoomFonte::definirTamanhoDasColunas(int tamanho) {
  for (QTextEdit* c : colunas_) formatador::definirTamanho(*c->document(), tamanho);
}

// The left column alone decides whether a step is allowed. The limits are tested before the step,
// so 6 still goes down to 5 and 5 stays, while 19 goes up to 20 and 20 stays.
void KitZoomFonte::zoom(int passo) {
  const int atual = tamanhoDaColuna(colunas_[0]);
  if (passo < 0 && atual < kMenorTamanho) return;
  if (passo > 0 && atual >= kMaiorTamanho) return;
  for (QTextEdit* c : colunas_) {
    // Each column steps from its own size, so a difference between them would survive the step.
    formatador::definirTamanho(*c->document(), tamanhoDaColuna(c) + passo);
  }
  const int novo = tamanhoDaColuna(colunas_[0]);
  lb_zoom_fonte_->setText(QString::number(novo));
  // fonte_ is a reference to the view's font, so the view sees the new size at once.
  fonte_.tamanho = novo;
  gravarFonte(fonte_, arquivoDaFonte_);
}

void KitZoomFonte::paginaExibida(const PaginaExibida& pagina) {
  // A display that formatted nothing leaves the label as it is, and the check below then works
  // from that number.
  if (pagina.formatada) lb_zoom_fonte_->setText(QString::number(fonte_.tamanho));
  kit_zoom_fonte_->setVisible(pagina.paginaBiblica());
  QTextEdit* col1 = colunas_[0];
  if (col1->isHidden()) return;
  const int mostrado = lb_zoom_fonte_->text().toInt();
  // If the label shows 14 and the right column has 12, both are set to 14. They are hidden
  // meanwhile so that the resizing is not seen column by column.
  if (mostrado != tamanhoDaColuna(col1) || mostrado != tamanhoDaColuna(colunas_[1])) {
    for (QTextEdit* c : colunas_) c->hide();
    definirTamanhoDasColunas(mostrado);
    for (QTextEdit* c : colunas_) c->show();
  }
}

}  // namespace velarim
