/*
 * Gives Qt's own texts and the default locale the language chosen by directory name, holding the
 * current translator in a function-local static that each apply clears first.
 */
#include "language/idioma_do_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace velarim {

namespace {

// The Qt translation installed by the last apply (null when none).
std::unique_ptr<QTranslator>& traducaoInstalada() {
  static std::unique_ptr<QTranslator> traducao;
  return traducao;
}

}  // namespace

QLocale localeDaLinguagem(const QString& diretorio) {
  if (diretorio == QLatin1String("portugues")) return QLocale(QLocale::Portuguese, QLocale::Brazil);
  if (diretorio == QLatin1String("english")) {
    return QLocale(QLocale::English, QLocale::UnitedStates);
  }
  return QLocale::system();
}

bool aplicarIdiomaDoQt(const QString& diretorio) {
  QLocale::setDefault(localeDaLinguagem(diretorio));
  std::unique_ptr<QTranslator>& atual = traducaoInstalada();
  // The old translator goes before a new one is tried, so a failed load or install leaves Qt
  // untranslated, not in the previous language.
  if (atual) {
    QCoreApplication::removeTranslator(atual.get());
    atual.reset();
  }
  if (diretorio != QLatin1String("portugues")) return false;
  auto traducao = std::make_unique<QTranslator>();
  if (!traducao->load(QStringLiteral("qtbase_pt_BR"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  if (!QCoreApplication::installTranslator(traducao.get())) return false;
  // Qt holds just the raw pointer; moving the unique_ptr keeps that address valid and the object
  // alive.
  atual = std::move(traducao);
  return true;
}

}  // namespace velarim
