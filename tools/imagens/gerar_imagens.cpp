// Draws the program's pictures with Qt's painter and writes them into the source tree:
//
//   dados/capas/original.jpg             the closed Bible's cover (369 x 521)
//   dados/wallpaper/qorvi1.jpg           the default desktop picture (1280 x 800)
//   src/reading/recursos/livro_aberto.jpg the open book behind the reading view (1000 x 700)
//
// Usage: gerar_imagens SOURCE_DIR   (run with QT_QPA_PLATFORM=offscreen). The drawing uses a
// fixed random seed, so the output only changes when this file does.
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

QRandomGenerator rng(1414);

// Fine grain over a surface, like the pores of leather or the fibres of paper.
void grain(QImage& img, const QRect& area, int strength) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      int d = static_cast<int>(rng.bounded(2 * strength + 1)) - strength;
      QRgb p = line[x];
      line[x] = qRgba(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                      qBound(0, qBlue(p) + d, 255), qAlpha(p));
    }
  }
}

const QColor kOuro(212, 175, 85);
const QColor kOuroEscuro(150, 115, 45);

void cruz(QPainter& p, QPointF centro, double alto, double largura) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRect(centro.x() - largura / 2, centro.y() - alto / 2, largura, alto);
  path.addRect(centro.x() - alto * 0.32, centro.y() - alto * 0.22, alto * 0.64, largura);
  p.fillPath(path.simplified(), kOuro);
}

QImage capa() {
  QImage img(369, 521, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Leather: a deep wine colour, lighter towards the middle.
  QRadialGradient couro(184, 240, 330);
  couro.setColorAt(0, QColor(112, 22, 30));
  couro.setColorAt(1, QColor(52, 8, 14));
  p.fillRect(img.rect(), couro);
  p.end();
  grain(img, img.rect(), 9);
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The spine's fold on the left.
  QLinearGradient dobra(0, 0, 34, 0);
  dobra.setColorAt(0, QColor(0, 0, 0, 150));
  dobra.setColorAt(0.7, QColor(0, 0, 0, 40));
  dobra.setColorAt(0.85, QColor(255, 255, 255, 25));
  dobra.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRect(0, 0, 34, 521), dobra);
  // Gold tooling: a double frame with corner ornaments.
  p.setPen(QPen(kOuro, 2.2));
  p.drawRoundedRect(QRectF(48, 22, 300, 477), 6, 6);
  p.setPen(QPen(kOuroEscuro, 1.0));
  p.drawRoundedRect(QRectF(56, 30, 284, 461), 4, 4);
  for (QPointF c : {QPointF(56, 30), QPointF(340, 30), QPointF(56, 491), QPointF(340, 491)}) {
    p.setBrush(kOuro);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 4.5, 4.5);
  }
  // Title and cross.
  QFont titulo("Liberation Serif", 27, QFont::Bold);
  titulo.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(titulo);
  p.setPen(QColor(60, 40, 10));
  p.drawText(QRectF(49, 89, 300, 50), Qt::AlignCenter, QString::fromUtf8("BÍBLIA"));
  p.drawText(QRectF(49, 131, 300, 50), Qt::AlignCenter, QStringLiteral("SAGRADA"));
  p.setPen(kOuro);
  p.drawText(QRectF(48, 88, 300, 50), Qt::AlignCenter, QString::fromUtf8("BÍBLIA"));
  p.drawText(QRectF(48, 130, 300, 50), Qt::AlignCenter, QStringLiteral("SAGRADA"));
  cruz(p, QPointF(198, 300), 120, 16);
  p.setPen(QPen(kOuroEscuro, 1.2));
  p.drawLine(QPointF(120, 400), QPointF(276, 400));
  return img;
}

