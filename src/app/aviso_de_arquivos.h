// AvisoDeArquivos: tells the user, in the message dialog and in the interface language, about a
// reader's file that could not be read or saved.
//
// While one exists it is the process's file-problem reporter (setFileProblemSink in
// util/user_file.h). A problem reported on any thread is posted to the user-interface thread
// and shown later, never inside the read or write that failed (which may run inside a paint or
// a dialog); problems that arrive while the message dialog is open wait for it to close and
// are shown one at a time. The reporter itself reports each file and cause once.
//
// The texts come from linguagem_arquivos.bbl of the current language, read each time a message
// is shown; Portuguese texts stand in when that file cannot be read. Not owned: the dialog and
// the language, which must outlive it. One instance at a time; user-interface thread only.
#ifndef VELARIM_APP_AVISO_DE_ARQUIVOS_H_
#define VELARIM_APP_AVISO_DE_ARQUIVOS_H_

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "util/user_file.h"

namespace velarim {

class TDialog001;
class TLinguagemInterface;

class AvisoDeArquivos : public QObject {
  Q_OBJECT

 public:
  // `linguagem` gives the current interface language (null: the Portuguese texts). Without a
  // dialog the messages wait until one is given.
  AvisoDeArquivos(TDialog001* dialogo, std::function<const TLinguagemInterface*()> linguagem,
                  QObject* parent = nullptr);
  ~AvisoDeArquivos() override;

  // The dialog the messages are shown in; the messages that waited for it are shown next.
  void definirDialogo(TDialog001* dialogo);

  // The message for a problem in the current language: the failure's text with the file's path
  // and the reason.
  QString mensagem(const FileProblem& problema) const;

  // The text `nomeDoTexto` of linguagem_arquivos.bbl in `linguagem` (null: Portuguese) with the
  // problem's path and reason: "falhaAoGravar", "falhaAoLer", or "falhaAoGuardar" for an action
  // that was not done because its file could not be written.
  static QString mensagem(const FileProblem& problema, const TLinguagemInterface* linguagem,
                          const char* nomeDoTexto);

  // The messages shown so far, oldest first.
  const QStringList& mostradas() const { return mostradas_; }

 private:
  void receber(const FileProblem& problema);
  void mostrarPendentes();

  TDialog001* dialogo_;
  std::function<const TLinguagemInterface*()> linguagem_;
  QStringList pendentes_;
  QStringList mostradas_;
  bool mostrando_ = false;
};

// The message of a home the program does not run on, in the language given (null: Portuguese),
// naming the home and its lock file `trava.path`: with `emUso`, the home is open in a copy of
// another user; otherwise the lock file could not be used for the reason in `trava`.
QString mensagemDaCasaTravada(const TLinguagemInterface* linguagem, bool emUso,
                              const FileProblem& trava);

}  // namespace velarim

#endif  // VELARIM_APP_AVISO_DE_ARQUIVOS_H_
