// Draws the desktop's icons with Qt's painter and writes them into the source tree, as PNG
// files that the desktop carries as resources:
//
//   src/app/icones/barra_<name>.png   the 13 picture buttons of the top bar (32 x 32, light
//                                     glyphs for the dark bar)
//   src/app/icones/ico_<name>.png     the eight tool icons of the desktop (64 x 64 tiles)
//   src/app/icones/img_extras.png     the extras icon (72 x 72)
//   src/app/icones/velarim.png        the program's icon (window and notification area, 64 x 64)
//
// Usage: gerar_icones SOURCE_DIR   (run with QT_QPA_PLATFORM=offscreen). Nothing random: the
// output only changes when this file does.
#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Each icon is a function that paints fixed shapes through a QPainter, in the units of its own
// grid. main pairs these functions with file names and passes them to gravar, which gives each one
// a blank transparent image and saves the result. Drawings needed at more than one size or place
// take a rectangle or a scale and derive their measures from it, while small wrappers fix those
// values so that main can hold plain function pointers. Pen and brush stay set from one shape to
// the next, and later shapes cover earlier ones, so the order of the statements is part of the
// picture.
const QColor kClaro(236, 241, 244);
const QColor kOuro(228, 190, 96);
// Partly transparent black (alpha 70 of 255), so a shadow in the PNG darkens whatever the icon is
// shown on instead of hiding it.
const QColor kSombra(0, 0, 0, 70);

// Round caps add half the pen's width beyond both ends of a line: a 2-wide line from x 12.5 to
// 19.5 covers 11.5 to 20.5. Shapes near the edge of a grid need that margin, or they are cut off.
QPen caneta(const QColor& cor, double largura) {
  QPen pen(cor, largura);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// ---- top bar (32 x 32, drawn on a 32-unit grid) ----

void lampada(QPainter& p) {
  p.setPen(caneta(kClaro, 2));
  p.setBrush(QColor(255, 220, 110));
  QPainterPath bulbo;
  bulbo.addEllipse(QPointF(16, 13), 8, 8);
  p.drawPath(bulbo);
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(12.5, 22), QPointF(19.5, 22));
  p.drawLine(QPointF(13, 25.5), QPointF(19, 25.5));
  p.drawLine(QPointF(14.5, 29), QPointF(17.5, 29));
  // The filament comes after the bulb because the bulb's fill would cover it.
  p.setPen(caneta(QColor(160, 110, 20), 1.6));
  p.drawLine(QPointF(16, 9), QPointF(16, 17));
}

void calendario(QPainter& p) {
  p.setPen(caneta(kClaro, 2));
  p.setBrush(QColor(250, 250, 250));
  p.drawRoundedRect(QRectF(5, 7, 22, 21), 3, 3);
  // The red band has the same left edge, width and corner radius as the page, so the two outlines
  // coincide. The pen is still the light one, which also draws the two rings across the top edge
  // at y 7.
  p.setBrush(QColor(214, 72, 64));
  p.drawRoundedRect(QRectF(5, 7, 22, 7), 3, 3);
  p.drawLine(QPointF(11, 4), QPointF(11, 9));
  p.drawLine(QPointF(21, 4), QPointF(21, 9));
  // A star: today's tip.
  QPainterPath estrela;
  // Ten points, 36 degrees apart, alternate between the outer radius 6 and the inner 2.6. The
  // angle starts at -90 degrees, which is straight up because y grows downwards: i = 0 gives (16,
  // 15) and i = 1 gives about (17.5, 18.9).
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? 2.6 : 6;
    const double a = -M_PI / 2 + i * M_PI / 5;
    const QPointF q(16 + r * std::cos(a), 21 + r * std::sin(a));
    // The first point must be a moveTo; a lineTo on an empty path would start from (0, 0) and drag
    // a corner of the star there.
    i ? estrela.lineTo(q) : estrela.moveTo(q);
  }
  estrela.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 170, 40));
  p.drawPath(estrela);
}

