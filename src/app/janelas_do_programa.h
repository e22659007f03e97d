// The program's start-up: its windows, created once in a fixed order, and the errors that stop
// it before anything is shown.
//
// The order is that of the whole program: the desktop, the reading view, the verse holder, the
// verse box, the background music, the annotation editor and its sub-menu, the tip of the day,
// the reading history, the message dialog, biblical names, Bible help and its category dialog,
// hymns and songs, sermons and extras. The windows that are part of the program today are
// created at their places in it; the others will take theirs.
//
// JanelasDoPrograma owns the windows; they are destroyed in the reverse order. User-interface
// thread only, with a QApplication.
#ifndef VELARIM_APP_JANELAS_DO_PROGRAMA_H_
#define VELARIM_APP_JANELAS_DO_PROGRAMA_H_

#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>

namespace velarim {

class TDialog001;
class Tfr_QORVIdesktop;
class Tfr_aberta;
class Tfr_historico_versiculos;

struct JanelasDoPrograma {
  // Why the start-up stopped.
  enum class Erro {
    kNenhum,
    kLinguagem,  // the interface language could not be read (shown in the standard error box)
    kTraducao,   // the translation could not be loaded (shown in the message dialog)
  };

  std::unique_ptr<Tfr_QORVIdesktop> desktop;
  std::unique_ptr<Tfr_aberta> aberta;
  std::unique_ptr<Tfr_historico_versiculos> historico;
  std::unique_ptr<TDialog001> dialogo;

  // The class names of the windows created, in the order they were created.
  QStringList ordem;
  Erro erro = Erro::kNenhum;
  QString mensagem;  // the error's message

  JanelasDoPrograma();
  ~JanelasDoPrograma();
  JanelasDoPrograma(JanelasDoPrograma&&) noexcept;
  JanelasDoPrograma& operator=(JanelasDoPrograma&&) noexcept;
};

// Creates the windows for the home `home` (the directory that holds dados/), connects them
// (the reading view reports its pages to the reading history, every window uses the message
// dialog) and gives every control a tool-tip time of 5000 ms. Nothing is shown. On an error
// the creation stops there and the result says why.
JanelasDoPrograma criarJanelas(const std::filesystem::path& home);

// Shows the start-up error as the program does (the loader's message in the message dialog,
// a language error in the standard error box), waits until it is closed and returns the exit
// status the program ends with (1).
int mostrarErroDeInicio(JanelasDoPrograma& janelas);

}  // namespace velarim

#endif  // VELARIM_APP_JANELAS_DO_PROGRAMA_H_