QImage papelDeParede() {
  QImage img(1280, 800, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ceu(0, 0, 0, 800);
  ceu.setColorAt(0, QColor(24, 64, 92));
  ceu.setColorAt(0.55, QColor(46, 104, 128));
  ceu.setColorAt(1, QColor(196, 150, 92));
  p.fillRect(img.rect(), ceu);
  // Dawn light rising behind the horizon.
  QRadialGradient luz(640, 690, 620);
  luz.setColorAt(0, QColor(255, 226, 160, 200));
  luz.setColorAt(0.35, QColor(255, 200, 120, 70));
  luz.setColorAt(1, QColor(255, 200, 120, 0));
  p.fillRect(img.rect(), luz);
  // Hills in three layers.
  const QColor camadas[] = {QColor(70, 86, 84), QColor(48, 62, 58), QColor(30, 40, 36)};
  for (int c = 0; c < 3; ++c) {
    QPainterPath morro;
    double base = 600 + c * 60;
    morro.moveTo(0, 800);
    for (int x = 0; x <= 1280; x += 16) {
      double y = base - 40 * std::sin((x + c * 300) / (180.0 + c * 50)) -
                 25 * std::sin((x + c * 90) / 71.0);
      morro.lineTo(x, y);
    }
    morro.lineTo(1280, 800);
    p.fillPath(morro, camadas[c]);
  }
  p.end();
  grain(img, img.rect(), 2);
  return img;
}

QImage livroAberto() {
  const int W = 1000, H = 700;
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The cover, seen around the pages.
  QRadialGradient couro(W / 2.0, H / 2.0, 700);
  couro.setColorAt(0, QColor(92, 18, 26));
  couro.setColorAt(1, QColor(44, 6, 12));
  p.fillRect(img.rect(), couro);
  p.end();
  grain(img, img.rect(), 7);
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Stacked page edges under each page.
  for (int i = 5; i >= 1; --i) {
    QColor borda = QColor(225 - i * 8, 214 - i * 8, 188 - i * 8);
    p.setPen(QPen(QColor(150, 135, 105), 0.6));
    p.setBrush(borda);
    p.drawRoundedRect(QRectF(16 - i * 0.5, 12 + i * 1.6, W / 2.0 - 16, H - 28), 5, 5);
    p.drawRoundedRect(QRectF(W / 2.0 + i * 0.5, 12 + i * 1.6, W / 2.0 - 16, H - 28), 5, 5);
  }
  // The two pages, cream paper that darkens towards the spine.
  for (int lado = 0; lado < 2; ++lado) {
    QRectF pagina = lado == 0 ? QRectF(16, 10, W / 2.0 - 16, H - 30) : QRectF(W / 2.0, 10, W / 2.0 - 16, H - 30);
    QLinearGradient papel(pagina.left(), 0, pagina.right(), 0);
    QColor claro(250, 246, 234), sombra(196, 184, 158);
    if (lado == 0) {
      papel.setColorAt(0, QColor(240, 234, 218));
      papel.setColorAt(0.08, claro);
      papel.setColorAt(0.9, claro);
      papel.setColorAt(1, sombra);
    } else {
      papel.setColorAt(0, sombra);
      papel.setColorAt(0.1, claro);
      papel.setColorAt(0.92, claro);
      papel.setColorAt(1, QColor(240, 234, 218));
    }
    p.setPen(QPen(QColor(170, 155, 125), 0.8));
    p.setBrush(papel);
    p.drawRoundedRect(pagina, 4, 4);
  }
  // The gutter.
  QLinearGradient calha(W / 2.0 - 14, 0, W / 2.0 + 14, 0);
  calha.setColorAt(0, QColor(0, 0, 0, 0));
  calha.setColorAt(0.5, QColor(60, 40, 20, 110));
  calha.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(W / 2.0 - 14, 10, 28, H - 30), calha);
  p.setPen(QPen(QColor(120, 100, 70), 1.0));
  p.drawLine(QPointF(W / 2.0, 12), QPointF(W / 2.0, H - 22));
  p.end();
  grain(img, QRect(18, 12, W - 36, H - 34), 3);
  return img;
}

bool gravar(const QImage& img, const QString& caminho, const char* formato, int qualidade) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  bool ok = img.save(caminho, formato, qualidade);
  // GERAR_IMAGENS_PREVIA=DIR also writes PNG copies there, to look at.
  if (!qEnvironmentVariableIsEmpty("GERAR_IMAGENS_PREVIA")) {
    img.save(qEnvironmentVariable("GERAR_IMAGENS_PREVIA") + "/" + QFileInfo(caminho).baseName() + ".png");
  }
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(caminho));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: gerar_imagens SOURCE_DIR\n");
    return 2;
  }
  const QString raiz = QString::fromLocal8Bit(argv[1]);
  bool ok = gravar(capa(), raiz + "/dados/capas/original.jpg", "JPG", 92);
  ok = gravar(papelDeParede(), raiz + "/dados/wallpaper/qorvi1.jpg", "JPG", 88) && ok;
  ok = gravar(livroAberto(), raiz + "/src/reading/recursos/livro_aberto.jpg", "JPG", 90) && ok;
  return ok ? 0 : 1;
}