void globo(QPainter& p, const QColor& linha, const QColor& fundo, QRectF r) {
  p.setPen(caneta(linha, r.width() / 14));
  p.setBrush(fundo);
  p.drawEllipse(r);
  p.setBrush(Qt::NoBrush);
  const QPointF c = r.center();
  p.drawEllipse(QRectF(c.x() - r.width() / 4.5, r.top(), r.width() / 2.25, r.height()));
  p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
  p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
  // The two factors belong together: at 0.27 of the height from the centre, half the chord of the
  // circle is about 0.42 of the width, so 0.43 makes the parallels end under the outline. Moving
  // the lines up or down needs a new length.
  const double dy = r.height() * 0.27;
  const double dx = r.width() * 0.43;
  p.drawLine(QPointF(c.x() - dx, c.y() - dy), QPointF(c.x() + dx, c.y() - dy));
  p.drawLine(QPointF(c.x() - dx, c.y() + dy), QPointF(c.x() + dx, c.y() + dy));
}

void idioma(QPainter& p) { globo(p, kClaro, QColor(70, 140, 200), QRectF(4, 4, 24, 24)); }

void backup(QPainter& p) {
  p.setPen(caneta(kClaro, 2));
  p.setBrush(QColor(90, 120, 160));
  p.drawRoundedRect(QRectF(5, 5, 22, 22), 3, 3);
  p.setBrush(QColor(240, 240, 240));
  p.drawRect(QRectF(10, 5, 12, 8));
  p.setBrush(QColor(50, 70, 100));
  p.drawRect(QRectF(9, 17, 14, 10));
  p.setPen(caneta(QColor(120, 220, 140), 2.4));
  // Both slanted strokes end at (16, 19), the top of the shaft, which makes the arrow point up.
  p.drawLine(QPointF(16, 24.5), QPointF(16, 19));
  p.drawLine(QPointF(13.5, 21.5), QPointF(16, 19));
  p.drawLine(QPointF(18.5, 21.5), QPointF(16, 19));
}

void paleta(QPainter& p) {
  QPainterPath paleta;
  paleta.addEllipse(QRectF(3, 5, 26, 22));
  QPainterPath furo;
  furo.addEllipse(QRectF(17, 17, 6, 5));
  p.setPen(caneta(kClaro, 2));
  p.setBrush(QColor(222, 190, 140));
  // The hole is subtracted from the path rather than painted, so the background shows through it,
  // and the pen outlines its rim as well.
  p.drawPath(paleta.subtracted(furo));
  const QColor cores[] = {QColor(220, 60, 60), QColor(60, 160, 80), QColor(60, 110, 220),
                          QColor(240, 200, 40), QColor(160, 70, 190)};
  const QPointF lugares[] = {{9, 12}, {15, 9.5}, {21.5, 11}, {8.5, 19}, {12.5, 23}};
  p.setPen(Qt::NoPen);
  // Colours and places are read by the same index; a sixth spot needs an entry in both arrays and
  // a new loop limit.
  for (int i = 0; i < 5; ++i) {
    p.setBrush(cores[i]);
    p.drawEllipse(lugares[i], 2.6, 2.6);
  }
}

void paisagem(QPainter& p, QRectF r) {
  p.setPen(caneta(kClaro, r.width() / 12));
  // Gradient points are in the painter's coordinates, not relative to the shape, so they are taken
  // from r to follow it wherever it is placed.
  QLinearGradient ceu(r.topLeft(), r.bottomLeft());
  ceu.setColorAt(0, QColor(90, 160, 220));
  ceu.setColorAt(1, QColor(200, 230, 250));
  p.setBrush(ceu);
  p.drawRoundedRect(r, r.width() / 10, r.width() / 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 80));
  p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.width() / 10,
                r.width() / 10);
  QPainterPath montes;
  // The hills start 1 unit inside r because the frame's stroke, 2 wide for a 24-wide rectangle,
  // reaches 1 unit inwards. The second peak lies below the sun at the same 0.72 of the width: for
  // that rectangle the peak is at y 16 and the sun ends at 14.4.
  montes.moveTo(r.left() + 1, r.bottom() - 1);
  montes.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4);
  montes.lineTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.65);
  montes.lineTo(r.left() + r.width() * 0.72, r.top() + r.height() * 0.5);
  montes.lineTo(r.right() - 1, r.bottom() - 1);
  montes.closeSubpath();
  p.setBrush(QColor(60, 130, 80));
  p.drawPath(montes);
}

void imagemDeFundo(QPainter& p) { paisagem(p, QRectF(4, 6, 24, 20)); }

