// The program's identity on the desktop: the icon sizes rendered at build time, the icon and
// names its start-up gives the application, and the launcher entry that must match them.
#include "app/identidade_do_programa.h"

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

QString pngDoTamanho(int tamanho) {
  return QStringLiteral(VELARIM_BINARY_DIR
                        "/share/icons/hicolor/%1x%1/apps/org.velarim.Velarim.png")
      .arg(tamanho);
}

// The keys of the [Desktop Entry] group of a desktop file, with their values.
QMap<QString, QString> entradaDoLancador(const QString& arquivo) {
  QMap<QString, QString> chaves;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return chaves;
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  for (const QString& linha : linhas) {
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual > 0) chaves.insert(linha.left(igual), linha.mid(igual + 1));
  }
  return chaves;
}

}  // namespace

class IdentidadeDoProgramaTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { identificarPrograma(); }

  void renderedIconHasItsSize_data() {
    QTest::addColumn<int>("tamanho");
    for (const int t : {16, 24, 32, 48, 64, 128, 256, 512}) {
      QTest::addRow("%dx%d", t, t) << t;
    }
  }
  void renderedIconHasItsSize() {
    QFETCH(int, tamanho);
    QImageReader leitor(pngDoTamanho(tamanho));
    QCOMPARE(leitor.format(), QByteArray("png"));
    QCOMPARE(leitor.size(), QSize(tamanho, tamanho));
  }

  void startUpGivesEveryWindowTheIcon() {
    const QIcon icone = QGuiApplication::windowIcon();
    QVERIFY(!icone.isNull());
    const QList<QSize> esperados{{16, 16}, {24, 24},   {32, 32},   {48, 48},
                                 {64, 64}, {128, 128}, {256, 256}, {512, 512}};
    QCOMPARE(icone.availableSizes(), esperados);
    // The 16-pixel icon is the rendered PNG itself.
    const QImage pequena = icone.pixmap(QSize(16, 16)).toImage();
    const QImage png(pngDoTamanho(16));
    QVERIFY(!png.isNull());
    QCOMPARE(pequena.convertToFormat(QImage::Format_ARGB32),
             png.convertToFormat(QImage::Format_ARGB32));
    // Between sizes the next larger one is scaled down; past the largest it does not grow.
    QCOMPARE(icone.pixmap(QSize(20, 20)).size(), QSize(20, 20));
    QCOMPARE(icone.pixmap(QSize(1024, 1024)).size(), QSize(512, 512));

    QWidget janela;
    QVERIFY(!janela.windowIcon().isNull());
    QCOMPARE(janela.windowIcon().availableSizes(), esperados);
  }

  // The desktop matches the running program to its launcher entry by these names.
  void launcherEntryNamesTheProgram() {
    const QMap<QString, QString> entrada = entradaDoLancador(
        QStringLiteral(VELARIM_SOURCE_DIR "/packaging/linux/org.velarim.Velarim.desktop"));
    QCOMPARE(entrada.value(QStringLiteral("Exec")), QStringLiteral("velarim"));
    QCOMPARE(entrada.value(QStringLiteral("StartupWMClass")), QGuiApplication::applicationName());
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Velarim"));
    QCOMPARE(entrada.value(QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.velarim.Velarim"));
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::IdentidadeDoProgramaTest)
#include "identidade_do_programa_test.moc"
