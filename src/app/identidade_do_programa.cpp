/*
 * Gives the program its name, its desktop entry and an icon drawn from PNG pictures in the Qt
 * resources. The icon is built from just the list of sizes whose resource exists; no picture is
 * decoded at that point. When Qt asks for a pixmap or paints the icon, the engine settles the side
 * of the square, picks the drawing to start from, reads it through a map shared between copies,
 * and scales or tints the result.
 */
#include "app/identidade_do_programa.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <map>
#include <memory>

namespace velarim {
namespace {

// The sizes rendered from the drawing, in pixels, smallest first.
constexpr int kTamanhos[] = {16, 24, 32, 48, 64, 128, 256, 512};

QString recursoDoTamanho(int tamanho) {
  // One `arg` call fills both places of %1, so 32 gives a path starting ":/programa/32x32/apps/".
  return QStringLiteral(":/programa/%1x%1/apps/%2.png")
      .arg(tamanho)
      .arg(QLatin1String(kIdDoPrograma));
}

// An icon engine that reads each PNG only when a pixmap of its size is asked for. The pixmaps
// read are shared by the copies of the icon.
class IconeAdiado final : public QIconEngine {
 public:
  explicit IconeAdiado(QList<int> tamanhos)
      : tamanhos_(std::move(tamanhos)), lidos_(std::make_shared<std::map<int, QPixmap>>()) {}

  QIconEngine* clone() const override { return new IconeAdiado(*this); }
  QString key() const override { return QStringLiteral("IconeAdiado"); }
  QString iconName() override { return QLatin1String(kIdDoPrograma); }
  bool isNull() override { return tamanhos_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> lista;
    for (const int t : tamanhos_) lista << QSize(t, t);
    return lista;
  }

  // The icon is square and never grows past its largest drawing.
  QSize actualSize(const QSize& pedido, QIcon::Mode, QIcon::State) override {
    // With no drawings the list's `last()` below would have no element, so this test has to come
    // first.
    if (tamanhos_.isEmpty() || pedido.isEmpty()) return {};
    // The list is ascending, so its last entry is the cap: with drawings up to 512, a request of
    // 100x40 gives 40x40 and one of 1000x1000 gives 512x512.
    const int lado = std::min({pedido.width(), pedido.height(), tamanhos_.last()});
    return {lado, lado};
  }

  QPixmap pixmap(const QSize& pedido, QIcon::Mode modo, QIcon::State estado) override {
    const QSize lado = actualSize(pedido, modo, estado);
    if (lado.isEmpty()) return {};
    QPixmap figura = lida(origemPara(lado.width()));
    if (figura.isNull()) return {};
    // A side of 40 starts from the 48 drawing and is scaled down here; a side of 48 is used as
    // read.
    if (figura.size() != lado) {
      figura = figura.scaled(lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Widget styles exist only under QApplication. With a plain QGuiApplication, or when the style
    // returns nothing, a disabled or selected icon comes out as the normal picture.
    if (modo != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption opcao;
      const QPixmap gerada = QApplication::style()->generatedIconPixmap(modo, figura, &opcao);
      if (!gerada.isNull()) return gerada;
    }
    return figura;
  }

  void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State estado) override {
    // The pixmap is asked for in device pixels and then marked with the scale. An area of 32x32 at
    // scale 2 takes the 64 drawing and still covers 32 units, sharp.
    const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
    QPixmap figura = pixmap(area.size() * escala, modo, estado);
    if (figura.isNull()) return;
    figura.setDevicePixelRatio(escala);
    const QSizeF tamanho = figura.deviceIndependentSize();
    // The picture is square and the area may not be: 32 wide in an area of 40x32 leaves 4 units on
    // each side.
    const QPointF canto(area.x() + (area.width() - tamanho.width()) / 2,
                        area.y() + (area.height() - tamanho.height()) / 2);
    pintor->drawPixmap(canto, figura);
  }

 private:
  // The smallest drawing at least `lado` pixels wide; the largest when none is.
  int origemPara(int lado) const {
    for (const int t : tamanhos_) {
      if (t >= lado) return t;
    }
    return tamanhos_.last();
  }

  // Reads a size once. A picture that fails to load is kept as a null pixmap and not tried again.
  // The reference returned stays valid because later insertions do not move a map's elements.
  const QPixmap& lida(int tamanho) {
    auto it = lidos_->find(tamanho);
    if (it == lidos_->end())
      it = lidos_->emplace(tamanho, QPixmap(recursoDoTamanho(tamanho))).first;
    return it->second;
  }

  QList<int> tamanhos_;
  std::shared_ptr<std::map<int, QPixmap>> lidos_;
};

}  // namespace

QIcon iconeDoPrograma() {
  QList<int> tamanhos;
  for (const int t : kTamanhos) {
    // Keeps the ascending order of kTamanhos, which `origemPara` and `actualSize` depend on.
    if (QFile::exists(recursoDoTamanho(t))) tamanhos << t;
  }
  if (tamanhos.isEmpty()) return {};
  // QIcon takes ownership of the engine.
  return QIcon(new IconeAdiado(std::move(tamanhos)));
}

void identificarPrograma() {
  QGuiApplication::setApplicationName(QStringLiteral("Velarim"));
  QGuiApplication::setDesktopFileName(QLatin1String(kIdDoPrograma));
  QGuiApplication::setWindowIcon(iconeDoPrograma());
}

}  // namespace velarim
