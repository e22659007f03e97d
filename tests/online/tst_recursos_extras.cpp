// The extras window built from a prepared content file: three frames to a row, pictures
// stretched, missing or unreadable pictures skipped, and clicks opening web addresses only.
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include "online/fr_recursos_extras_afiliados.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace velarim {

namespace fs = std::filesystem;
using test::writeFile;

namespace {

// Builds the extras window over a home directory filled by each test, then checks its widgets,
// geometry and clicks. The content file is two leading lines followed by entries of six fields
// split by semicolons; a blank line also hides the one after it. Widgets are found by object name
// and an index that counts the built entries, not the number in the first field: the entry marked
// 4 becomes moldura_3. QDesktopServices hands the listed schemes to receberEndereco, so a click
// adds to abertos_ instead of opening anything, and init() empties that list before each test.
const char kConteudo[] =
    "16/12/2026\r\n"
    "nao lido\r\n"
    "0;Livro de estudo;x;vermelha.png;https://loja.example/livro;Um livro para estudar\r\n"
    "1;Sem figura;x;nao_existe.png;http://loja.example/sem;Figura ausente\r\n"
    "2;Figura quebrada;x;quebrada.png;https://loja.example/quebrada;Bytes que nao sao figura\r\n"
    "\r\n"
    "3;Escondida;x;vermelha.png;https://loja.example/escondida;Segue a linha em branco\r\n"
    "4;Nome hostil;x;../vermelha.png;javascript:alert(1);Endereco que nao abre\r\n"
    "5;Curso b\xED"
    "blico;x;vermelha.png;mailto:a@b.example;Outro\r\n";

}  // namespace

class TstRecursosExtras : public QObject {
  Q_OBJECT

  QStringList abertos_;

 public Q_SLOTS:
  // Called by name from QDesktopServices. Being public keeps it from being run as a test, as Qt
  // Test does with private slots.
  void receberEndereco(const QUrl& url) { abertos_ << url.toString(); }