void nota(QPainter& p, const QColor& cor, double escala) {
  // The scale multiplies the caller's transform and also affects pen widths, so it is undone at
  // the end. It works from the origin: a factor below 1 also pulls the notes towards the top left,
  // and the caller places them with a translate beforehand.
  p.save();
  p.scale(escala, escala);
  p.setPen(Qt::NoPen);
  p.setBrush(cor);
  p.drawEllipse(QPointF(10, 24), 4.2, 3.3);
  p.drawEllipse(QPointF(23, 21), 4.2, 3.3);
  p.setPen(caneta(cor, 2.2));
  // The stems overlap the right edges of the heads (14.2 and 27.2), and both rise 16 units, so the
  // beam slants by the same 3 units as the heads.
  p.drawLine(QPointF(13.8, 24), QPointF(13.8, 8));
  p.drawLine(QPointF(26.8, 21), QPointF(26.8, 5));
  p.setPen(caneta(cor, 4));
  p.drawLine(QPointF(13.8, 8.5), QPointF(26.8, 5.5));
  p.restore();
}

void musica(QPainter& p) { nota(p, kClaro, 1.0); }

void capaPequena(QPainter& p, QRectF r) {
  p.setPen(caneta(kClaro, r.width() / 12));
  QLinearGradient couro(r.topLeft(), r.bottomRight());
  couro.setColorAt(0, QColor(140, 30, 40));
  couro.setColorAt(1, QColor(80, 12, 20));
  p.setBrush(couro);
  p.drawRoundedRect(r, 2, 2);
  p.setPen(caneta(kOuro, r.width() / 11));
  // The cross is centred slightly to the right, by 6% of the width, because the spine line at 16%
  // takes up the left side of the cover.
  const QPointF c(r.center().x() + r.width() * 0.06, r.center().y());
  p.drawLine(QPointF(c.x(), c.y() - r.height() * 0.28), QPointF(c.x(), c.y() + r.height() * 0.28));
  p.drawLine(QPointF(c.x() - r.width() * 0.2, c.y() - r.height() * 0.1),
             QPointF(c.x() + r.width() * 0.2, c.y() - r.height() * 0.1));
  p.setPen(caneta(QColor(40, 6, 10), r.width() / 14));
  p.drawLine(QPointF(r.left() + r.width() * 0.16, r.top() + 1),
             QPointF(r.left() + r.width() * 0.16, r.bottom() - 1));
}

void skin(QPainter& p) { capaPequena(p, QRectF(7, 3, 19, 26)); }

void blocoDeNotas(QPainter& p, QRectF r, const QColor& linha) {
  p.setPen(caneta(linha, r.width() / 12));
  p.setBrush(QColor(255, 244, 170));
  p.drawRoundedRect(r, 2, 2);
  p.setPen(caneta(QColor(150, 130, 70), r.width() / 18));
  // The lines fall at 0.31, 0.50, 0.69 and 0.88 of the height; for the 24-high pad of the top bar
  // that is y 12.4, 17, 21.6 and 26.1.
  for (int i = 1; i <= 4; ++i) {
    const double y = r.top() + r.height() * (0.12 + 0.19 * i);
    p.drawLine(QPointF(r.left() + r.width() * 0.18, y), QPointF(r.right() - r.width() * 0.18, y));
  }
  p.setPen(caneta(QColor(200, 70, 60), r.width() / 10));
  // The binding marks begin 6% of the height above r, so a caller must leave room over the
  // rectangle it passes.
  for (int i = 0; i < 3; ++i) {
    const double x = r.left() + r.width() * (0.25 + 0.25 * i);
    p.drawLine(QPointF(x, r.top() - r.height() * 0.06), QPointF(x, r.top() + r.height() * 0.08));
  }
}

void notas(QPainter& p) { blocoDeNotas(p, QRectF(6, 5, 20, 24), kClaro); }

void relogio(QPainter& p) {
  p.setPen(caneta(kClaro, 2.2));
  p.setBrush(QColor(60, 100, 140));
  p.drawEllipse(QPointF(17, 17), 11, 11);
  p.drawLine(QPointF(17, 17), QPointF(17, 10));
  p.drawLine(QPointF(17, 17), QPointF(22, 20));
  // The arrow that turns back: a history.
  p.setPen(caneta(QColor(255, 200, 90), 2.2));
  p.setBrush(Qt::NoBrush);
  // drawArc takes sixteenths of a degree, counterclockwise from three o'clock, hence the factors
  // of 16. The arc starts at 150 degrees, near (4.9, 10), and runs 70 degrees down the left side
  // to about (6.3, 26).
  p.drawArc(QRectF(3, 3, 28, 28), 150 * 16, 70 * 16);
  p.drawLine(QPointF(4.5, 9), QPointF(4, 14.5));
  p.drawLine(QPointF(4, 14.5), QPointF(9, 12.5));
}

