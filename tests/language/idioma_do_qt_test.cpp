// Qt's own texts and the locale of dates follow the interface language: Portuguese loads Qt's
// Brazilian Portuguese translation (when the system has it installed) and writes dates as in
// Brazil; English takes Qt's own English and the American formats.
#include "language/idioma_do_qt.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTest>

#include "platform/date_time.h"

namespace velarim {

class IdiomaDoQtTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void portuguesEIngles() {
    const bool instalada = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                             QStringLiteral("/qtbase_pt_BR.qm"));
    QCOMPARE(aplicarIdiomaDoQt(QStringLiteral("portugues")), instalada);
    QCOMPARE(dateText(QDate(2026, 12, 15)), QStringLiteral("15/12/2026"));
    if (instalada) {
      QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }
    // Applying it again replaces it, it does not stack.
    QCOMPARE(aplicarIdiomaDoQt(QStringLiteral("portugues")), instalada);

    QVERIFY(!aplicarIdiomaDoQt(QStringLiteral("english")));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(dateText(QDate(2026, 12, 15)), QStringLiteral("12/15/26"));
    if (!instalada) QSKIP("qtbase_pt_BR.qm is not installed (qt6-translations-l10n)");
  }
};

}  // namespace velarim

QTEST_MAIN(velarim::IdiomaDoQtTest)
#include "idioma_do_qt_test.moc"
