// The interface language beyond the program's own texts: Qt's own translations (the standard
// dialogs' buttons and labels: colour, font and file dialogs) and the locale in which the
// program writes dates and times for people (the desktop's clock, the reading history).
//
// The language directory "portugues" takes Qt's Brazilian Portuguese translation
// (qtbase_pt_BR.qm from Qt's translations directory) and the pt_BR locale; "english" takes no
// translation (Qt speaks English) and the en_US locale; any other directory keeps Qt untranslated
// and the system's locale. Applying a language replaces what the previous one installed.
//
// Needs the QCoreApplication; user-interface thread only.
#ifndef VELARIM_LANGUAGE_IDIOMA_DO_QT_H_
#define VELARIM_LANGUAGE_IDIOMA_DO_QT_H_

#include <QLocale>
#include <QString>

namespace velarim {

// Installs Qt's translation and the default locale of the language directory `diretorio`.
// Returns whether a Qt translation is now installed (false for english and other directories,
// and when the translation file is not installed on the system).
bool aplicarIdiomaDoQt(const QString& diretorio);

// The locale of a language directory (the system's for directories it does not know).
QLocale localeDaLinguagem(const QString& diretorio);

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_IDIOMA_DO_QT_H_