void portaVersiculos(QPainter& p) {
  p.setPen(caneta(kClaro, 1.8));
  p.setBrush(QColor(245, 245, 245));
  // The back card is drawn first; the front one sits 3 units further left and down, leaving the
  // top and right edges of the back card in sight.
  p.drawRoundedRect(QRectF(9, 4, 17, 20), 2, 2);
  p.setBrush(QColor(250, 250, 250));
  p.drawRoundedRect(QRectF(6, 7, 17, 20), 2, 2);
  p.setPen(caneta(QColor(110, 110, 120), 1.4));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(9, 12 + 3.5 * i), QPointF(20, 12 + 3.5 * i));
  p.setPen(caneta(kClaro, 1.6));
  p.setBrush(QColor(200, 50, 50));
  QPainterPath fita;
  fita.moveTo(19, 3);
  fita.lineTo(25, 3);
  fita.lineTo(25, 14);
  // The notch rises 3 units between the two tails at y 14. The ribbon is painted last, so it
  // covers the end of the first text line.
  fita.lineTo(22, 11);
  fita.lineTo(19, 14);
  fita.closeSubpath();
  p.drawPath(fita);
}

void dado(QPainter& p) {
  p.setPen(caneta(kClaro, 2));
  p.setBrush(QColor(250, 250, 250));
  p.drawRoundedRect(QRectF(5, 5, 22, 22), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 60, 80));
  for (QPointF q : {QPointF(10.5, 10.5), QPointF(21.5, 10.5), QPointF(16, 16), QPointF(10.5, 21.5),
                    QPointF(21.5, 21.5)}) {
    p.drawEllipse(q, 2.2, 2.2);
  }
}

void indice(QPainter& p) {
  p.setPen(caneta(kClaro, 2));
  p.setBrush(QColor(60, 90, 60));
  p.drawRoundedRect(QRectF(5, 4, 22, 25), 2, 2);
  p.setPen(caneta(kOuro, 2));
  for (int i = 0; i < 4; ++i) {
    const double y = 10 + 5 * i;
    // A point takes the shape of the pen's cap, so the round cap set by caneta makes this a dot 2
    // units across.
    p.drawPoint(QPointF(10, y));
    p.drawLine(QPointF(13.5, y), QPointF(23, y));
  }
}

// ---- desktop tools (64 x 64 tiles) ----

void ladrilho(QPainter& p, const QColor& cima, const QColor& baixo) {
  // Paints an opaque tile over most of the 64-unit grid, so a tool's icon must call it before
  // drawing anything else. The shadow goes first, 2 units right and 4 down, and ends at 61 by 63,
  // still inside the image. The pen is left off and the brush is left as the gloss gradient, so
  // callers set their own.
  p.setPen(Qt::NoPen);
  p.setBrush(kSombra);
  p.drawRoundedRect(QRectF(5, 7, 56, 56), 13, 13);
  QLinearGradient g(0, 3, 0, 59);
  g.setColorAt(0, cima);
  g.setColorAt(1, baixo);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(3, 3, 56, 56), 13, 13);
  // The gloss fades to nothing at y 30, one unit before its rectangle ends, so no edge shows
  // across the middle of the tile.
  QLinearGradient brilho(0, 3, 0, 30);
  brilho.setColorAt(0, QColor(255, 255, 255, 80));
  brilho.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(brilho);
  p.drawRoundedRect(QRectF(3, 3, 56, 28), 13, 13);
}

