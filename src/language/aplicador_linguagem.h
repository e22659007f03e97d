// Assigns the lines of an interface-language file to a window's controls by the file's layout
// (layout_linguagem.h).
//
// Controls are found by object name anywhere under the window (QObject::findChild), so a window
// only names its controls as the layout does. What each kind of control receives:
//   caption  QAbstractButton, QLabel and QLineEdit: text (labels show it as plain text);
//            QGroupBox and QMenu: title; QTextEdit and QPlainTextEdit: the whole text;
//            QAction (a menu item): text; any other window: its title
//   hint     the tool tip of a widget or QAction
//   item     QComboBox and QListWidget: one more item; a QGroupBox of QRadioButtons: the next
//            radio button's text (buttons are added when it has too few, and the ones not
//            given a line are hidden)
//   cell     QTableWidget: the cell's text (rows and columns are added when missing)
// Text slots are kept on the window itself and read with textoDaJanela / textosDaJanela.
//
// User-interface thread only.
#ifndef VELARIM_LANGUAGE_APLICADOR_LINGUAGEM_H_
#define VELARIM_LANGUAGE_APLICADOR_LINGUAGEM_H_

#include <QHash>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <span>

#include "language/layout_linguagem.h"

class QObject;
class QWidget;

namespace velarim {

// What an apply operation did.
struct ResultadoAplicacao {
  // Empty when the whole layout was applied. Otherwise the message of the first failure (a
  // missing or short language file, a missing book file), naming the file; the assignments
  // before it were made, the ones after it were not.
  QString erro;
  // Names of controls the layout assigns that the windows do not have (or that cannot take the
  // text), in layout order. Not an error: the other controls are set all the same.
  QStringList ausentes;

  bool ok() const { return erro.isEmpty(); }
};

// What an apply needs besides the file: the values of the "{nome}" parameters of composed
// texts, and the book names for kLivros (given the filter "AT", "NT" or "TUDO", fills the list
// or returns false with a message).
struct ContextoDeAplicacao {
  QHash<QString, QString> parametros;
  std::function<bool(const QString& filtro, QStringList* livros, QString* erro)> livros;
};

// Loads `arquivo` (when the layout reads one) and makes the layout's assignments in order,
// `janelas[i]` being the window of assignments with janela == i. Stops at the first assignment
// whose line the file lacks (or whose books cannot be read) and reports it in `erro`.
ResultadoAplicacao aplicarArquivoDeLinguagem(const LayoutDeLinguagem& layout,
                                             std::span<QWidget* const> janelas,
                                             const std::filesystem::path& arquivo,
                                             const ContextoDeAplicacao& contexto);

// The text slot `nome` of a window; empty when no language file has set it.
QString textoDaJanela(const QObject* janela, const char* nome);

// The list slot `nome` of a window (the tips, the history's column titles...).
QStringList textosDaJanela(const QObject* janela, const char* nome);

}  // namespace velarim

#endif  // VELARIM_LANGUAGE_APLICADOR_LINGUAGEM_H_
