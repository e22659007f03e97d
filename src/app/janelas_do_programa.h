// The program's start-up: its windows, created once in a fixed order, the translation they
// read, and the errors that stop it before anything is shown.
//
// The order is that of the whole program: the desktop, the reading view (whose creation loads
// the current translation), the verse holder, the verse box, the background music, the
// annotation editor and its sub-menu, the tip of the day, the reading history, the message
// dialog, biblical names, Bible help and its category dialog, hymns and songs, sermons and
// extras; the windows the program has are created at their places in it.
//
// JanelasDoPrograma owns the windows, destroyed in the reverse order, and the loaded
// translation, which it shares with the windows that read it (the reading view and the
// reading history); trocarBiblia is the one step that replaces it in all of them. The desktop
// receives the other windows as one JanelasDoDesktop. User-interface thread only, with a
// QApplication.
#ifndef VELARIM_APP_JANELAS_DO_PROGRAMA_H_
#define VELARIM_APP_JANELAS_DO_PROGRAMA_H_

#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "app/fr_qorvi_desktop.h"
#include "util/result.h"

namespace velarim {

class AvisoDeArquivos;
class Biblia;
class TLinguagemInterface;
struct IntegridadeDaTraducao;
class TDialog001;
class Tcaixa_1;
class Tfr_aberta;
class Tfr_ajudabiblica;
class Tfr_nomesbiblicos;
class Tfr_anotacoes;
class Tfr_historico_versiculos;
class Tfr_porta_versiculos;
class Tfr_recursos_extras_afiliados;
class Tfr_musica_fundo;
class TDicaDoDia;

struct JanelasDoPrograma {
  // Why the start-up stopped.
  enum class Erro {
    kNenhum,
    kLinguagem,  // the interface language could not be read (shown in the standard error box)
    kTraducao,   // the translation could not be loaded (shown in the message dialog)
  };

  std::unique_ptr<Tfr_QORVIdesktop> desktop;
  // The loaded translation, held by the windows that read it (a language and translation
  // choice replaces it through the desktop, Tfr_QORVIdesktop::trocarBiblia).
  std::weak_ptr<Biblia> biblia;
  std::unique_ptr<Tfr_aberta> aberta;
  std::unique_ptr<Tfr_porta_versiculos> portaVersiculos;
  std::unique_ptr<Tcaixa_1> caixa;
  std::unique_ptr<Tfr_musica_fundo> musica;
  std::unique_ptr<Tfr_anotacoes> anotacoes;  // with its floating command window
  std::unique_ptr<TDicaDoDia> dicaDoDia;
  std::unique_ptr<Tfr_historico_versiculos> historico;
  std::unique_ptr<TDialog001> dialogo;
  std::unique_ptr<Tfr_recursos_extras_afiliados> extras;
  // Shows the reader's files that could not be read or saved in `dialogo`.
  std::unique_ptr<AvisoDeArquivos> aviso;
  std::unique_ptr<Tfr_nomesbiblicos> nomesBiblicos;
  std::unique_ptr<Tfr_ajudabiblica> ajudaBiblica;  // with its category dialog

  // The loaded translation between criarDesktop and completarJanelas, which hands it to the
  // windows that read it; empty otherwise.
  std::shared_ptr<Biblia> bibliaCarregada;

  // The class names of the windows created, in the order they were created.
  QStringList ordem;
  Erro erro = Erro::kNenhum;
  QString mensagem;  // the error's message

  // Makes `nova` (a loaded translation) the program's: the reading view, the verse holder and
  // the reading history take it at once (Tfr_QORVIdesktop::trocarBiblia), and the old one is
  // freed when the last of them lets it go.
  void trocarBiblia(std::shared_ptr<Biblia> nova);

  // The windows the desktop shows and serves.
  JanelasDoDesktop janelasDoDesktop() const;

  JanelasDoPrograma();
  ~JanelasDoPrograma();
  JanelasDoPrograma(JanelasDoPrograma&&) noexcept;
  JanelasDoPrograma& operator=(JanelasDoPrograma&&) noexcept;
};

// Loads the current translation of the home (dados/bbl/diretorio_idioma_atual.bbl), with the
// book names of its current interface language; the loader's message when it cannot.
Result<std::shared_ptr<Biblia>> carregarTraducaoAtual(const std::filesystem::path& home);

// Creates the windows for the home `home` (the directory that holds dados/), loads the
// translation at the reading view's place (its files are read on a worker thread while the
// desktop is built), connects the windows (the reading view reports its pages to the reading
// history, every window uses the message dialog, a file that cannot be read or saved is told
// in it, the desktop serves the others' requests) and gives every control a tool-tip time of
// 5000 ms. Nothing is shown. On an error the creation stops there and the result says why.
// The same as criarDesktop followed by completarJanelas.
JanelasDoPrograma criarJanelas(const std::filesystem::path& home);

// The start-up's first step, all that the desktop's first paint needs: the interface language,
// the desktop and the loaded translation, with the errors of criarJanelas. The reporter of
// files that cannot be read or saved is in place from here on; its messages wait for the
// message dialog.
JanelasDoPrograma criarDesktop(const std::filesystem::path& home);

// The second step, on a result of criarDesktop without error: the other windows, in their
// order, connected and handed to the desktop. After the desktop's first showing it also gives
// them the interface language (Tfr_QORVIdesktop::definirJanelas). The program runs it right
// after the first paint, so that the desktop reaches the screen sooner. A translation cut short
// is told in the message dialog (avisarSeTraducaoIncompleta).
void completarJanelas(JanelasDoPrograma& janelas, const std::filesystem::path& home);

// The message that tells that a translation is cut short, with its bible.bbl and the verses it
// holds, in the interface language (line 10 of linguagem_arquivos.bbl; the Portuguese text when
// `linguagem` is null or cannot give it).
QString mensagemDeTraducaoIncompleta(const TLinguagemInterface* linguagem,
                                     const IntegridadeDaTraducao& integridade);

// When the loaded `biblia` is cut short (IntegridadeDaTraducao::incompleta), shows that message
// in `dialogo` once, as soon as the event loop runs and the dialog shows nothing else; nothing
// for a complete translation. The program goes on with the verses the translation has.
void avisarSeTraducaoIncompleta(const Biblia& biblia, TDialog001* dialogo,
                                const TLinguagemInterface* linguagem);

// Shows the start-up error as the program does (the loader's message in the message dialog,
// a language error in the standard error box), waits until it is closed and returns the exit
// status the program ends with (1).
int mostrarErroDeInicio(JanelasDoPrograma& janelas);

}  // namespace velarim

#endif  // VELARIM_APP_JANELAS_DO_PROGRAMA_H_