void livroAberto(QPainter& p, QRectF r, const QColor& capa) {
  p.setPen(caneta(capa, r.width() / 16));
  p.setBrush(QColor(252, 250, 240));
  const double meio = r.center().x();
  // Only the left page is described; its spine side is at the middle of r, where the mirrored copy
  // meets it.
  QPainterPath esquerda;
  esquerda.moveTo(meio, r.top() + r.height() * 0.12);
  esquerda.quadTo(r.left() + r.width() * 0.25, r.top(), r.left(), r.top() + r.height() * 0.08);
  esquerda.lineTo(r.left(), r.bottom() - r.height() * 0.08);
  esquerda.quadTo(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.16, meio, r.bottom());
  esquerda.closeSubpath();
  p.drawPath(esquerda);
  QTransform espelho;
  // The mapping applies the flip first and the shift second, giving x' = 2 * meio - x. For the
  // book in hinos, meio is 31, so the outer edge at 11 lands on 51.
  espelho.translate(2 * meio, 0);
  espelho.scale(-1, 1);
  p.drawPath(espelho.map(esquerda));
}

void hinos(QPainter& p) {
  ladrilho(p, QColor(120, 80, 190), QColor(70, 40, 130));
  livroAberto(p, QRectF(11, 30, 40, 22), QColor(90, 50, 150));
  // This shift is never undone, so a shape added after the notes would move with them. It does not
  // reach other icons, since each has its own painter.
  p.translate(15, 6);
  nota(p, QColor(255, 255, 255), 0.95);
}

void mensagem(QPainter& p) {
  ladrilho(p, QColor(200, 120, 50), QColor(150, 70, 20));
  // A lectern with an open book on it.
  p.setPen(caneta(QColor(255, 255, 255), 2.5));
  p.setBrush(QColor(120, 70, 30));
  QPainterPath pulpito;
  pulpito.moveTo(18, 30);
  pulpito.lineTo(44, 30);
  pulpito.lineTo(40, 52);
  pulpito.lineTo(22, 52);
  pulpito.closeSubpath();
  p.drawPath(pulpito);
  p.drawLine(QPointF(16, 53), QPointF(46, 53));
  // The bottom of the book, y 30, is the top edge of the lectern, so the book rests on it.
  livroAberto(p, QRectF(17, 16, 28, 14), QColor(120, 70, 30));
  p.setPen(caneta(QColor(255, 230, 160), 2));
  p.drawLine(QPointF(31, 36), QPointF(31, 46));
  p.drawLine(QPointF(27.5, 39.5), QPointF(34.5, 39.5));
}

void ajudaBiblica(QPainter& p) {
  ladrilho(p, QColor(40, 150, 130), QColor(20, 100, 90));
  capaPequena(p, QRectF(12, 12, 28, 40));
  // A question mark in a gold disc: help.
  p.setPen(caneta(QColor(255, 255, 255), 2));
  p.setBrush(kOuro);
  p.drawEllipse(QPointF(42, 42), 11, 11);
  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setPixelSize(17);
  fonte.setBold(true);
  p.setFont(fonte);
  p.setPen(QColor(60, 40, 10));
  // The text box is the bounding square of the disc (centre 42, radius 11), so centring the text
  // in it centres it on the disc. The pixel size keeps the character in proportion to the grid
  // regardless of the image's resolution.
  p.drawText(QRectF(31, 31, 22, 22), Qt::AlignCenter, QStringLiteral("?"));
}

void nomesBiblicos(QPainter& p) {
  ladrilho(p, QColor(190, 150, 70), QColor(140, 100, 40));
  // A scroll with a capital letter.
  p.setPen(caneta(QColor(110, 75, 30), 2));
  p.setBrush(QColor(250, 238, 205));
  p.drawRect(QRectF(16, 14, 30, 34));
  p.setBrush(QColor(230, 210, 165));
  // The two rolls are drawn after the sheet to hide its ends at y 14 and 48; the letters' box,
  // from 17 to 45, fits between them.
  p.drawRoundedRect(QRectF(12, 10, 38, 8), 4, 4);
  p.drawRoundedRect(QRectF(12, 44, 38, 8), 4, 4);
  QFont fonte(QStringLiteral("DejaVu Serif"));
  fonte.setPixelSize(22);
  fonte.setBold(true);
  p.setFont(fonte);
  p.setPen(QColor(120, 30, 30));
  p.drawText(QRectF(16, 17, 30, 28), Qt::AlignCenter, QStringLiteral("Aa"));
}

