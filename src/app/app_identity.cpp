/*
 * Gives the program its name, launcher id and window icon through Qt. identifyApplication sets all
 * three and gets the icon from applicationIcon, which keeps the sizes whose PNG resource exists
 * and passes them to a LazyIconEngine. A paint request becomes a pixmap request in device pixels,
 * which is cut to a square, matched to a stored drawing and scaled if needed. Decoded drawings
 * stay in a map shared by the engine's clones, while scaled and mode-specific pictures are made
 * again at each request.
 */
#include "app/app_identity.h"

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
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

QString resourceOfSize(int size) {
  return QStringLiteral(":/programa/%1x%1/apps/%2.png")
      .arg(size)
      .arg(QLatin1String(kApplicationId));
}

// An icon engine that reads each PNG only when a pixmap of its size is asked for. The pixmaps
// read are shared by the copies of the icon.
class LazyIconEngine final : public QIconEngine {
 public:
  explicit LazyIconEngine(QList<int> sizes)
      : sizes_(std::move(sizes)), cache_(std::make_shared<std::map<int, QPixmap>>()) {}

  QIconEngine* clone() const override { return new LazyIconEngine(*this); }
  QString key() const override { return QStringLiteral("LazyIconEngine"); }
  QString iconName() override { return QLatin1String(kApplicationId); }
  bool isNull() override { return sizes_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> list;
    for (const int t : sizes_) list << QSize(t, t);
    return list;
  }

  // The icon is square and never grows past its largest drawing.
  QSize actualSize(const QSize& requested, QIcon::Mode, QIcon::State) override {
    if (sizes_.isEmpty() || requested.isEmpty()) return {};
    // With drawings up to 512, a request for 40x30 gives 30x30 and one for 600x600 gives 512x512.
    const int side = std::min({requested.width(), requested.height(), sizes_.last()});
    return {side, side};
  }

  QPixmap pixmap(const QSize& requested, QIcon::Mode mode, QIcon::State state) override {
    const QSize target = actualSize(requested, mode, state);
    if (target.isEmpty()) return {};
    QPixmap picture = loaded(sourceFor(target.width()));
    if (picture.isNull()) return {};
    if (picture.size() != target) {
      picture = picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The widget style exists only under a QApplication; with a plain QGuiApplication the normal
    // picture serves every mode.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, picture, &option);
      if (!generated.isNull()) return generated;
    }
    return picture;
  }

  // At scale 2 a 32x32 rectangle asks for 64 pixels, and the ratio set on the pixmap brings it
  // back to 32 units for centring.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(scale);
    const QSizeF size = picture.deviceIndependentSize();
    const QPointF corner(rect.x() + (rect.width() - size.width()) / 2,
                         rect.y() + (rect.height() - size.height()) / 2);
    painter->drawPixmap(corner, picture);
  }

 private:
  // The smallest drawing at least `side` pixels wide; the largest when none is.
  int sourceFor(int side) const {
    // The first match is the smallest only because the sizes ascend: side 40 takes 48.
    for (const int t : sizes_) {
      if (t >= side) return t;
    }
    return sizes_.last();
  }

  // A drawing that fails to decode is stored as a null pixmap, so it is not read again.
  const QPixmap& loaded(int size) {
    auto it = cache_->find(size);
    if (it == cache_->end()) it = cache_->emplace(size, QPixmap(resourceOfSize(size))).first;
    return it->second;
  }

  // Ascending, as filtered from kSizes; sizes_.last() must be the largest.
  QList<int> sizes_;
  std::shared_ptr<std::map<int, QPixmap>> cache_;
};

}  // namespace

QIcon applicationIcon() {
  QList<int> sizes;
  for (const int t : kSizes) {
    if (QFile::exists(resourceOfSize(t))) sizes << t;
  }
  if (sizes.isEmpty()) return {};
  // The QIcon takes ownership of the engine.
  return QIcon(new LazyIconEngine(std::move(sizes)));
}

void identifyApplication() {
  QGuiApplication::setApplicationName(QStringLiteral("Velarim"));
  QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
  QGuiApplication::setWindowIcon(applicationIcon());
}

}  // namespace velarim
