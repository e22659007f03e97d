#include "reading/figuras_das_marcas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace velarim::figuras {

namespace {

QPixmap transparente(int largura, int altura) {
  QPixmap p(largura, altura);
  p.fill(Qt::transparent);
  return p;
}

const QColor kDourado(243, 211, 122);

// A ribbon or tab: a strip with a notched lower end and two golden seams.
QPixmap faixa(const QColor& cor, int largura, int altura, int entalhe) {
  QPixmap p = transparente(largura, altura);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPolygonF forma;
  forma << QPointF(1, 0) << QPointF(largura - 1, 0) << QPointF(largura - 1, altura - 1)
        << QPointF(largura / 2.0, altura - 1 - entalhe) << QPointF(1, altura - 1);
  g.setPen(QPen(cor.darker(160), 1.5));
  g.setBrush(cor);
  g.drawPolygon(forma);
  g.setPen(QPen(kDourado, 1));
  const int costura = largura / 5;
  g.drawLine(costura, 0, costura, altura - entalhe - 4);
  g.drawLine(largura - 1 - costura, 0, largura - 1 - costura, altura - entalhe - 4);
  return p;
}

}  // namespace

QCursor cursorMarcaTexto() {
  QPixmap p = transparente(32, 32);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  // The body, the cap and the chisel tip of a highlighter, lying from top right to bottom left.
  g.setBrush(QColor(242, 230, 0));
  g.drawPolygon(QPolygonF({QPointF(9, 19), QPointF(23, 5), QPointF(27, 9), QPointF(13, 23)}));
  g.setBrush(QColor(80, 80, 80));
  g.drawPolygon(QPolygonF({QPointF(23, 5), QPointF(26, 2), QPointF(30, 6), QPointF(27, 9)}));
  g.setBrush(QColor(242, 230, 0));
  g.drawPolygon(QPolygonF({QPointF(9, 19), QPointF(13, 23), QPointF(6, 29), QPointF(3, 26)}));
  g.setBrush(Qt::black);
  g.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(6, 29), QPointF(1, 31), QPointF(0, 30)}));
  g.end();
  return QCursor(p, 0, 31);
}

QCursor cursorBorracha() {
  QPixmap p = transparente(32, 32);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  // A pink rubber with a blue sleeve, its worn corner at the bottom left.
  g.setBrush(QColor(244, 160, 176));
  g.drawPolygon(QPolygonF(
      {QPointF(1, 23), QPointF(15, 9), QPointF(26, 20), QPointF(13, 31), QPointF(7, 31)}));
  g.setBrush(QColor(64, 96, 192));
  g.drawPolygon(QPolygonF({QPointF(15, 9), QPointF(22, 2), QPointF(31, 11), QPointF(26, 20)}));
  g.end();
  return QCursor(p, 2, 30);
}

QPixmap fita(const QColor& cor) { return faixa(cor, 28, 150, 16); }

QPixmap aba(const QColor& cor) { return faixa(cor, 18, 34, 8); }

QPixmap amostraDeCor(const QColor& cor) {
  QPixmap p = transparente(14, 14);
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(cor);
  g.drawRect(1, 1, 12, 12);
  return p;
}

}  // namespace velarim::figuras