void notasDesktop(QPainter& p) {
  ladrilho(p, QColor(230, 190, 60), QColor(190, 140, 20));
  blocoDeNotas(p, QRectF(15, 14, 28, 38), QColor(255, 255, 255));
  // A pencil across the pad.
  p.save();
  // The pencil is drawn straight down from its own origin and then placed: the top goes to (44,
  // 20), and a positive angle turns it clockwise on screen, so the tip at (0, 33) lands near
  // (22.8, 45.3), at the lower left.
  p.translate(44, 20);
  p.rotate(40);
  p.setPen(caneta(QColor(90, 60, 20), 1.5));
  p.setBrush(QColor(240, 120, 50));
  p.drawRect(QRectF(-3, 0, 6, 26));
  p.setBrush(QColor(250, 220, 170));
  QPainterPath ponta;
  ponta.moveTo(-3, 26);
  ponta.lineTo(3, 26);
  ponta.lineTo(0, 33);
  ponta.closeSubpath();
  p.drawPath(ponta);
  p.restore();
}

void internet(QPainter& p) {
  ladrilho(p, QColor(60, 140, 220), QColor(30, 80, 170));
  globo(p, QColor(255, 255, 255), QColor(40, 110, 190), QRectF(13, 13, 36, 36));
}

void documento(QPainter& p) {
  ladrilho(p, QColor(70, 110, 200), QColor(35, 65, 150));
  QPainterPath folha;
  folha.moveTo(17, 10);
  folha.lineTo(38, 10);
  folha.lineTo(46, 18);
  folha.lineTo(46, 52);
  folha.lineTo(17, 52);
  folha.closeSubpath();
  p.setPen(caneta(QColor(255, 255, 255), 2));
  p.setBrush(QColor(250, 250, 252));
  p.drawPath(folha);
  p.setBrush(QColor(200, 210, 230));
  QPainterPath dobra;
  // The flap fills the inner side of the cut corner: it shares the slanted edge from (38, 10) to
  // (46, 18) with the sheet's outline.
  dobra.moveTo(38, 10);
  dobra.lineTo(38, 18);
  dobra.lineTo(46, 18);
  dobra.closeSubpath();
  p.drawPath(dobra);
  p.setPen(caneta(QColor(60, 90, 170), 2));
  for (int i = 0; i < 6; ++i) {
    const double y = 24 + 4.5 * i;
    // Every third line (i = 2 and 5) stops at 34 instead of 41, like the end of a paragraph.
    p.drawLine(QPointF(22, y), QPointF(i % 3 == 2 ? 34 : 41, y));
  }
}

void teclado(QPainter& p) {
  ladrilho(p, QColor(110, 120, 135), QColor(60, 68, 80));
  p.setPen(caneta(QColor(255, 255, 255), 2));
  p.setBrush(QColor(40, 45, 55));
  p.drawRoundedRect(QRectF(9, 20, 44, 26), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 238, 242));
  for (int linha = 0; linha < 3; ++linha) {
    const double inicio = 12.5 + linha * 1.5;
    // Each row starts 1.5 further right than the one above, so the last has six keys: a seventh
    // would end at 53.3, past the keyboard's edge at 53. The longest reach, in the middle row, is
    // 51.8.
    for (int i = 0; i < 7 - (linha == 2 ? 1 : 0); ++i) {
      p.drawRoundedRect(QRectF(inicio + i * 5.6, 23 + linha * 6, 4.2, 4.2), 1, 1);
    }
  }
  p.drawRoundedRect(QRectF(19, 41, 24, 3), 1, 1);
}

void extras(QPainter& p) {
  // A stack of books with a gold ribbon: e-books, courses and more.
  p.setPen(Qt::NoPen);
  p.setBrush(kSombra);
  p.drawEllipse(QRectF(8, 60, 58, 9));
  const QColor cores[] = {QColor(40, 90, 160), QColor(160, 40, 50), QColor(40, 130, 80)};
  for (int i = 0; i < 3; ++i) {
    // The stack grows upwards from y 46. Each book is 4 units narrower and starts 2 further right,
    // which keeps all three centred on x 36. They are 14 units apart and 13 high, so the 2-wide
    // outlines meet and leave no gap.
    const QRectF livro(10 + i * 2, 46 - i * 14, 52 - i * 4, 13);
    p.setPen(caneta(QColor(255, 255, 255), 2));
    p.setBrush(cores[i]);
    p.drawRoundedRect(livro, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 232));
    p.drawRect(QRectF(livro.right() - 6, livro.top() + 2.5, 4, livro.height() - 5));
    p.setBrush(kOuro);
    p.drawRect(QRectF(livro.left() + 8, livro.top() + 1, 3, livro.height() - 2));
  }
  // A star: something new.
  QPainterPath estrela;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? 4.5 : 10.5;
    const double a = -M_PI / 2 + i * M_PI / 5;
    // The star, centred at (56, 14), overlaps the corner of the top book, so it is drawn after the
    // stack. This icon uses a 72-unit grid, and the star's points stay within it.
    const QPointF q(56 + r * std::cos(a), 14 + r * std::sin(a));
    i ? estrela.lineTo(q) : estrela.moveTo(q);
  }
  estrela.closeSubpath();
  p.setPen(caneta(QColor(255, 255, 255), 1.6));
  p.setBrush(QColor(255, 200, 40));
  p.drawPath(estrela);
}

