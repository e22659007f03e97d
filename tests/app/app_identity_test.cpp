// The program's identity on the desktop: the icon sizes rendered at build time, the icon and
// names its start-up gives the application, and the launcher entry that must match them.
#include "app/app_identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QTest>
#include <QWidget>

namespace velarim {
namespace {

QString renderedPng(int size) {
  return QStringLiteral(VELARIM_BINARY_DIR
                        "/share/icons/hicolor/%1x%1/apps/org.velarim.Velarim.png")
      .arg(size);
}

// The keys of the [Desktop Entry] group of a desktop file, with their values.
QMap<QString, QString> desktopEntry(const QString& file) {
  QMap<QString, QString> keys;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals > 0) keys.insert(line.left(equals), line.mid(equals + 1));
  }
  return keys;
}

}  // namespace

class AppIdentityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { identifyApplication(); }

  void renderedIconHasItsSize_data() {
    QTest::addColumn<int>("size");
    for (const int t : {16, 24, 32, 48, 64, 128, 256, 512}) {
      QTest::addRow("%dx%d", t, t) << t;
    }
  }
  void renderedIconHasItsSize() {
    QFETCH(int, size);
    QImageReader reader(renderedPng(size));
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));
  }

  void startUpGivesEveryWindowTheIcon() {
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> expected{{16, 16}, {24, 24},   {32, 32},   {48, 48},
                                {64, 64}, {128, 128}, {256, 256}, {512, 512}};
    QCOMPARE(icon.availableSizes(), expected);
    // The 16-pixel icon is the rendered PNG itself.
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    const QImage png(renderedPng(16));
    QVERIFY(!png.isNull());
    QCOMPARE(small.convertToFormat(QImage::Format_ARGB32),
             png.convertToFormat(QImage::Format_ARGB32));
    // Between sizes the next larger one is scaled down; past the largest it does not grow.
    QCOMPARE(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
    QCOMPARE(icon.pixmap(QSize(1024, 1024)).size(), QSize(512, 512));

    QWidget window;
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.windowIcon().availableSizes(), expected);
  }

  // The desktop matches the running program to its launcher entry by these names.
  void launcherEntryNamesTheProgram() {
    const QMap<QString, QString> entry = desktopEntry(
        QStringLiteral(VELARIM_SOURCE_DIR "/packaging/linux/org.velarim.Velarim.desktop"));
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("velarim"));
    QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QGuiApplication::applicationName());
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Velarim"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.velarim.Velarim"));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::AppIdentityTest)
#include "app_identity_test.moc"
