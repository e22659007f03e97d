// Draws the study tools' logos shown in the desktop's tools panel, from the desktop's own icons
// (src/app/icones, drawn by gerar_icones), and writes them into the source tree:
//
//   dados/ferramentas/<tool>/conf/logo.jpg   (144 x 144)
//
// Usage: gerar_logos SOURCE_DIR   (run with QT_QPA_PLATFORM=offscreen).
#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <cstdio>

namespace {

// The gradient comes first because a new QImage holds uninitialised pixels and the fill covers
// them all; frame, icon and caption then go on top.
QImage logo(const QString& icone, const QString& legenda, const QColor& fundo) {
  QImage img(144, 144, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QLinearGradient g(0, 0, 0, 144);
  g.setColorAt(0, QColor(255, 252, 244));
  g.setColorAt(1, fundo);
  p.fillRect(img.rect(), g);
  p.setPen(QPen(QColor(138, 106, 42), 3));
  // The 3-pixel pen straddles its path, so an inset of 1.5 keeps the frame whole: it covers 0 to 3
  // on one side and 141 to 144 on the other.
  p.drawRect(QRectF(1.5, 1.5, 141, 141));
  const QImage figura(icone);
  // Centred across: 28 + 88 + 28 = 144. The icon ends at y = 100, four pixels above the caption's
  // box.
  p.drawImage(QRect(28, 12, 88, 88), figura);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  // Pixels, not points, so the caption's size does not follow the screen's resolution.
  f.setPixelSize(14);
  p.setFont(f);
  p.setPen(QColor(58, 42, 16));
  p.drawText(QRect(4, 104, 136, 32), Qt::AlignCenter, legenda);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: gerar_logos SOURCE_DIR\n");
    return 2;
  }
  const QDir fonte(QString::fromLocal8Bit(argv[1]));
  const struct {
    const char* diretorio;
    const char* icone;
    const char* legenda;
    QColor fundo;
  } kLogos[] = {
      {"ajuda_biblica", "ico_ajudabiblica", "Ajuda Bíblica", QColor(233, 215, 168)},
      {"nomes_biblicos", "ico_nomesbiblicos", "Nomes Bíblicos", QColor(216, 226, 192)},
      {"hinos_e_canticos", "ico_hinos", "Hinos e Cânticos", QColor(230, 207, 200)},
      {"pregacoes", "ico_mensagem", "Pregações", QColor(207, 216, 230)},
  };
  for (const auto& l : kLogos) {
    const QString conf = fonte.filePath(QStringLiteral("dados/ferramentas/") + l.diretorio +
                                        QStringLiteral("/conf"));
    // QImage::save creates no directories, so the folder must exist first; mkpath also succeeds
    // when it already does.
    QDir().mkpath(conf);
    const QImage img =
        logo(fonte.filePath(QStringLiteral("src/app/icones/") + l.icone + QStringLiteral(".png")),
             QString::fromUtf8(l.legenda), l.fundo);
    // The first failure ends the run: later logos are not drawn, and those already written stay.
    if (!img.save(conf + QStringLiteral("/logo.jpg"), "JPG", 90)) {
      std::fprintf(stderr, "cannot write %s/logo.jpg\n", qPrintable(conf));
      return 1;
    }
  }
  return 0;
}