void programa(QPainter& p) { capaPequena(p, QRectF(10, 3, 44, 58)); }

// Runs one drawing on a new image of `lado` by `lado` pixels and writes it to the folder,
// reporting a failed save on stderr and returning false. A fresh painter for each icon means that
// pens, fonts and transforms left behind by one drawing cannot affect the next. `escala` is pixels
// per drawing unit: a 32-unit drawing would fill a 64-pixel image at 2.0.
bool gravar(const QString& pasta, const QString& nome, int lado,
            const std::function<void(QPainter&)>& desenho, double escala = 1.0) {
  QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so without this the areas outside the drawing would
  // contain garbage instead of transparency.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(escala, escala);
  desenho(p);
  // Painting is finished before the image is read for saving.
  p.end();
  const QString caminho = pasta + u'/' + nome + QStringLiteral(".png");
  if (!img.save(caminho)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text needs Qt's font system, which exists only once a QGuiApplication does, even
  // though no window is opened.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: gerar_icones SOURCE_DIR\n");
    return 2;
  }
  const QString pasta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/src/app/icones");
  // Creates the missing parent folders too and does nothing if the folder is there. If it fails,
  // the saves in gravar fail and set the exit status.
  QDir().mkpath(pasta);
  // The first member becomes the file name without its extension. The second must take just the
  // painter, which is why drawings with more parameters appear here through wrappers such as
  // idioma and skin.
  const struct {
    const char* nome;
    void (*desenho)(QPainter&);
  } kBarra[] = {
      {"barra_dicas_rapidas", lampada},
      {"barra_dica_do_dia", calendario},
      {"barra_idioma", idioma},
      {"barra_backup", backup},
      {"barra_cor_do_fundo", paleta},
      {"barra_imagem_de_fundo", imagemDeFundo},
      {"barra_fundo_musical", musica},
      {"barra_skin", skin},
      {"barra_bloco_de_notas", notas},
      {"barra_historico_ultimas_acoes", relogio},
      {"barra_porta_versiculos", portaVersiculos},
      {"barra_pag_aleatoria", dado},
      {"barra_indice_digital", indice},
  };
  const struct {
    const char* nome;
    void (*desenho)(QPainter&);
  } kIcones[] = {
      {"ico_hinos", hinos},
      {"ico_mensagem", mensagem},
      {"ico_ajudabiblica", ajudaBiblica},
      {"ico_nomesbiblicos", nomesBiblicos},
      {"ico_notas", notasDesktop},
      {"ico_internet", internet},
      {"ico_word", documento},
      {"ico_teclado", teclado},
  };
  bool ok = true;
  // The call stands to the left of `&& ok` so that it still runs after an earlier failure; the
  // other way round, the first failed icon would skip all the rest. The size given must match the
  // grid the functions draw on, because the scale is left at 1.
  for (const auto& i : kBarra) ok = gravar(pasta, QString::fromLatin1(i.nome), 32, i.desenho) && ok;
  for (const auto& i : kIcones)
    ok = gravar(pasta, QString::fromLatin1(i.nome), 64, i.desenho) && ok;
  ok = gravar(pasta, QStringLiteral("img_extras"), 72, extras) && ok;
  ok = gravar(pasta, QStringLiteral("velarim"), 64, programa) && ok;
  // Status 1 means that at least one icon was not written, while 2 is kept for a wrong command
  // line.
  return ok ? 0 : 1;
}