 private Q_SLOTS:
  void initTestCase() {
    for (const char* esquema : {"http", "https", "file", "javascript", "mailto"}) {
      // Schemes that must not open are handled too: without a handler, a wrongly opened address
      // would go to the desktop and leave no trace in abertos_.
      QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), this, "receberEndereco");
    }
  }
  void init() { abertos_.clear(); }
  void cleanupTestCase() {
    for (const char* esquema : {"http", "https", "file", "javascript", "mailto"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }
  }

  void theGalleryOfAPreparedContentFile() {
    test::TempDir home;
    const fs::path pasta = home.path() / "dados/downloads/recursosextras";
    writeFile(pasta / "content.data", kConteudo);
    writeFile(pasta / "img/quebrada.png", "isto nao e uma figura");
    QImage vermelha(40, 20, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    QVERIFY(vermelha.save(QString::fromStdString((pasta / "img/vermelha.png").string())));

    Tfr_recursos_extras_afiliados janela(home.path());
    QCOMPARE(janela.windowTitle(), QStringLiteral("Recursos Extras"));
    QVERIFY(janela.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(janela.size(), QSize(1280, 1040));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    // The line after the blank one is hidden with it; every other entry is built.
    QCOMPARE(janela.enderecos(),
             QStringList({"https://loja.example/livro", "http://loja.example/sem",
                          "https://loja.example/quebrada", "javascript:alert(1)",
                          "mailto:a@b.example"}));
    auto* g = janela.galeria();
    // Columns are 440 apart and rows 460: index 4 is column 1, row 1, so x = 10 + 440 and y = 10 +
    // 460.
    const QRect molduras[] = {{10, 10, 430, 450},
                              {450, 10, 430, 450},
                              {890, 10, 430, 450},
                              {10, 470, 430, 450},
                              {450, 470, 430, 450}};
    for (int i = 0; i < 5; ++i) {
      auto* moldura = g->findChild<QFrame*>(QStringLiteral("moldura_%1").arg(i));
      QVERIFY(moldura);
      QCOMPARE(moldura->geometry(), molduras[i]);
      QVERIFY(moldura->isVisible());
      QVERIFY(g->findChild<QLabel*>(QStringLiteral("titulo_%1").arg(i))->isVisible());
    }
    QVERIFY(!g->findChild<QFrame*>(QStringLiteral("moldura_5")));

    auto* imagem = g->findChild<QLabel*>(QStringLiteral("imagem_0"));
    // Centred in the 430 wide frame: 10 + (430 - 300) / 2 = 75.
    QCOMPARE(imagem->geometry(), QRect(75, 70, 300, 300));
    // The 40 x 20 source fills the square; with its proportions kept it would be 300 x 150.
    QCOMPARE(imagem->pixmap().size(), QSize(300, 300));
    QCOMPARE(imagem->pixmap().toImage().pixelColor(150, 150), QColor(Qt::red));
    auto* titulo = g->findChild<QLabel*>(QStringLiteral("titulo_0"));
    QCOMPARE(titulo->text(), QStringLiteral("Livro de estudo"));
    QCOMPARE(titulo->geometry(), QRect(10, 12, 430, 50));
    QVERIFY(titulo->font().bold());
    auto* descricao = g->findChild<QLabel*>(QStringLiteral("descricao_0"));
    QCOMPARE(descricao->text(), QStringLiteral("Um livro para estudar"));
    QCOMPARE(descricao->geometry(), QRect(12, 375, 426, 100));
    // Byte ED of the file must be shown as í; this is the entry marked 5.
    QCOMPARE(g->findChild<QLabel*>(QStringLiteral("titulo_4"))->text(),
             QString::fromUtf8("Curso bíblico"));
    for (QLabel* l : {titulo, imagem, descricao}) {
      QCOMPARE(l->toolTip(), QStringLiteral("CLIQUE E VEJA MAIS"));
      QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
    }

    // A missing, an unreadable and a non-plain picture name: the frame without a picture.
    for (int i : {1, 2, 3}) {
      auto* semFigura = g->findChild<QLabel*>(QStringLiteral("imagem_%1").arg(i));
      QVERIFY(semFigura);
      QVERIFY2(semFigura->pixmap().isNull(), qPrintable(QString::number(i)));
    }
    // No error box: the window is the only one shown.
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible() || w == &janela);

    // Title, picture and description open the same address; only web addresses open.
    for (QLabel* l : {titulo, imagem, descricao}) QTest::mouseClick(l, Qt::LeftButton);
    QTest::mouseClick(g->findChild<QLabel*>(QStringLiteral("titulo_1")), Qt::LeftButton);
    // The javascript and mailto entries have handlers, so their absence from abertos_ shows that
    // the window itself held them back.
    QTest::mouseClick(g->findChild<QLabel*>(QStringLiteral("imagem_3")), Qt::LeftButton);
    QTest::mouseClick(g->findChild<QLabel*>(QStringLiteral("descricao_4")), Qt::LeftButton);
    QCOMPARE(abertos_, QStringList({"https://loja.example/livro", "https://loja.example/livro",
                                    "https://loja.example/livro", "http://loja.example/sem"}));

    // Built once: a later showing keeps the gallery it had.
    janela.hide();
    // Two lines hold no entry, so reading the file again would leave the gallery empty instead of
    // at five.
    writeFile(pasta / "content.data", "16/12/2026\r\nx\r\n");
    janela.show();
    QCOMPARE(janela.enderecos().size(), 5);
    // The name filter is needed because QLabel derives from QFrame and the labels would be counted
    // as well.
    QCOMPARE(g->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^moldura_"))).size(), 5);
  }

  void anEmptyGallery_data() {
    QTest::addColumn<QByteArray>("conteudo");
    // The second line has the shape of an entry but is one of the two leading lines, so nothing is
    // built from it.
    QTest::newRow("two lines") << QByteArray("16/12/2026\r\n0;Titulo;x;a.png;https://a/;d\r\n");
    QTest::newRow("no file") << QByteArray();
  }
  void anEmptyGallery() {
    QFETCH(QByteArray, conteudo);
    test::TempDir home;
    // The empty row writes nothing, so the window meets a home without the file or its
    // directories.
    if (!conteudo.isEmpty()) {
      writeFile(home.path() / "dados/downloads/recursosextras/content.data",
                conteudo.toStdString());
    }
    Tfr_recursos_extras_afiliados janela(home.path());
    janela.show();
    QVERIFY(janela.enderecos().isEmpty());
    // No name filter here: labels are QFrames too, so this covers them as well as the frames.
    QVERIFY(janela.galeria()->findChildren<QFrame*>().isEmpty());
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::TstRecursosExtras)
#include "tst_recursos_extras.moc"
