// The program's top-level error box: where an error that a handler, a language file or a
// request of the desktop's timer raises ends up. The box shows the message and the program
// goes on at once (it does not wait for the box to be closed), so an error raised on a timer
// tick never stacks modal loops inside the timer.
//
// Errors are C++ exceptions derived from std::exception whose what() is Windows-1252 text.
// User-interface thread only.
#ifndef VELARIM_APP_CAIXA_DE_ERRO_H_
#define VELARIM_APP_CAIXA_DE_ERRO_H_

#include <QString>
#include <functional>

class QWidget;

namespace velarim {

// Shows the text in a new error box (object name "caixaDeErro", title "Velarim"), which frees
// itself when closed.
void mostrarErroPadrao(const QString& texto, QWidget* pai = nullptr);

// Runs `acao`; an exception it throws is shown in the error box instead of going further.
// False when it threw.
bool executarComCaixaDeErro(const std::function<void()>& acao, QWidget* pai = nullptr);

}  // namespace velarim

#endif  // VELARIM_APP_CAIXA_DE_ERRO_H_
